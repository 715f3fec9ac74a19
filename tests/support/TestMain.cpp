#include "platform/ProgramFolders.h"

#include <gtest/gtest.h>

#ifdef VELT_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests must work without a display or an application.
    std::unique_ptr<TestApplication> app;
    if (!testing::GTEST_FLAG(list_tests))
        app = std::make_unique<TestApplication>(argc, argv);
    if (const char* programDir = std::getenv("VELT_PROGRAM_DIR"))
        ProgramFolders::setProgramFolder(QString::fromLocal8Bit(programDir));
    return RUN_ALL_TESTS();
}
