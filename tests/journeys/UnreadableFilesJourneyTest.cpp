// Files that cannot be read or are no videos the program can read, among the added videos: one message names
// them once loading ends, each kind under its own heading, and every readable file is converted, whatever its
// name; and after the question that a new kind of source asks, such files alone leave the list empty.

#include "JourneySteps.h"

#include "platform/WinIniFile.h"
#include "support/JourneyProgram.h"
#include "support/MediaCheck.h"
#include "support/TestMedia.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace JourneySteps;

namespace {

// Label1 of the message box, where its text stands, how far it stays from the box's right edge and how far
// its bottom stays above the box's (above OK).
constexpr QPoint MessageTextTopLeft { 93, 41 };
constexpr int MessageTextRight = 30;
constexpr int MessageTextBelow = 8 + 36;

// The empty list's add button, left of where a message stands: its frame on the list's plain ground.
const QRect EmptyListButtonLeft(8 + 133, 96 + 140, 80, 180);

// How many lines of text the message shows: bands of rows with ink on them, apart from each other. Faint
// strokes (the tail of a "g") count as ink: anything clearly darker than the message's ground.
int linesOfText(const JourneyProgram& user, const JourneyProgram::Window& message)
{
    const QRect text(MessageTextTopLeft,
        QSize(message.place.width() - MessageTextTopLeft.x() - MessageTextRight,
            message.place.height() - MessageTextTopLeft.y() - MessageTextBelow));
    // A look can come between the window's showing and its drawing: the text is read once drawn, with ink, and
    // alike in two looks.
    QByteArray grey;
    QByteArray last;
    JourneyProgram::waitFor([&] {
        grey = user.greyPixels(message, text);
        const bool drawn = !grey.isEmpty() && grey == last && grey.count(grey.front()) != grey.size();
        last = grey;
        return drawn;
    });
    if (grey.size() != qsizetype(text.width()) * text.height())
        return 0;
    const int ground = uchar(
        *std::max_element(grey.begin(), grey.end(), [](char left, char right) { return uchar(left) < uchar(right); }));
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < text.height(); ++y) {
        const QByteArrayView row(grey.constData() + qsizetype(y) * text.width(), text.width());
        const bool ink = std::any_of(row.begin(), row.end(), [&](char value) { return uchar(value) + 40 < ground; });
        lines += ink && !inLine;
        inLine = ink;
    }
    return lines;
}

// The message naming the files that were not added: a line for the heading of each kind of file and one for
// each file, which make it taller than a message of one line. It comes before the chooser of the first
// profile.
void expectTheFilesNamed(const JourneyProgram& user, int kinds, int files, const QString& picture = QString())
{
    const JourneyProgram::Window message = waitForLongMessage(user);
    ASSERT_TRUE(message.isValid()) << "the files that were not added were not named";
    EXPECT_FALSE(chooserShown(user)) << "the profile was asked for before the files were named";
    EXPECT_EQ(linesOfText(user, message), kinds + files);
    if (!picture.isEmpty()) {
        EXPECT_TRUE(saveToGallery(user, message, picture));
    }
    ASSERT_TRUE(confirm(user, message)) << "the message stayed";
}

// Two clips of a kind the dialog's filter does not show, Theora and Vorbis in Ogg, which the program reads.
QStringList oggClips(const QString& folder)
{
    const QString made = TestMedia::ffmpegFixture(QStringLiteral("journey-clip.ogv"),
        TestMedia::videoInput(1, QStringLiteral("160x120")) + TestMedia::toneInput(1)
            + QStringList { QStringLiteral("-c:v"), QStringLiteral("libtheora"), QStringLiteral("-c:a"),
                QStringLiteral("libvorbis"), QStringLiteral("-shortest") });
    QStringList clips;
    for (const QString& name : { QStringLiteral("harbour.ogv"), QStringLiteral("mill.ogv") }) {
        clips << QDir(folder).filePath(name);
        if (made.isEmpty() || !QFile::copy(made, clips.back()))
            return {};
    }
    return clips;
}

// A file whose reading fails as on a damaged disc: it opens, and reading it gives an input/output error (the
// reading program's own memory, where nothing is mapped at its start).
QString failingFile(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("damaged.mp4"));
    return QFile::link(QStringLiteral("/proc/self/mem"), path) ? path : QString();
}

} // namespace

// Names typed at once into Add Video's dialog: the file that cannot be read and those that are no videos are named
// in one message once loading ends, each kind under its heading; the others are converted, those of kinds the
// dialog's filter does not show too.
TEST(Journey, FilesNotReadAndFilesThatAreNoVideosAreNamedApartAndEveryReadableOneIsConverted)
{
    QTemporaryDir inputs;
    const QStringList noVideos = TestMedia::unreadableVideos(inputs.path());
    ASSERT_EQ(noVideos.size(), 3);
    const QString failing = failingFile(inputs.path());
    ASSERT_FALSE(failing.isEmpty());
    const QStringList otherKinds = oggClips(inputs.path());
    ASSERT_EQ(otherKinds.size(), 2);
    const QStringList clips { clip(inputs.path(), QStringLiteral("1-readable"), 2),
        clip(inputs.path(), QStringLiteral("2-readable"), 2) };
    ASSERT_FALSE(clips.contains(QString()));
    JourneyProgram user;
    // Add Video's dialog opens in the folder of the files, as for a user who added from there before: the
    // names typed then pick out the files that its list shows, not the ones its filter hides.
    ASSERT_TRUE(QDir().mkpath(user.dataFolder()));
    ASSERT_TRUE(WinIniFile(QDir(user.dataFolder()).filePath(QStringLiteral("config.ini")))
                    .writeString(QStringLiteral("Global Settings"), QStringLiteral("UserVideoPath"), inputs.path()));
    ASSERT_TRUE(user.start());
    addVideoFiles(
        user, { clips[0], noVideos[0], otherKinds[0], noVideos[1], failing, clips[1], otherKinds[1], noVideos[2] });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    expectTheFilesNamed(user, 2, 4, QStringLiteral("journey-files-not-added.png"));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    chooseProfile(user, Category::CommonVideo, Mp4H264Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    // The four readable files were converted, and nothing of the others.
    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    QStringList names;
    for (const QString& output : outputs) {
        names << QFileInfo(output).fileName();
        EXPECT_NEAR(MediaCheck::probe(output).duration, output.contains(QStringLiteral("-readable")) ? 2.0 : 1.0, 0.2)
            << output.toStdString();
    }
    EXPECT_EQ(names,
        (QStringList { QStringLiteral("1-readable.mp4"), QStringLiteral("2-readable.mp4"),
            QStringLiteral("harbour.mp4"), QStringLiteral("mill.mp4") }));
    EXPECT_TRUE(user.quit());
}

// Only files that are no videos chosen, one of a kind the dialog's filter does not show: they are named once
// the reader has looked at them, and the list stays empty.
TEST(Journey, OnlyFilesThatAreNoVideosAreNamedAndLeaveTheListEmpty)
{
    QTemporaryDir inputs;
    const QDir in(inputs.path());
    const QStringList noVideos { in.filePath(QStringLiteral("shots.txt")), in.filePath(QStringLiteral("list.mp4")),
        in.filePath(QStringLiteral("empty.mkv")) };
    ASSERT_TRUE(TestMedia::writeFile(noVideos[0], "the harbour at dawn\n"));
    ASSERT_TRUE(TestMedia::writeFile(noVideos[1], "the old mill at dusk\n"));
    ASSERT_TRUE(TestMedia::writeFile(noVideos[2], QByteArray()));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFiles(user, noVideos);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    expectTheFilesNamed(user, 1, 3);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_FALSE(chooserShown(user));
    const QByteArray button = user.greyPixels(user.mainWindow(), EmptyListButtonLeft);
    ASSERT_FALSE(button.isEmpty());
    EXPECT_NE(*std::min_element(button.begin(), button.end()), *std::max_element(button.begin(), button.end()))
        << "the empty list's add button is gone";
    EXPECT_TRUE(user.quit());
}

TEST(Journey, WhileUnreadableFilesAreNamedTheListShowsItsRowsWithoutTheEmptyListsButton)
{
    QTemporaryDir inputs;
    const QStringList unreadable = TestMedia::unreadableVideos(inputs.path());
    ASSERT_EQ(unreadable.size(), 3);
    const QString readable = clip(inputs.path(), QStringLiteral("readable"), 2);
    ASSERT_FALSE(readable.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    // The window shows before it has drawn.
    ASSERT_TRUE(JourneyProgram::waitFor([&] {
        const QByteArray empty = user.greyPixels(user.mainWindow(), EmptyListButtonLeft);
        return !empty.isEmpty() && empty.count(empty.front()) != empty.size();
    })) << "the empty list shows no add button there";
    addVideoFiles(user, QStringList { readable } + unreadable);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const JourneyProgram::Window message = waitForLongMessage(user);
    ASSERT_TRUE(message.isValid()) << "the unreadable files were not named";
    // One row at the top; below it the list's ground alone, once the window has drawn the row.
    EXPECT_TRUE(JourneyProgram::waitFor([&] {
        const QByteArray below = user.greyPixels(user.mainWindow(), EmptyListButtonLeft);
        return !below.isEmpty() && below.count(below.front()) == below.size();
    })) << "the add button of the empty list is still shown";
    ASSERT_TRUE(confirm(user, message)) << "the message stayed";
    chooseProfile(user, Category::CommonVideo, Mp4H264Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_TRUE(user.quit());
}

TEST(Journey, OnlyUnreadableFilesInPlaceOfAPhotoFolderAreNamedAndLeaveTheListEmpty)
{
    QTemporaryDir photos;
    ASSERT_TRUE(TestMedia::runFfmpeg(TestMedia::videoInput(1, QStringLiteral("640x480"))
        + QStringList { QStringLiteral("-frames:v"), QStringLiteral("1"),
            QDir(photos.path()).filePath(QStringLiteral("photo1.jpg")) }));
    QTemporaryDir inputs;
    const QStringList unreadable = TestMedia::unreadableVideos(inputs.path());
    ASSERT_EQ(unreadable.size(), 3);
    const QString readable = clip(inputs.path(), QStringLiteral("afterwards"), 2);
    ASSERT_FALSE(readable.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addPhotoFolder(user, photos.path());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    chooseProfile(user, Category::CommonVideo, Mp4H264Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    addVideoFilesInPlaceOfTheList(user, unreadable);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    expectTheFilesNamed(user, 1, 3);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    // The list is empty: a readable file is added without the question, asks for the first profile, and the
    // run converts it alone.
    addVideoFilesForMp4(user, { readable });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));
    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    EXPECT_TRUE(outputs.front().endsWith(QStringLiteral("/afterwards.mp4"))) << outputs.front().toStdString();
    EXPECT_TRUE(user.quit());
}
