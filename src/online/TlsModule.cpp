#include "online/TlsModule.h"

#include "platform/DebugLog.h"
#include "platform/ModuleLoader.h"
#include "platform/ProgramFolders.h"
#include "platform/SystemError.h"

#include <QMutex>

#include <memory>

std::unique_ptr<const TlsModule> TlsModule::load(const QString& path)
{
    ModuleLoader::Loaded module(ModuleLoader::load(path));
    if (!module) {
        DebugLog::sendError(QStringLiteral("Unable to load %1: %2").arg(path, SystemError::lastText()));
        return nullptr;
    }
    auto entries = std::make_unique<TlsModule>();
    if (!ModuleLoader::resolve(module.get(), "TlsChannelOpen", entries->Open)
        || !ModuleLoader::resolve(module.get(), "TlsChannelHandshake", entries->Handshake)
        || !ModuleLoader::resolve(module.get(), "TlsChannelWrite", entries->Write)
        || !ModuleLoader::resolve(module.get(), "TlsChannelRead", entries->Read)
        || !ModuleLoader::resolve(module.get(), "TlsChannelClose", entries->Close)) {
        DebugLog::sendError(QStringLiteral("%1 lacks a TLS entry point").arg(path));
        return nullptr;
    }
    // Kept loaded for the rest of the run.
    module.release();
    return entries;
}

const TlsModule* TlsModule::get()
{
    static QMutex mutex;
    static std::unique_ptr<const TlsModule> module;
    QMutexLocker lock(&mutex);
    if (!module)
        module = load(ProgramFolders::modulePath(QStringLiteral("TlsChannel")));
    return module.get();
}
