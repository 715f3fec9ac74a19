/*
 * Builds the warning box about a DVD title choice and composes the sentence that names the main
 * title. The constructor places the controls and calls ApplyLanguage for the fixed texts, while
 * Label2 stays empty until the opener fills it. FormShow then gives the two lower paragraphs the
 * height of their wrapped text and stacks them under Label2. Either button ends the form with its
 * own result.
 */
#include "ui/dialogs/DvdItemNote.h"

#include "controls/MyChangeButton.h"
#include "foundation/Language.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/FormSkin.h"

#include <QLabel>

namespace {

constexpr int ParagraphGap = 10;

// A word-wrapped label of fixed width whose height follows its text.
QLabel* newParagraph(QWidget* parent, int left, int width)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setGeometry(left, 0, width, 13);
    return label;
}

// Keeps the width and takes the height the wrapped text needs at that width, so it has to run
// after the text is set.
void fitHeight(QLabel* label)
{
    label->resize(label->width(), label->heightForWidth(label->width()));
}

} // namespace

QString MainTitleSentence(unsigned mainTitleIndex)
{
    QString sentence = TLanguage::Instance()->GetMultiLanguage()->GetText(
        QStringLiteral("DVDITEMNOTE_LABEL2"), QStringLiteral("Title XX is detected to be the main title of this DVD."));
    // The index is widened to 64 bits before 1 is added, so even the largest unsigned value does
    // not wrap round to 0. Index 0 reads "Title 1".
    return sentence.replace(QStringLiteral("XX"), QString::number(quint64(mainTitleIndex) + 1));
}

TDvdItemNoteForm::TDvdItemNoteForm(QWidget* owner)
    : TYDVariableForm(owner)
{
    SetClientSize(630, 246);
    Image1 = new FormPicture(this, true);
    Image1->SetPicture(FormSkin::Picture("WARNING_NOTE"));
    Image1->move(36, 61);
    Label1 = new AutoSizeLabel(this, 136, 37);
    QFont heading = font();
    heading.setPixelSize(13);
    heading.setBold(true);
    Label1->setFont(heading);
    Label2 = new QLabel(this);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);
    Label2->setGeometry(136, 61, 472, 13);
    // The top of 0 and the height of 13 are placeholders for both paragraphs until FormShow places
    // them.
    Label3 = newParagraph(this, 136, 398);
    Label4 = newParagraph(this, 136, 465);
    OkButton = FormSkin::NewCaptionButton(this, { 520, 212, 80, 20 });
    CancelButton = FormSkin::NewCaptionButton(this, { 426, 212, 80, 20 });
    // Both buttons keep their distance to the lower right corner: OkButton ends 30 pixels from the
    // right edge (630 - 600) and 14 from the bottom (246 - 232).
    Anchors->Set(OkButton, Qt::RightEdge | Qt::BottomEdge);
    Anchors->Set(CancelButton, Qt::RightEdge | Qt::BottomEdge);
    connect(OkButton, &TChangeButton::OnClick, this, &TDvdItemNoteForm::OkButtonClick);
    connect(CancelButton, &TChangeButton::OnClick, this, &TDvdItemNoteForm::CancelButtonClick);
    ApplyLanguage();
}

// Label2 is left alone: its sentence depends on a title index that the form does not hold.
void TDvdItemNoteForm::ApplyLanguage()
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    Label1->setText(texts->GetText(QStringLiteral("DVDITEMNOTE_WARNING"), QStringLiteral("Warning:")));
    Label3->setText(texts->GetText(QStringLiteral("DVDITEMNOTE_LABEL3"),
        QStringLiteral("Generally, there is only one main title in one DVD, which contains all movie content.")));
    Label4->setText(texts->GetText(QStringLiteral("DVDITEMNOTE_LABEL4"),
        QStringLiteral(
            "You are suggested to choose one main title only. Wrong selection may lead to conversion failure.")));
    CancelButton->SetCaption(texts->GetText(QStringLiteral("BUTTON_CANCEL"), QStringLiteral("Cancel")));
    OkButton->SetCaption(texts->GetText(QStringLiteral("BUTTON_CONTINUE"), QStringLiteral("Continue")));
}

void TDvdItemNoteForm::FormShow()
{
    TYDVariableForm::FormShow();
    // Heights come before the moves, because Label4 stands below Label3's final height. With
    // Label2 at 61 and 13 high, Label3 goes to 84; if it wraps to 26 pixels, Label4 goes to 120.
    fitHeight(Label3);
    fitHeight(Label4);
    Label3->move(Label3->x(), Label2->y() + Label2->height() + ParagraphGap);
    Label4->move(Label4->x(), Label3->y() + Label3->height() + ParagraphGap);
}

void TDvdItemNoteForm::OkButtonClick(QWidget*)
{
    done(ModalResult::Ok);
}

void TDvdItemNoteForm::CancelButtonClick(QWidget*)
{
    done(ModalResult::Cancel);
}
