// Files the program reads from outside may be FIFOs, which block whoever opens them until someone writes.
// Each reader must refuse them at once, as it refuses a file that is not there.
#include "foundation/GlobalOption.h"
#include "foundation/IniFile.h"
#include "items/BoundedPicture.h"
#include "readers/GetISOInfo.h"
#include "ui/editors/SubtitleFonts.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs `read` on a thread of its own and tells whether it came back by itself. A reader still waiting on
// the FIFO after the deadline is released by a writer that opens and closes it, so a failing case cannot
// hang the test.
bool returnsAtOnce(const QString& fifo, const std::function<void()>& read)
{
    std::atomic<bool> done = false;
    std::thread reader([&] {
        read();
        done = true;
    });
    const bool returned = TestSupport::waitFor([&] { return done.load(); });
    while (!done) {
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
        TestSupport::waitFor([&] { return done.load(); }, 100);
    }
    reader.join();
    return returned;
}

} // namespace

TEST(FifoInput, EveryReaderOfOutsideFilesRefusesAFifoAtOnce)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        QString path;
        std::function<bool(const QString& path)> readsNothing;
    } cases[] = {
        { "config.ini, read at start", TGlobalOption::GetConfigDir() + QStringLiteral("config.ini"),
            [](const QString&) { return TGlobalOption().AudioLanguage == u"English"; } },
        { "a language file", dir.filePath(QStringLiteral("English.ini")),
            [](const QString& path) { return !IniFile().Load(path); } },
        { "the subtitle font list", dir.filePath(QStringLiteral("font.ini")),
            [&](const QString&) { return SubtitleFonts::ReadFontList(dir.path() + u'/').entries.empty(); } },
        { "a slideshow picture", dir.filePath(QStringLiteral("photo.jpg")),
            [](const QString& path) { return LoadBoundedPicture(path, QSize(64, 64)).Picture.isNull(); } },
        { "a disc image", dir.filePath(QStringLiteral("disc.iso")),
            [](const QString& path) { return !TGetISOInfo().CheckDvdIso(path); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::mkfifo(QFile::encodeName(c.path).constData(), 0600), 0);
        bool nothing = false;
        EXPECT_TRUE(returnsAtOnce(c.path, [&] { nothing = c.readsNothing(c.path); }));
        EXPECT_TRUE(nothing);
        QFile::remove(c.path);
    }
}
