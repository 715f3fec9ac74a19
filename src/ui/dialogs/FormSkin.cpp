/*
 * Creates the windows' skinned controls and loads their pictures from the program's resources by
 * name. The New functions make a control on the given parent, dress it, place it and hand it back;
 * captions are left to the caller. They build on each other: a mode button is a small caption
 * button with other disabled pictures, and a small caption button is a caption button with other
 * fonts. A later step therefore overrides what an earlier one set.
 */
#include "ui/dialogs/FormSkin.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyMusicProgressBar.h"
#include "controls/MyProgressBar.h"
#include "controls/MyScrollBar.h"
#include "controls/MyVariablePanel.h"
#include "controls/SkinImages.h"

#include <QString>

namespace FormSkin {

namespace {

// Ink is the normal caption colour and the progress bar's pen, Accent marks a caption under the
// mouse or pressed, and Greyed a disabled one.
const QColor Ink(0x1E, 0x24, 0x30);
const QColor Accent(0x1C, 0x64, 0xC8);
const QColor Greyed(0xA0, 0xA8, 0xB3);
constexpr int SmallCaptionPixels = 11;

QImage picture(const QString& name)
{
    return LoadPngFromResource(name);
}

} // namespace

QImage Picture(const char* name)
{
    return picture(QString::fromLatin1(name));
}

void SetButtonPictures(TMyButton* button, const char* stem)
{
    const QString base = QString::fromLatin1(stem);
    button->SetPicMouseNormal(picture(base + QStringLiteral("_NOR")));
    button->SetPicMouseOn(picture(base + QStringLiteral("_ON")));
    button->SetPicMouseDown(picture(base + QStringLiteral("_DOWN")));
    button->SetPicDisablePic(picture(base + QStringLiteral("_DIS")));
}

void SetSeekBarPictures(TMyMusicProgressBar* bar)
{
    // The control calls the part before the knob its bar and the part after it its block.
    bar->SetBlockLeft(Picture("SEEK_TRACK_L"));
    bar->SetBlockMid(Picture("SEEK_TRACK_M"));
    bar->SetBlockRight(Picture("SEEK_TRACK_R"));
    bar->SetBarLeft(Picture("SEEK_FILL_L"));
    bar->SetBarMid(Picture("SEEK_FILL_M"));
    bar->SetBarRight(Picture("SEEK_FILL_R"));
    bar->SetCirclePicture(Picture("SEEK_KNOB"));
}

// Loads twelve pictures, a left, middle and right one for each of four states, and then sets the
// fonts and the place.
TChangeButton* NewCaptionButton(QWidget* parent, QRect place)
{
    auto* button = new TChangeButton(parent);
    using Setter = void (TChangeButton::*)(const QImage&);
    // Ties the state part of a picture name to the setters for its three pieces. The setters stand
    // in the order left, middle, right, and a swapped pair would still compile but put the
    // pictures in the wrong places.
    struct State {
        const char* name;
        Setter left, middle, right;
    };
    static const State states[] = {
        { "NOR", &TChangeButton::SetLNormal, &TChangeButton::SetMNormal, &TChangeButton::SetRNormal },
        { "ON", &TChangeButton::SetLMouseOn, &TChangeButton::SetMMouseOn, &TChangeButton::SetRMouseOn },
        { "DOWN", &TChangeButton::SetLMouseDown, &TChangeButton::SetMMouseDown, &TChangeButton::SetRMouseDown },
        { "DIS", &TChangeButton::SetLDisable, &TChangeButton::SetMDisable, &TChangeButton::SetRDisable },
    };
    // The first round builds the stem "BUTTON_NOR_" and passes "BUTTON_NOR_L", "BUTTON_NOR_M" and
    // "BUTTON_NOR_R" to SetLNormal, SetMNormal and SetRNormal.
    for (const State& state : states) {
        const QString stem = QStringLiteral("BUTTON_%1_").arg(QLatin1String(state.name));
        (button->*state.left)(picture(stem + QLatin1Char('L')));
        (button->*state.middle)(picture(stem + QLatin1Char('M')));
        (button->*state.right)(picture(stem + QLatin1Char('R')));
    }
    // The parent's font is read once, here, so it has to be set on the parent before the button is
    // made.
    const QFont font = parent->font();
    button->SetNormalFont({ font, Ink });
    button->SetMouseOnFont({ font, Accent });
    button->SetMouseDownFont({ font, Accent });
    button->SetDisableFont({ font, Greyed });
    button->setGeometry(place);
    return button;
}

TMyCheckBox* NewCheckBox(QWidget* parent, QRect place)
{
    auto* box = new TMyCheckBox(parent);
    box->SetCheckBoxPicture(picture(QStringLiteral("CHECKBOX_UNCHECK")));
    box->SetCheckBoxMouseOn(picture(QStringLiteral("CHECKBOX_ON")));
    box->SetCheckedBoxPicture(picture(QStringLiteral("CHECKBOX_CHECK")));
    box->setGeometry(place);
    return box;
}

// Takes a point and not a rectangle, because no size is set here: the bar is only moved.
TMyProgressBar* NewProgressBar(QWidget* parent, QPoint at)
{
    auto* bar = new TMyProgressBar(parent);
    bar->SetBarBackground(picture(QStringLiteral("PROGRESS_BG")));
    bar->SetBar(picture(QStringLiteral("PROGRESS_BAR")));
    bar->SetBarX(2);
    bar->SetBarY(2);
    bar->SetPenColor(Ink);
    bar->move(at);
    return bar;
}

QWidget* NewColourPanel(QWidget* parent, QRect place, const QColor& colour)
{
    auto* panel = new QWidget(parent);
    panel->setGeometry(place);
    // A plain child widget does not fill its own background unless told to; the fill uses the
    // palette's Window colour, set below.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

// The track picture is stretched to exactly the size of the place, without keeping its
// proportions. It is made for this one size, so a bar resized later needs its track picture set
// again.
TMyScrollBar* NewScrollBar(QWidget* parent, QRect place)
{
    auto* bar = new TMyScrollBar(parent);
    // The block travels the bar picture's height: the shared track picture is made as tall as this bar.
    bar->SetBar(picture(QStringLiteral("SCROLLBAR_BAR")).scaled(place.size()));
    bar->SetBlockNormal(picture(QStringLiteral("SCROLLBAR_BLOCK_NOR")));
    bar->SetBlockMouseOn(picture(QStringLiteral("SCROLLBAR_BLOCK_ON")));
    bar->setGeometry(place);
    return bar;
}

TMyVariablePanel* NewFramedPanel(QWidget* parent, QRect place)
{
    auto* panel = new TMyVariablePanel(parent);
    panel->SetPicTopLeft(picture(QStringLiteral("PANEL_TOPLEFT")));
    panel->SetPicTop(picture(QStringLiteral("PANEL_TOP")));
    panel->SetPicTopRight(picture(QStringLiteral("PANEL_TOPRIGHT")));
    panel->SetPicLeft(picture(QStringLiteral("PANEL_LEFT")));
    panel->SetPicRight(picture(QStringLiteral("PANEL_RIGHT")));
    panel->SetPicBottomLeft(picture(QStringLiteral("PANEL_BOTTOMLEFT")));
    panel->SetPicBottom(picture(QStringLiteral("PANEL_BOTTOM")));
    panel->SetPicBottomRight(picture(QStringLiteral("PANEL_BOTTOMRIGHT")));
    panel->SetPicMiddle(picture(QStringLiteral("PANEL_MIDDLE")));
    panel->setGeometry(place);
    return panel;
}

// Keeps the pictures and place from NewCaptionButton and replaces all four state fonts, since each
// of them carries its own font and colour.
TChangeButton* NewSmallCaptionButton(QWidget* parent, QRect place, const QColor& disabledInk)
{
    TChangeButton* button = NewCaptionButton(parent, place);
    QFont font = parent->font();
    font.setPixelSize(SmallCaptionPixels);
    button->SetNormalFont({ font, Ink });
    // The colour is read back from the button, so only the font size changes and the mouse colours
    // stay those of NewCaptionButton.
    button->SetMouseOnFont({ font, button->MouseOnFont().color });
    button->SetMouseDownFont({ font, button->MouseDownFont().color });
    button->SetDisableFont({ font, disabledInk });
    return button;
}

// The disabled state doubles as the selected look, so the caller shows the mode in force by
// disabling its button, which also keeps it from being chosen again.
TChangeButton* NewModeButton(QWidget* parent, QRect place)
{
    TChangeButton* button = NewSmallCaptionButton(parent, place, Qt::white);
    // These must follow NewSmallCaptionButton, which has already loaded the ordinary disabled
    // pictures; in the reverse order they would be overwritten.
    button->SetLDisable(picture(QStringLiteral("PROFILE_MODE_SEL_L")));
    button->SetMDisable(picture(QStringLiteral("PROFILE_MODE_SEL_M")));
    button->SetRDisable(picture(QStringLiteral("PROFILE_MODE_SEL_R")));
    return button;
}

} // namespace FormSkin
