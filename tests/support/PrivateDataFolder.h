#pragma once

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace TestSupport {

// Jobs and the settings stores write into the data folder under fixed names, while ctest runs the tests of
// one program side by side. The test main registers this environment, so each test process has a data
// folder of its own.
class PrivateDataFolder : public testing::Environment {
public:
    void SetUp() override { qputenv("XDG_DATA_HOME", m_dir.path().toUtf8()); }

private:
    QTemporaryDir m_dir;
};

} // namespace TestSupport
