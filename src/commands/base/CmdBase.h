#pragma once

#include <QByteArray>
#include <QList>

namespace ConverterCmd {

// The argument vector of one engine run, read by every engine as argc/argv. Entries are 8-bit texts;
// their encoding is the builder's choice. Entries are only appended; a builder that starts anew clears first.
class TCmdBase {
public:
    TCmdBase() = default;
    virtual ~TCmdBase();

    TCmdBase(const TCmdBase&) = delete;
    TCmdBase& operator=(const TCmdBase&) = delete;

    // The number of entries; 0 for an empty vector.
    int GetArgCount() const;

    // Entry i as a zero-terminated text: null at or past the count, an empty text (never null) for an
    // empty entry. Valid until the vector changes or the command is destroyed.
    const char* GetArg(unsigned i) const;

    // The whole vector, for logging and inspection.
    const QList<QByteArray>& GetArgs() const { return m_Args; }

protected:
    void ClearArgs();
    void AppendArg(const QByteArray& arg);
    // Replaces entry i in place; i must be below the count.
    void SetArg(int i, const QByteArray& arg);

private:
    QList<QByteArray> m_Args;
};

} // namespace ConverterCmd
