/*
 * Drives a TDataManager through its public calls and compares the list with the messages that
 * reach a window. Image folders and merges change the list before the call returns, while video
 * files and discs are read in the background, so those tests wait for messages before they look at
 * the list. Messages are posted, which means a Window fills up only while the event loop runs; a
 * check that nothing came therefore needs settle() first. Order in the list is compared by raw
 * pointer, messages by ItemId.
 */
#include "itemlist/DataManager.h"

#include "foundation/GlobalOption.h"
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MergeData.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "readers/GetMediaInfoThread.h"
#include "support/LogCapture.h"
#include "support/TestDisc.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace TVideoConverter;

namespace {

// Sorts the posted messages into item messages and loader messages. A test declares it before the
// list, so that it is destroyed after the list that posts to it.
class Window : public MessageReceiver {
public:
    // Message number and item id in order of arrival. Whatever is not one of the two loader
    // messages lands here, so an unexpected message upsets the counts.
    QList<std::pair<unsigned, ItemId>> received;
    QStringList loading; // the loader messages: paths, then "finished"
    // Stays -1 until "finished" comes, which keeps that case apart from 0, where "finished" came
    // before the first item.
    qsizetype itemsAtFinish = -1; // the item messages that had come when "finished" came

    // Drops the message numbers and keeps the order of arrival, to be compared with idsOf() of the
    // list.
    QList<ItemId> items() const
    {
        QList<ItemId> added;
        for (const auto& [message, item] : received)
            added.append(item);
        return added;
    }

protected:
    // Loader progress carries a path in lParam, an item message carries the item's id in wParam.
    void onWindowMessage(const WindowMessage& message) override
    {
        if (message.message() == WM_LOADER_PROGRESS)
            loading.append(message.lParam().toString());
        else if (message.message() == WM_LOADING_FINISHED) {
            loading.append(QStringLiteral("finished"));
            // Counted while the message is handled: a later look at received could include items
            // that came after "finished".
            itemsAtFinish = received.size();
        } else
            received.append({ message.message(), ItemId(message.wParam().toULongLong()) });
    }
};

// The pointers own nothing and compare by identity, so one comparison checks the order and that
// these are the same objects, not copies.
QList<TDataBase*> entries(const TDataList& list)
{
    return QList<TDataBase*>(list.begin(), list.end());
}

QList<ItemId> idsOf(const TDataList& list)
{
    QList<ItemId> ids;
    for (const TDataBase* item : list)
        ids.append(item->Id());
    return ids;
}

// The selection is a list of its own that shares the items, so an item can be in it and in the
// manager's list at once.
TDataList selectionOf(std::initializer_list<std::shared_ptr<TDataBase>> items)
{
    TDataList selection;
    for (const std::shared_ptr<TDataBase>& item : items)
        selection.Add(item);
    return selection;
}

// Delivers the messages already posted: what the list has sent by then has arrived.
void settle()
{
    // The first call hands over what is already posted, the second also takes up events that this
    // delivery gave rise to.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The length is part of the name, so clip(1) and clip(2) are two files. An empty result is what
// tests take for a clip that could not be made.
QString clip(int seconds)
{
    return TestMedia::ffmpegFixture(QStringLiteral("itemlist-clip-%1s.mp4").arg(seconds),
        TestMedia::videoInput(seconds) + TestMedia::h264Options() + QStringList { "-f", "mp4" });
}

// Puts a failure log in place beforehand, so that a test can tell a read that removes it from one
// that leaves it. Without a configuration folder it gives false and writes nothing.
bool writeDvdLog()
{
    return !TGlobalOption::GetConfigDir().isEmpty()
        && TestMedia::writeFile(TGlobalOption::GetDvdLogFile(), "an earlier failed read\n");
}

// Waits for `count` item-added messages; a failure says how many came and what the loader said.
::testing::AssertionResult waitForItems(const Window& window, qsizetype count)
{
    // More messages than asked for also end the wait; a test that needs an exact number compares
    // it afterwards.
    if (TestSupport::waitFor([&] { return window.received.size() >= count; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << window.received.size() << " of " << count << " items came; loading "
                                         << window.loading;
}

} // namespace

TEST(DataManager, AddImageFolderListsAndPostsTheNewItem)
{
    QTemporaryDir folder;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(folder.path() + QStringLiteral("/a.png")));

    Window window;
    TDataManager list;
    list.SetNotifyWindow(&window);

    // A path of nothing but white space is refused and lists nothing, which the count of 2 below
    // confirms.
    EXPECT_FALSE(list.AddImageFolder(QStringLiteral(" \t ")));
    ASSERT_TRUE(list.AddImageFolder(folder.path()));
    // A folder that does not exist still gives an item, without pictures or thumbnail.
    ASSERT_TRUE(list.AddImageFolder(folder.path() + QStringLiteral("/missing")));

    // No wait is needed here: the items are listed when the calls return, and only their messages
    // are still to come.
    ASSERT_EQ(list.Count(), 2);
    TDataBase *first = list[0], *second = list[1];
    auto* item = dynamic_cast<TImageData*>(first);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Interval, 4.0);
    ASSERT_EQ(item->ImageList.size(), 1u);
    EXPECT_EQ(item->Thumbnail.pixelColor(0, 0), QColor(Qt::yellow));
    EXPECT_TRUE(dynamic_cast<TImageData*>(second)->Thumbnail.isNull());

    ASSERT_TRUE(TestSupport::waitFor([&] { return window.received.size() == 2; }))
        << "received " << window.received.size() << " messages; loading " << window.loading;
    // The wait ends at the second message. This further delivery would bring in a third one, so
    // the exact count below means something.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(window.received.size(), 2);
    // The same message number announces a merged group and, with id 0, a disc read that gave no
    // item.
    EXPECT_EQ(window.received[0], std::make_pair(WM_USER + 8963, first->Id()));
    EXPECT_EQ(window.received[1], std::make_pair(WM_USER + 8963, second->Id()));
    EXPECT_EQ(list.Find(second->Id()).get(), second);
}

// An empty file is the smallest of the folder: left out as unreadable, it neither counts nor costs the item
// its cover.
TEST(DataManager, AddImageFolderLeavesOutAndNamesThePicturesThatCannotBeRead)
{
    QTemporaryDir folder;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::cyan);
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("b.png"))));
    ASSERT_TRUE(TestMedia::writeFile(folder.filePath(QStringLiteral("a.jpg")), ""));
    // Starts like a JPEG and is named like one, so neither the name nor the first bytes are enough
    // to refuse it.
    ASSERT_TRUE(TestMedia::writeFile(folder.filePath(QStringLiteral("c.jpg")), "\xFF\xD8\xFF\xE0 cut short"));

    Window window;
    TDataManager list;
    list.SetNotifyWindow(&window);
    // The list handed in is not empty: the call has to replace its content, not append, or the old
    // entry would show up in the comparison below.
    QStringList unreadable { QStringLiteral("from an earlier folder") };
    ASSERT_TRUE(list.AddImageFolder(folder.path(), &unreadable));

    // Full paths in name order, without b.png, which could be read.
    EXPECT_EQ(unreadable,
        QStringList({ folder.filePath(QStringLiteral("a.jpg")), folder.filePath(QStringLiteral("c.jpg")) }));
    auto* item = dynamic_cast<TImageData*>(list[0]);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->ImageList.size(), 1u);
    EXPECT_EQ(item->ImageList[0]->Name, QStringLiteral("b.png"));
    EXPECT_EQ(item->Thumbnail.pixelColor(0, 0), QColor(Qt::cyan));
    ASSERT_TRUE(waitForItems(window, 1));
}

// Five entries make the positions visible. Merging b (index 1) and d (index 3) puts the group at
// b's place and takes d away, so a b c d e becomes a, group, c, e.
TEST(DataManager, MergeReplacesTheSelectionByAGroupAndMoveOutOfMergeUndoesIt)
{
    const auto a = std::make_shared<TVideoData>(), b = std::make_shared<TVideoData>(),
               c = std::make_shared<TVideoData>(), d = std::make_shared<TVideoData>(),
               e = std::make_shared<TVideoData>();
    Window window;
    TDataManager list;
    list.SetNotifyWindow(&window);
    for (const auto& item : { a, b, c, d, e })
        list.Add(item);

    ASSERT_TRUE(list.Merge(selectionOf({ b, d })));
    ASSERT_EQ(list.Count(), 4);
    const auto group = std::dynamic_pointer_cast<TMergeData>(list.At(1));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(entries(list), (QList<TDataBase*> { a.get(), group.get(), c.get(), e.get() }));
    EXPECT_EQ(entries(group->MergeList), (QList<TDataBase*> { b.get(), d.get() }));
    ASSERT_TRUE(waitForItems(window, 1));
    EXPECT_EQ(window.received[0], std::make_pair(WM_USER + 8963, group->Id()));

    // The members return side by side at the group's place, not to where each one was: d now
    // follows b and stands before c.
    ASSERT_TRUE(list.MoveOutOfMerge(group.get()));
    EXPECT_EQ(entries(list), (QList<TDataBase*> { a.get(), b.get(), d.get(), c.get(), e.get() }));
    // A dissolved group keeps its member list. The second call is thus refused because the group
    // is no longer listed, not because it is empty. The shared pointer held by the test keeps the
    // group alive meanwhile.
    EXPECT_EQ(entries(group->MergeList), (QList<TDataBase*> { b.get(), d.get() }));
    EXPECT_FALSE(list.MoveOutOfMerge(group.get()));
    EXPECT_EQ(list.Count(), 5);

    // The main window adds further videos to a group.
    list.Insert(0, group);
    EXPECT_TRUE(list.AddToMerge(group.get(), selectionOf({ e })));
    // e left the list and joined the end of the group. b and d, at this point both listed and
    // members, stay listed, since they were not in the selection.
    EXPECT_EQ(entries(list), (QList<TDataBase*> { group.get(), a.get(), b.get(), d.get(), c.get() }));
    EXPECT_EQ(entries(group->MergeList), (QList<TDataBase*> { b.get(), d.get(), e.get() }));
}

// A group takes the place of the first selected entry, so that entry has to be in the list. With
// stray first there is no such place, and b stays where it is although it is listed.
TEST(DataManager, MergeWithoutAListedFirstEntryChangesNothing)
{
    const auto a = std::make_shared<TVideoData>(), b = std::make_shared<TVideoData>(),
               stray = std::make_shared<TVideoData>();
    Window window;
    TDataManager list;
    list.SetNotifyWindow(&window);
    list.Add(a);
    list.Add(b);
    EXPECT_FALSE(list.Merge(TDataList()));
    EXPECT_FALSE(list.Merge(selectionOf({ stray, b })));
    EXPECT_EQ(entries(list), (QList<TDataBase*> { a.get(), b.get() }));
    // A message posted by mistake would still be in the queue, and the check below would pass
    // without this delivery.
    settle();
    EXPECT_TRUE(window.received.isEmpty());
}

// Merge succeeds even though one entry is refused: the group takes the video's place, the online
// item joins it, and the disc stays in the list as an entry of its own.
TEST(DataManager, OnlyVideosJoinAGroupAndOthersAreLogged)
{
    TestSupport::LogCapture log;
    const auto video = std::make_shared<TVideoData>();
    const auto disc = std::make_shared<TDvdData>();
    const auto online = std::make_shared<TYoutubeData>();
    TDataManager list;
    // The element type is spelled out because the three pointers have different types, from which
    // a plain braced list cannot deduce one.
    for (const std::shared_ptr<TDataBase>& item :
        std::initializer_list<std::shared_ptr<TDataBase>> { video, disc, online })
        list.Add(item);

    ASSERT_TRUE(list.Merge(selectionOf({ video, disc, online })));
    auto* group = dynamic_cast<TMergeData*>(list[0]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(entries(list), (QList<TDataBase*> { group, disc.get() }));
    EXPECT_EQ(entries(group->MergeList), (QList<TDataBase*> { video.get(), online.get() }));
    // The text is compared with its path and number, so whoever changes the logged text has to
    // change it here too.
    EXPECT_TRUE(log.text().contains("..\\..\\common\\DataManager\\DataManager:323 dynamic cast error"))
        << log.text().toStdString();
}

TEST(DataManager, SwapAndRemoveKeepTheListInRange)
{
    TDataManager list;
    QList<TDataBase*> made;
    for (int i = 0; i < 5; ++i) {
        list.Add(std::make_shared<TVideoData>());
        made.append(list[i]);
    }
    // With five entries the last index is 4. An index of 5 on either side, or the same index
    // twice, leaves the order alone.
    list.Swap(0, 5);
    list.Swap(5, 0);
    list.Swap(1, 1);
    EXPECT_EQ(entries(list), made);
    list.Swap(0, 4);
    EXPECT_EQ(entries(list), (QList<TDataBase*> { made[4], made[1], made[2], made[3], made[0] }));

    list.Remove(made[2]);
    // The list was the only owner, so the first call freed the item. The second may only compare
    // the address and must not look behind it, and it removes nothing.
    list.Remove(made[2]);
    EXPECT_EQ(entries(list), (QList<TDataBase*> { made[4], made[1], made[3], made[0] }));

    // A group's member list offers the same.
    TMergeData group;
    // Share gives an owning pointer for an entry known by its raw pointer, so the item belongs to
    // both lists from here on.
    group.MergeList.Add(list.Share(made[0]));
    group.MergeList.Add(list.Share(made[1]));
    // The members go from 0, 1 to 1, 0, and removing made[1] leaves made[0] alone.
    group.MergeList.Swap(0, 1);
    group.MergeList.Remove(made[1]);
    EXPECT_EQ(entries(group.MergeList), QList<TDataBase*> { made[0] });
}

TEST(DataManager, AnItemLivesWhileAListGroupOrOtherHolderHoldsIt)
{
    auto held = std::make_shared<TVideoData>();
    held->Target.OutputFile = QStringLiteral("kept.mp4");
    // Weak pointers watch the items without keeping them alive, so expired() tells when the last
    // holder has let go.
    std::weak_ptr<TDataBase> removed, cleared, member, group;
    {
        TDataManager list;
        list.Add(held);
        list.Add(std::make_shared<TVideoData>());
        removed = list.At(1);
        list.Add(std::make_shared<TVideoData>());
        cleared = list.At(2);
        list.Add(std::make_shared<TVideoData>());
        member = list.At(3);
        // The pointer from lock() lives to the end of this statement, so the item outlasts the
        // call and is gone on the next line.
        list.Remove(removed.lock().get());
        EXPECT_TRUE(removed.expired());

        ASSERT_TRUE(list.Merge(selectionOf({ member.lock() })));
        // After the removal the list reads held, cleared, member. The group of one member takes
        // the member's index, 2.
        group = list.Share(list[2]);
        // The group holds its member; dissolved, the group goes and its member is listed again.
        EXPECT_FALSE(member.expired());
        // The temporary pointer keeps the group alive while it is being dissolved; once the
        // statement ends, nobody holds it.
        ASSERT_TRUE(list.MoveOutOfMerge(dynamic_cast<TMergeData*>(group.lock().get())));
        EXPECT_TRUE(group.expired());
        EXPECT_EQ(list.Find(member.lock()->Id()), member.lock());

        list.Clear();
        EXPECT_TRUE(cleared.expired());
        EXPECT_TRUE(member.expired());
        // Listed again so that the list's own end, not Clear, has to let it go. The use count of 1
        // after the block shows that it did.
        list.Add(held);
    }
    EXPECT_EQ(held->Target.OutputFile, "kept.mp4");
    EXPECT_EQ(held.use_count(), 1);
}

TEST(DataManager, EveryItemHasAnIdOfItsOwnThatIsNeverGivenAgain)
{
    TDataManager list;
    QList<ItemId> seen;
    for (int round = 0; round < 3; ++round) {
        list.Add(std::make_shared<TVideoData>());
        list.Add(std::make_shared<TImageData>());
        // A copied item gets an id of its own and does not take over that of its source, so each
        // round checks three ids here.
        const TVideoData copy(*dynamic_cast<TVideoData*>(list[0]));
        for (ItemId id : idsOf(list) + QList<ItemId> { copy.Id() }) {
            EXPECT_NE(id, 0u);
            EXPECT_FALSE(seen.contains(id)) << id;
            seen.append(id);
        }
        // A freed item's id names nothing from then on, even where a new item took its memory.
        const ItemId gone = list[0]->Id();
        list.Clear();
        list.Add(std::make_shared<TVideoData>());
        EXPECT_EQ(list.Find(gone), nullptr);
        // The id of the replacement is noted too, so later rounds would notice if it were given
        // out again.
        seen.append(list[0]->Id());
        list.Clear();
    }
    // 0 stands for no item, which is why a failed disc read can send it.
    EXPECT_EQ(list.Find(0), nullptr);
}

// The text file stands between the two clips: it gives no item, yet the loader names its path, and
// the clips keep the order in which they were passed.
TEST(DataManager, AddFilesMakesAVideoItemOfEveryReadableFileInPathOrder)
{
    TestSupport::LogCapture log;
    const QString first = clip(1), second = clip(2);
    QTemporaryDir folder;
    const QString notes = folder.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(TestMedia::writeFile(notes, "not a video\n"));
    ASSERT_FALSE(first.isEmpty() || second.isEmpty());

    Window window;
    TDataManager list;
    list.SetNotifyWindow(&window);
    // True says that the files were taken on for reading; the items follow in the background.
    ASSERT_TRUE(list.AddFiles({ first, notes, second }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.loading.contains("finished"); }))
        << "loading " << window.loading;
    settle();

    EXPECT_EQ(window.loading, (QStringList { first, notes, second, "finished" }));
    ASSERT_EQ(list.Count(), 2);
    // One message per listed item, in the order of the list, and none for the text file.
    EXPECT_EQ(window.items(), idsOf(list));
    EXPECT_EQ(dynamic_cast<TVideoData*>(list[0])->VideoFile->m_FilePath, first);
    EXPECT_EQ(dynamic_cast<TVideoData*>(list[1])->VideoFile->m_FilePath, second);
    EXPECT_TRUE(log.text().contains("info == NULL"));
    EXPECT_TRUE(log.text().contains("Post Message : " + second));
}

// The window asks for the output profile when loading finishes, for the rows it has then: the item of the
// last file (here the only one) must have come before.
TEST(DataManager, AddFilesAnnouncesEveryItemBeforeLoadingFinished)
{
    const QString only = clip(1);
    ASSERT_FALSE(only.isEmpty());
    // The order of messages from a background read could be right once by chance, so the run is
    // repeated with a new window and list.
    for (int add = 0; add < 3; ++add) {
        Window window;
        TDataManager list;
        list.SetNotifyWindow(&window);
        ASSERT_TRUE(list.AddFiles({ only }));
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.loading.contains("finished"); }))
            << "loading " << window.loading;
        EXPECT_EQ(window.itemsAtFinish, 1) << "add " << add;
    }
}

TEST(DataManager, AddDVDFolderListsOneDiscItemWithItsTitles)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    // The two logs start in opposite states: the failure log exists and has to go, the title log
    // is removed and has to be written anew.
    ASSERT_TRUE(writeDvdLog());
    QFile::remove(TGlobalOption::GetTitleLogFile());

    Window window;
    TDataManager list;
    list.SetNotifyWindow(&window);
    ASSERT_TRUE(list.AddDVDFolder(fixture.videoTs));
    ASSERT_TRUE(waitForItems(window, 1));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(window.items(), QList<ItemId> { list[0]->Id() });

    auto* disc = dynamic_cast<TDvdData*>(list[0]);
    ASSERT_NE(disc, nullptr);
    EXPECT_FALSE(disc->MergeTitles);
    EXPECT_EQ(disc->DiscInfo->m_VolumeName, "Holiday");
    EXPECT_EQ(disc->DiscInfo->m_DiscPath, fixture.videoTs);
    ASSERT_EQ(disc->TitleList.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        // A title item points into the disc's own title array, so that array must not move or
        // shrink while the title items are in use.
        EXPECT_EQ(disc->TitleList[i]->Title, &disc->DiscInfo->m_Titles[i]);
        EXPECT_EQ(disc->TitleList[i]->DvdData, disc);
        // The titles belong to the disc item and are not entries of the list, which is why the
        // list does not find them.
        EXPECT_EQ(list.IndexOf(disc->TitleList[i].get()), -1);
    }
    EXPECT_EQ(disc->TitleList[1]->Title->m_Duration, 4u);
    EXPECT_FALSE(QFile::exists(TGlobalOption::GetDvdLogFile()));
    EXPECT_GT(QFileInfo(TGlobalOption::GetTitleLogFile()).size(), 0);
}

// AddDVD gives true because the read could be started. The failure is told later by a message with
// id 0, so a window still learns that the read is over, while the list stays empty and the log
// stays on disk.
TEST(DataManager, AFailedDiscReadPostsNoItemAndKeepsTheFailureLog)
{
    ASSERT_TRUE(writeDvdLog());
    QTemporaryDir noDisc;
    Window window;
    TDataManager list;
    list.SetNotifyWindow(&window);
    ASSERT_TRUE(list.AddDVD(noDisc.path()));
    ASSERT_TRUE(waitForItems(window, 1));
    EXPECT_EQ(window.received[0], std::make_pair(WM_USER + 8963, ItemId(0)));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(QFile::exists(TGlobalOption::GetDvdLogFile()));
}

TEST(DataManager, AddISOReadsDvdImagesOnly)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    Window window;
    TDataManager list;
    list.SetNotifyWindow(&window);
    // These images are refused by the call itself, so they start no read and add nothing to the
    // two messages awaited below.
    for (const QString& image : { fixture.dataImage, fixture.iso9660Image, fixture.textImage })
        EXPECT_FALSE(list.AddISO(image)) << image.toStdString();

    // Two reads at once: both arrive, each when it is done.
    ASSERT_TRUE(list.AddISO(fixture.labelledImage));
    ASSERT_TRUE(list.AddISO(fixture.unlabelledImage));
    ASSERT_TRUE(waitForItems(window, 2));
    settle();
    ASSERT_EQ(list.Count(), 2);
    // Whichever read ends first is listed first, so the messages are compared with the list as it
    // turned out and the names are sorted before their check.
    EXPECT_EQ(window.items(), idsOf(list));
    QStringList names;
    for (TDataBase* item : list)
        names.append(dynamic_cast<TDvdData*>(item)->DiscInfo->m_VolumeName);
    names.sort();
    EXPECT_EQ(names, (QStringList { "HOLIDAY TRIP", "unlabelled.iso" }));
}

// The early window outlives its list and could still receive messages, so an empty record shows
// that the items were held back because the list had gone.
TEST(DataManager, AListGoneBeforeItsReadEndsGetsNothing)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    Window early;
    {
        TDataManager list;
        list.SetNotifyWindow(&early);
        ASSERT_TRUE(list.AddDVDFolder(fixture.folder));
        ASSERT_TRUE(list.AddFiles({ clip(1) }));
    }
    // Reads take turns, so the next list's read ends after the first.
    Window later;
    TDataManager list;
    list.SetNotifyWindow(&later);
    ASSERT_TRUE(list.AddDVDFolder(fixture.folder));
    ASSERT_TRUE(waitForItems(later, 1));
    settle();
    // Just this list's own disc: the result of the earlier read did not stray into the new list.
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(early.received.isEmpty());
    // The loader still reports its end to the early window; what is dropped with the list is the
    // item messages.
    ASSERT_TRUE(TestSupport::waitFor([&] { return early.loading.contains("finished"); }))
        << "loading " << early.loading;
}

TEST(DataManager, AListGoneStopsItsFileReadsAndNothingReachesTheWindowAfterwards)
{
    // The same clip twenty times gives the loader enough work to be still busy when the list goes.
    const QStringList files(20, clip(1));
    // Held by pointer so that the test can destroy the window before it ends.
    auto window = std::make_unique<Window>();
    {
        TDataManager list;
        list.SetNotifyWindow(window.get());
        ASSERT_TRUE(list.AddFiles(files));
        // The first loader message proves that the read is running, so the list really is
        // destroyed in the middle of it.
        ASSERT_TRUE(TestSupport::waitFor([&] { return !window->loading.isEmpty(); })) << "no loader message";
    }
    // The read ended with the list: its last message is already on its way, none follows.
    settle();
    ASSERT_FALSE(window->loading.isEmpty());
    EXPECT_EQ(window->loading.back(), QStringLiteral("finished"));
    // Noted after one delivery and compared after a second, so a straggler in between would show.
    const qsizetype received = window->loading.size();
    settle();
    EXPECT_EQ(window->loading.size(), received);
    // The window may go now: a late message would reach freed memory.
    window.reset();
    settle();
}

TEST(DataManager, AMissingImageModuleShowsTheLoadFailure)
{
    QTemporaryDir empty;
    // An empty folder takes the place of the program folder, so the image module cannot be found
    // there. The temporary path has no closing slash, so one is added.
    TestSupport::ProgramFolderOverride folder(empty.path() + u'/');
    TestSupport::MessageBoxRecorder boxes;
    Window window;
    TDataManager list;
    list.SetNotifyWindow(&window);
    // A disc image that can be read otherwise, so the refusal comes from the module. It is shown
    // in one message box during the call, and the window gets no item message.
    EXPECT_FALSE(list.AddISO(TestDisc::holidayDisc().labelledImage));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.boxes()[0].startsWith("Error(126)|"));
    settle();
    EXPECT_TRUE(window.received.isEmpty());
}
