// The editor's frame: the interval at opening, the write-back at close, the mouse wheel, and the row
// messages.

#include "EditorTestSupport.h"

#include "ui/editors/FileListBar.h"
#include "ui/editors/MusicListBar.h"
#include "ui/editors/PictureFolderList.h"
#include "ui/editors/PictureInfoForm.h"
#include "ui/editors/PictureMusic.h"

#include "controls/MyChangeButton.h"
#include "controls/MyScrollBar.h"
#include "platform/WindowMessage.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

using namespace EditorTest;

namespace {

// Items come back in list order, so a test can see where a value was inserted and not just that it
// is there.
QStringList comboItems(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items.append(box.itemText(i));
    return items;
}

} // namespace

TEST(TPictureInfoForm, OpensOnTheItemsIntervalInsertingAValueThatIsNoFixedItem)
{
    struct Case {
        double interval;
        QString selected;
        QStringList items;
    };
    // 4.0 matches a fixed item and is only selected, which leaves four items. 3.5 matches none, so
    // "3.50" goes in at the front, ahead of "2.00" and not in numeric order, and is then selected.
    const Case cases[] = {
        { 4.0, "4.00", { "2.00", "4.00", "6.00", "8.00" } },
        { 3.5, "3.50", { "3.50", "2.00", "4.00", "6.00", "8.00" } },
    };
    for (const Case& c : cases) {
        TVideoConverter::TImageData item;
        item.Interval = c.interval;
        TPictureInfoForm form(nullptr, &item);
        const QComboBox* interval = control<QComboBox>(form, "IntervalComboBox");
        EXPECT_EQ(comboItems(*interval), c.items);
        EXPECT_EQ(interval->currentText(), c.selected);
        // The item has no pictures and nothing is selected, so neither going back nor deleting is
        // offered at opening.
        EXPECT_FALSE(control<TChangeButton>(form, "BackButton")->GetEnabled());
        EXPECT_FALSE(control<TChangeButton>(form, "DeleteButton")->GetEnabled());
        EXPECT_EQ(control<QComboBox>(form, "SortComboBox")->currentText(), QStringLiteral("Photo Location"));
    }
}

TEST(TPictureInfoForm, ShowsTheVideoDurationOfThePicturesAtTheInterval)
{
    QTemporaryDir root;
    struct Case {
        int pictures;
        double interval;
        QString duration;
    };
    // The expected times follow pictures x interval plus one second between neighbours: 10 x 2 + 9
    // = 29 seconds, and 25 x 4 + 24 = 124 seconds, shown as 00:02:04. Without pictures the result
    // is 0, not minus one second.
    const Case cases[] = { { 10, 2.0, "00:00:29" }, { 25, 4.0, "00:02:04" }, { 0, 4.0, "00:00:00" } };
    for (const Case& c : cases) {
        // The picture count is part of the folder name because all cases share one root; otherwise
        // a later case would also find the pictures of an earlier one.
        auto item = itemOf({ pictureFolder(root, QStringLiteral("d%1").arg(c.pictures), c.pictures, QSize(8, 8)) });
        item->Interval = c.interval;
        TPictureInfoForm form(nullptr, item.get());
        EXPECT_EQ(control<QLabel>(form, "VideoDurationLabel")->text(), c.duration);
    }
}

TEST(TPictureInfoForm, ClosingWritesIntervalMusicAndTheSmallestReadablePicture)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("photos"));
    QDir().mkpath(folder);
    ASSERT_TRUE(writePicture(folder + QStringLiteral("/big.jpg"), QSize(400, 300)));
    ASSERT_TRUE(writePicture(folder + QStringLiteral("/small.jpg"), QSize(24, 16)));
    // An empty picture is always the smallest and cannot be read; a truncated one cannot be read either.
    QFile(folder + QStringLiteral("/empty.png")).open(QIODevice::WriteOnly);
    QFile truncated(folder + QStringLiteral("/cut.jpg"));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    truncated.write("\xFF\xD8\xFF\xE0", 4);
    truncated.close();
    auto item = itemOf({ folder });
    const QString music = mp3(3);
    ASSERT_FALSE(music.isEmpty());
    // The name and the duration are wrong on purpose. The checks after closing can pass only if
    // both were read again from the file.
    item->MusicList.push_back({ music, QString(), QStringLiteral("stale"), 0 });
    // No file exists at this path, so the entry must get no row and must be gone from the item
    // after closing.
    item->MusicList.push_back({ root.filePath(QStringLiteral("gone.mp3")), QString(), QStringLiteral("gone.mp3"), 9 });
    item->Interval = 3.5;
    {
        // The write-back happens when the form is destroyed, so the form lives in a scope of its
        // own and the item is checked after it. The form keeps a pointer to the item, which
        // therefore has to outlive it.
        TPictureInfoForm form(nullptr, item.get());
        showAndSettle(form);
        EXPECT_EQ(form.Music->Rows().size(), 1u);
    }
    EXPECT_DOUBLE_EQ(item->Interval, 3.5);
    ASSERT_EQ(item->MusicList.size(), 1u);
    EXPECT_EQ(item->MusicList[0].Path, music);
    EXPECT_EQ(item->MusicList[0].Name, QFileInfo(music).fileName());
    EXPECT_EQ(item->MusicList[0].Duration, 3u);
    // 24 x 16 is the size of small.jpg. The two unreadable files are passed over, and big.jpg
    // loses to the smaller picture.
    EXPECT_EQ(item->Thumbnail.size(), QSize(24, 16));
    EXPECT_EQ(item->ImageList.size(), 4u) << "unreadable pictures stay in the item";
}

TEST(TPictureInfoForm, AnItemWithoutPicturesGetsNoThumbnail)
{
    TVideoConverter::TImageData item;
    // The item starts with a thumbnail, so a null one afterwards proves that closing cleared it
    // and did not merely leave it alone.
    item.Thumbnail = QImage(4, 4, QImage::Format_RGB32);
    {
        TPictureInfoForm form(nullptr, &item);
    }
    EXPECT_TRUE(item.Thumbnail.isNull());
}

TEST(TPictureInfoForm, TheWheelScrollsTheListWhosePanelHasTheFocus)
{
    QTemporaryDir root;
    struct Case {
        int rows;
        bool focusOnList;
        int delta;
        int start;
        int position;
    };
    // A row takes 36 pixels and the last one has no gap below it: 20 x 36 - 1 = 719 and 7 x 36 - 1
    // = 251. Positions run from 0 to 100 and are not pixels, so 98 + 7 is cut to 100.
    const Case cases[] = {
        { 20, true, -120, 0, 7 }, // content 719: a notch towards the user adds 7
        { 20, true, 120, 0, 0 }, // at the top a notch away stays at 0
        { 20, true, -120, 98, 100 }, // at the end it stops at the span
        { 7, true, -120, 0, 0 }, // content 251 fits the panel of 259
        { 20, false, -120, 0, 0 }, // the focus elsewhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        QStringList folders;
        for (int i = 0; i < c.rows; ++i)
            folders.append(pictureFolder(root, QStringLiteral("w%1-%2").arg(c.rows).arg(i), 0));
        // The folders hold no pictures, yet each still gets a row, which makes a long list cheap
        // to build.
        auto item = itemOf(folders);
        TPictureInfoForm form(nullptr, item.get());
        showAndSettle(form);
        ASSERT_EQ(form.Folders->Rows().size(), size_t(c.rows));
        // The focus goes to the panel itself, since that is what decides which list the wheel
        // moves. In the last case it is left alone and the list must stay where it is.
        if (c.focusOnList)
            control(form, "FileListPanel")->setFocus();
        auto* slider = control<TMyScrollBar>(form, "FileListScrollBar");
        slider->SetPosition(c.start);
        // The handler is called directly with a wheel delta, where 120 is one notch and a negative
        // value turns towards the user.
        form.FormMouseWheel(c.delta);
        EXPECT_EQ(slider->GetPosition(), c.position);
    }
}

TEST(TPictureInfoForm, TwoQuickPressesOnARemoveIconRemoveOneMusicRow)
{
    const QString music = mp3(3);
    ASSERT_FALSE(music.isEmpty());
    TVideoConverter::TImageData item;
    for (int i = 0; i < 3; ++i)
        item.MusicList.push_back({ music, QString(), QFileInfo(music).fileName(), 0 });
    TPictureInfoForm form(nullptr, &item);
    showAndSettle(form);
    // This is a reference to the form's own list, so the later size and position checks see the
    // rows that remain after the removal.
    const std::vector<TMusicListBar*>& rows = form.Music->Rows();
    const QLabel* total = control<QLabel>(form, "MusicDurationLabel");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(total->text(), QStringLiteral("00:00:09"));
    // The row is remembered because both presses must reach the same one, whatever the list does
    // in between. It has to stay alive until the events are processed, as the second press still
    // uses it.
    TMusicListBar* first = rows[0];
    // The rectangle is copied, so the second press does not depend on what the first one did to
    // the row.
    const TEdgeRect icon = first->RemoveRect;
    ASSERT_FALSE(icon.IsEmpty());
    pressAt(first, QPoint(icon.Left + 2, icon.Top + 2));
    pressAt(first, QPoint(icon.Left + 2, icon.Top + 2));
    // The removal is carried out here, after both presses. The second press must not take away a
    // second row.
    QApplication::processEvents();
    EXPECT_EQ(rows.size(), 2u);
    // The rows below the removed one move up by 36 pixels each, so the list starts at 0 again
    // without a gap.
    EXPECT_EQ(rows[0]->y(), 0);
    EXPECT_EQ(rows[1]->y(), 36);
    EXPECT_EQ(total->text(), QStringLiteral("00:00:06"));

    // Elsewhere on a row a press only highlights it.
    pressAt(rows[1], QPoint(20, 10));
    QApplication::processEvents();
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[1]->Selected);
    EXPECT_FALSE(rows[0]->Selected);
}

// The English captions fit the rooms the bottom rows were drawn with, so nothing moves for them; longer
// translations are checked by the gallery in every language.
TEST(TPictureInfoForm, InEnglishTheBottomRowsKeepTheirDrawnPlaces)
{
    TVideoConverter::TImageData item;
    TPictureInfoForm form(nullptr, &item);
    // Positions are relative to each control's parent. The form is never shown here, so they must
    // already hold once it is constructed.
    const std::pair<const char*, QPoint> places[] = {
        { "VideoDurationLabel", { 119, 455 } },
        { "MusicDurationLabel", { 382, 455 } },
        { "SortComboBox", { 52, 491 } },
        { "AscButton", { 179, 492 } },
        { "DescButton", { 222, 492 } },
        { "Label6", { 287, 495 } },
        { "IntervalComboBox", { 335, 491 } },
    };
    for (const auto& [name, place] : places)
        EXPECT_EQ(control(form, name)->pos(), place) << name;
}
