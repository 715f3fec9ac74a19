#include "ui/joblist/CustomBarManager.h"

#include "controls/SkinImages.h"
#include "foundation/Language.h"
#include "items/CompactDiscInfo.h"
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "items/MergeData.h"
#include "items/Target.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "profiles/Profile.h"
#include "ui/joblist/JobRowSkin.h"

#include "items/OnlineVideoInfo.h"
#include "items/YoutubeData.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace TVideoConverter;

namespace {

// Collects the messages the list posts, as the main window would receive them.
class Recorder : public MessageReceiver {
public:
    std::vector<std::pair<unsigned, QVariant>> messages;

protected:
    void onWindowMessage(const WindowMessage& message) override
    {
        messages.emplace_back(message.message(), message.wParam());
    }
};

struct Fixture {
    Fixture()
    {
        list.resize(600, 400);
        mp4.Title = "MP4";
        mp4.FileNameSuffix = "mp4";
        mkv.Title = "MKV";
        mkv.FileNameSuffix = "mkv";
    }

    std::shared_ptr<TVideoData> video(const QString& name)
    {
        auto item = std::make_shared<TVideoData>();
        item->VideoFile = std::make_unique<MediaFileInfo>();
        item->VideoFile->m_FilePath = QStringLiteral("/videos/") + name;
        return item;
    }

    void addVideos(int count)
    {
        for (int i = 0; i < count; ++i)
            list.AddVideo(video(QStringLiteral("v%1.avi").arg(i)), target, "group", "major", &mp4);
    }

    std::vector<int> tops() const
    {
        std::vector<int> result;
        for (const TCustomBarList* row : list.Rows)
            result.push_back(list.TopOf(row));
        return result;
    }

    std::vector<int> kinds() const
    {
        std::vector<int> result;
        for (const TCustomBarList* row : list.Rows)
            result.push_back(row->Kind);
        return result;
    }

    void expectIndicesArePositions() const
    {
        for (size_t i = 0; i < list.Rows.size(); ++i)
            EXPECT_EQ(list.Rows[i]->Index, int(i));
    }

    TBarListManage list;
    TTarget target;
    TProfile mp4;
    TProfile mkv;
};

std::shared_ptr<TDvdData> dvdWithTitles(int count, int mainTitle)
{
    auto dvd = std::make_shared<TDvdData>();
    dvd->DiscInfo = std::make_unique<CompactDiscInfo>();
    dvd->DiscInfo->m_TitleCount = uint32_t(count);
    dvd->DiscInfo->m_MainTitle = mainTitle;
    dvd->DiscInfo->m_Titles = std::make_unique<MediaFileInfo[]>(size_t(count));
    for (int i = 0; i < count; ++i) {
        dvd->DiscInfo->m_Titles[size_t(i)].m_TitleNo = i + 1;
        dvd->TitleList.push_back(std::make_unique<TTitleData>(&dvd->DiscInfo->m_Titles[size_t(i)], dvd.get()));
    }
    return dvd;
}

} // namespace

TEST(BarListManage, RowsStackTwoPixelsApartFromTheTop)
{
    Fixture f;
    EXPECT_EQ(f.list.GetContentBottom(), -2);
    f.addVideos(3);
    EXPECT_EQ(f.tops(), (std::vector<int> { 0, 119, 238 }));
    EXPECT_EQ(f.list.Rows[0]->height(), 117);
    EXPECT_EQ(f.list.Rows[2]->OutputName, QStringLiteral("v2.mp4"));
    f.expectIndicesArePositions();
}

TEST(BarListManage, DvdRowIsFollowedByItsTitlesAndReportsTheMainTitlePosition)
{
    Fixture f;
    auto dvd = dvdWithTitles(5, 0);
    dvd->DiscInfo->m_Titles[0].m_Checked = true;
    Recorder receiver;
    f.list.MainForm = &receiver;
    int mainTitle = 0;
    f.list.AddDvd(dvd, f.target, mainTitle, "group", "major", &f.mp4);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(receiver.messages.size(), 1u);
    EXPECT_EQ(receiver.messages[0].first, JobListMessage::RowActivated);
    EXPECT_EQ(f.list.FindRow(receiver.messages[0].second.toULongLong()), f.list.Rows[1]);
    EXPECT_EQ(f.tops(), (std::vector<int> { 0, 88, 118, 148, 178, 208 }));
    EXPECT_EQ(f.list.Rows[0]->height(), 86);
    EXPECT_EQ(f.list.Rows[1]->height(), 28);
    EXPECT_EQ(mainTitle, 84);
    EXPECT_TRUE(f.list.Rows[0]->Selected);
    EXPECT_TRUE(f.list.Rows[1]->Selected);
    EXPECT_FALSE(f.list.Rows[2]->Selected);
    EXPECT_EQ(f.list.Rows[0]->SubRows.size(), 5u);

    // Collapsing hides the titles and puts the disc at the top; expanding shows them 30 pixels apart.
    f.list.ToggleExpand(0);
    EXPECT_FALSE(f.list.Rows[1]->Shown);
    EXPECT_EQ(f.list.TopOf(f.list.Rows[0]), 0);
    f.list.ToggleExpand(0);
    EXPECT_EQ(f.tops(), (std::vector<int> { 0, 88, 118, 148, 178, 208 }));
}

TEST(BarListManage, MergeReplacesTheListByAGroupWithIndentedMembers)
{
    Fixture f;
    f.addVideos(4);
    const auto merge = std::make_shared<TMergeData>();
    for (int i = 0; i < 3; ++i)
        merge->MergeList.Add(f.video(QStringLiteral("m%1.mp4").arg(i)));
    f.list.AddMerge(merge, f.target, "group", "major", &f.mkv);
    EXPECT_EQ(f.kinds(), (std::vector<int> { rkMergeGroup, rkMergeMember, rkMergeMember, rkMergeMember }));
    EXPECT_EQ(f.tops(), (std::vector<int> { 0, 119, 207, 295 }));
    EXPECT_EQ(f.list.Rows[1]->x(), 5);
    EXPECT_EQ(f.list.Rows[1]->width(), 595);
    EXPECT_EQ(f.list.Rows[1]->height(), 86);
    EXPECT_TRUE(f.list.Rows[0]->Selected);
    EXPECT_EQ(f.list.Rows[0]->OutputName, QStringLiteral("m0.mkv"));
    f.expectIndicesArePositions();

    // A video row below the group jumps over the whole block.
    f.list.AddVideo(f.video(QStringLiteral("after.avi")), f.target, "group", "major", &f.mp4);
    f.list.MoveUp(4);
    EXPECT_EQ(f.kinds(), (std::vector<int> { rkVideo, rkMergeGroup, rkMergeMember, rkMergeMember, rkMergeMember }));
    EXPECT_EQ(f.tops(), (std::vector<int> { 0, 119, 238, 326, 414 }));
    f.expectIndicesArePositions();
    // Members move only within their group.
    TCustomBarList* first = f.list.Rows[2];
    f.list.MoveUp(2);
    EXPECT_EQ(f.list.Rows[2], first);
    f.list.MoveDown(2);
    EXPECT_EQ(f.list.Rows[3], first);
    EXPECT_EQ(f.list.Rows[1]->SubRows[1], first);
    f.expectIndicesArePositions();
}

TEST(BarListManage, MovingTheFirstRowUpOrTheLastDownChangesNothing)
{
    Fixture f;
    f.addVideos(2);
    TCustomBarList* first = f.list.Rows[0];
    f.list.MoveUp(0);
    f.list.MoveDown(1);
    EXPECT_EQ(f.list.Rows[0], first);
    EXPECT_EQ(f.tops(), (std::vector<int> { 0, 119 }));
    f.list.MoveDown(0);
    EXPECT_EQ(f.list.Rows[1], first);
    EXPECT_EQ(f.tops(), (std::vector<int> { 0, 119 }));
    f.expectIndicesArePositions();
}

TEST(BarListManage, RemovingMergeRowsGivesTheMembersBackAsVideoRows)
{
    Fixture f;
    const auto pair = std::make_shared<TMergeData>();
    pair->MergeList.Add(f.video(QStringLiteral("a.mp4")));
    pair->MergeList.Add(f.video(QStringLiteral("b.mp4")));
    f.list.AddMerge(pair, f.target, "group", "major", &f.mkv);
    f.list.RemoveAt(1);
    ASSERT_EQ(f.kinds(), (std::vector<int> { rkVideo }));
    EXPECT_EQ(f.list.Rows[0]->Item.get(), pair->MergeList[1]);
    EXPECT_EQ(f.list.Rows[0]->Profile, &f.mkv);
    EXPECT_TRUE(f.list.Rows[0]->Selected);

    f.list.RemoveAll();
    const auto three = std::make_shared<TMergeData>();
    for (int i = 0; i < 3; ++i)
        three->MergeList.Add(f.video(QStringLiteral("t%1.mp4").arg(i)));
    f.list.AddMerge(three, f.target, "group", "major", &f.mkv);
    f.list.AddVideo(f.video(QStringLiteral("after.avi")), f.target, "group", "major", &f.mp4);
    f.list.RemoveAt(0);
    EXPECT_EQ(f.kinds(), (std::vector<int> { rkVideo, rkVideo, rkVideo, rkVideo }));
    EXPECT_EQ(f.tops(), (std::vector<int> { 0, 119, 238, 357 }));
    EXPECT_EQ(f.list.Rows[2]->Item.get(), three->MergeList[2]);
    f.expectIndicesArePositions();
}

TEST(BarListManage, MessageOfARemovedRowFindsNoRow)
{
    Fixture f;
    f.addVideos(2);
    const quint64 gone = f.list.Rows[1]->RowId;
    const quint64 kept = f.list.Rows[0]->RowId;
    f.list.RemoveAt(1);
    EXPECT_EQ(f.list.FindRow(gone), nullptr);
    EXPECT_EQ(f.list.FindRow(kept), f.list.Rows[0]);
    f.list.RemoveAt(0);
    EXPECT_TRUE(f.list.Rows.empty());
    EXPECT_EQ(f.list.ScrollOffset, 0);
}

TEST(BarListManage, WheelScrollsAHundredthOfTheContentAndStopsAtTheEnds)
{
    Fixture f;
    std::vector<int> notified;
    f.list.OnScroll = [&notified](int offset) { notified.push_back(offset); };
    f.list.ListMouseWheel(-120); // an empty list does not scroll
    f.addVideos(3); // 355 pixels in a 400-pixel list
    f.list.ListMouseWheel(-120);
    EXPECT_EQ(f.list.ScrollOffset, 0);
    f.addVideos(5); // 950 pixels
    const int content = f.list.GetContentHeight();
    ASSERT_EQ(content, 950);
    f.list.ListMouseWheel(-120);
    EXPECT_EQ(f.list.ScrollOffset, 9);
    EXPECT_EQ(f.list.TopOf(f.list.Rows[0]), -9);
    f.list.ListMouseWheel(-120 * 100);
    EXPECT_EQ(f.list.ScrollOffset, 550);
    f.list.ListMouseWheel(-120);
    f.list.ListMouseWheel(60); // less than a notch moves nothing
    f.list.ListMouseWheel(120 * 100);
    EXPECT_EQ(f.list.ScrollOffset, 0);
    EXPECT_EQ(notified, (std::vector<int> { 9, 550, 0 }));
    EXPECT_EQ(f.list.GetContentHeight(), content);
}

TEST(CustomBarManager, RowsMadeWithoutTheEditWindowOfferNoExternalSubtitle)
{
    for (const bool available : { true, false }) {
        Fixture f;
        f.list.VideoEditAvailable = available;
        f.addVideos(1);
        const TCustomBarList* row = f.list.Rows[0];
        EXPECT_EQ(row->VideoEditAvailable, available);
        EXPECT_EQ(row->Choices[lsSubtitle].findText(QStringLiteral("Add External SRT...")) >= 0, available);
    }
}

// Scrolling places the windows of the rows that enter the view and takes away those that leave it; every
// row keeps its Top in view or not. Only the rows in view are the list's own children, so that a move or a
// paint never walks the rows out of view.
TEST(BarListManage, OnlyTheRowsInViewHaveTheirWindowsPlaced)
{
    Fixture f;
    f.list.show();
    f.addVideos(20); // 2,378 pixels in a 400-pixel list
    const auto expectPlacedExactlyInView = [&f](int offset) {
        for (const TCustomBarList* row : f.list.Rows) {
            const int top = f.list.TopOf(row);
            EXPECT_EQ(top, row->Index * 119 - offset);
            const bool inView = top < 400 && top + row->RowHeight > 0;
            EXPECT_EQ(!row->isHidden(), inView) << "row " << row->Index << " at offset " << offset;
            EXPECT_EQ(row->parentWidget() == &f.list, inView) << "row " << row->Index << " at offset " << offset;
            if (inView) {
                EXPECT_EQ(row->y(), top) << "row " << row->Index << " at offset " << offset;
            }
        }
    };
    expectPlacedExactlyInView(0);
    // Small steps, a jump to the end, back to the middle and to the top.
    for (const int offset : { 9, 119, 500, 1978, 1000, 0 }) {
        f.list.ScrollTo(offset);
        expectPlacedExactlyInView(offset);
    }
    f.list.ListMouseWheel(-120);
    expectPlacedExactlyInView(23);
    // A row removed while scrolled: the rows below close up and the view is filled again.
    f.list.RemoveAt(1);
    for (const TCustomBarList* row : f.list.Rows) {
        const int top = f.list.TopOf(row);
        EXPECT_EQ(top, row->Index * 119 - 23);
        EXPECT_EQ(!row->isHidden(), top < 400 && top + row->RowHeight > 0) << row->Index;
    }
}

TEST(BarListManage, ADvdRowStaysInFrontWhileItsTitlesScrollBeneathIt)
{
    Fixture f;
    f.list.resize(600, 200);
    f.list.show();
    auto dvd = dvdWithTitles(20, 0);
    int mainTitle = 0;
    f.list.AddDvd(dvd, f.target, mainTitle, "group", "major", &f.mp4);
    f.list.ScrollTo(300);
    TCustomBarList* disc = f.list.Rows[0];
    EXPECT_EQ(f.list.TopOf(disc), 0);
    EXPECT_FALSE(disc->isHidden());
    EXPECT_EQ(f.list.childAt(300, 40), disc);
    for (const TCustomBarList* title : disc->SubRows) {
        const int top = f.list.TopOf(title);
        EXPECT_EQ(top, 88 + (title->Index - 1) * 30 - 300);
        EXPECT_EQ(!title->isHidden(), top < 200 && top + 28 > 0) << title->Index;
    }
    // Titles that enter the view later still pass beneath it.
    f.list.ScrollTo(150);
    EXPECT_EQ(f.list.childAt(300, 40), disc);
    f.list.ScrollTo(450);
    EXPECT_EQ(f.list.childAt(300, 40), disc);
}

// A row is added without child windows: a list gets its window when the user opens it, the name its edit
// when the user presses on it, each showing what the row showed.
TEST(BarListManage, RowWindowsAreMadeWhenTheUserFirstOpensThem)
{
    Fixture f;
    f.list.show();
    f.addVideos(1);
    TCustomBarList* row = f.list.Rows[0];
    EXPECT_TRUE(row->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(row->Choices[lsSubtitle].currentText(), QStringLiteral("No Subtitle"));

    row->RowMouseDown(Qt::LeftButton, {}, row->Rects->SubtitleText.center());
    ASSERT_NE(row->SubtitleList, nullptr);
    EXPECT_TRUE(row->SubtitleList->isVisible());
    EXPECT_EQ(row->SubtitleList->count(), row->Choices[lsSubtitle].count());
    EXPECT_EQ(row->SubtitleList->currentText(), QStringLiteral("No Subtitle"));
    EXPECT_EQ(row->SubtitleList->pos(), row->Rects->ListBoxes[lsSubtitle].topLeft());
    row->SubtitleList->hidePopup();
    EXPECT_EQ(row->AudioList, nullptr);

    row->RowMouseDown(Qt::LeftButton, {}, row->Rects->OutputName.center());
    ASSERT_NE(row->NameEdit, nullptr);
    EXPECT_TRUE(row->NameEdit->isVisible());
    EXPECT_EQ(row->NameEdit->text(), QStringLiteral("v0.mp4"));
    EXPECT_EQ(row->NameEdit->x(), row->Rects->OutputName.left() - 1);
}

// A row added below the view gets its name as a row in view does, from the title of its online video.
TEST(BarListManage, ARowOutOfViewIsNamedAsOneInView)
{
    Fixture f;
    f.list.resize(600, 100);
    f.list.show();
    TOnlineVideoInfo info;
    info.Title = QStringLiteral("Evening Walk");
    info.ConvertAfterDownload = true;
    for (int i = 0; i < 2; ++i) {
        auto item = std::make_shared<TYoutubeData>();
        item->OnlineVideo = &info;
        f.list.AddOnlineVideo(item, f.target, "group", "major", &f.mp4);
    }
    ASSERT_TRUE(f.list.Rows[1]->isHidden());
    for (const TCustomBarList* row : f.list.Rows)
        EXPECT_EQ(row->OutputName, QStringLiteral("Evening Walk.mp4"));
}

// A long list's rows out of view carry no part rectangles: a row gets them when it first shows.
TEST(BarListManage, OnlyRowsThatWereInViewHoldTheirPartRectangles)
{
    Fixture f;
    f.list.show();
    f.addVideos(20); // 2,378 pixels in a 400-pixel list
    QCoreApplication::processEvents();
    for (const TCustomBarList* row : f.list.Rows)
        EXPECT_EQ(row->Rects.Made(), row->Index < 4) << row->Index;
    EXPECT_FALSE(f.list.Rows[0]->Rects->Remove.isEmpty());

    f.list.ScrollTo(1978);
    QCoreApplication::processEvents();
    for (const TCustomBarList* row : f.list.Rows)
        EXPECT_EQ(row->Rects.Made(), row->Index < 4 || row->Index >= 16) << row->Index;
    EXPECT_EQ(f.list.Rows[19]->Rects->Remove, f.list.Rows[0]->Rects->Remove);
}

// Lists share the pictures of a language, so that a list made later converts none of them again; a list that
// switches its language changes only its own rows' worded pictures, not those of a list still in English.
TEST(BarListManage, ListsShareTheirLanguagesPicturesAndASwitchChangesOnlyItsOwnRows)
{
    const auto worded = [](const QString& code) {
        return LoadLanguagePng(QStringLiteral("edit_button_nor"), code, QStringLiteral("en"))
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    ASSERT_NE(worded(QStringLiteral("de")), worded(QStringLiteral("en")));
    Fixture german;
    Fixture english;
    german.addVideos(2);
    english.addVideos(2);
    EXPECT_EQ(german.list.Rows[0]->Skin, english.list.Rows[1]->Skin);

    ASSERT_TRUE(TLanguage::Instance()->SetLanguage(LanguageIdOf(QStringLiteral("de"))));
    german.list.UpdateLanguageImages();
    TLanguage::Instance()->SetLanguage(LanguageIdOf(QStringLiteral("en")));

    for (const TCustomBarList* row : german.list.Rows)
        EXPECT_EQ(row->Skin->EditButton[0], worded(QStringLiteral("de")));
    for (const TCustomBarList* row : english.list.Rows)
        EXPECT_EQ(row->Skin->EditButton[0], worded(QStringLiteral("en")));
}

namespace {

// The program's shared language for one test, chosen as the language menu chooses it; English again after.
class ChosenLanguage {
public:
    ~ChosenLanguage() { TLanguage::Instance()->SetLanguage(LanguageIdOf(QStringLiteral("en"))); }
    // Switches the list to the language as the main window does; false when the language cannot be loaded.
    bool choose(TBarListManage& list, const char* code)
    {
        if (!TLanguage::Instance()->SetLanguage(LanguageIdOf(QLatin1String(code))))
            return false;
        list.UpdateLanguageImages();
        return true;
    }
};

} // namespace

// Every row that names its profile names it in the language switched to at once, although the catalogue still
// holds the title of the language it applied last (the chooser applies a new one only when it next shows).
TEST(BarListManage, EveryRowNamesItsProfileInTheLanguageSwitchedTo)
{
    Fixture f;
    TProfile mov;
    mov.FileNameSuffix = "mov";
    mov.Title = "Mac: MOV High Quality";
    mov.Titles = { { "en", "Mac: MOV High Quality" }, { "ja", "Mac: MOV高画質" }, { "pl", "Mac: MOV wysoka jakość" } };
    const auto merge = std::make_shared<TMergeData>();
    merge->MergeList.Add(f.video(QStringLiteral("a.mp4")));
    merge->MergeList.Add(f.video(QStringLiteral("b.mp4")));
    f.list.AddMerge(merge, f.target, "group", "major", &mov);
    f.list.AddVideo(f.video(QStringLiteral("holiday.avi")), f.target, "group", "major", &mov);
    auto photos = std::make_shared<TImageData>();
    f.list.AddImageFolder(photos, f.target, "group", "major", &mov);
    TOnlineVideoInfo info;
    info.Title = QStringLiteral("Evening Walk");
    info.ConvertAfterDownload = true;
    auto online = std::make_shared<TYoutubeData>();
    online->OnlineVideo = &info;
    f.list.AddOnlineVideo(online, f.target, "group", "major", &mov);
    int mainTitle = 0;
    f.list.AddDvd(dvdWithTitles(2, 0), f.target, mainTitle, "group", "major", &mov);

    ChosenLanguage language;
    const struct {
        const char* code;
        const char* target;
    } switches[] = {
        { "ja", "出力：Mac: MOV高画質" },
        { "pl", "Cel: Mac: MOV wysoka jakość" },
    };
    for (const auto& to : switches) {
        ASSERT_TRUE(language.choose(f.list, to.code)) << to.code;
        for (const int kind : { rkMergeGroup, rkVideo, rkImageFolder, rkOnlineVideo, rkDvd }) {
            const auto row = std::find_if(
                f.list.Rows.begin(), f.list.Rows.end(), [kind](const TCustomBarList* r) { return r->Kind == kind; });
            ASSERT_NE(row, f.list.Rows.end()) << kind;
            const QList<SkinText> texts = (*row)->DrawnTexts();
            ASSERT_FALSE(texts.isEmpty()) << to.code << " kind " << kind;
            EXPECT_EQ(texts.front().text.toStdString(), to.target) << " kind " << kind;
        }
    }
}

// A list that says a file has no picture or no sound says it in the language switched to.
TEST(BarListManage, AFileWithoutStreamsSaysSoInTheLanguageSwitchedTo)
{
    Fixture f;
    f.addVideos(1);
    ChosenLanguage language;
    ASSERT_TRUE(language.choose(f.list, "pl"));
    const TCustomBarList& row = *f.list.Rows.front();
    for (const ListSlot slot : { lsVideo, lsAudio }) {
        EXPECT_EQ(row.Choices[slot].texts().size(), 1) << slot;
        EXPECT_EQ(row.Choices[slot].currentText().toStdString(), slot == lsVideo ? "Bez wideo" : "Bez dźwięku");
    }
}
