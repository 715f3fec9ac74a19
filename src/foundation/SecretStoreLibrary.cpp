/*
 * Opens the library at run time and fills a table of function pointers from it, through which
 * callers then reach it. Success is recorded last: m_loaded turns true once every name has
 * resolved, and each earlier exit leaves its reason in m_error.
 */
#include "foundation/SecretStoreLibrary.h"

#include "platform/ModuleLoader.h"

#include <dlfcn.h>

SecretStoreLibrary::SecretStoreLibrary(const char* fileName)
{
    // By file name, not full path: the system's loader finds the library where the system installed it.
    void* library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        m_error = QString::fromLocal8Bit(dlerror());
        return;
    }
    // GLib's and GObject's entry points are found through the library that brought them in.
    const char* missing = nullptr;
    // After the first name that fails, the later calls do nothing, so the error names that one and
    // the entries from there on are not looked up.
    const auto resolve = [&](const char* name, auto& entry) {
        if (!missing && !ModuleLoader::resolve(library, name, entry))
            missing = name;
    };
    Entries& e = m_entries;
    resolve("g_main_context_new", e.mainContextNew);
    resolve("g_main_context_push_thread_default", e.mainContextPushThreadDefault);
    resolve("g_main_context_pop_thread_default", e.mainContextPopThreadDefault);
    resolve("g_main_context_iteration", e.mainContextIteration);
    resolve("g_main_context_unref", e.mainContextUnref);
    resolve("g_error_free", e.errorFree);
    resolve("g_hash_table_unref", e.hashTableUnref);
    resolve("g_object_unref", e.objectUnref);
    resolve("secret_attributes_build", e.attributesBuild);
    resolve("secret_service_get_type", e.serviceGetType);
    resolve("secret_service_open_sync", e.serviceOpenSync);
    resolve("secret_service_lookup_sync", e.serviceLookupSync);
    resolve("secret_service_clear_sync", e.serviceClearSync);
    resolve("secret_service_store_sync", e.serviceStoreSync);
    resolve("secret_value_new", e.valueNew);
    resolve("secret_value_get_text", e.valueGetText);
    resolve("secret_value_unref", e.valueUnref);
    // The table may be partly filled by now, so a non-null entry alone does not show that the
    // library is usable; isLoaded() does.
    if (missing) {
        m_error = QStringLiteral("%1: undefined symbol: %2")
                      .arg(QString::fromLocal8Bit(fileName), QString::fromUtf8(missing));
        dlclose(library);
        return;
    }
    m_loaded = true;
}

const SecretStoreLibrary& SecretStoreLibrary::system()
{
    // Initialised once even when several threads arrive together. A failed load is kept as well
    // and not tried again.
    static const SecretStoreLibrary library("libsecret-1.so.0");
    return library;
}
