#include "commands/kocore/KoCoreCmdManager.h"

namespace ConverterCmd {

namespace {

std::unique_ptr<TKoCoreCmdManager>& instance()
{
    static std::unique_ptr<TKoCoreCmdManager> manager;
    return manager;
}

} // namespace

TKoCoreCmdManager::TKoCoreCmdManager()
    : TKoCoreCmdManager(KoCoreRegistration())
{
}

TKoCoreCmdManager::TKoCoreCmdManager(std::span<const MakeKoCoreCmd> registration)
{
    m_Commands.reserve(registration.size());
    for (MakeKoCoreCmd makeCmd : registration)
        m_Commands.push_back(makeCmd());
}

TKoCoreCmdManager::~TKoCoreCmdManager()
{
    for (auto& cmd : m_Commands)
        cmd.reset();
}

TConverterCmd* TKoCoreCmdManager::FindCmd(const QString& key) const
{
    for (const auto& cmd : m_Commands) {
        if (cmd->GetName() == key)
            return cmd.get();
    }
    return nullptr;
}

TKoCoreCmdManager* GetKoCoreCmdManager()
{
    auto& manager = instance();
    if (!manager)
        manager = std::make_unique<TKoCoreCmdManager>();
    return manager.get();
}

void DeleteKoCoreCmdManager()
{
    instance().reset();
}

} // namespace ConverterCmd
