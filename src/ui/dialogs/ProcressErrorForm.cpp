#include "ui/dialogs/ProcressErrorForm.h"

#include "controls/MyChangeButton.h"
#include "foundation/Language.h"
#include "jobs/JobResult.h"
#include "jobs/RunErrorList.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormSkin.h"

#include <QPlainTextEdit>

TProcressErrorForm::TProcressErrorForm(QWidget* owner)
    : TYDVariableForm(owner)
{
    SetClientSize(554, 320);
    Label1 = new AutoSizeLabel(this, 23, 44);
    MsgMemo = new QPlainTextEdit(this);
    MsgMemo->setGeometry(21, 64, 510, 193);
    MsgMemo->setReadOnly(true);
    // A long name wraps (inside a path too), so the code at the end of its line stays in sight.
    MsgMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MsgMemo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    MsgMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CloseButton = FormSkin::NewCaptionButton(this, { 404, 286, 112, 20 });
    Anchors->Set(CloseButton, Qt::RightEdge | Qt::BottomEdge);
    connect(CloseButton, &TChangeButton::OnClick, this, &TProcressErrorForm::CloseButtonClick);
    ApplyLanguage();
}

void TProcressErrorForm::ApplyLanguage()
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    Label1->setText(texts->GetText(QStringLiteral("PROCESS_ERROR_LABEL"), QStringLiteral("Error List:")));
    CloseButton->SetCaption(texts->GetText(QStringLiteral("BUTTON_CLOSE"), QStringLiteral("Close")));
}

void TProcressErrorForm::CloseButtonClick(QWidget*)
{
    close();
}

void TProcressErrorForm::ShowErrors(const RunErrorList& errors)
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    for (const auto& [key, code] : errors.Entries()) {
        // A photo left out of a slideshow is no failed job: the line says what happened to it.
        const QString what = code == JobResult::PictureUnreadable
            ? texts->GetText(QStringLiteral("PROCESS_ERROR_PICTURE_UNREADABLE"),
                QStringLiteral("This photo cannot be read; the video was made without it."))
            : QStringLiteral("Abnormal termination, Error Code:") + QString::number(code);
        MsgMemo->appendPlainText(key + QStringLiteral("    ") + what);
    }
    // The list reads from its first line and the start of the names.
    MsgMemo->moveCursor(QTextCursor::Start);
}
