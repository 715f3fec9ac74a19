#include "ui/dialogs/FormSkin.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyProgressBar.h"
#include "ui/joblist/SkinImages.h"

#include <QString>

namespace FormSkin {

namespace {

const QColor Ink(0x1E, 0x24, 0x30);
const QColor Accent(0x1C, 0x64, 0xC8);
const QColor Greyed(0xA0, 0xA8, 0xB3);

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

TChangeButton* NewCaptionButton(QWidget* parent, QRect place)
{
    auto* button = new TChangeButton(parent);
    using Setter = void (TChangeButton::*)(const QImage&);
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
    for (const State& state : states) {
        const QString stem = QStringLiteral("BUTTON_%1_").arg(QLatin1String(state.name));
        (button->*state.left)(picture(stem + QLatin1Char('L')));
        (button->*state.middle)(picture(stem + QLatin1Char('M')));
        (button->*state.right)(picture(stem + QLatin1Char('R')));
    }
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

} // namespace FormSkin
