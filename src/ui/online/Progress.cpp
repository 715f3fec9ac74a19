/*
 * Downloads the update description behind a modal window and turns the outcome into the window's
 * result. Showing the window starts an UpgradeThread, whose percentages move the bar. When the
 * thread finishes, the local copy is read: a version in it closes the window with Ok after a short
 * pause, anything else leaves a message and enables Cancel.
 */
#include "ui/online/Progress.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "foundation/Language.h"
#include "foundation/MultiLanguage.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/online/UpgradeDescription.h"
#include "ui/online/UpgradeThread.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {
// The full bar stays in sight this long before the window closes.
constexpr int FoundPause = 200;
} // namespace

TProgress::TProgress(QWidget* owner)
    : TYDVariableForm(owner)
    , Address(QString::fromLatin1(UpgradeFile::Address))
{
    SetClientSize(427, 144);
    ButtonMin->hide();
    ButtonClose->hide();
    LabelMsg = new QLabel(this);
    LabelMsg->setGeometry(22, 40, 383, 13);
    LabelMsg->setAlignment(Qt::AlignCenter);
    LabelMsg->setTextFormat(Qt::PlainText);
    upgradeProgressBar = new QProgressBar(this);
    upgradeProgressBar->setGeometry(22, 61, 383, 17);
    upgradeProgressBar->setRange(0, 100);
    upgradeProgressBar->setTextVisible(false);
    ButtonExit = FormSkin::NewCaptionButton(this, { 325, 105, 80, 20 });
    Anchors->Set(ButtonExit, Qt::RightEdge | Qt::BottomEdge);
    connect(ButtonExit, &TChangeButton::OnClick, this, &TProgress::ButtonExitClick);
    ApplyLanguage();
}

// A check still running is waited for (its time-outs bound the wait); its end notice no longer comes.
TProgress::~TProgress()
{
    // The pointer clears itself when a finished thread object is deleted, so only one that still
    // exists is waited for.
    if (m_thread) {
        m_thread->wait();
        // Percentages still queued are addressed to the thread object, so deleting it drops them
        // before they can reach this window.
        delete m_thread;
    }
}

void TProgress::FormShow()
{
    TYDVariableForm::FormShow();
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    LabelMsg->setText(
        texts->GetText(QStringLiteral("PROGRESS_FROM_LABEL2"), QStringLiteral("Checking for updates...")));
    ButtonExit->SetCaption(texts->GetText(QStringLiteral("BUTTON_CANCEL"), QStringLiteral("Cancel")));
    upgradeProgressBar->setValue(0);
    // Set again at each showing, because an earlier failed check left the button enabled.
    ButtonExit->SetEnabled(false);
    StartUpgradeCheck();
}

void TProgress::StartUpgradeCheck()
{
    auto* thread = new UpgradeThread(Address);
    thread->OnProgress = [this](int percent) { OnUpgradeProgress(percent); };
    // With this window as context the lambda runs on the window's thread. The thread object is
    // released only after its Succeeded has been read.
    connect(thread, &QThread::finished, this, [this, thread] {
        OnUpgradeCheckDone(thread);
        thread->deleteLater();
    });
    m_thread = thread;
    thread->start();
}

void TProgress::OnUpgradeProgress(int percent)
{
    // A progress bar ignores values outside its range, so 104 is shown as 100 instead of leaving
    // the bar where it was.
    upgradeProgressBar->setValue(std::clamp(percent, 0, 100));
}

void TProgress::OnUpgradeCheckDone(UpgradeThread* sender)
{
    const QString path = UpgradeFile::LocalPath();
    // The file's existence alone proves nothing, since an earlier check may have left a copy;
    // hence Succeeded is asked first. A description without a version counts as a failure too.
    const QString version
        = sender->Succeeded && QFileInfo::exists(path) ? UpgradeDescription::LatestVersion(path) : QString();
    if (!version.isEmpty()) {
        upgradeProgressBar->setValue(100);
        QTimer::singleShot(FoundPause, this, [this] { done(ModalResult::Ok); });
        return;
    }
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    LabelMsg->setText(
        texts->GetText(QStringLiteral("PROGRESS_FROM_LABEL1"), QStringLiteral("Did not find the upgrade.")));
    ButtonExit->SetEnabled(true);
}

void TProgress::ButtonExitClick(QWidget*)
{
    done(ModalResult::Cancel);
}
