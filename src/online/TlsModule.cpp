/*
 * Loads the TLS functions from a shared module at run time: load fills a table of entry points,
 * and get keeps the first complete table for the rest of the process, handing the same pointer to
 * later callers.
 */
#include "online/TlsModule.h"

#include "platform/DebugLog.h"
#include "platform/DllInterface.h"
#include "platform/ProgramFolders.h"
#include "platform/SystemError.h"

#include <QMutex>

#include <memory>

std::unique_ptr<const TlsModule> TlsModule::load(const QString& path)
{
    TDllInterface module;
    if (!module.Load(path)) {
        DebugLog::sendError(QStringLiteral("Unable to load %1: %2").arg(path, SystemError::lastText()));
        return nullptr;
    }
    auto entries = std::make_unique<TlsModule>();
    if (!ModuleLoader::resolve(module.Handle(), "TlsChannelOpen", entries->Open)
        || !ModuleLoader::resolve(module.Handle(), "TlsChannelHandshake", entries->Handshake)
        || !ModuleLoader::resolve(module.Handle(), "TlsChannelWrite", entries->Write)
        || !ModuleLoader::resolve(module.Handle(), "TlsChannelRead", entries->Read)
        || !ModuleLoader::resolve(module.Handle(), "TlsChannelClose", entries->Close)) {
        DebugLog::sendError(QStringLiteral("%1 lacks a TLS entry point").arg(path));
        return nullptr;
    }
    // Kept loaded for the rest of the run.
    module.Abandon();
    return entries;
}

const TlsModule* TlsModule::get()
{
    static QMutex mutex;
    static std::unique_ptr<const TlsModule> module;
    // Held through the load, so that two threads on their first exchange cannot both load the
    // module. The pointer stays good after the unlock, since a filled table is never replaced.
    QMutexLocker lock(&mutex);
    if (!module)
        module = load(ProgramFolders::modulePath(QStringLiteral("TlsChannel")));
    return module.get();
}
