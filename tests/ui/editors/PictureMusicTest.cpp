// The music list, the interval's Auto Calculate, sorting and the timed preview.

#include "EditorTestSupport.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyScrollBar.h"
#include "items/MediaFileInfo.h"
#include "ui/editors/MusicListBar.h"
#include "ui/editors/PictureBox.h"
#include "ui/editors/PictureInfoForm.h"
#include "ui/editors/PictureMusic.h"
#include "ui/editors/PictureTimedPreview.h"

#include "DialogTestSupport.h"
#include "support/NonUtf8Name.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

using namespace EditorTest;

namespace {

// Music entries start with duration 0, so any length a test sees comes from the form's own
// probing. The folder is named after the picture count, and cases with the same count share it.
std::unique_ptr<TVideoConverter::TImageData> itemWithMusic(
    const QTemporaryDir& root, int pictures, const QList<int>& musicSeconds)
{
    auto item = itemOf({ pictureFolder(root, QStringLiteral("pics%1").arg(pictures), pictures, QSize(8, 8)) });
    for (int seconds : musicSeconds)
        item->MusicList.push_back({ mp3(seconds), QString(), QString(), 0 });
    return item;
}

QStringList musicComboItems(const QComboBox& box)
{
    // The order is kept because an inserted interval is expected at the front of the list.
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items.append(box.itemText(i));
    return items;
}

// The key as the user chooses it from the list.
void chooseSortKey(TPictureInfoForm& form, int index)
{
    // The index is a position in the key list: the tests use 1 for the creation date and 2 for the
    // file name. It is turned into the item's text because the choice is made by text.
    QComboBox* keys = control<QComboBox>(form, "SortComboBox");
    choose(keys, keys->itemText(index));
}

// The middle pixel stands for the whole picture, which works because the tests use pictures of one
// colour. An empty preview gives an invalid colour, which equals none of the expected ones.
QColor previewColour(const TPictureInfoForm& form)
{
    const QImage& shown = control<TPictureBox>(form, "ImageShot")->Picture();
    return shown.isNull() ? QColor() : shown.pixelColor(shown.width() / 2, shown.height() / 2);
}

} // namespace

TEST(TPictureInfoFormMusic, AutoCalculateFitsTheIntervalToTheMusic)
{
    QTemporaryDir root;
    struct Case {
        int music;
        int pictures;
        QString selected;
        int items;
        QString duration;
    };
    // The interval is the music less one second between neighbouring pictures, shared among the
    // pictures: (179 - 19) / 20 = 8.00 and (200 - 29) / 30 = 5.70. No lower limit applies, so (10
    // - 19) / 20 gives -0.45. Put back into the video duration, each result gives exactly the
    // music's length.
    const Case cases[] = {
        { 179, 20, "8.00", 4, "00:02:59" },
        { 200, 30, "5.70", 5, "00:03:20" },
        { 10, 20, "-0.45", 5, "00:00:10" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        auto item = itemWithMusic(root, c.pictures, { c.music });
        TPictureInfoForm form(nullptr, item.get());
        // The total is known once the form is constructed, without showing it; the calculation
        // depends on it.
        ASSERT_EQ(form.Music->TotalSeconds(), uint64_t(c.music));
        DialogTest::click(control(form, "CalculateButton"));
        // The second click must give the same value again and must not insert it a second time,
        // which the item count below would show.
        DialogTest::click(control(form, "CalculateButton"));
        const QComboBox* interval = control<QComboBox>(form, "IntervalComboBox");
        EXPECT_EQ(interval->currentText(), c.selected);
        EXPECT_EQ(interval->count(), c.items);
        // 8.00 is a fixed item and stays last, at index 3 of four. A value that is not fixed makes
        // a fifth item and stands at index 0.
        EXPECT_EQ(interval->itemText(c.items == 5 ? 0 : 3), c.selected);
        EXPECT_EQ(control<QLabel>(form, "VideoDurationLabel")->text(), c.duration);
    }
}

TEST(TPictureInfoFormMusic, AutoCalculateDoesNothingWithoutMusicOrPictures)
{
    QTemporaryDir root;
    auto noMusic = itemWithMusic(root, 3, {});
    TPictureInfoForm withoutMusic(nullptr, noMusic.get());
    DialogTest::click(control(withoutMusic, "CalculateButton"));
    const QComboBox* interval = control<QComboBox>(withoutMusic, "IntervalComboBox");
    // Without music there is no length to fit, so the list gets no new item and the selection
    // stays as it was at opening.
    EXPECT_EQ(musicComboItems(*interval), (QStringList { "2.00", "4.00", "6.00", "8.00" }));
    EXPECT_EQ(interval->currentText(), QStringLiteral("4.00"));
}

TEST(TPictureInfoFormMusic, RowsShowTheirDurationAndTheTotal)
{
    QTemporaryDir root;
    auto item = itemWithMusic(root, 1, { 3725, 3725 });
    TPictureInfoForm form(nullptr, item.get());
    ASSERT_EQ(form.Music->Rows().size(), 2u);
    EXPECT_EQ(form.Music->Rows()[0]->Info->m_Duration, 3725u);
    // 2 x 3725 = 7450 seconds, which are 2 hours, 4 minutes and 10 seconds, so the sum carries
    // into minutes and hours.
    EXPECT_EQ(control<QLabel>(form, "MusicDurationLabel")->text(), QStringLiteral("02:04:10"));
    // The form is still open here, so the lengths reach the item at opening and not only with the
    // write-back at close.
    EXPECT_EQ(item->MusicList[0].Duration, 3725u) << "durations are refreshed at opening";
}

TEST(TPictureInfoFormMusic, AddMusicProbesEachChosenFileAndSkipsWhatIsNoMedia)
{
    QTemporaryDir root;
    // The extension passes the filter, so only probing the content can reject this file.
    const QString notMusic = root.filePath(QStringLiteral("notes.mp3"));
    QFile file(notMusic);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("these are no sounds\n");
    file.close();
    TVideoConverter::TImageData item;
    TPictureInfoForm form(nullptr, &item);
    QString filter;
    // This function takes the place of the file dialog. It records the filter it was asked with
    // and returns the chosen paths.
    form.OpenMusicFiles = [&](QWidget*, const QString& asked) {
        filter = asked;
        // The same music is chosen twice with the bad file between. Both copies get a row, so
        // duplicates are kept, and the file after the rejected one is still added.
        return QStringList { mp3(3), notMusic, mp3(3) };
    };
    DialogTest::click(control(form, "AddMusicButton"));
    EXPECT_EQ(filter, QStringLiteral("MP3|*.mp3"));
    ASSERT_EQ(form.Music->Rows().size(), 2u);
    EXPECT_EQ(form.Music->Rows()[1]->y(), 36);
    EXPECT_EQ(control<QLabel>(form, "MusicDurationLabel")->text(), QStringLiteral("00:00:06"));

    // An empty list is what a cancelled dialog amounts to; the rows must stay as they are.
    form.OpenMusicFiles = [](QWidget*, const QString&) { return QStringList(); };
    DialogTest::click(control(form, "AddMusicButton"));
    EXPECT_EQ(form.Music->Rows().size(), 2u);
}

// A chosen music file whose name is no UTF-8 is named as such and left out; the others are added.
TEST(TPictureInfoFormMusic, AChosenFileWhoseNameIsNoUtf8IsNamedAndLeftOut)
{
    QTemporaryDir root;
    // The byte E9 followed by a full stop is not valid UTF-8, so the name cannot be turned into
    // text and back without loss.
    const QString lost = NonUtf8Name::copy(mp3(3), root.path(), "chanson\xe9.mp3");
    ASSERT_FALSE(lost.isEmpty());
    TVideoConverter::TImageData item;
    TPictureInfoForm form(nullptr, &item);
    form.OpenMusicFiles = [&](QWidget*, const QString&) { return QStringList { lost, mp3(3) }; };
    // This has to exist before the click, because the message appears while the click is being
    // handled.
    DialogTest::ModalAnswerer notes;
    DialogTest::click(control(form, "AddMusicButton"));
    EXPECT_EQ(notes.seen(),
        QStringList { QStringLiteral(
                          "These names are not UTF-8 text, so the program cannot open them. Rename them to use them:\n")
            + lost });
    ASSERT_EQ(form.Music->Rows().size(), 1u);
    // The bad file was chosen first, so finding the good one at the front shows that the loop went
    // on after it.
    EXPECT_EQ(form.Music->MusicFiles().front().Path, mp3(3));
}

TEST(TPictureInfoFormSort, FileNamesSortCodeUnitByCodeUnitInBothDirections)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("names"));
    QDir().mkpath(folder);
    // The files are written in an order that matches neither direction, so the sorted results
    // cannot come about by chance.
    for (const char* name : { "b.jpg", "A.jpg", "a.jpg" })
        ASSERT_TRUE(writePicture(folder + u'/' + QLatin1String(name), QSize(8, 8)));
    auto item = itemOf({ folder });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);

    chooseSortKey(form, 2); // DESC is in force at opening
    // Upper case comes before lower case because code units are compared: A is 0x41, a is 0x61 and
    // b is 0x62. With DESC in force the names run upwards, and ASC gives the reverse.
    EXPECT_EQ(listNames(*item), (QStringList { "A.jpg", "a.jpg", "b.jpg" }));
    // Sorting reorders the item's own picture list, and the strip has to follow it.
    EXPECT_EQ(stripNames(form), (QStringList { "A.jpg", "a.jpg", "b.jpg" }));
    DialogTest::click(control(form, "AscButton"));
    EXPECT_EQ(listNames(*item), (QStringList { "b.jpg", "a.jpg", "A.jpg" }));
    // The button of the direction in force is disabled, so only the other one can be pressed.
    EXPECT_FALSE(control<TChangeButton>(form, "AscButton")->GetEnabled());
    EXPECT_TRUE(control<TChangeButton>(form, "DescButton")->GetEnabled());
    DialogTest::click(control(form, "DescButton"));
    EXPECT_EQ(listNames(*item), (QStringList { "A.jpg", "a.jpg", "b.jpg" }));
}

TEST(TPictureInfoFormSort, CreationDateRightAfterOpeningSortsOldestFirst)
{
    QTemporaryDir root;
    auto item = itemOf({ pictureFolder(root, QStringLiteral("dates"), 3) });
    const uint64_t times[] = { 300, 100, 200 };
    // The times are set on the loaded pictures and not on the files, which makes the order exact:
    // p02 at 100, p03 at 200, p01 at 300.
    for (size_t i = 0; i < 3; ++i)
        item->ImageList[i]->CreationTime = times[i];
    TPictureInfoForm form(nullptr, item.get());
    chooseSortKey(form, 1);
    // No direction was chosen yet, so this checks the one in force at opening: the smallest time
    // comes first.
    EXPECT_EQ(listNames(*item), (QStringList { "p02.jpg", "p03.jpg", "p01.jpg" }));
    DialogTest::click(control(form, "AscButton"));
    EXPECT_EQ(listNames(*item), (QStringList { "p01.jpg", "p03.jpg", "p02.jpg" }));
}

TEST(TPictureInfoFormPreview, ShowsEachPictureForItsTurnAndStopsAfterTheLast)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("colours"));
    QDir().mkpath(folder);
    const QColor colours[] = { Qt::red, Qt::green, Qt::blue };
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(writePicture(folder + QStringLiteral("/c%1.png").arg(i), QSize(40, 30), colours[i]));
    auto item = itemOf({ folder });
    item->Interval = 2.0;
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);

    const QTimer* turns = control<QTimer>(form, "PlayTimer");
    const TMyButton* animate = control<TMyButton>(form, "AnimateButton");
    const TMyButton* stop = control<TMyButton>(form, "StopButton");
    DialogTest::click(control(form, "AnimateButton"));
    EXPECT_TRUE(turns->isActive());
    // The interval of 2.0 seconds becomes 2000 milliseconds.
    EXPECT_EQ(turns->interval(), 2000);
    EXPECT_FALSE(animate->Enable());
    EXPECT_TRUE(stop->Enable());
    // The first picture appears with the click itself and does not wait for the first turn of the
    // timer.
    EXPECT_EQ(previewColour(form), QColor(Qt::red));
    // Calling the timer's handler directly advances one picture without waiting two seconds.
    form.TimedPreview->PlayTimerTimer();
    EXPECT_EQ(previewColour(form), QColor(Qt::green));
    form.TimedPreview->PlayTimerTimer();
    EXPECT_EQ(previewColour(form), QColor(Qt::blue));
    // The turn after the last picture ends the preview: the timer stops, Animate is offered again
    // and the last picture stays in view.
    form.TimedPreview->PlayTimerTimer();
    EXPECT_FALSE(turns->isActive());
    EXPECT_TRUE(animate->Enable());
    EXPECT_TRUE(stop->Enable());
    EXPECT_EQ(previewColour(form), QColor(Qt::blue));
}

TEST(TPictureInfoFormPreview, ChangingThePictureListStopsIt)
{
    QTemporaryDir root;
    auto item = itemOf({ pictureFolder(root, QStringLiteral("stop"), 3) });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    DialogTest::click(control(form, "AnimateButton"));
    // Changing the direction reorders the list the preview is stepping through, so the preview has
    // to stop.
    DialogTest::click(control(form, "AscButton"));
    EXPECT_FALSE(control<QTimer>(form, "PlayTimer")->isActive());
    EXPECT_TRUE(control<TMyButton>(form, "AnimateButton")->Enable());

    TVideoConverter::TImageData empty;
    TPictureInfoForm nothing(nullptr, &empty);
    // With no pictures there is nothing to step through, so the timer never starts and the button
    // stays usable.
    DialogTest::click(control(nothing, "AnimateButton"));
    EXPECT_FALSE(control<QTimer>(nothing, "PlayTimer")->isActive());
    EXPECT_TRUE(control<TMyButton>(nothing, "AnimateButton")->Enable());
}

TEST(TPictureInfoFormMusic, RowsBeyondThePanelScrollAndComeBackWhenTheyFitAgain)
{
    const QString music = mp3(3);
    ASSERT_FALSE(music.isEmpty());
    TVideoConverter::TImageData item;
    for (int i = 0; i < 6; ++i)
        item.MusicList.push_back({ music, QString(), QString(), 0 });
    TPictureInfoForm form(nullptr, &item);
    showAndSettle(form);
    ASSERT_EQ(form.Music->Rows().size(), 6u); // 215 pixels of rows in a panel of 169

    auto* slider = control<TMyScrollBar>(form, "MusicScrollBar");
    control(form, "MusicBarPanel")->setFocus();
    form.FormMouseWheel(-120);
    EXPECT_EQ(slider->GetPosition(), 2);
    slider->SetPosition(100);
    // At the end of the span the rows are shifted by 6 x 36 - 169 = 47 pixels. The last row then
    // starts at 133 and ends within the panel.
    EXPECT_EQ(form.Music->Rows()[0]->y(), -47);
    EXPECT_EQ(form.Music->Rows()[5]->y(), 180 - 47);

    form.Music->RemoveMusicRow(form.Music->Rows()[0]);
    // Five rows take 5 x 36 - 1 = 179 pixels, still more than 169. Four take 143 and fit, so the
    // next removal puts the position back to 0 and the first row at the top.
    EXPECT_EQ(slider->GetPosition(), 100) << "five rows still overflow";
    // The first row is fetched again, since the one removed before is no longer in the list.
    form.Music->RemoveMusicRow(form.Music->Rows()[0]);
    EXPECT_EQ(slider->GetPosition(), 0);
    EXPECT_EQ(form.Music->Rows()[0]->y(), 0);
    EXPECT_EQ(form.Music->Rows()[3]->y(), 108);
}
