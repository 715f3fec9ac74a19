#pragma once

#include "online/tls/TlsChannel.h"

#include <QString>

#include <memory>

// The program folder's TLS module, loaded by the first secure exchange of the run and kept from then on
// (exchanges on other threads may be using it).
struct TlsModule {
    TlsChannelOpenFn Open = nullptr;
    TlsChannelHandshakeFn Handshake = nullptr;
    TlsChannelWriteFn Write = nullptr;
    TlsChannelReadFn Read = nullptr;
    TlsChannelCloseFn Close = nullptr;

    // The program folder's module; null when it cannot be loaded or lacks an entry point (each call tries
    // again until one succeeds).
    static const TlsModule* get();
    // A load of the module at the full path that is never freed; null, with the reason in the debug log,
    // when it cannot be loaded or lacks an entry point.
    static std::unique_ptr<const TlsModule> load(const QString& path);
};
