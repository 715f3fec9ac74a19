#pragma once

#include "commands/base/ConverterCmd.h"

#include <QString>

#include <memory>
#include <span>
#include <vector>

namespace ConverterCmd {

// Makes one command of a registered class.
using MakeKoCoreCmd = std::unique_ptr<TConverterCmd> (*)();

// The registry of the koCore commands: one instance of every registered class, in registration order,
// found by its name key. The set is fixed when the registry is made; it owns the commands.
class TKoCoreCmdManager {
public:
    using Entries = std::vector<std::unique_ptr<TConverterCmd>>;

    // Makes one command of every class of the registration list, in list order.
    TKoCoreCmdManager();
    // Makes one command by each of `registration`, in order.
    explicit TKoCoreCmdManager(std::span<const MakeKoCoreCmd> registration);
    // Deletes the commands in registry order.
    ~TKoCoreCmdManager();

    TKoCoreCmdManager(const TKoCoreCmdManager&) = delete;
    TKoCoreCmdManager& operator=(const TKoCoreCmdManager&) = delete;

    // The first command whose GetName equals `key` exactly (letter case and blanks count); null when none
    // does. The registry keeps the command.
    TConverterCmd* FindCmd(const QString& key) const;

    const Entries& Commands() const { return m_Commands; }

private:
    Entries m_Commands;
};

// The koCore registration list: which classes the registry makes, in which order (KoCoreRegistration.cpp).
std::span<const MakeKoCoreCmd> KoCoreRegistration();

// The process-wide registry, made by the first call. Callers are on the user-interface thread.
TKoCoreCmdManager* GetKoCoreCmdManager();

// Deletes the process-wide registry at shut-down; a later GetKoCoreCmdManager makes a new one.
void DeleteKoCoreCmdManager();

} // namespace ConverterCmd
