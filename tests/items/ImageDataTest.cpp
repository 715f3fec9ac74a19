/*
 * Checks how TImageData turns folders on disk into a tree of folders and a flat ImageList that
 * points into that tree. AddFolder goes by names and does not look into the pictures, so many
 * tests get by with files that have only a size. Content matters to LeaveOutUnreadable, which
 * prunes both tree and list, and to UpdateThumbnail, which has to be called after the folders are
 * added. The folders and files are shared between an item and its copies, while ImageList holds
 * plain pointers that are valid as long as the tree is.
 */
#include "items/ImageData.h"

#include "support/LogCapture.h"
#include "support/TestPhotos.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace TVideoConverter;

namespace {

// Makes the missing folders first. The path needs a slash, since all before the last one is taken
// as the folder. A failed ASSERT leaves this helper only, and the calling test runs on.
void writeFile(const QString& path, qint64 size)
{
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    // Sparse where the file system allows, so a file above 4 GiB costs nothing.
    ASSERT_TRUE(file.resize(size)) << path.toStdString();
}

// Removes a chain of folders "d/d/.../d" below the open folder a level at a time, each step naming at
// most two levels, where a removal by full paths would walk the whole chain for every folder.
void removeChain(int top, const char* lastFile)
{
    struct stat info { };
    // Each turn shortens the chain by one level: the inner folder moves up as "next", the outer
    // one is then empty and can go, and "next" becomes "d". From d/d/d two turns leave a single d.
    while (fstatat(top, "d/d", &info, 0) == 0) {
        ASSERT_EQ(renameat(top, "d/d", top, "next"), 0);
        ASSERT_EQ(unlinkat(top, "d", AT_REMOVEDIR), 0);
        ASSERT_EQ(renameat(top, "next", top, "d"), 0);
    }
    // The file goes before its folder, because a folder has to be empty to be removed.
    ASSERT_EQ(unlinkat(top, (QByteArray("d/") + lastFile).constData(), 0), 0);
    ASSERT_EQ(unlinkat(top, "d", AT_REMOVEDIR), 0);
}

// Keeps the order of the list, so one text comparison checks content and order together.
std::string names(const std::vector<TImageFile*>& list)
{
    QStringList result;
    for (const TImageFile* file : list)
        result << file->Name;
    return result.join(u' ').toStdString();
}

// A tree with pictures, non-pictures, case-differing names and two directory links: one back up to the
// top folder (a cycle) and one to a folder elsewhere.
class PhotoTree : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(top.isValid() && elsewhere.isValid());
        root = top.path() + QStringLiteral("/photos");
        // The sizes differ so that a mixed-up file would show. "e.jp" counts as a picture;
        // "c.gif", "noext" and "notes.txt" do not. The last size lies above what 32 bits can hold.
        const std::pair<const char*, qint64> files[] = {
            { "b.JPG", 20 },
            { "A.png", 10 },
            { "c.gif", 30 },
            { "d.jpeg", 40 },
            { "e.jp", 50 },
            { "noext", 60 },
            { "notes.txt", 70 },
            { "Beta/y.png", 80 },
            { "alpha/x.bmp", 90 },
            { "alpha/deep/z.PNG", 5000000001 },
        };
        for (const auto& [name, size] : files)
            writeFile(root + u'/' + QString::fromLatin1(name), size);
        writeFile(elsewhere.path() + QStringLiteral("/far.png"), 11);
        // The links come after the files because Beta exists only once its picture has been
        // written.
        ASSERT_TRUE(QFile::link(root, root + QStringLiteral("/Beta/loop")));
        ASSERT_TRUE(QFile::link(elsewhere.path(), root + QStringLiteral("/Beta/far")));
    }

    QTemporaryDir top;
    QTemporaryDir elsewhere;
    QString root;
};

} // namespace

TEST_F(PhotoTree, ScanTakesPicturesInNameOrderAndEndsLinkCycles)
{
    TImageData item;
    // False means that the folder is new to the tree; true would mean that its path was there
    // already.
    EXPECT_FALSE(item.AddFolder(root));

    // The item's root is a mere holder without files of its own; added folders hang below it.
    ASSERT_EQ(item.RootFolder.Folders.size(), 1u);
    const TImageFolder& added = *item.RootFolder.Folders[0];
    EXPECT_EQ(added.Path, root);
    EXPECT_EQ(added.Parent, &item.RootFolder);
    EXPECT_TRUE(item.RootFolder.Files.empty());

    // Own pictures first, then the subfolders depth first; names compare without letter case.
    EXPECT_EQ(names(item.ImageList), "A.png b.JPG d.jpeg e.jp x.bmp z.PNG y.png far.png");

    // With letter case counted, Beta would sort before alpha.
    ASSERT_EQ(added.Folders.size(), 2u);
    const TImageFolder& alpha = *added.Folders[0];
    const TImageFolder& beta = *added.Folders[1];
    EXPECT_EQ(alpha.Path, root + QStringLiteral("/alpha"));
    EXPECT_EQ(alpha.Parent, &added);
    ASSERT_EQ(alpha.Folders.size(), 1u);
    EXPECT_EQ(alpha.Folders[0]->Path, root + QStringLiteral("/alpha/deep"));
    // "far" is followed, "loop" leads back to the top folder and is left out.
    ASSERT_EQ(beta.Folders.size(), 1u);
    EXPECT_EQ(beta.Folders[0]->Path, root + QStringLiteral("/Beta/far"));

    const TImageFile& first = *item.ImageList[0];
    EXPECT_EQ(first.Path, root + QStringLiteral("/A.png"));
    EXPECT_EQ(first.Size, 10u);
    EXPECT_EQ(item.ImageList[4]->Path, root + QStringLiteral("/alpha/x.bmp"));
    EXPECT_EQ(item.ImageList[4]->Size, 90u);
    // Size keeps the low 32 bits: 5000000001 - 4294967296 = 705032705.
    EXPECT_EQ(item.ImageList[5]->Size, uint32_t(5000000001 & 0xFFFFFFFF));
    // The file's own stamp, in 100-nanosecond units: its birth where the file system keeps one.
    const QFileInfo file(first.Path);
    const QDateTime created = file.birthTime().isValid() ? file.birthTime() : file.lastModified();
    // 10000 units of 100 nanoseconds make a millisecond, so the division drops the finer part that
    // QDateTime does not hold.
    EXPECT_EQ(first.CreationTime / 10000, uint64_t(created.toMSecsSinceEpoch()));
}

TEST_F(PhotoTree, AddingAFolderAgainChangesNothing)
{
    TImageData item;
    ASSERT_FALSE(item.AddFolder(root));
    // The pointers themselves are kept, so the later comparison also shows that no picture was
    // read in anew.
    const std::vector<TImageFile*> pictures = item.ImageList;

    struct Case {
        QString path;
        bool present;
    };
    const Case cases[] = {
        { root, true },
        { root + QStringLiteral("/alpha/deep"), true },
        { root.toUpper(), false }, // another text is another folder, even when it names no folder
        { top.path() + QStringLiteral("/missing"), false },
    };
    // A path that is not yet in the tree gets a folder even if nothing exists there on disk, so
    // the count goes from 1 to 3 over the two absent paths.
    size_t folders = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(item.AddFolder(c.path), c.present) << c.path.toStdString();
        folders += c.present ? 0 : 1;
        EXPECT_EQ(item.RootFolder.Folders.size(), folders);
        // A folder just added for an absent path is the last one and has no files; for a path
        // already present the last folder is whatever was there before.
        EXPECT_TRUE(item.RootFolder.Folders.back()->Files.empty() || c.present);
    }
    EXPECT_EQ(item.ImageList, pictures);
    // The search goes down through the tree and compares letter case, so "/beta" finds nothing
    // although "/Beta" is there.
    EXPECT_EQ(TImageData::FindFolder(item.RootFolder, root + QStringLiteral("/Beta/far"))->Files.size(), 1u);
    EXPECT_EQ(TImageData::FindFolder(item.RootFolder, root + QStringLiteral("/beta")), nullptr);
}

// The names are sorted within one added folder, not across them: far.png comes after z.PNG because
// its folder was added later.
TEST_F(PhotoTree, SecondFolderFollowsTheFirstAndATrailingSlashIsNotDoubled)
{
    TImageData item;
    const QString second = elsewhere.path() + u'/';
    item.AddFolder(root + QStringLiteral("/alpha"));
    item.AddFolder(second);
    EXPECT_EQ(names(item.ImageList), "x.bmp z.PNG far.png");
    EXPECT_EQ(item.ImageList.back()->Path, second + QStringLiteral("far.png"));
}

TEST(ImageData, ThumbnailIsTheSmallestPictureTheFirstOnATie)
{
    QTemporaryDir folder;
    const std::pair<const char*, QColor> pictures[]
        = { { "1.png", Qt::red }, { "2.png", Qt::green }, { "3.png", Qt::blue } };
    // The second and third pictures tie at 120000 bytes. The second comes first in the list and
    // gives the thumbnail, so green is expected.
    const qint64 sizes[] = { 300000, 120000, 120000 };
    for (int i = 0; i < 3; ++i) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(pictures[i].second);
        const QString path = folder.path() + u'/' + QString::fromLatin1(pictures[i].first);
        ASSERT_TRUE(image.save(path));
        // Bytes after the end of the picture data leave it readable and set the file size.
        QFile file(path);
        ASSERT_TRUE(file.resize(sizes[i]));
    }

    TImageData item;
    // An item without pictures is a valid input and just keeps a null thumbnail.
    item.UpdateThumbnail();
    EXPECT_TRUE(item.Thumbnail.isNull());
    item.AddFolder(folder.path());
    item.UpdateThumbnail();
    ASSERT_FALSE(item.Thumbnail.isNull());
    EXPECT_EQ(item.Thumbnail.pixelColor(0, 0), QColor(Qt::green));

    // An undecodable smallest file leaves the item without a thumbnail.
    QFile broken(folder.path() + QStringLiteral("/0.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // With 13 bytes the broken file is the smallest, and the next smallest is not tried in its
    // place. This is why unreadable pictures have to be left out before the thumbnail is made.
    TImageData other;
    other.AddFolder(folder.path());
    other.UpdateThumbnail();
    EXPECT_TRUE(other.Thumbnail.isNull());
}

// Only the folder added at the path is checked: a picture of another folder stays even when it cannot be
// read. What goes leaves both the tree and the list; the list keeps its order.
TEST(ImageData, PicturesThatCannotBeReadAreLeftOutOfTheAddedFolder)
{
    QTemporaryDir first;
    QTemporaryDir second;
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    for (const QString& path : { first.filePath(QStringLiteral("a.png")), first.filePath(QStringLiteral("sub/d.png")),
             second.filePath(QStringLiteral("f.png")) }) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(picture.save(path)) << path.toStdString();
    }
    writeFile(first.filePath(QStringLiteral("b.jpg")), 0);
    writeFile(first.filePath(QStringLiteral("sub/c.bmp")), 40);
    writeFile(second.filePath(QStringLiteral("e.jpg")), 0);

    TImageData item;
    // The second folder is added first, so the order of adding shows in the list.
    item.AddFolder(second.path());
    item.AddFolder(first.path());
    ASSERT_EQ(names(item.ImageList), "e.jpg f.png a.png b.jpg c.bmp d.png");
    // Reversed, the list no longer follows the tree, so a list rebuilt from the tree would be
    // caught; entries have to be taken out in place.
    std::reverse(item.ImageList.begin(), item.ImageList.end());

    // The paths come in the order of the tree, b.jpg before sub/c.bmp, although the reversed list
    // holds them the other way round.
    EXPECT_EQ(item.LeaveOutUnreadable(first.path()),
        QStringList({ first.filePath(QStringLiteral("b.jpg")), first.filePath(QStringLiteral("sub/c.bmp")) }));
    EXPECT_EQ(names(item.ImageList), "d.png a.png f.png e.jpg");
    const TImageFolder* added = TImageData::FindFolder(item.RootFolder, first.path());
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(added->Files.size(), 1u);
    EXPECT_EQ(added->Files[0]->Name, QStringLiteral("a.png"));
    ASSERT_EQ(added->Folders.size(), 1u);
    ASSERT_EQ(added->Folders[0]->Files.size(), 1u);
    EXPECT_EQ(added->Folders[0]->Files[0]->Name, QStringLiteral("d.png"));

    // A path that is not in the tree gives an empty result and leaves the list as it is.
    EXPECT_TRUE(item.LeaveOutUnreadable(first.path() + QStringLiteral("/missing")).isEmpty());
    EXPECT_EQ(names(item.ImageList), "d.png a.png f.png e.jpg");
}

TEST(ImageData, TheCoverOfALargeOrTurnedPhotoIsReadUprightWithinItsBound)
{
    struct Case {
        QString photo;
        QSize cover;
        QPoint redPoint;
    };
    // The large photo comes down to 640 x 480 and is probed in its middle. The turned one is small
    // enough to keep its 40 x 80 and is probed in the upper half, which is red only when it stands
    // upright.
    const Case cases[] = { { TestPhotos::largePhoto(QStringLiteral("red")), QSize(640, 480), QPoint(320, 240) },
        { TestPhotos::turnedPhoto(), QSize(40, 80), QPoint(20, 20) } };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.photo.isEmpty());
        QTemporaryDir folder;
        ASSERT_TRUE(QFile::copy(c.photo, folder.filePath(QStringLiteral("photo.jpg"))));
        TImageData item;
        item.AddFolder(folder.path());
        item.UpdateThumbnail();
        EXPECT_EQ(item.Thumbnail.size(), c.cover) << c.photo.toStdString();
        // Limits instead of an exact colour, since the photo's encoding may shift it a little.
        EXPECT_GT(item.Thumbnail.pixelColor(c.redPoint).red(), 200) << c.photo.toStdString();
        EXPECT_LT(item.Thumbnail.pixelColor(c.redPoint).blue(), 60) << c.photo.toStdString();
    }
}

// A copy takes over settings and music entries but starts without the music file and thumbnail
// made for its source. Its root is an object of its own whose folder pointers are the same as the
// source's, so no picture is duplicated.
TEST(ImageData, CopySharesTheTreeAndStartsWithoutMusicFileAndThumbnail)
{
    QTemporaryDir folder;
    writeFile(folder.path() + QStringLiteral("/a.png"), 3);
    writeFile(folder.path() + QStringLiteral("/sub/b.png"), 4);

    auto source = std::make_unique<TImageData>();
    source->AddFolder(folder.path());
    source->Target.ArgvAssembler = QStringLiteral("Slideshow");
    source->Interval = 2.5;
    source->MusicList = { { QStringLiteral("/m/a.ogg"), QStringLiteral("/tmp/a.mp3"), QStringLiteral("a.ogg"), 31 } };
    source->MusicFile = QStringLiteral("/tmp/music.mp3");
    source->Thumbnail = QImage(2, 2, QImage::Format_RGB32);

    auto copy = std::make_unique<TImageData>(*source);
    EXPECT_EQ(copy->Target.ArgvAssembler, QStringLiteral("Slideshow"));
    EXPECT_EQ(copy->Interval, 2.5);
    ASSERT_EQ(copy->MusicList.size(), 1u);
    EXPECT_EQ(copy->MusicList[0].Mp3Path, QStringLiteral("/tmp/a.mp3"));
    EXPECT_EQ(copy->MusicList[0].Duration, 31u);
    EXPECT_TRUE(copy->MusicFile.isEmpty());
    EXPECT_TRUE(copy->Thumbnail.isNull());
    EXPECT_EQ(copy->RootFolder.Parent, nullptr);
    EXPECT_EQ(copy->RootFolder.Folders, source->RootFolder.Folders);
    EXPECT_EQ(copy->ImageList, source->ImageList);

    // The tree outlives the listed item while a job's copy still shows it.
    source.reset();
    // The copy's list holds plain pointers; they stay valid because the copy shares ownership of
    // the folders that hold the files.
    ASSERT_EQ(copy->ImageList.size(), 2u);
    EXPECT_EQ(copy->ImageList[1]->Path, folder.path() + QStringLiteral("/sub/b.png"));
}

TEST(ImageData, AnItemThatGoesFreesEveryFolderAndPictureNobodyElseHolds)
{
    QTemporaryDir folder;
    writeFile(folder.path() + QStringLiteral("/a/one.jpg"), 1);
    writeFile(folder.path() + QStringLiteral("/a/b/two.jpg"), 1);
    auto item = std::make_unique<TImageData>();
    item->AddFolder(folder.path() + QStringLiteral("/a"));
    ASSERT_EQ(item->ImageList.size(), 2u);
    // A weak pointer to the inner folder and an owning one to a picture: when the item goes, the
    // folder has to go with it, while the picture lives on through the test's own pointer.
    const std::weak_ptr<TImageFolder> deep = item->RootFolder.Folders.front()->Folders.front();
    const std::shared_ptr<TImageFile> held = item->RootFolder.Folders.front()->Files.front();

    item.reset();
    EXPECT_TRUE(deep.expired());
    EXPECT_EQ(held->Name, u"one.jpg");
}

TEST(ImageData, ScansATreeFifteenHundredFoldersDeep)
{
    QTemporaryDir folder;
    constexpr int depth = 1500;
    // Made through descriptors, one level at a time, as deep trees are made.
    int current = open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(current, 0);
    // Each folder is made relative to the descriptor of the one above, so no call has to name the
    // long path.
    for (int level = 0; level < depth; ++level) {
        ASSERT_EQ(mkdirat(current, "d", 0700), 0) << level;
        const int next = openat(current, "d", O_RDONLY | O_DIRECTORY);
        // Closed before the check below, so a failure does not leave it open, and at most two
        // descriptors are open at a time.
        close(current);
        ASSERT_GE(next, 0) << level;
        current = next;
    }
    const int picture = openat(current, "bottom.jpg", O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(picture, 0);
    close(picture);
    close(current);

    TImageData item;
    item.AddFolder(folder.path());
    ASSERT_EQ(item.ImageList.size(), 1u);
    QString expected = folder.path();
    // Each level adds two characters, so the path grows by 3000 characters below the temporary
    // folder.
    for (int level = 0; level < depth; ++level)
        expected += QStringLiteral("/d");
    EXPECT_EQ(item.ImageList[0]->Path, expected + QStringLiteral("/bottom.jpg"));
    const TImageFolder* node = item.RootFolder.Folders[0].get();
    int levels = 0;
    // Walks down by the first subfolder until there is none. Exactly 1500 steps show that no level
    // was lost or added.
    for (; !node->Folders.empty(); ++levels)
        node = node->Folders[0].get();
    EXPECT_EQ(levels, depth);
    EXPECT_EQ(node->Path, expected);

    const int top = open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(top, 0);
    // Done before the temporary folder goes, so its own clean-up finds no deep chain to walk.
    removeChain(top, "bottom.jpg");
    close(top);
}

TEST(ImageData, NamesThatAreNoUtf8AreLoggedLeftOutAndGiven)
{
    QTemporaryDir folder;
    const QByteArray base = QFile::encodeName(folder.path());
    struct Case {
        QByteArray name; // below the folder
        bool folder;
        const char* logged; // the name as the log shows it; null: not logged (no picture)
    };
    // The log writes each byte that is no UTF-8 as a percent sign and two hex digits, so byte E9
    // becomes %E9. The text file has such a name too but is no picture, so it is neither logged
    // nor given.
    const Case cases[] = {
        { "caf\xe9.jpg", false, "caf%E9.jpg" },
        { "\xff\xfe.png", false, "%FF%FE.png" },
        { "\xe9t\xe9", true, "%E9t%E9" },
        { "notes-\xe9.txt", false, nullptr },
    };
    for (const Case& c : cases) {
        // Put together as bytes and made with system calls, because a QString would not carry such
        // a name to the disk unchanged.
        const QByteArray path = base + '/' + c.name;
        if (c.folder) {
            ASSERT_EQ(mkdir(path.constData(), 0700), 0);
            // A picture with a plain name inside the badly named folder: it must not appear, since
            // the folder is left out with all it holds.
            const int inside = open((path + "/inside.jpg").constData(), O_WRONLY | O_CREAT, 0600);
            ASSERT_GE(inside, 0);
            close(inside);
        } else {
            const int file = open(path.constData(), O_WRONLY | O_CREAT, 0600);
            ASSERT_GE(file, 0);
            close(file);
        }
    }
    writeFile(folder.filePath(QStringLiteral("plain.jpg")), 3);

    TestSupport::LogCapture log;
    TImageData item;
    QStringList notUtf8;
    item.AddFolder(folder.path(), &notUtf8);
    EXPECT_EQ(names(item.ImageList), "plain.jpg");
    // As the program shows them, to name them to the user.
    QStringList expected;
    for (const Case& c : cases) {
        if (c.logged)
            expected << QFile::decodeName(base + '/' + c.name);
    }
    // Both lists are sorted because the order in which such names are given is not part of the
    // check.
    notUtf8.sort();
    expected.sort();
    EXPECT_EQ(notUtf8, expected);
    const QString text = log.text();
    for (const Case& c : cases) {
        if (c.logged) {
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.logged))) << c.logged << "\n" << text.toStdString();
        }
    }
    EXPECT_FALSE(text.contains(u"notes-")) << text.toStdString();
}
