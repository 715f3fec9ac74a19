/*
 * Runs the slideshow dialog of dialog-inspect in a child process over folders of generated
 * pictures and checks the notices, the shown texts and the item it prints. Each test fills
 * temporary folders first, passes them to slideshowInspect with the steps to perform, and reads
 * the parsed output through the strings helper or directly. The last test also feeds the printed
 * item back through ItemJson inside the test process, which ties the program's output to the
 * reader's input format.
 */
#include "items/ImageData.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "tools/item-json/ItemJson.h"
#include "tools/item-json/SlideshowJson.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// There is no result number here, unlike for the other dialogs: a run is judged by its exit code,
// its printed object and its messages. An object that could not be parsed is left empty.
struct InspectedSlideshow {
    int exitCode = -1;
    QJsonObject output;
    QString err;
};

// Puts the dialog name in front, so callers pass only options and steps. A timeout is recorded as
// a failure and the function still returns what it has.
InspectedSlideshow slideshowInspect(const QStringList& arguments)
{
    QProcess process;
    process.start(TestSupport::programFolder() + QStringLiteral("dialog-inspect"),
        QStringList { QStringLiteral("slideshow") } + arguments);
    EXPECT_TRUE(process.waitForFinished(TestSupport::hangTimeout()));
    return { process.exitCode(), QJsonDocument::fromJson(process.readAllStandardOutput()).object(),
        QString::fromUtf8(process.readAllStandardError()) };
}

// A value that is absent or no array gives an empty list, and an entry that is no string gives an
// empty one, so a malformed output shows up as a failed comparison and not as a crash.
QStringList strings(const QJsonValue& array)
{
    QStringList list;
    for (const QJsonValue& value : array.toArray())
        list.append(value.toString());
    return list;
}

// The file format follows from the extension of the path. The folder must exist already, since
// saving does not create it; a failure comes back as false.
bool writePicture(const QString& path, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return picture.save(path);
}

} // namespace

TEST(SlideshowCommand, RunsTheStepsInOrderAndPrintsTheItemAfterTheWriteBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("inner")));
    // The three sizes differ on purpose of the thumbnail check below: the size alone tells which
    // picture the thumbnail was made from.
    ASSERT_TRUE(writePicture(folder.filePath(QStringLiteral("a.png")), { 64, 48 }));
    ASSERT_TRUE(writePicture(folder.filePath(QStringLiteral("b.png")), { 120, 90 }));
    ASSERT_TRUE(writePicture(folder.filePath(QStringLiteral("inner/c.png")), { 8, 6 }));
    const QString music = TestMedia::mp3Tone(20);
    ASSERT_FALSE(music.isEmpty());
    const QString shot = folder.filePath(QStringLiteral("editor.png"));

    // A folder inside the added one is refused with a notice; "File Name" sorts smallest first, ASC then
    // greatest first.
    const InspectedSlideshow run
        = slideshowInspect({ "--folder", folder.path() + u'/', "--set", "IntervalComboBox=8.00", "--click",
            "AddMusicButton", "--answer", music, "--set", "SortComboBox=File Name", "--click", "AscButton", "--click",
            "AddButton", "--answer", folder.filePath(QStringLiteral("inner")), "--shot", shot });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The list must hold this notice and no other, so adding the music and sorting passed without
    // complaint.
    EXPECT_EQ(strings(run.output.value(QStringLiteral("notices"))),
        QStringList { "The folder has been exited, please choose another one." });
    const QStringList texts = strings(run.output.value(QStringLiteral("texts")));
    // Three pictures at 8 s make 24 s, and the transitions add 2 s, which gives 26 s. The 20 s
    // checked next is the length of the music.
    EXPECT_TRUE(texts.contains(QStringLiteral("00:00:26"))) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("00:00:20"))) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Auto Calculate")));

    const QJsonObject item = run.output.value(QStringLiteral("item")).toObject();
    // The step chose the text "8.00" in the combo box, while the item stores a number.
    EXPECT_EQ(item.value(QStringLiteral("Interval")).toDouble(), 8.0);
    const QJsonArray musicList = item.value(QStringLiteral("MusicList")).toArray();
    ASSERT_EQ(musicList.size(), 1);
    EXPECT_EQ(musicList[0].toObject().value(QStringLiteral("Path")).toString(), music);
    EXPECT_EQ(musicList[0].toObject().value(QStringLiteral("Duration")).toInt(), 20);
    QStringList pictures;
    for (const QJsonValue& picture : item.value(QStringLiteral("ImageList")).toArray())
        pictures.append(picture.toObject().value(QStringLiteral("Name")).toString());
    // c.png is there because the starting folder is read with its subfolders, and only once
    // because adding "inner" again was refused. The order is the descending one left by AscButton.
    EXPECT_EQ(pictures, QStringList({ "c.png", "b.png", "a.png" }));
    // 8 x 6 is the size of c.png, the first picture after sorting, so the thumbnail follows the
    // final order and not the order of loading.
    EXPECT_EQ(item.value(QStringLiteral("Thumbnail")).toObject(),
        QJsonObject({ { QStringLiteral("width"), 8 }, { QStringLiteral("height"), 6 } }));
    EXPECT_FALSE(QImage(shot).isNull());
}

// Pictures that cannot be read are left out of the folder the item was made of and of a folder the editor
// adds, which names them as a load names unreadable files: the duration counts the pictures shown.
TEST(SlideshowCommand, PicturesThatCannotBeReadAreLeftOutAndTheAddedFolderNamesThem)
{
    QTemporaryDir folder;
    ASSERT_TRUE(writePicture(folder.filePath(QStringLiteral("a.png")), { 64, 48 }));
    ASSERT_TRUE(writePicture(folder.filePath(QStringLiteral("b.png")), { 64, 48 }));
    ASSERT_TRUE(TestMedia::writeFile(folder.filePath(QStringLiteral("broken.jpg")), ""));
    // A separate folder is needed: one inside the starting folder would be refused as already
    // present, as the test above shows.
    QTemporaryDir more;
    const QString added = more.path();
    ASSERT_TRUE(writePicture(QDir(added).filePath(QStringLiteral("c.png")), { 64, 48 }));
    ASSERT_TRUE(TestMedia::writeFile(QDir(added).filePath(QStringLiteral("d.jpg")), "\xFF\xD8\xFF\xE0 cut short"));

    const InspectedSlideshow run
        = slideshowInspect({ "--folder", folder.path(), "--click", "AddButton", "--answer", added });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Only d.jpg from the added folder is named. broken.jpg, in the starting folder, is dropped
    // without a notice.
    EXPECT_EQ(strings(run.output.value(QStringLiteral("notices"))),
        QStringList { "These files could not be read and were not added:\nd.jpg" });
    // Three pictures at 4 seconds with their transitions.
    const QStringList texts = strings(run.output.value(QStringLiteral("texts")));
    // 3 x 4 s is 12 s, plus 2 s of transitions. Counting the two unreadable files as well would
    // give at least 20 s.
    EXPECT_TRUE(texts.contains(QStringLiteral("00:00:14"))) << texts.join(" | ").toStdString();
    QStringList pictures;
    for (const QJsonValue& picture : run.output.value(QStringLiteral("item")).toObject().value("ImageList").toArray())
        pictures.append(picture.toObject().value(QStringLiteral("Name")).toString());
    EXPECT_EQ(pictures, QStringList({ "a.png", "b.png", "c.png" }));
}

TEST(SlideshowCommand, AnEmptyFolderHasNoThumbnailAndBadStepsAreUsageErrors)
{
    QTemporaryDir folder;
    // The click on AddMusicButton has no answer to go with it. That counts as choosing nothing,
    // not as an error: the run succeeds and the music list stays empty.
    const InspectedSlideshow empty = slideshowInspect({ "--folder", folder.path(), "--click", "AddMusicButton" });
    ASSERT_EQ(empty.exitCode, 0) << empty.err.toStdString();
    const QJsonObject item = empty.output.value(QStringLiteral("item")).toObject();
    // An explicit null is required, because an absent key would not count as null. The same null
    // is accepted when an item is read.
    EXPECT_TRUE(item.value(QStringLiteral("Thumbnail")).isNull());
    EXPECT_TRUE(item.value(QStringLiteral("ImageList")).toArray().isEmpty());
    EXPECT_TRUE(item.value(QStringLiteral("MusicList")).toArray().isEmpty());
    EXPECT_EQ(item.value(QStringLiteral("Interval")).toDouble(), 4.0);

    // In order: no folder, an unknown button, a value the combo box does not offer, a --set
    // without a value, a step after the window was closed, and a shot into a folder that does not
    // exist.
    const QStringList bad[] = {
        { "--click", "AddMusicButton" },
        { "--folder", folder.path(), "--click", "NoSuchButton" },
        { "--folder", folder.path(), "--set", "IntervalComboBox=9.99" },
        { "--folder", folder.path(), "--set", "IntervalComboBox" },
        { "--folder", folder.path(), "--click", "ChangeButtonClose", "--click", "AscButton" },
        { "--folder", folder.path(), "--shot", folder.filePath(QStringLiteral("missing/editor.png")) },
    };
    for (const QStringList& arguments : bad) {
        const InspectedSlideshow run = slideshowInspect(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << arguments.join(u' ').toStdString();
        // A refused call prints no item at all, even when the bad step is not the first one, so
        // output and exit code cannot contradict each other.
        EXPECT_TRUE(run.output.isEmpty()) << arguments.join(u' ').toStdString();
    }
}

// The printed item is input as it stands: read back as a photo-folder item and written again, it gives the
// same text, its thumbnail and music included.
TEST(SlideshowCommand, ThePrintedItemReadsBackAsItStands)
{
    QTemporaryDir folder;
    ASSERT_TRUE(writePicture(folder.filePath(QStringLiteral("a.png")), { 64, 48 }));
    ASSERT_TRUE(writePicture(folder.filePath(QStringLiteral("b.png")), { 40, 30 }));
    const QString music = TestMedia::mp3Tone(20);
    ASSERT_FALSE(music.isEmpty());
    const InspectedSlideshow run
        = slideshowInspect({ "--folder", folder.path(), "--click", "AddMusicButton", "--answer", music });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject printed = run.output.value(QStringLiteral("item")).toObject();
    // These two checks keep the comparison at the end meaningful: a null thumbnail or an empty
    // music list would round-trip without exercising anything.
    EXPECT_TRUE(printed.value(QStringLiteral("Thumbnail")).isObject());
    ASSERT_EQ(printed.value(QStringLiteral("MusicList")).toArray().size(), 1);

    // The change is made on a copy because printed is still needed unchanged for the comparison.
    // The printed item carries no "Type", and the reader needs one to choose the class to build.
    QJsonObject input = printed;
    input.insert(QStringLiteral("Type"), QStringLiteral("Image"));
    ItemJson::ReadContext context;
    const std::unique_ptr<TVideoConverter::TDataBase> item = ItemJson::ReadItem(context, input);
    // The cast gives null both when reading failed and when another class was built, so the one
    // assertion covers both. The pointer is borrowed from item.
    const auto* slideshow = dynamic_cast<const TVideoConverter::TImageData*>(item.get());
    ASSERT_NE(slideshow, nullptr) << context.error().toStdString();
    // QJsonObject keeps its keys sorted, so equal objects give equal text, and a failure shows
    // both texts in full.
    EXPECT_EQ(QJsonDocument(ItemJson::WriteSlideshow(*slideshow)).toJson(), QJsonDocument(printed).toJson());
}
