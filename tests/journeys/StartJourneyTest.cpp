// Starts that meet a damaged installation or a blocked lock path: a skin file cut short, written over or
// missing is told in a plain message box and the program ends by itself; anything but a file at the lock
// path is cleared and the program starts.

#include "support/JourneyProgram.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

const QString ProductName = QStringLiteral("Velt Video Converter");

// A program folder of its own: the program copied (it finds its folder by its own path), the skin file as
// the case makes it, everything else linked to the build's.
bool copyProgramFolder(const QString& copy, const std::function<bool(const QString& skin)>& damage)
{
    const QDir built(TestSupport::programFolder());
    for (const QString& name : built.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString from = built.filePath(name);
        const QString to = QDir(copy).filePath(name);
        const bool done
            = name == u"velt-video-converter" || name == u"skin.rcc" ? QFile::copy(from, to) : QFile::link(from, to);
        if (!done)
            return false;
    }
    return damage(QDir(copy).filePath(QStringLiteral("skin.rcc")));
}

bool cutShort(const QString& skin)
{
    return QFile::resize(skin, QFileInfo(skin).size() - 1000);
}

// The tables at the start of the file (after its header) written over with garbage, the size kept.
bool writtenOver(const QString& skin)
{
    QFile file(skin);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(20))
        return false;
    QByteArray garbage(4096, '\0');
    for (qsizetype i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 131 + 7) % 251);
    return file.write(garbage) == garbage.size();
}

bool removed(const QString& skin)
{
    return QFile::remove(skin);
}

QString galleryFolder()
{
    QDir build(TestSupport::programFolder());
    build.cdUp();
    return build.filePath(QStringLiteral("gallery"));
}

} // namespace

TEST(Journey, ADamagedSkinFileIsToldAndTheProgramEndsByItself)
{
    const struct {
        const char* name;
        std::function<bool(const QString& skin)> damage;
    } cases[] = {
        { "cut by 1,000 bytes", cutShort },
        { "its tables written over", writtenOver },
        { "missing", removed },
    };
    JourneyProgram user;
    bool pictured = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(copyProgramFolder(folder.path(), c.damage));
        user.setProgramFolder(folder.path());
        ASSERT_TRUE(user.launch());
        const JourneyProgram::Window message = user.waitForWindow(JourneyProgram::titled(ProductName));
        ASSERT_TRUE(message.isValid()) << "no message; the program's errors: " << user.errorOutput().toStdString();
        EXPECT_LT(message.place.width(), 900) << "the main window showed instead of the message";
        if (!pictured) {
            QDir().mkpath(galleryFolder());
            EXPECT_TRUE(
                user.saveScreenshot(QDir(galleryFolder()).filePath(QStringLiteral("installation-damaged.png"))));
            pictured = true;
        }
        user.key(QStringLiteral("Return"));
        const std::optional<int> status = user.waitForExit();
        ASSERT_TRUE(status.has_value()) << "the program did not end by itself: " << user.errorOutput().toStdString();
        EXPECT_EQ(*status, 1);
    }
}

TEST(Journey, AnythingButAFileAtTheLockPathLetsTheProgramStart)
{
    const struct {
        const char* name;
        std::function<bool(const QString& path)> make;
    } cases[] = {
        { "a FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; } },
        { "a folder",
            [](const QString& path) { return QDir().mkpath(QDir(path).filePath(QStringLiteral("inside"))); } },
    };
    JourneyProgram user;
    const QString lock = QDir(user.runtimeFolder()).filePath(QStringLiteral("VeltVideoConverter"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make(lock));
        ASSERT_TRUE(user.start()) << user.errorOutput().toStdString();
        EXPECT_TRUE(QFileInfo(lock).isFile());
        ASSERT_TRUE(user.quit());
        // The next case puts its blocker where the lock was.
        QFile::remove(lock);
    }
}
