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
    const auto piece = [](const char* state, const char* part) {
        return picture(QStringLiteral("BUTTON_%1_%2").arg(QLatin1String(state), QLatin1String(part)));
    };
    button->SetLNormal(piece("NOR", "L"));
    button->SetMNormal(piece("NOR", "M"));
    button->SetRNormal(piece("NOR", "R"));
    button->SetLMouseOn(piece("ON", "L"));
    button->SetMMouseOn(piece("ON", "M"));
    button->SetRMouseOn(piece("ON", "R"));
    button->SetLMouseDown(piece("DOWN", "L"));
    button->SetMMouseDown(piece("DOWN", "M"));
    button->SetRMouseDown(piece("DOWN", "R"));
    button->SetLDisable(piece("DIS", "L"));
    button->SetMDisable(piece("DIS", "M"));
    button->SetRDisable(piece("DIS", "R"));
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
