#include "commands/base/CmdBase.h"

namespace ConverterCmd {

TCmdBase::~TCmdBase() = default;

int TCmdBase::GetArgCount() const
{
    return static_cast<int>(m_Args.size());
}

const char* TCmdBase::GetArg(unsigned i) const
{
    if (i >= static_cast<unsigned>(m_Args.size()))
        return nullptr;
    // constData() of an empty QByteArray is a valid empty text, never null.
    return m_Args.at(i).constData();
}

void TCmdBase::ClearArgs()
{
    m_Args.clear();
}

void TCmdBase::AppendArg(const QByteArray& arg)
{
    m_Args.append(arg);
}

void TCmdBase::SetArg(int i, const QByteArray& arg)
{
    m_Args[i] = arg;
}

} // namespace ConverterCmd
