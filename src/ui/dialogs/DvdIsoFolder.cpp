/*
 * Runs the dialog that picks a DVD source: a disc drive, an image file or a folder. SourceKind
 * holds the current kind, and the kind buttons swap the drive list for the path box with its
 * Browse button. FillDriveList rebuilds the drive list at construction and on device changes,
 * keeping the combo box and m_roots in step. OK is the gate of the dialog: each path that changes
 * the kind or the choice also decides whether it is enabled.
 */
#include "ui/dialogs/DvdIsoFolder.h"

#include "controls/MyChangeButton.h"
#include "controls/MyEdit.h"
#include "foundation/GlobalOption.h"
#include "foundation/Language.h"
#include "foundation/widgets/ListClosingFileDialog.h"
#include "platform/DeviceWatcher.h"
#include "platform/OpticalDrives.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/dialogs/NonUtf8Names.h"
#include "ui/dialogs/SkinEdit.h"

#include <QComboBox>
#include <QDir>

namespace {

// The values of SourceKind, which decide what Browse opens and whether a change of drives may
// touch the OK button.
constexpr int DiscKind = 0;
constexpr int IsoKind = 1;
constexpr int FolderKind = 2;
const QString VideoTs = QStringLiteral("VIDEO_TS");

// The folder's "VIDEO_TS" folder under its real name, in any letter case, as the disc's file system would
// find it; empty when there is none.
QString videoTsIn(const QString& folder)
{
    // Without QDir::CaseSensitive the name filter ignores case, so a disc with "video_ts" yields
    // "video_ts". If several spellings exist, the first in name order is taken.
    const QStringList found = QDir(folder).entryList({ VideoTs }, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return found.isEmpty() ? QString() : found.constFirst();
}

QString text(const char* key, const char* english)
{
    return TLanguage::Instance()->GetMultiLanguage()->GetText(QString::fromLatin1(key), QString::fromLatin1(english));
}

} // namespace

TLoadForm::TLoadForm(QWidget* owner)
    : TYDVariableForm(owner)
{
    SetClientSize(520, 207);
    Label2 = new AutoSizeLabel(this, 50, 92);
    QFont prompt = font();
    prompt.setPixelSize(13);
    Label2->setFont(prompt);
    ComboBoxDvd = new QComboBox(this);
    ComboBoxDvd->setEditable(false);
    ComboBoxDvd->setGeometry(58, 118, 390, 21);
    // Shares the combo box's place, since one of the two is hidden at a time. It is 348 wide and
    // ends at 406, which leaves room for the Browse button at 418; the combo box runs on to 448.
    PathEdit = NewSkinEdit(this, { ComboBoxDvd->x(), ComboBoxDvd->y(), 348, 21 });
    PathEdit->SetReadOnly(true);
    DvdButton = FormSkin::NewCaptionButton(this, { 111, 47, 94, 26 });
    FolderButton = FormSkin::NewCaptionButton(this, { 299, 47, 94, 26 });
    IsoButton = FormSkin::NewCaptionButton(this, { 205, 47, 94, 26 });
    ChangeOk = FormSkin::NewCaptionButton(this, { 418, 174, 68, 20 });
    ButtonCancel = FormSkin::NewCaptionButton(this, { 339, 174, 68, 20 });
    Anchors->Set(ChangeOk, Qt::RightEdge | Qt::BottomEdge);
    Anchors->Set(ButtonCancel, Qt::RightEdge | Qt::BottomEdge);
    BrowseButton = FormSkin::NewCaptionButton(this, { 418, PathEdit->y(), 68, 20 });
    // This comes before FillDriveList, which switches OK on again when a drive is found for the
    // disc kind.
    ChangeOk->SetEnabled(false);
    PathEdit->hide();
    BrowseButton->hide();
    connect(ChangeOk, &TChangeButton::OnClick, this, &TLoadForm::ChangeOkClick);
    connect(ButtonCancel, &TChangeButton::OnClick, this, &TLoadForm::ButtonCancelClick);
    connect(DvdButton, &TChangeButton::OnClick, this, &TLoadForm::DvdButtonClick);
    connect(IsoButton, &TChangeButton::OnClick, this, &TLoadForm::IsoButtonClick);
    connect(FolderButton, &TChangeButton::OnClick, this, &TLoadForm::FolderButtonClick);
    connect(BrowseButton, &TChangeButton::OnClick, this, &TLoadForm::BrowseButtonClick);
    // The activated signal reports a choice by the user and not setCurrentIndex, so FillDriveList
    // has to call the handler itself.
    connect(ComboBoxDvd, &QComboBox::activated, this, &TLoadForm::ComboBoxDvdChange);
    FillDriveList();
    // Subscribed once the controls exist, because a device message leads to FillDriveList, which
    // uses them. The destructor ends the subscription.
    DeviceWatcher::subscribe(this);
    ApplyLanguage();
}

TLoadForm::~TLoadForm()
{
    DeviceWatcher::unsubscribe(this);
}

void TLoadForm::ApplyLanguage()
{
    DvdButton->SetCaption(text("BUTTON_DVD", "DVD"));
    IsoButton->SetCaption(text("BUTTON_ISO", "ISO"));
    FolderButton->SetCaption(text("BUTTON_FOLDER", "Folder"));
    SetPrompt("DVDUNIT_LABEL", "Select the source DVD disc:");
    ButtonCancel->SetCaption(text("BUTTON_CANCEL", "Cancel"));
    ChangeOk->SetCaption(text("BUTTON_OK", "OK"));
    BrowseButton->SetCaption(text("BUTTON_BROWSE", "Browse"));
}

QString TLoadForm::DriveRoot() const
{
    const int shown = ComboBoxDvd->currentIndex();
    // The combo index doubles as the index into m_roots. With no drive listed the index is -1 and
    // the result is an empty string.
    return shown >= 0 && shown < m_roots.size() ? m_roots[shown] : QString();
}

void TLoadForm::SetPrompt(const char* key, const char* english)
{
    // A doubled ampersand of the texts shows as one.
    Label2->setText(text(key, english).replace(QStringLiteral("&&"), QStringLiteral("&")));
}

void TLoadForm::WndProc(const WindowMessage& message)
{
    // The base class handles the message first; the drives are then listed anew, whichever kind is
    // shown.
    TYDVariableForm::WndProc(message);
    if (message.message() == WM_DEVICECHANGE)
        FillDriveList();
}

void TLoadForm::FillDriveList()
{
    ComboBoxDvd->clear();
    m_roots.clear();
    // The last drive with a "VIDEO_TS" folder wins: if the second and third of three have one,
    // index 2 is selected. If none has, the first drive stays selected.
    int selected = 0;
    for (const OpticalVolume& volume : OpticalDrives::volumes()) {
        // Each volume adds one entry here and one root below; adding to just one of them would
        // make DriveRoot return another drive's root.
        ComboBoxDvd->addItem(volume.device + u':' + volume.label);
        m_roots.append(volume.root);
        if (!videoTsIn(volume.root).isEmpty())
            selected = int(m_roots.size()) - 1;
    }
    // On the image and folder kinds OK stands for the chosen path, which a change of drives leaves as it is:
    // enabling OK there would hand back an empty path, and disabling it would drop a valid choice.
    if (m_roots.isEmpty()) {
        if (SourceKind == DiscKind)
            ChangeOk->SetEnabled(false);
        return;
    }
    ComboBoxDvd->setCurrentIndex(selected);
    // The list and its selection are brought up to date for the hidden combo box too, so a return
    // to the disc kind shows the present drives.
    if (SourceKind != DiscKind)
        return;
    ComboBoxDvdChange();
    // The chosen drive may lack a "VIDEO_TS" folder: after a fill OK is on all the same.
    ChangeOk->SetEnabled(true);
}

void TLoadForm::ComboBoxDvdChange()
{
    // After a choice by hand OK depends on the drive's content, which is stricter than after a
    // fill.
    ChangeOk->SetEnabled(!videoTsIn(DriveRoot()).isEmpty());
}

void TLoadForm::ChangeOkClick(QWidget*)
{
    done(ModalResult::Ok);
}

void TLoadForm::ButtonCancelClick(QWidget*)
{
    done(ModalResult::Cancel);
}

void TLoadForm::DvdButtonClick(QWidget*)
{
    SetPrompt("DVDUNIT_LABEL", "Select the source DVD disc:");
    ComboBoxDvd->show();
    PathEdit->hide();
    BrowseButton->hide();
    // Going back to discs needs no more than a listed drive; the content is not looked at until
    // the user picks an entry.
    ChangeOk->SetEnabled(ComboBoxDvd->count() > 0);
    SourceKind = DiscKind;
}

void TLoadForm::IsoButtonClick(QWidget*)
{
    ShowPathKind(IsoKind, "LOAD_IMAGE_LABEL1", "Browse && select the DVD ISO image file:");
}

void TLoadForm::FolderButtonClick(QWidget*)
{
    ShowPathKind(FolderKind, "LOAD_IMAGE_LABEL2", "Browse && select the DVD folder path:");
}

void TLoadForm::ShowPathKind(int kind, const char* key, const char* english)
{
    SetPrompt(key, english);
    // A path chosen for one kind must not count for the other, so it is emptied and OK stays off
    // until Browse delivers a new one. Pressing the button of the current kind again has the same
    // effect.
    PathEdit->SetEditText(QString());
    ComboBoxDvd->hide();
    PathEdit->show();
    BrowseButton->show();
    ChangeOk->SetEnabled(false);
    SourceKind = kind;
}

void TLoadForm::BrowseButtonClick(QWidget*)
{
    if (SourceKind == IsoKind) {
        // A dialog of its own for each choice: one kept hidden between choices swallowed the user's first
        // click after it closed, the one on OK.
        ListClosingFileDialog imageOpenDialog(this);
        imageOpenDialog.setFileMode(QFileDialog::ExistingFile);
        imageOpenDialog.setNameFilter(QStringLiteral("*.iso (*.iso *.ISO)"));
        // The order matters: the name check takes the first selected file, which exists only after
        // the emptiness test. Leaving here keeps an earlier path and the state of OK.
        if (imageOpenDialog.exec() != QDialog::Accepted || imageOpenDialog.selectedFiles().isEmpty()
            || !NonUtf8Names::Usable(this, imageOpenDialog.selectedFiles().constFirst()))
            return;
        PathEdit->SetEditText(imageOpenDialog.selectedFiles().constFirst());
        ChangeOk->SetEnabled(true);
        return;
    }
    if (SourceKind != FolderKind)
        return;
    const QString folder = TGlobalOption::BrowseForFolder(this);
    // An empty result means that no folder was chosen, and the earlier choice stays in force.
    if (folder.trimmed().isEmpty() || !NonUtf8Names::Usable(this, folder))
        return;
    // A path that already leads to or below "VIDEO_TS" is taken as it stands, for example
    // "/media/film/VIDEO_TS". This test is case-sensitive, unlike the search in videoTsIn.
    if (folder.contains(u'/' + VideoTs)) {
        PathEdit->SetEditText(folder);
        ChangeOk->SetEnabled(true);
        return;
    }
    const QString found = videoTsIn(folder);
    if (!found.isEmpty()) {
        PathEdit->SetEditText(folder + found);
        ChangeOk->SetEnabled(true);
        return;
    }
    // Neither the folder nor its direct subfolders match, so the user is told; the path box and OK
    // keep what an earlier choice gave them.
    TMsgForm box(this);
    box.Label1->setText(text("MSGUNIT_LABEL18", "Please choose anothor folder."));
    box.Label2->setText(QString());
    box.exec();
}
