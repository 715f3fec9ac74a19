#pragma once

#include "commands/base/ConverterCmd.h"

#include <QString>

#include <memory>
#include <span>
#include <vector>

namespace ConverterCmd {

// What a command registry is made of: one instance of every command of its registration table, in table
// order, found by its name key. The set is fixed when the registry is made; it owns the commands.
class TCmdRegistry {
public:
    using Entries = std::vector<std::unique_ptr<TConverterCmd>>;
    // Makes one command of a registered class.
    using Make = std::unique_ptr<TConverterCmd> (*)();

    // Makes one command by each entry of `registration`, in order.
    explicit TCmdRegistry(std::span<const Make> registration);
    // Deletes the commands in registry order.
    ~TCmdRegistry();

    TCmdRegistry(const TCmdRegistry&) = delete;
    TCmdRegistry& operator=(const TCmdRegistry&) = delete;

    // The first command whose GetName equals `key` exactly (letter case and blanks count); null when none
    // does. The registry keeps the command.
    TConverterCmd* FindCmd(const QString& key) const;

    const Entries& Commands() const { return m_Commands; }

private:
    Entries m_Commands;
};

// The registration entry of a command class. The owner is made for the interface type only: a smart
// pointer of every registered class would cost the registration tables much of their compile time.
template <typename Cmd> std::unique_ptr<TConverterCmd> MakeCmd()
{
    return std::unique_ptr<TConverterCmd>(new Cmd());
}

// The process-wide registry of a kind, made by the first call. Callers are on the user-interface thread.
template <typename Registry> std::unique_ptr<Registry>& RegistryInstance()
{
    static std::unique_ptr<Registry> registry;
    return registry;
}

template <typename Registry> Registry* GetRegistry()
{
    auto& registry = RegistryInstance<Registry>();
    if (!registry)
        registry = std::make_unique<Registry>();
    return registry.get();
}

} // namespace ConverterCmd
