/*
 * Fills the registry from its table of factory functions and looks commands up by a linear search,
 * so table order decides between equal names.
 */
#include "commands/base/CmdRegistry.h"

namespace ConverterCmd {

TCmdRegistry::TCmdRegistry(std::span<const Make> registration)
{
    m_Commands.reserve(registration.size());
    for (Make makeCmd : registration)
        m_Commands.push_back(makeCmd());
}

TCmdRegistry::~TCmdRegistry()
{
    // Reset one by one, since the vector's own destructor promises no order.
    for (auto& cmd : m_Commands)
        cmd.reset();
}

TConverterCmd* TCmdRegistry::FindCmd(const QString& key) const
{
    for (const auto& cmd : m_Commands) {
        if (cmd->GetName() == key)
            return cmd.get();
    }
    return nullptr;
}

} // namespace ConverterCmd
