// Merging many files added at once: every file joins the merge in the order chosen, however the file dialog
// was brought to them, and the output plays them all, one after the other.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"
#include "support/MediaCheck.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

using namespace JourneySteps;

namespace {

// The clips' colours: the points of a grid of 4 levels a channel, so that up to 64 clips are told apart
// however far the encoder moves a colour.
constexpr std::array<int, 4> GridLevels { 0, 85, 170, 255 };
constexpr int GridColours = 4 * 4 * 4;
constexpr int ClipSeconds = 1;
// Many files: more than twice as many as the probe reads ahead (eight), so that several of its rounds meet one
// merge.
constexpr int MostClips = 20;

MediaCheck::Rgb clipColour(int index)
{
    return { GridLevels[size_t(index / 16 % 4)], GridLevels[size_t(index / 4 % 4)], GridLevels[size_t(index % 4)] };
}

// The clip whose colour is nearest to the colour.
int clipOfColour(const MediaCheck::Rgb& colour)
{
    int nearest = 0;
    for (int index = 1; index < GridColours; ++index) {
        if (MediaCheck::colourDistance(colour, clipColour(index))
            < MediaCheck::colourDistance(colour, clipColour(nearest)))
            nearest = index;
    }
    return nearest;
}

// The name of clip `index` in the clips' folder.
QString clipFile(int index)
{
    return QStringLiteral("%1.mp4").arg(index, 2, 10, QLatin1Char('0'));
}

// A folder of the clips, made once by one ffmpeg run that encodes the colours one after the other with a
// tone (H.264 and AAC) and cuts what it encodes into one MP4 file per clip at the key frame between two
// colours: clip `index` is ClipSeconds of its colour, 4:3 as the profile's picture, so that the output shows
// the colour without bars.
QString colourClips()
{
    QStringList sources;
    QString joined;
    for (int index = 0; index < MostClips; ++index) {
        const MediaCheck::Rgb colour = clipColour(index);
        sources << QStringLiteral("color=c=0x%1%2%3:size=160x120:rate=25:duration=%4[c%5]")
                       .arg(colour.red, 2, 16, QLatin1Char('0'))
                       .arg(colour.green, 2, 16, QLatin1Char('0'))
                       .arg(colour.blue, 2, 16, QLatin1Char('0'))
                       .arg(ClipSeconds)
                       .arg(index);
        joined += QStringLiteral("[c%1]").arg(index);
    }
    const QString graph
        = sources.join(u';') + u';' + joined + QStringLiteral("concat=n=%1:v=1:a=0[colours]").arg(MostClips);
    const QStringList arguments = QStringList { QStringLiteral("-filter_complex"), graph }
        + TestMedia::toneInput(MostClips * ClipSeconds)
        + QStringList { QStringLiteral("-map"), QStringLiteral("[colours]"), QStringLiteral("-map"),
              QStringLiteral("0:a") }
        + TestMedia::h264Options()
        + QStringList { QStringLiteral("-force_key_frames"), QStringLiteral("expr:gte(t,n_forced*%1)").arg(ClipSeconds),
              QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest"), QStringLiteral("-f"),
              QStringLiteral("segment"), QStringLiteral("-segment_time"), QString::number(ClipSeconds),
              QStringLiteral("-segment_format"), QStringLiteral("mp4"), QStringLiteral("-reset_timestamps"),
              QStringLiteral("1") };
    // The clips' names are clipFile()'s, numbered by the muxer.
    const QString names = QStringLiteral("%02d.mp4");
    return TestSupport::sharedFixture(
        QStringLiteral("journey-colour-clips"), arguments + QStringList { names }, [&](const QString& folder) {
            return QDir().mkpath(folder)
                && TestMedia::runFfmpeg(arguments + QStringList { QDir(folder).filePath(names) })
                && QFileInfo::exists(QDir(folder).filePath(clipFile(MostClips - 1)));
        });
}

// The user's files `prefix`NN.mp4 in the folder: the first `count` clips, in the order chosen, named so that
// their names sort the other way round. Empty when one could not be made.
QStringList chosenClips(const QString& folder, const QString& prefix, int count)
{
    const QString clips = colourClips();
    QStringList chosen;
    for (int index = 0; index < count; ++index) {
        const QString named = QDir(folder).filePath(prefix + clipFile(count - index));
        if (clips.isEmpty() || !QFile::copy(QDir(clips).filePath(clipFile(index)), named))
            return {};
        chosen << named;
    }
    return chosen;
}

// The clips the file shows, in order: each frame told by its colour, a clip counted once however many frames
// it shows.
QList<int> clipsShown(const QString& path)
{
    QList<int> shown;
    for (const MediaCheck::Rgb& colour : MediaCheck::frameColours(path)) {
        const int clip = clipOfColour(colour);
        if (shown.isEmpty() || shown.back() != clip)
            shown.append(clip);
    }
    return shown;
}

// The files in the program's home whose names begin with the prefix.
QStringList filesNamed(const JourneyProgram& user, const QString& prefix)
{
    QStringList named;
    for (const QString& file : user.filesInHome(QStringLiteral(".mp4"))) {
        if (QFileInfo(file).fileName().startsWith(prefix))
            named << file;
    }
    return named;
}

// Merge ticked in the empty list, then Add Video with many files chosen at once, "MP4 Video (MPEG-4)" (whose
// encoder starts quickly: the run starts one for each file) and Run; then Clear and the same with the next count
// of files. The probe reads files ahead, so their items come close together; every file still joins the one
// merge, and the one output shows every clip in the order chosen.
void mergeFilesAddedAtOnce(std::initializer_list<int> counts)
{
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    user.click(user.mainWindow(), MergeCheckBox);
    for (const int count : counts) {
        SCOPED_TRACE(testing::Message() << count << " files");
        QTemporaryDir inputs;
        const QString prefix = QStringLiteral("merge%1-").arg(count);
        const QStringList clips = chosenClips(inputs.path(), prefix, count);
        ASSERT_EQ(clips.size(), count);
        QList<int> chosen;
        for (int index = 0; index < count; ++index)
            chosen << index;
        user.click(user.mainWindow(), ClearButton);
        addVideoFiles(user, clips);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        chooseProfile(user, Category::CommonVideo, Mp4Mpeg4Tile);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        // The files are converted one by one before they are joined into the output: the run is waited for
        // while it writes.
        ASSERT_TRUE(runAndConfirm(user)) << "the run did not end with its message";

        const QStringList outputs = filesNamed(user, prefix);
        ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
        EXPECT_EQ(clipsShown(outputs.front()), chosen);
        // As long as the clips together; each part's sound ends on a whole frame of the sound encoder, a few
        // hundredths of a second after its picture.
        const MediaCheck::Probed probed = MediaCheck::probe(outputs.front());
        EXPECT_EQ(probed.codecs, (QStringList { QStringLiteral("mpeg4"), QStringLiteral("aac") }));
        EXPECT_GE(probed.duration, count * ClipSeconds - 0.1);
        EXPECT_LE(probed.duration, count * (ClipSeconds + 0.05));
    }
    EXPECT_TRUE(user.quit());
}

// How the file dialog of Add Video is brought to the files' folder, from the folder it opens in.
enum class FolderWay {
    // The folder's path typed key by key into the file-name box, then Enter.
    Typed,
    // The folder's path pasted whole into the box, then Enter.
    Pasted,
    // The beginning of the folder's path typed, its completion chosen from the box's list, then Enter.
    Completed,
    // The folder, shown in the folder the dialog opens in, double-clicked in the dialog's list.
    DoubleClicked,
};

// How the files' names are given in the box once the dialog shows their folder; Enter then chooses them.
enum class NamesWay {
    // Each between double quotes, pasted at once.
    Pasted,
    // Each between double quotes, typed key by key.
    Typed,
    // The one name as it is, typed.
    TypedAlone,
};

// The first row of Qt's file dialog's list, where it shows a folder's subfolders before its files.
constexpr QPoint DialogListFirstRow { 160, 70 };

void reachFolder(const JourneyProgram& user, const JourneyProgram::Window& dialog, FolderWay way, const QString& folder)
{
    switch (way) {
    case FolderWay::Typed:
        user.typeIntoFileNameBox(dialog, folder);
        break;
    case FolderWay::Pasted:
        user.pasteIntoFileNameBox(dialog, folder);
        break;
    case FolderWay::Completed:
        // The path without its last letters, which only the folder's name completes; once the list offers the
        // completion, Down picks it into the box and Enter opens it.
        user.typeIntoFileNameBox(dialog, folder.chopped(3));
        ASSERT_TRUE(user.waitFor([&] { return user.completionListShown(dialog); })) << "nothing was offered";
        user.key(dialog, QStringLiteral("Down"));
        user.key(dialog, QStringLiteral("Return"));
        ASSERT_TRUE(user.waitFor([&] { return user.fileNameBoxEmpty(dialog); })) << "the completion opened nothing";
        return;
    case FolderWay::DoubleClicked:
        user.click(dialog, DialogListFirstRow, 2);
        return;
    }
    ASSERT_TRUE(user.openFolderFromFileNameBox(dialog)) << "the dialog did not open " << folder.toStdString();
}

void giveNames(const JourneyProgram& user, const JourneyProgram::Window& dialog, NamesWay way, const QStringList& files)
{
    QStringList quoted;
    for (const QString& file : files)
        quoted << u'"' + QFileInfo(file).fileName() + u'"';
    switch (way) {
    case NamesWay::Pasted:
        user.pasteIntoFileNameBox(dialog, quoted.join(u' '));
        break;
    case NamesWay::Typed:
        user.typeIntoFileNameBox(dialog, quoted.join(u' '));
        break;
    case NamesWay::TypedAlone:
        ASSERT_EQ(files.size(), 1);
        user.typeIntoFileNameBox(dialog, QFileInfo(files.front()).fileName());
        break;
    }
    ASSERT_TRUE(user.chooseFromFileNameBox(dialog)) << "the file dialog stayed";
}

} // namespace

TEST(Journey, EveryFileAddedAtOnceWithMergeTickedIsInTheMergedOutputInTheOrderChosen)
{
    mergeFilesAddedAtOnce({ 3, 10 });
}

// Many files, in a journey of their own: each costs the run a conversion, which a busy machine makes slowly.
TEST(Journey, ManyFilesAddedAtOnceWithMergeTickedAreAllInTheMergedOutputInTheOrderChosen)
{
    mergeFilesAddedAtOnce({ MostClips });
}

// Merge ticked, then in one instance add after add, each into the emptied list and run: Add Video, its dialog
// brought to the files' folder one way or another and the files named in its file-name box. However the dialog
// was steered, every named file is in the merged output, in the order named.
TEST(Journey, EveryFileNamedInTheFileDialogIsInTheMergedOutputHoweverTheDialogWasSteered)
{
    QTemporaryDir inputs;
    const QDir root(inputs.path());
    struct Add {
        QString folder;
        int count;
        FolderWay folderWay;
        NamesWay namesWay;
    };
    // The dialog opens in the folder of the files chosen last, where the double-clicked folder is.
    const Add adds[] = {
        { QStringLiteral("typed"), 6, FolderWay::Typed, NamesWay::Pasted },
        { QStringLiteral("pasted"), 3, FolderWay::Pasted, NamesWay::Pasted },
        { QStringLiteral("typed-again"), 3, FolderWay::Typed, NamesWay::Typed },
        { QStringLiteral("completed"), 3, FolderWay::Completed, NamesWay::Pasted },
        { QStringLiteral("completed/below"), 3, FolderWay::DoubleClicked, NamesWay::Pasted },
        { QStringLiteral("alone"), 1, FolderWay::Pasted, NamesWay::TypedAlone },
    };
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    user.click(user.mainWindow(), MergeCheckBox);
    for (const Add& add : adds) {
        SCOPED_TRACE(add.folder.toStdString());
        const QString folder = root.filePath(add.folder);
        const QString prefix = add.folder.section(u'/', -1) + u'-';
        ASSERT_TRUE(root.mkpath(add.folder));
        const QStringList clips = chosenClips(folder, prefix, add.count);
        ASSERT_EQ(clips.size(), add.count);
        QList<int> chosen;
        for (int index = 0; index < add.count; ++index)
            chosen << index;

        user.click(user.mainWindow(), ClearButton);
        const QList<JourneyProgram::Window> before = user.windows();
        user.click(user.mainWindow(), AddVideoButton);
        const JourneyProgram::Window dialog = user.waitForNewWindow(before);
        ASSERT_TRUE(dialog.isValid()) << "no file dialog";
        reachFolder(user, dialog, add.folderWay, folder);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        giveNames(user, dialog, add.namesWay, clips);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        chooseProfile(user, Category::CommonVideo, Mp4Mpeg4Tile);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        ASSERT_TRUE(runAndConfirm(user)) << "the run did not end with its message";

        const QStringList outputs = filesNamed(user, prefix);
        ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
        EXPECT_EQ(clipsShown(outputs.front()), chosen);
    }
    EXPECT_TRUE(user.quit());
}
