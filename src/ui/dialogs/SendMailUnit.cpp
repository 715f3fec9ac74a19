/*
 * Builds a window of three paragraphs and two buttons, and places the paragraphs when it shows.
 * The constructor makes the controls, connects the buttons and fills in the texts; FormShow then
 * sizes and stacks the paragraphs, because their heights depend on the current texts and on the
 * room inside MImage. Each button does its action first and then closes the window through
 * close(), so the modal result is ModalResult::Cancel for both.
 */
#include "ui/dialogs/SendMailUnit.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "foundation/FolderOpener.h"
#include "foundation/Language.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/dialogs/LogUnit.h"
#include "ui/dialogs/SupportAddress.h"

#include <algorithm>

namespace {

constexpr int ParagraphGaps = 4;
constexpr int SideMargin = 6;

// A paragraph takes its text's size; one wider than the room wraps at the room's width instead of running
// out of the window (the fonts here are wider than the texts were written for).
void fitParagraph(QLabel* paragraph, int room)
{
    // Wrapping left on by an earlier show would spoil the natural width that adjustSize() has to
    // give, so it is switched off first.
    paragraph->setWordWrap(false);
    paragraph->adjustSize();
    if (paragraph->width() <= room)
        return;
    // Wrapping goes on before the height is asked for, so that heightForWidth() counts the wrapped
    // lines.
    paragraph->setWordWrap(true);
    paragraph->resize(room, paragraph->heightForWidth(room));
}

} // namespace

TSendMailForm::TSendMailForm(QWidget* owner)
    : TYDVariableForm(owner)
{
    SetClientSize(503, 276);
    Label1 = new AutoSizeLabel(this, 0, 0);
    Label2 = new AutoSizeLabel(this, 0, 0);
    Label3 = new AutoSizeLabel(this, 0, 0);
    LogButton = FormSkin::NewCaptionButton(this, { 346, 242, 130, 20 });
    EmailButton = FormSkin::NewCaptionButton(this, { 208, 242, 130, 20 });
    Anchors->Set(LogButton, Qt::RightEdge | Qt::BottomEdge);
    Anchors->Set(EmailButton, Qt::RightEdge | Qt::BottomEdge);
    connect(LogButton, &TChangeButton::OnClick, this, &TSendMailForm::LogButtonClick);
    connect(EmailButton, &TChangeButton::OnClick, this, &TSendMailForm::EmailButtonClick);
    // Comes last, because it writes to the labels and buttons made above.
    ApplyLanguage();
}

void TSendMailForm::ApplyLanguage()
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    Label1->setText(texts->GetText(QStringLiteral("SEND_MAIL_LABEL1"),
        QStringLiteral(
            "More than 95% questions from our users can be found in Help File.You may check the FAQ first.")));
    Label2->setText(texts->GetText(QStringLiteral("SEND_MAIL_LABEL2"),
        QStringLiteral("If you don't find the solution to your problem, you're of course always welcome to \nemail "
                       "us. Our support team will reply your email within 24 hours.")));
    Label3->setText(texts->GetText(QStringLiteral("SEND_MAIL_LABEL3"),
        QStringLiteral(
            "We'd appreciate if you send Log File to us which will help us find the problem \nmore efficiently.")));
    EmailButton->SetCaption(texts->GetText(QStringLiteral("BUTTON_SEND_EMAIL"), QStringLiteral("Send e-mail")));
    LogButton->SetCaption(texts->GetText(QStringLiteral("BUTTON_VIEW_LOG_FILE"), QStringLiteral("View Log File")));
}

void TSendMailForm::FormShow()
{
    TYDVariableForm::FormShow();
    for (AutoSizeLabel* paragraph : { Label1, Label2, Label3 })
        fitParagraph(paragraph, MImage->width() - 2 * SideMargin);
    // Three paragraphs leave four equal gaps, with the division's remainder below the last: a
    // height of 204 with paragraphs of 13, 26 and 26 leaves 139, so each gap is 34.
    const int gap = (MImage->height() - Label1->height() - Label2->height() - Label3->height()) / ParagraphGaps;
    const int widest = std::max({ Label1->width(), Label2->width(), Label3->width() });
    // The paragraphs share one left edge, taken from the widest of them.
    const int left = MImage->x() + (MImage->width() - widest) / 2;
    Label1->move(left, MImage->y() + gap);
    Label2->move(left, Label1->y() + Label1->height() + gap);
    Label3->move(left, Label2->y() + Label2->height() + gap);
}

void TSendMailForm::LogButtonClick(QWidget*)
{
    {
        // The inner block destroys the viewer before its owner closes.
        TLogForm log(this);
        log.exec();
    }
    close();
}

void TSendMailForm::EmailButtonClick(QWidget*)
{
    FolderOpener::openAddress(
        QStringLiteral("mailto:") + SupportMailbox() + QStringLiteral("?subject=[Registered User]"));
    close();
}
