/*
 * Builds a two-button question window whose height follows its translated texts. The constructor
 * anchors the buttons, fills in the texts and measures them last: wrapped heights depend on font
 * and language, and the buttons must be tied to the bottom edge before the window grows. The click
 * handlers end it with a modal result.
 */
#include "ui/main/WarningUnit.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "foundation/Language.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/FormSkin.h"

#include <QLabel>

namespace {

constexpr int ClientWidth = 472;
constexpr int ClientHeight = 179;
constexpr int TextGap = 10;

QLabel* newText(QWidget* parent, QRect place)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setGeometry(place);
    return label;
}

// Keeps the width and takes the height the wrapped text needs there, so font and text must be set
// before.
void fitHeight(QLabel* label)
{
    label->resize(label->width(), label->heightForWidth(label->width()));
}

} // namespace

TWarningForm::TWarningForm(QWidget* owner)
    : TYDVariableForm(owner)
{
    SetClientSize(ClientWidth, ClientHeight);
    ButtonMin->hide();
    Image1 = new FormPicture(this, true);
    Image1->SetPicture(FormSkin::Picture("WARNING_NOTE"));
    Image1->move(44, 57);
    Label1 = newText(this, { 149, 44, 238, 16 });
    QFont headline = font();
    headline.setPixelSize(13);
    headline.setBold(true);
    Label1->setFont(headline);
    Label2 = newText(this, { 148, 74, 300, 13 });
    Label3 = newText(this, { 148, 97, 300, 13 });
    ChangeContinue = FormSkin::NewCaptionButton(this, { 350, 143, 100, 20 });
    ButtonCancel = FormSkin::NewCaptionButton(this, { 244, 143, 100, 20 });
    Anchors->Set(ChangeContinue, Qt::RightEdge | Qt::BottomEdge);
    Anchors->Set(ButtonCancel, Qt::RightEdge | Qt::BottomEdge);
    connect(ChangeContinue, &TChangeButton::OnClick, this, &TWarningForm::ChangeContinueClick);
    connect(ButtonCancel, &TChangeButton::OnClick, this, &TWarningForm::ButtonCancelClick);
    ApplyLanguage();
    LayOutTexts();
}

void TWarningForm::ApplyLanguage()
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    // The English texts keep their doubled blanks and spelling: translations are keyed to them.
    Label1->setText(
        texts->GetText(QStringLiteral("WARINING_UNIT_LABEL1"), QStringLiteral("You can add only one  media source!")));
    Label2->setText(texts->GetText(QStringLiteral("WARINING_UNIT_LABEL2"),
        QStringLiteral("You should  add only one media resource at  the same time.")));
    Label3->setText(texts->GetText(QStringLiteral("WARINING_UNIT_LABEL3"),
        QStringLiteral("If you countiune, the previously added will be removed. ")));
    ButtonCancel->SetCaption(texts->GetText(QStringLiteral("BUTTON_CANCEL"), QStringLiteral("Cancel")));
    ChangeContinue->SetCaption(texts->GetText(QStringLiteral("BUTTON_CONTINUE"), QStringLiteral("Continue")));
}

// All heights are settled first, then the lower labels are placed downwards. With Label1 at 44 and
// heights 16, 26 and 13, Label2 goes to 44 + 16 + 10 = 70 and Label3 to 70 + 26 + 10 = 106.
void TWarningForm::LayOutTexts()
{
    fitHeight(Label1);
    fitHeight(Label2);
    fitHeight(Label3);
    Label2->move(Label2->x(), Label1->y() + Label1->height() + TextGap);
    Label3->move(Label3->x(), Label2->y() + Label2->height() + TextGap);
    // If the texts end at 119 and MBImage starts at 120, overlap is 119 + 10 - 120 = 9 and the
    // window grows by 9; a negative result means enough room and changes nothing.
    const int overlap = Label3->y() + Label3->height() + TextGap - MBImage->y();
    if (overlap >= 0)
        SetClientSize(width(), height() + overlap);
}

void TWarningForm::ChangeContinueClick(QWidget*)
{
    done(ModalResult::Ok);
}

void TWarningForm::ButtonCancelClick(QWidget*)
{
    done(ModalResult::Cancel);
}
