/*
 * Runs the downloader for a typed address, lists the formats it reports and turns the chosen one
 * into an item. ButtonGetFormatsClick starts the process; its end is passed to the window's
 * thread, where OnInfoDone parses the output into m_listing and ShowListing fills the rows.
 * m_reading allows one run at a time, since the runs share m_info. ButtonAddClick hands the
 * listing over and leaves the item in Result, which Choose takes out after the modal loop.
 */
#include "ui/online/OnlineSourceForm.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "foundation/GlobalOption.h"
#include "foundation/Language.h"
#include "foundation/MultiLanguage.h"
#include "items/YoutubeData.h"
#include "online/DownloadTask.h"
#include "platform/ProgramFolders.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/online/OnlineVideoListing.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

const MultiLanguage* texts()
{
    return TLanguage::Instance()->GetMultiLanguage();
}

QString sizeText(double bytes)
{
    // Counts in units of 1048576 bytes: 1572864 gives 1.50 MB. An unknown size arrives as 0 and
    // leaves the cell blank.
    return bytes > 0 ? QString::asprintf("%0.2f MB", bytes / 1048576) : QString();
}

// Empty when the description gives no duration.
QString durationText(uint32_t seconds)
{
    // For 3725 seconds: 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5, so 01:02:05.
    return seconds == 0 ? QString()
                        : QString::asprintf("%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

} // namespace

TOnlineSourceForm::TOnlineSourceForm(QWidget* owner)
    : TYDVariableForm(owner)
    , DownloaderPath(ProgramFolders::programFolder() + QStringLiteral("velt-downloader"))
{
    SetClientSize(560, 384);
    ButtonMin->hide();
    LabelAddress = new QLabel(this);
    LabelAddress->setGeometry(20, 40, 400, 16);
    AddressEdit = new QLineEdit(this);
    AddressEdit->setGeometry(20, 60, 400, 22);
    ButtonGetFormats = FormSkin::NewCaptionButton(this, { 430, 61, 110, 20 });
    LabelTitle = new QLabel(this);
    LabelTitle->setGeometry(20, 96, 520, 18);
    // The title comes from the video's description, so markup in it is shown as characters.
    LabelTitle->setTextFormat(Qt::PlainText);
    QFont bold = LabelTitle->font();
    bold.setBold(true);
    LabelTitle->setFont(bold);
    LabelDuration = new QLabel(this);
    LabelDuration->setGeometry(20, 116, 520, 16);
    FormatList = new QTreeWidget(this);
    FormatList->setGeometry(20, 140, 520, 180);
    FormatList->setColumnCount(3);
    FormatList->setRootIsDecorated(false);
    FormatList->header()->setStretchLastSection(false);
    FormatList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    FormatList->setColumnWidth(1, 160);
    FormatList->setColumnWidth(2, 100);
    LabelStatus = new QLabel(this);
    LabelStatus->setGeometry(20, 326, 520, 16);
    LabelStatus->setTextFormat(Qt::PlainText);
    ButtonAdd = FormSkin::NewCaptionButton(this, { 340, 352, 95, 20 });
    ButtonCancel = FormSkin::NewCaptionButton(this, { 445, 352, 95, 20 });
    for (TChangeButton* button : { ButtonAdd, ButtonCancel })
        Anchors->Set(button, Qt::RightEdge | Qt::BottomEdge);
    connect(ButtonGetFormats, &TChangeButton::OnClick, this, &TOnlineSourceForm::ButtonGetFormatsClick);
    connect(ButtonAdd, &TChangeButton::OnClick, this, &TOnlineSourceForm::ButtonAddClick);
    connect(ButtonCancel, &TChangeButton::OnClick, this, &TOnlineSourceForm::ButtonCancelClick);
    // Return does not pass through the button's enabled state, so the handler checks m_reading
    // itself.
    connect(AddressEdit, &QLineEdit::returnPressed, this, [this] { ButtonGetFormatsClick(ButtonGetFormats); });
    connect(FormatList, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
    // The runner ends on its own thread; the window takes the answer on its own.
    m_info.OnEnd = [this](TProcessThread*) { QMetaObject::invokeMethod(this, [this] { OnInfoDone(); }); };
    ApplyLanguage();
    UpdateButtons();
}

// The runner is ended and waited for before the window's members go.
TOnlineSourceForm::~TOnlineSourceForm()
{
    KillProcess(m_info);
    FreeProcessThread(m_info);
}

std::unique_ptr<TVideoConverter::TYoutubeData> TOnlineSourceForm::Choose(QWidget* mainWindow)
{
    TOnlineSourceForm form(mainWindow);
    if (form.exec() != ModalResult::Ok)
        return nullptr;
    // The form is local to this call, so the item has to be moved out before it is destroyed.
    return std::move(form.Result);
}

void TOnlineSourceForm::ApplyLanguage()
{
    LabelAddress->setText(
        texts()->GetText(QStringLiteral("ONLINE_SOURCE_ADDRESS"), QStringLiteral("Video page address:")));
    ButtonGetFormats->SetCaption(
        texts()->GetText(QStringLiteral("ONLINE_SOURCE_GET_FORMATS"), QStringLiteral("Get Formats")));
    FormatList->setHeaderLabels({ texts()->GetText(QStringLiteral("ONLINE_SOURCE_FORMAT"), QStringLiteral("Format")),
        texts()->GetText(QStringLiteral("ONLINE_SOURCE_TYPE"), QStringLiteral("Type")),
        texts()->GetText(QStringLiteral("ONLINE_SOURCE_SIZE"), QStringLiteral("Size")) });
    ButtonAdd->SetCaption(texts()->GetText(QStringLiteral("BUTTON_ADD"), QStringLiteral("Add")));
    ButtonCancel->SetCaption(texts()->GetText(QStringLiteral("BUTTON_CANCEL"), QStringLiteral("Cancel")));
}

void TOnlineSourceForm::ButtonGetFormatsClick(QWidget*)
{
    const QString address = AddressEdit->text().trimmed();
    if (m_reading || address.isEmpty())
        return;
    m_reading = true;
    m_listing.reset();
    // Remembered apart from the edit field, which the user may change before Add; the item must
    // carry the address its formats came from.
    m_listedAddress = address;
    // With m_listing reset, this clears the previous rows, title and duration.
    ShowListing();
    LabelStatus->setText(
        texts()->GetText(QStringLiteral("ONLINE_SOURCE_READING"), QStringLiteral("Reading the formats...")));
    StartProcess(m_info, DownloaderPath, { QStringLiteral("-info"), QStringLiteral("-i"), address });
    UpdateButtons();
}

// The finished runner is freed before m_reading is cleared, because the next click starts a new
// one in the same record. Empty or unreadable output needs no case of its own: it parses to a
// listing without choices, which shows the failure text.
void TOnlineSourceForm::OnInfoDone()
{
    FreeProcessThread(m_info);
    m_reading = false;
    m_listing = std::make_unique<OnlineVideoListing>(ReadOnlineVideoListing(m_info.OutputText));
    ShowListing();
    LabelStatus->setText(m_listing->Valid ? QString()
                                          : texts()->GetText(QStringLiteral("ONLINE_SOURCE_FAILED"),
                                              QStringLiteral("No video was found at this address.")));
    UpdateButtons();
}

void TOnlineSourceForm::ShowListing()
{
    FormatList->clear();
    const bool valid = m_listing && m_listing->Valid;
    LabelTitle->setText(valid ? m_listing->Title : QString());
    LabelDuration->setText(valid ? durationText(m_listing->Duration) : QString());
    if (!valid)
        return;
    // Rows are added in the order of Choices, without sorting, so a row's index is also its
    // choice's index; ButtonAddClick relies on that.
    for (const TOnlineVideoFormat& choice : m_listing->Choices) {
        auto* row = new QTreeWidgetItem(FormatList);
        row->setText(0, choice.ContainerName + QStringLiteral("  (") + choice.Entry->FormatId + u')');
        row->setText(1, choice.Entry->FormatNote);
        row->setText(2, sizeText(choice.Size));
    }
    // Valid means at least one choice, so row 0 exists.
    FormatList->setCurrentItem(FormatList->topLevelItem(0));
}

void TOnlineSourceForm::UpdateButtons()
{
    ButtonGetFormats->SetEnabled(!m_reading);
    ButtonAdd->SetEnabled(!m_reading && m_listing && m_listing->Valid && FormatList->currentItem());
}

void TOnlineSourceForm::ButtonAddClick(QWidget*)
{
    if (!ButtonAdd->GetEnabled())
        return;
    const int chosen = FormatList->indexOfTopLevelItem(FormatList->currentItem());
    // The move empties the listing, so it is dropped right after and cannot be added twice. An
    // index out of range gives null, and the window then ends as cancelled.
    Result = MakeOnlineVideoItem(
        std::move(*m_listing), chosen, m_listedAddress, *TGlobalOption::Instance(), DownloaderPath);
    m_listing.reset();
    done(Result ? ModalResult::Ok : ModalResult::Cancel);
}

void TOnlineSourceForm::ButtonCancelClick(QWidget*)
{
    // A description still being read is of no use now, so its process is stopped before the window
    // closes.
    KillProcess(m_info);
    done(ModalResult::Cancel);
}
