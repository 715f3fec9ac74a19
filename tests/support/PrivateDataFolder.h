#pragma once

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace TestSupport {

// Jobs and the settings stores write into the data folder under fixed names. The test main registers this
// listener, so each test has a data folder of its own, empty at its start: whatever a test leaves there
// (settings, logs, a folder in place of a log) never reaches the next test of the same process, in any
// order, nor a test of another process running beside it.
class PrivateDataFolder : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override
    {
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", m_dir->path().toUtf8());
    }
    void OnTestEnd(const testing::TestInfo&) override { m_dir.reset(); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace TestSupport
