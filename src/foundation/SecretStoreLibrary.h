#pragma once

// GLib names a structure field "signals", which Qt defines as a keyword: libsecret comes first. Only its
// types are used here; its functions come from the loaded library.
#include <libsecret/secret.h>

#include <QString>

// The secret store's client library (libsecret, with GLib and GIO under it), loaded on first use rather
// than at start: most runs never touch the store. A load is kept for the life of the process, since
// GLib's type system cannot be unloaded.
class SecretStoreLibrary {
public:
    // The entry points the proxy password needs, all resolved or the library counts as not loaded.
    struct Entries {
        decltype(&g_main_context_new) mainContextNew = nullptr;
        decltype(&g_main_context_push_thread_default) mainContextPushThreadDefault = nullptr;
        decltype(&g_main_context_pop_thread_default) mainContextPopThreadDefault = nullptr;
        decltype(&g_main_context_iteration) mainContextIteration = nullptr;
        decltype(&g_main_context_unref) mainContextUnref = nullptr;
        decltype(&g_error_free) errorFree = nullptr;
        decltype(&g_hash_table_unref) hashTableUnref = nullptr;
        decltype(&g_object_unref) objectUnref = nullptr;
        decltype(&secret_attributes_build) attributesBuild = nullptr;
        decltype(&secret_service_get_type) serviceGetType = nullptr;
        decltype(&secret_service_open_sync) serviceOpenSync = nullptr;
        decltype(&secret_service_lookup_sync) serviceLookupSync = nullptr;
        decltype(&secret_service_clear_sync) serviceClearSync = nullptr;
        decltype(&secret_service_store_sync) serviceStoreSync = nullptr;
        decltype(&secret_value_new) valueNew = nullptr;
        decltype(&secret_value_get_text) valueGetText = nullptr;
        decltype(&secret_value_unref) valueUnref = nullptr;
    };

    // Loads the library by its file name (searched as the system's loader searches).
    explicit SecretStoreLibrary(const char* fileName);
    SecretStoreLibrary(const SecretStoreLibrary&) = delete;
    SecretStoreLibrary& operator=(const SecretStoreLibrary&) = delete;

    // The system's libsecret, loaded by the first call from any thread.
    static const SecretStoreLibrary& system();

    bool isLoaded() const { return m_loaded; }
    // Why the library could not be loaded: the loader's message, or the entry point it lacks.
    const QString& error() const { return m_error; }
    // Valid only when loaded.
    const Entries& entries() const { return m_entries; }

private:
    bool m_loaded = false;
    QString m_error;
    Entries m_entries;
};
