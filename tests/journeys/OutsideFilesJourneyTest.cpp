// Files handed to the program from outside, dropped on the job list as a file manager drops them or chosen in
// its dialogs: what is no regular file, or has a name that is no UTF-8, is named at once, and the program goes
// on with the rest.

#include "JourneySteps.h"
#include "XdndDrop.h"

#include "support/JourneyProgram.h"
#include "support/MediaCheck.h"
#include "support/NonUtf8Name.h"
#include "support/TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace JourneySteps;

namespace {

// A point of the empty list's plain ground, left of its add button, and that part of the list.
constexpr QPoint ListGround { 8 + 133 + 40, 96 + 140 + 90 };
const QRect EmptyListGround(8 + 133, 96 + 140, 80, 180);

// Whether the part of the list shows the empty list's add button's frame: more than one grey level.
bool showsTheEmptyListsButton(const JourneyProgram& user)
{
    const QByteArray part = user.greyPixels(user.mainWindow(), EmptyListGround);
    return !part.isEmpty() && part.count(part.front()) != part.size();
}

// A message box of the program: its design height, and as wide as its text needs.
JourneyProgram::Window waitForMessage(const JourneyProgram& user)
{
    return user.waitForWindow([](const JourneyProgram::Window& window) {
        return window.place.height() == MessageHeight && window.place.width() >= MessageWidth;
    });
}

// OK in the message, then the common MP4 tile and Run: the run's only output; empty, the test failed, when the
// run did not come or made another number of outputs.
QString convertAfter(const JourneyProgram& user, const JourneyProgram::Window& message)
{
    if (!confirm(user, message)) {
        ADD_FAILURE() << "the message stayed";
        return {};
    }
    chooseProfile(user, Category::CommonVideo, Mp4H264Tile);
    if (testing::Test::HasFatalFailure())
        return {};
    if (!runAndConfirm(user)) {
        ADD_FAILURE() << "the run did not end";
        return {};
    }
    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    EXPECT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    return outputs.size() == 1 ? outputs.front() : QString();
}

} // namespace

// A FIFO named as a video (which would keep whoever opens it waiting for a writer) is named as not read once the
// drop is read, and the program can be closed.
TEST(Journey, AFifoDroppedOnTheListIsNamedAsNotReadAndTheProgramCloses)
{
    QTemporaryDir inputs;
    const QString fifo = QDir(inputs.path()).filePath(QStringLiteral("pipe.mp4"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    ASSERT_TRUE(XdndDrop::drop(user.mainWindow(), ListGround, XdndDrop::uriList({ QFile::encodeName(fifo) })))
        << "the program did not take the drop";
    const JourneyProgram::Window message = waitForMessage(user);
    ASSERT_TRUE(message.isValid()) << "the FIFO was not named";
    ASSERT_TRUE(confirm(user, message)) << "the message stayed";
    EXPECT_TRUE(user.quit());
}

// A clip whose name holds a Latin-1 byte is named at once, before anything is read (the list stays empty under
// the message), and the clip dropped with it is converted alone.
TEST(Journey, AVideoDroppedUnderANameThatIsNoUtf8IsNamedAtOnceAndTheOtherIsConverted)
{
    QTemporaryDir inputs;
    const QString readable = clip(inputs.path(), QStringLiteral("harbour"), 2);
    ASSERT_FALSE(readable.isEmpty());
    ASSERT_FALSE(NonUtf8Name::copy(readable, inputs.path(), "caf\xe9.mp4").isEmpty());
    const QByteArray lost = QFile::encodeName(inputs.path()) + "/caf\xe9.mp4";
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    ASSERT_TRUE(JourneyProgram::waitFor([&] { return showsTheEmptyListsButton(user); }))
        << "the empty list shows no add button";
    ASSERT_TRUE(XdndDrop::drop(user.mainWindow(), ListGround, XdndDrop::uriList({ lost, QFile::encodeName(readable) })))
        << "the program did not take the drop";
    const JourneyProgram::Window message = waitForMessage(user);
    ASSERT_TRUE(message.isValid()) << "the name was not named";
    EXPECT_TRUE(saveToGallery(user, message, QStringLiteral("journey-name-not-utf8.png")));
    EXPECT_TRUE(showsTheEmptyListsButton(user)) << "files were read before the name was named";
    const QString output = convertAfter(user, message);
    EXPECT_EQ(QFileInfo(output).fileName(), QStringLiteral("harbour.mp4"));
    EXPECT_NEAR(MediaCheck::probe(output).duration, 2.0, 0.2);
    EXPECT_TRUE(user.quit());
}

// A photo folder chosen in the folder dialog holds a picture whose name holds a Latin-1 byte: the picture is
// named before the profile is asked for, and the slideshow is made of the other pictures.
TEST(Journey, APictureWhoseNameIsNoUtf8IsNamedAndTheSlideshowIsMadeOfTheOthers)
{
    QTemporaryDir photos;
    for (int i = 1; i <= 2; ++i) {
        ASSERT_TRUE(TestMedia::runFfmpeg(TestMedia::videoInput(1, QStringLiteral("640x480"))
            + QStringList { QStringLiteral("-frames:v"), QStringLiteral("1"),
                QDir(photos.path()).filePath(QStringLiteral("photo%1.jpg").arg(i)) }));
    }
    ASSERT_FALSE(
        NonUtf8Name::copy(QDir(photos.path()).filePath(QStringLiteral("photo1.jpg")), photos.path(), "caf\xe9.jpg")
            .isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addPhotoFolder(user, photos.path());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const JourneyProgram::Window message = waitForMessage(user);
    ASSERT_TRUE(message.isValid()) << "the picture was not named";
    EXPECT_FALSE(chooserShown(user)) << "the profile was asked for before the picture was named";
    // Two photos at the editor's 4-second interval with the transition between them.
    EXPECT_NEAR(MediaCheck::probe(convertAfter(user, message)).duration, 9.0, 0.5);
    EXPECT_TRUE(user.quit());
}
