#pragma once

#include "platform/EngineDiagnostics.h"
#include "platform/ModuleLoader.h"

#include <QMutex>
#include <QString>

// The engine module a job thread loads for each run, and the table of its entries. Only the job's thread
// loads and frees it; the window's thread reaches the table under the slot's lock (Stop, GetProgress),
// which is never held during a run. The table is cleared before the module is released, so no reader
// calls into a released module.
template <typename Table> class EngineSlot {
public:
    // Fills the table from a loaded module; false when an entry is missing.
    using Resolve = bool (*)(ModuleLoader::Handle module, Table& table);

    EngineSlot() = default;
    ~EngineSlot() { Free(); }
    EngineSlot(const EngineSlot&) = delete;
    EngineSlot& operator=(const EngineSlot&) = delete;

    // Releases a held module, then loads `path`. False after a failed load, for which the load-failure box
    // is shown, or after a missing entry, for which the module is released again without a box.
    bool Load(const QString& path, Resolve resolve)
    {
        QMutexLocker lock(&m_mutex);
        Release();
        m_module = ModuleLoader::load(path);
        if (!m_module) {
            lock.unlock();
            ShowLastErrorBox();
            return false;
        }
        Table table;
        if (!resolve(m_module, table)) {
            Release();
            return false;
        }
        m_table = table;
        return true;
    }

    void Free()
    {
        QMutexLocker lock(&m_mutex);
        Release();
    }

    // A copy of the table; on the job's thread it stays valid until the job's own Free.
    Table Entries() const
    {
        QMutexLocker lock(&m_mutex);
        return m_table;
    }

    // Runs `use` with the table under the lock; for the window's thread.
    template <typename Use> void With(Use use) const
    {
        QMutexLocker lock(&m_mutex);
        use(m_table);
    }

private:
    void Release()
    {
        m_table = {};
        if (m_module)
            ModuleLoader::free(m_module);
        m_module = nullptr;
    }

    mutable QMutex m_mutex;
    ModuleLoader::Handle m_module = nullptr;
    Table m_table;
};
