/*
 * Provides the message box, either set up by the caller through its public controls or laid out
 * for one text by ShowNote. Both buttons end the modal loop with their own result, which exec()
 * returns. Captions are fetched in FormShow, so they follow the language in force when the box
 * appears.
 */
#include "ui/dialogs/MsgUnit.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "foundation/Language.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormSkin.h"

#include <algorithm>

TMsgForm::TMsgForm(QWidget* owner)
    : TYDVariableForm(owner)
{
    SetClientSize(356, 135);
    ButtonMin->hide();
    Label1 = new AutoSizeLabel(this, 93, 41);
    Label2 = new AutoSizeLabel(this, 93, 62);
    OkButton = FormSkin::NewCaptionButton(this, { 268, 99, 68, 20 });
    CancelButton = FormSkin::NewCaptionButton(this, { 192, 99, 68, 20 });
    // Hidden by default; a caller that wants a choice shows it before running the box.
    CancelButton->hide();
    Anchors->Set(OkButton, Qt::RightEdge | Qt::BottomEdge);
    Anchors->Set(CancelButton, Qt::RightEdge | Qt::BottomEdge);
    connect(OkButton, &TChangeButton::OnClick, this, &TMsgForm::OkButtonClick);
    connect(CancelButton, &TChangeButton::OnClick, this, &TMsgForm::CancelButtonClick);
    ApplyLanguage();
}

void TMsgForm::ApplyLanguage() { }

int TMsgForm::ShowNote(QWidget* owner, const QString& text)
{
    TMsgForm box(owner);
    box.FitNote(text);
    return box.exec();
}

void TMsgForm::FitNote(const QString& text)
{
    constexpr int Margin = 30;
    // Between the text's last line and OK.
    constexpr int Gap = 8;
    // The text goes in first because the label's size, used below, follows from it.
    Label1->setText(text);
    Label2->hide();
    const int neededWidth = Label1->x() + Label1->width() + Margin;
    // OK keeps its distance to the bottom edge, so the box grows by what the text reaches past its top.
    const int neededHeight = Label1->y() + Label1->height() + Gap + height() - OkButton->y();
    // The box only grows. At the initial 356 x 135, a text 300 x 80 needs 93 + 300 + 30 = 423 by
    // 41 + 80 + 8 + (135 - 99) = 165, while a short one leaves the size alone.
    if (width() < neededWidth || height() < neededHeight)
        SetClientSize(std::max(width(), neededWidth), std::max(height(), neededHeight));
}

void TMsgForm::FormShow()
{
    TYDVariableForm::FormShow();
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    CancelButton->SetCaption(texts->GetText(QStringLiteral("BUTTON_CANCEL"), QStringLiteral("Cancel")));
    OkButton->SetCaption(texts->GetText(QStringLiteral("BUTTON_OK"), QStringLiteral("OK")));
}

void TMsgForm::OkButtonClick(QWidget*)
{
    done(ModalResult::Ok);
}

void TMsgForm::CancelButtonClick(QWidget*)
{
    done(ModalResult::Cancel);
}
