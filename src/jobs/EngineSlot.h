#pragma once

#include "platform/DllInterface.h"
#include "platform/EngineDiagnostics.h"

#include <QMutex>
#include <QString>

// The engine module a job thread loads for each run, and the table of its entries: the one way a job
// holds its engine. Only the job's thread loads and frees it; the window's thread reaches the table under
// the slot's lock (Stop, GetProgress), which is never held during a run. The table is cleared before the
// module is released, so no reader calls into a released module.
template <typename Table> class EngineSlot {
public:
    // Fills the table from a loaded module, under the slot's lock and before any other thread sees the
    // table (an engine that wants a start call makes it here); false when an entry is missing.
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
        if (!m_library.Load(path)) {
            lock.unlock();
            ShowLastErrorBox();
            return false;
        }
        Table table {};
        if (!resolve(m_library.Handle(), table)) {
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

    // Runs `last` with the table under the lock, then releases the module in the same hold of the lock:
    // for an engine that is told it goes, with no call of the window's thread between the two. Nothing
    // runs when no module is held.
    template <typename Use> void Free(Use last)
    {
        QMutexLocker lock(&m_mutex);
        if (!m_library.Loaded())
            return;
        last(m_table);
        Release();
    }

    // Clears the table but leaves the module loaded for the rest of the process: for a module whose own
    // threads still run, which a release would pull the code from under.
    void Abandon()
    {
        QMutexLocker lock(&m_mutex);
        m_table = {};
        m_library.Abandon();
    }

    // A copy of the table; on the job's thread it stays valid until the job's own Free.
    Table Entries() const
    {
        QMutexLocker lock(&m_mutex);
        return m_table;
    }

    // Runs `use` with the table under the lock and returns what it returns; for the window's thread, and
    // for the job's thread where a call must not cross one of the window's.
    template <typename Use> auto With(Use use) const
    {
        QMutexLocker lock(&m_mutex);
        return use(m_table);
    }

private:
    void Release()
    {
        m_table = {};
        m_library.Unload();
    }

    mutable QMutex m_mutex;
    TDllInterface m_library;
    Table m_table {};
};
