#include "ui/editors/VideoEditCropPage.h"
#include "ui/editors/VideoEditForm.h"

#include "DialogTestSupport.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "items/MediaFileInfo.h"
#include "items/VideoEditInfo.h"
#include "player/PreviewPlayArea.h"
#include "support/TestSupport.h"
#include "ui/editors/CropGeometry.h"
#include "ui/editors/PictureBox.h"
#include "ui/editors/VideoEditPreview.h"

#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

using namespace CropGeometry;

namespace {

using TCrop = TVideoConverter::TVideoEditInfo::TCrop;

// The edit window of an item whose description gives the picture size (none: no size known), opened on the
// Crop & Expand page as the main window opens it; the player has not reported.
class VideoEditCrop : public testing::Test {
protected:
    void open(QSize described, const TCrop& stored = {})
    {
        record.Crop = stored;
        if (!described.isEmpty()) {
            info.m_Video = std::shared_ptr<Video[]>(new Video[1]);
            info.m_Video[0].m_Width = described.width();
            info.m_Video[0].m_Height = described.height();
            info.m_VideoCount = 1;
        }
        info.m_Duration = 60;
        form = std::make_unique<TVideoEditForm>(nullptr);
        form->EditInfo = &record;
        form->MediaInfo = &info;
        form->Duration = 60;
        form->ChangeCopClick();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), TestSupport::hangTimeout()));
    }

    // The four edits as the user reads them.
    std::string edits() const
    {
        return QStringList { form->EditCropLeft->text(), form->EditCropTop->text(), form->EditCropWidth->text(),
            form->EditCropHeight->text() }
            .join(QLatin1Char(','))
            .toStdString();
    }

    void choosePreset(CropPreset preset)
    {
        form->ComboBoxCropOriginal->setCurrentIndex(int(preset));
        emit form->ComboBoxCropOriginal->activated(int(preset));
    }

    void paste(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QGuiApplication::clipboard()->setText(text);
        edit->paste();
    }

    void checkCrop()
    {
        if (!form->CheckBoxCrop->Checked())
            toggle(form->CheckBoxCrop);
    }

    // Presses the control, moves the mouse to `to` in preview box coordinates, lets the drag timer see each
    // position, and releases.
    void drag(QWidget* control, QPoint to)
    {
        const QPoint grip = control->rect().center();
        QCursor::setPos(control->mapToGlobal(grip));
        QTest::mousePress(control, Qt::LeftButton, {}, grip);
        const QPoint from = control->mapTo(form->CropBox, grip);
        EXPECT_TRUE(TestSupport::waitFor([&] { return form->Crop->LastMousePos == from; }))
            << "the crop saw the mouse at " << form->Crop->LastMousePos.x() << "," << form->Crop->LastMousePos.y();
        QCursor::setPos(form->CropBox->mapToGlobal(to));
        EXPECT_TRUE(TestSupport::waitFor([&] { return form->Crop->LastMousePos == to; }))
            << "the crop saw the mouse at " << form->Crop->LastMousePos.x() << "," << form->Crop->LastMousePos.y();
        QTest::mouseRelease(control, Qt::LeftButton, {}, control->mapFromGlobal(QCursor::pos()));
    }

    // A click on a skinned check box, which takes clicks only with the mouse over it.
    void toggle(TMyCheckBox* box)
    {
        QTest::mouseMove(box);
        QTest::mouseClick(box, Qt::LeftButton);
    }

    TVideoConverter::TVideoEditInfo record;
    MediaFileInfo info;
    std::unique_ptr<TVideoEditForm> form;
};

std::string texts(const TCropValues& v)
{
    return QStringLiteral("%1,%2,%3,%4").arg(v.Left).arg(v.Top).arg(v.Width).arg(v.Height).toStdString();
}

} // namespace

TEST_F(VideoEditCrop, OpeningWithCroppingOffShowsTheLetterBoxOfTheDescribedSize)
{
    open({ 720, 480 });
    EXPECT_EQ(edits(), texts({ 0, 76, 720, 324 }));
    EXPECT_FALSE(form->LeftCropBoundary->isVisible());
}

TEST_F(VideoEditCrop, OpeningWithCroppingOnShowsTheStoredRectangleInsideThePicture)
{
    open({ 720, 480 }, { true, 100, 50, 400, 300 });
    EXPECT_EQ(edits(), texts({ 100, 50, 400, 300 }));
    EXPECT_TRUE(form->LeftCropBoundary->isVisible());
    form->close();

    open({ 640, 360 }, { true, 101, 50, 700, 300 });
    EXPECT_EQ(edits(), texts({ 100, 50, 538, 300 })); // 539 = W - left, then made even
}

TEST_F(VideoEditCrop, PresetsChosenFromTheList)
{
    struct Case {
        QSize picture;
        CropPreset preset;
        TCropValues expected;
    };
    const Case cases[] = {
        { { 720, 480 }, CropPreset::LetterBox, { 0, 76, 720, 324 } },
        { { 1920, 1080 }, CropPreset::Standard, { 240, 0, 1440, 1080 } },
        { { 720, 576 }, CropPreset::Wide, { 0, 84, 720, 404 } },
        { { 640, 480 }, CropPreset::Square, { 80, 0, 480, 480 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height() << " " << int(c.preset));
        open(c.picture);
        checkCrop();
        const std::string opened = edits();
        choosePreset(CropPreset::Free);
        EXPECT_EQ(edits(), opened);
        choosePreset(c.preset);
        EXPECT_EQ(edits(), texts(c.expected));
        form->StoreSettings(record, 60);
        EXPECT_EQ(std::tuple(record.Crop.Left, record.Crop.Top, record.Crop.Width, record.Crop.Height),
            std::tuple(c.expected.Left, c.expected.Top, c.expected.Width, c.expected.Height));
    }
}

TEST_F(VideoEditCrop, TypedAndPastedValuesAreClampedAndEven)
{
    open({ 720, 480 }, { true, 0, 0, 720, 480 });
    struct Case {
        QLineEdit* TVideoEditForm::*edit;
        QString text;
        TCropValues expected;
    };
    const Case cases[] = {
        { &TVideoEditForm::EditCropLeft, QStringLiteral("719"), { 718, 0, 2, 480 } }, // W - 2, then W - left
        { &TVideoEditForm::EditCropLeft, QStringLiteral("0"), { 0, 0, 2, 480 } },
        { &TVideoEditForm::EditCropWidth, QStringLiteral("720"), { 0, 0, 720, 480 } },
        { &TVideoEditForm::EditCropWidth, QStringLiteral("-5"), { 0, 0, 2, 480 } },
        { &TVideoEditForm::EditCropWidth, QStringLiteral("333"), { 0, 0, 332, 480 } },
        { &TVideoEditForm::EditCropTop, QStringLiteral("-40"), { 0, 0, 332, 480 } },
        { &TVideoEditForm::EditCropTop, QStringLiteral("101"), { 0, 100, 332, 378 } }, // H - 101, then made even
        { &TVideoEditForm::EditCropHeight, QStringLiteral("0"), { 0, 100, 332, 0 } }, // a size of 0 stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QLineEdit* edit = form.get()->*c.edit;
        paste(edit, c.text);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(edits(), texts(c.expected));
    }
}

// What a user does on the crop page, and the four edits afterwards.
struct PageStep {
    // Type: a click into the edit and its text replaced by the keys; More: the keys typed on; Leave: Tab;
    // Up, Down: the edit's arrows.
    enum Action { Type, More, Leave, Up, Down } action;
    QLineEdit* TVideoEditForm::*edit;
    QString keys;
    std::string edits;
};

TEST_F(VideoEditCrop, TypedDigitsStayUntilTheEditIsLeftAndDoneStoresEvenValues)
{
    open({ 720, 480 }, { true, 0, 0, 360, 240 });
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), TestSupport::hangTimeout()));
    using F = TVideoEditForm;
    const PageStep steps[] = {
        { PageStep::Type, &F::EditCropLeft, QStringLiteral("1"), "1,0,360,240" },
        { PageStep::More, &F::EditCropLeft, QStringLiteral("0"), "10,0,360,240" },
        { PageStep::More, &F::EditCropLeft, QStringLiteral("0"), "100,0,360,240" },
        { PageStep::Leave, &F::EditCropLeft, {}, "100,0,360,240" },
        { PageStep::Type, &F::EditCropHeight, QStringLiteral("360"), "100,0,360,360" },
        { PageStep::Type, &F::EditCropLeft, QStringLiteral("101"), "101,0,360,360" },
        { PageStep::Leave, &F::EditCropLeft, {}, "100,0,360,360" },
        // Still held inside the picture while typed: 100 + 999 passes its right edge.
        { PageStep::Type, &F::EditCropWidth, QStringLiteral("999"), "100,0,620,360" },
        { PageStep::Up, &F::EditCropTop, {}, "100,2,620,360" },
        { PageStep::Up, &F::EditCropTop, {}, "100,4,620,360" },
        { PageStep::Type, &F::EditCropTop, QStringLiteral("7"), "100,7,620,360" },
        { PageStep::Down, &F::EditCropTop, {}, "100,4,620,360" },
        { PageStep::Type, &F::EditCropTop, QStringLiteral("33"), "100,33,620,360" },
        // The click into Height leaves Top.
        { PageStep::Type, &F::EditCropHeight, QStringLiteral("35"), "100,32,620,35" },
    };
    const auto arrowsOf = [this](const QLineEdit* edit) {
        const std::pair<QLineEdit*, TUpDown*> pairs[]
            = { { form->EditCropLeft, form->UpDownCropLeft }, { form->EditCropTop, form->UpDownCropTop },
                  { form->EditCropWidth, form->UpDownCropWidth }, { form->EditCropHeight, form->UpDownCropHeight } };
        return std::find_if(std::begin(pairs), std::end(pairs), [edit](const auto& pair) {
            return pair.first == edit;
        })->second;
    };
    for (const PageStep& step : steps) {
        QLineEdit* edit = form.get()->*step.edit;
        SCOPED_TRACE(step.edits);
        switch (step.action) {
        case PageStep::Type:
            QTest::mouseClick(edit, Qt::LeftButton);
            QTest::keyClick(edit, Qt::Key_Home);
            QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClicks(edit, step.keys);
            break;
        case PageStep::More:
            QTest::keyClicks(edit, step.keys);
            break;
        case PageStep::Leave:
            QTest::keyClick(edit, Qt::Key_Tab);
            break;
        case PageStep::Up:
            QTest::mouseClick(arrowsOf(edit)->UpButton(), Qt::LeftButton);
            break;
        case PageStep::Down:
            QTest::mouseClick(arrowsOf(edit)->DownButton(), Qt::LeftButton);
            break;
        }
        EXPECT_EQ(edits(), step.edits);
    }

    // Done with the last numbers still being typed: the record takes them made even.
    TVideoConverter::TVideoEditInfo target;
    form->StoreSettings(target, 60);
    EXPECT_TRUE(target.Crop.Enable);
    EXPECT_EQ(std::tuple(target.Crop.Left, target.Crop.Top, target.Crop.Width, target.Crop.Height),
        std::tuple(100, 32, 620, 34));
}

// While the user types a number, the page makes passes of its own: the player reports the picture size as
// each preview starts, and the preview's end redraws the rectangle. On a busy machine they come between the
// digits. None of them, nor a digit on its way, may change what is typed or cut a neighbour.
TEST_F(VideoEditCrop, ANumberBeingTypedKeepsItsDigitsAndItsNeighboursThroughThePagesOwnPasses)
{
    using F = TVideoEditForm;
    struct Case {
        const char* what;
        QLineEdit* TVideoEditForm::*edit;
        QString keys; // typed after a click at the start of the edit's text
        std::string edits; // once the edit is left
    };
    const Case cases[] = {
        // "7", made even by a pass, would have become "604".
        { "a width typed over", &F::EditCropWidth, QStringLiteral("\x01") + QStringLiteral("704"), "8,88,704,400" },
        // "188" on the way to "88" would have cut the height to 388 for good.
        { "a digit typed before the top's and taken back", &F::EditCropTop, QStringLiteral("1\b"), "8,88,704,400" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open({ 720, 576 }, { true, 8, 88, 704, 400 });
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), TestSupport::hangTimeout()));
        QLineEdit* edit = form.get()->*c.edit;
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_Home);
        for (const QChar key : c.keys) {
            if (key == u'\x01')
                QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
            else if (key == u'\b')
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClicks(edit, QString(key));
            // The player's report of the size it plays, and the preview's end.
            form->Crop->ApplyCropAfterResolution();
            form->Preview->ResetPreview();
        }
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(edits(), c.edits);
        form->close();
    }
}

// The description may give another size than the player then reports, and on a busy machine the report comes
// while the user types: what was typed stays, fitted into the reported picture, instead of the preset filled
// in over it.
TEST_F(VideoEditCrop, ACropTypedBeforeThePlayerReportsAnotherSizeStays)
{
    const QRect typed(8, 40, 704, 400);
    const QString values[] = { QString::number(typed.left()), QString::number(typed.top()),
        QString::number(typed.width()), QString::number(typed.height()) };
    // The report comes after the number of that edit's first digit (4: after the last edit was left).
    for (int reportAt = 0; reportAt <= 4; ++reportAt) {
        SCOPED_TRACE(reportAt);
        open({ 720, 480 });
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), TestSupport::hangTimeout()));
        checkCrop();
        const auto report = [&] {
            form->Preview->VideoWidth = 720;
            form->Preview->VideoHeight = 576;
            form->Crop->ApplyCropAfterResolution();
        };
        QTest::mouseClick(form->EditCropLeft, Qt::LeftButton);
        int index = 0;
        for (QLineEdit* edit : { form->EditCropLeft, form->EditCropTop, form->EditCropWidth, form->EditCropHeight }) {
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, values[index].left(1));
            if (reportAt == index)
                report();
            QTest::keyClicks(edit, values[index].mid(1));
            QTest::keyClick(edit, Qt::Key_Tab);
            ++index;
        }
        if (reportAt == index)
            report();
        EXPECT_EQ(edits(), texts({ typed.left(), typed.top(), typed.width(), typed.height() }));
        form->close();
    }
}

TEST_F(VideoEditCrop, KeyFilterLetsDigitsBackspaceAndDotThrough)
{
    open({ 720, 480 }, { true, 0, 0, 720, 480 });
    QLineEdit* width = form->EditCropWidth;
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("-a "));
    EXPECT_EQ(width->text(), QStringLiteral("720"));
    QTest::keyClick(width, Qt::Key_7);
    EXPECT_EQ(width->text(), QStringLiteral("7"));
    QTest::keyClick(width, Qt::Key_Return);
    EXPECT_EQ(width->text(), QStringLiteral("6"));

    // An edit without a whole number is left as typed, and Done keeps the stored rectangle.
    const struct {
        Qt::Key key;
        QString text;
    } steps[] = { { Qt::Key_Backspace, QString() }, { Qt::Key_Period, QStringLiteral(".") } };
    for (const auto& step : steps) {
        QTest::keyClick(width, step.key);
        EXPECT_EQ(width->text(), step.text);
        TVideoConverter::TVideoEditInfo target;
        target.Crop = { false, 10, 20, 300, 200 };
        form->StoreSettings(target, 60);
        EXPECT_TRUE(target.Crop.Enable);
        EXPECT_EQ(std::tuple(target.Crop.Left, target.Crop.Top, target.Crop.Width, target.Crop.Height),
            std::tuple(10, 20, 300, 200));
    }
}

TEST_F(VideoEditCrop, UpArrowsStepByTwoAndStopAtThePicture)
{
    open({ 720, 480 }, { true, 0, 0, 718, 480 });
    QToolButton* up = form->UpDownCropWidth->UpButton();
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(form->EditCropWidth->text(), QStringLiteral("720"));
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(form->EditCropWidth->text(), QStringLiteral("720"));
    QTest::mouseClick(form->UpDownCropLeft->DownButton(), Qt::LeftButton);
    EXPECT_EQ(form->EditCropLeft->text(), QStringLiteral("0"));
    QTest::mouseClick(form->UpDownCropTop->UpButton(), Qt::LeftButton);
    EXPECT_EQ(edits(), texts({ 0, 2, 720, 478 }));
}

TEST_F(VideoEditCrop, ResetShowsFreeAndTheWholePicture)
{
    open({ 1920, 1080 }, { true, 100, 100, 200, 200 });
    DialogTest::click(form->ChangeButtonCropReset);
    EXPECT_EQ(form->ComboBoxCropOriginal->currentIndex(), int(CropPreset::Free));
    EXPECT_EQ(edits(), texts({ 0, 0, 1920, 1080 }));
}

TEST_F(VideoEditCrop, HandlesSitOnTheRectanglesEdges)
{
    open({ 720, 480 }, { true, 100, 76, 400, 324 });
    const auto& r = form->Crop->CropPreviewRect;
    EXPECT_EQ(form->PanelPlayArea->geometry(), QRect(8, 8, 484, 272));
    EXPECT_EQ(r.Left, 8 + 100 * 484 / 720);
    EXPECT_EQ(form->LTCtrlPoint->geometry().bottomRight() + QPoint(1, 1), QPoint(r.Left, r.Top));
    EXPECT_EQ(form->RBCtrlPoint->geometry().topLeft(), QPoint(r.Right, r.Bottom));
    EXPECT_EQ(form->LeftCropBoundary->geometry().right() + 1, r.Left);
    EXPECT_EQ(form->BottomCropBoundary->y(), r.Bottom);
    EXPECT_TRUE(form->RBCtrlPoint->isVisible());
    EXPECT_FALSE(form->RBCtrlPoint->Picture().isNull());
    EXPECT_EQ(form->PanelPlayArea->cursor().shape(), Qt::SizeAllCursor);

    toggle(form->CheckBoxCrop);
    EXPECT_FALSE(form->CheckBoxCrop->Checked());
    EXPECT_FALSE(form->RBCtrlPoint->isVisible());
    EXPECT_FALSE(form->LeftCropBoundary->isVisible());
    EXPECT_FALSE(form->EditCropLeft->isEnabled());
    EXPECT_NE(form->PanelPlayArea->cursor().shape(), Qt::SizeAllCursor);
}

TEST_F(VideoEditCrop, HandlesDraggedPastThePictureStayInsideAndEven)
{
    open({ 720, 480 }, { true, 100, 76, 400, 324 });
    struct Case {
        TPictureBox* TVideoEditForm::*handle;
        QPoint to;
        TCropValues expected;
    };
    const Case cases[] = {
        { &TVideoEditForm::RBCtrlPoint, { 900, 900 }, { 100, 76, 620, 404 } },
        { &TVideoEditForm::LTCtrlPoint, { -300, -300 }, { 0, 0, 720, 480 } }, // the right and bottom edges stay
        { &TVideoEditForm::TCtrlPoint, { 250, 700 }, { 0, 478, 720, 2 } },
        { &TVideoEditForm::BCtrlPoint, { 250, -50 }, { 0, 478, 720, 2 } },
        { &TVideoEditForm::LCtrlPoint, { 243, 100 }, { 354, 478, 366, 2 } }, // 720 x 239 / 484, made even
        { &TVideoEditForm::RCtrlPoint, { -80, 100 }, { 354, 478, 2, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x() << "," << c.to.y());
        drag(form.get()->*c.handle, c.to);
        EXPECT_EQ(edits(), texts(c.expected));
        EXPECT_FALSE(form->TimerFree->isActive());
        EXPECT_EQ(form->Crop->DragPoint, TVideoEditForm::NoDragPoint);
    }
}

TEST_F(VideoEditCrop, MovingTheRectangleKeepsItsSizeAndStopsAtThePicture)
{
    open({ 720, 480 }, { true, 100, 76, 400, 300 });
    drag(form->PanelPlayArea, { 1000, 1000 });
    EXPECT_EQ(edits(), texts({ 320, 180, 400, 300 }));
    drag(form->PanelPlayArea, { -1000, -1000 });
    EXPECT_EQ(edits(), texts({ 0, 0, 400, 300 }));
}

TEST_F(VideoEditCrop, WithoutAPictureSizeThePageIgnoresChangesAndKeepsTheStoredRectangle)
{
    const TCrop stored { true, 10, 20, 300, 200 };
    open({}, stored);
    EXPECT_EQ(edits(), "0,0,720,480");
    EXPECT_FALSE(form->LeftCropBoundary->isVisible());
    EXPECT_FALSE(form->LTCtrlPoint->isVisible());

    paste(form->EditCropLeft, QStringLiteral("719"));
    QTest::mouseClick(form->UpDownCropWidth->UpButton(), Qt::LeftButton);
    choosePreset(CropPreset::Square);
    DialogTest::click(form->ChangeButtonCropReset);
    QTest::mousePress(form->PanelPlayArea, Qt::LeftButton);
    EXPECT_FALSE(form->TimerFree->isActive());
    QTest::mouseRelease(form->PanelPlayArea, Qt::LeftButton);
    EXPECT_EQ(edits(), "719,0,720,480");
    EXPECT_EQ(form->ComboBoxCropOriginal->currentIndex(), int(CropPreset::Square));

    TVideoConverter::TVideoEditInfo target;
    target.Crop = stored;
    target.Crop.Enable = false;
    form->StoreSettings(target, 60);
    EXPECT_TRUE(target.Crop.Enable); // the check box is stored
    EXPECT_EQ(std::tuple(target.Crop.Left, target.Crop.Top, target.Crop.Width, target.Crop.Height),
        std::tuple(10, 20, 300, 200));
}

TEST_F(VideoEditCrop, GalleryPictureWithTheBoundariesShown)
{
    open({ 720, 480 }, { true, 100, 76, 480, 324 });
    // A still picture in the preview area, so that the boundaries show what they cut away.
    QImage still(form->PanelPlayArea->size(), QImage::Format_RGB32);
    QPainter painter(&still);
    QLinearGradient sky(0, 0, still.width(), still.height());
    sky.setColorAt(0, QColor(0x3A, 0x7B, 0xD5));
    sky.setColorAt(1, QColor(0xF2, 0xA6, 0x5A));
    painter.fillRect(still.rect(), sky);
    painter.end();
    form->ImageBigScreenshot->SetPicture(still);
    const QImage picture = DialogTest::renderWindow(form.get());
    EXPECT_TRUE(DialogTest::saveToGallery(picture, QStringLiteral("video-edit-crop.png")));
}
