/*
 * Checks how a failed module load is recorded as the calling thread's last error and how
 * ShowLastErrorBox turns that error into a message box. A BoxRecorder stands in for the presenter,
 * so boxes land in a list instead of on the screen. Loading and looking up symbols show no box by
 * themselves; the box comes from the separate call, made on the thread that had the failure. From
 * a worker thread it arrives only once the main thread processes its events.
 */
#include "platform/ModuleLoader.h"
#include "platform/EngineDiagnostics.h"
#include "platform/MessageBoxPresenter.h"
#include "platform/SystemError.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

struct ShownBox {
    QString text;
    QString caption;
    // Set when the presenter runs on the application's thread, where a worker's box has to end up.
    bool onMainThread = false;
};

// Records every box instead of showing it.
class BoxRecorder {
public:
    BoxRecorder()
    {
        // The callback holds this recorder's address, so the destructor must replace it before the
        // list goes away.
        MessageBoxPresenter::install([this](const QString& text, const QString& caption) {
            boxes.append(ShownBox { text, caption, QThread::currentThread() == qApp->thread() });
        });
    }
    ~BoxRecorder() { MessageBoxPresenter::install({}); }
    QList<ShownBox> boxes;
};

} // namespace

TEST(ModuleLoader, MissingModuleShowsTheNotFoundBox)
{
    BoxRecorder recorder;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AVEncoder.so"));
    // The load only records the error; the box appears at ShowLastErrorBox, which has to follow it
    // on the same thread.
    EXPECT_EQ(ModuleLoader::load(path), nullptr);
    EXPECT_EQ(SystemError::lastCode(), SystemError::ModuleNotFound);
    ShowLastErrorBox();
    ASSERT_EQ(recorder.boxes.size(), 1);
    EXPECT_EQ(recorder.boxes[0].caption, QStringLiteral("Error(126)"));
    EXPECT_TRUE(recorder.boxes[0].text.contains(QStringLiteral("No such file or directory")))
        << qPrintable(recorder.boxes[0].text);
}

TEST(ModuleLoader, FileThatIsNoModuleReportsBadFormat)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.so"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists but lacks the ELF header, which must give a different code than a missing
    // file.
    file.write("not an ELF file");
    file.close();
    EXPECT_EQ(ModuleLoader::load(path), nullptr);
    EXPECT_EQ(SystemError::lastCode(), SystemError::BadModuleFormat);
}

TEST(ModuleLoader, MissingSymbolFailsWithoutABox)
{
    BoxRecorder recorder;
    // The C library is always there to stand for a module that lacks an export.
    ModuleLoader::Handle module = ModuleLoader::load(QStringLiteral("libc.so.6"));
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(ModuleLoader::symbol(module, "GetAVEncoder"), nullptr);
    // A symbol the library does have shows that the null above comes from the name and not from
    // the handle.
    EXPECT_NE(ModuleLoader::symbol(module, "strlen"), nullptr);
    ModuleLoader::free(module);
    EXPECT_TRUE(recorder.boxes.isEmpty());
}

// The worker does not wait for the box: the user-interface thread may be waiting for the worker.
TEST(ModuleLoader, BoxFromAWorkerThreadIsQueuedToTheUserInterfaceThread)
{
    BoxRecorder recorder;
    QThread* worker = QThread::create([] {
        ModuleLoader::load(QStringLiteral("/nonexistent/koCoreHD.so"));
        ShowLastErrorBox();
    });
    worker->start();
    // Bounded to ten seconds, so a worker that did block on the box fails the test instead of
    // hanging it.
    ASSERT_TRUE(worker->wait(10000));
    delete worker;
    // Still empty after the worker has ended: the box waits in the main thread's queue until
    // processEvents below.
    EXPECT_TRUE(recorder.boxes.isEmpty());
    QCoreApplication::processEvents();
    ASSERT_EQ(recorder.boxes.size(), 1);
    EXPECT_TRUE(recorder.boxes[0].onMainThread);
    EXPECT_EQ(recorder.boxes[0].caption, QStringLiteral("Error(126)"));
}

TEST(SystemError, IsKeptPerThread)
{
    // Set before the worker sets 7; reading 5 back afterwards shows that the threads do not share
    // the value.
    SystemError::setLast(5, QStringLiteral("main"));
    QThread* worker = QThread::create([] { SystemError::setLast(7, QStringLiteral("worker")); });
    worker->start();
    worker->wait();
    delete worker;
    EXPECT_EQ(SystemError::lastCode(), 5);
    EXPECT_EQ(SystemError::lastText(), QStringLiteral("main"));
}
