/*
 * Builds the slideshow editor's window around one item and passes events on to the parts that
 * handle them. The constructor makes the parts, fills them from the item and captions them;
 * showing the window starts a timer whose first tick draws the strip. The parts reach each other
 * through the form's members, so a part made early must not use a later one in its own
 * constructor. The destructor copies interval, music and cover into the item, which must not be
 * null and must outlive the window.
 */
#include "ui/editors/PictureInfoForm.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "foundation/GlobalOption.h"
#include "foundation/widgets/FileDialogs.h"
#include "items/ImageData.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/editors/FileListBar.h"
#include "ui/editors/MusicListBar.h"
#include "ui/editors/PictureControls.h"
#include "ui/editors/PictureFolderList.h"
#include "ui/editors/PictureInterval.h"
#include "ui/editors/PictureMusic.h"
#include "ui/editors/PictureSort.h"
#include "ui/editors/PictureTimedPreview.h"

#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <numeric>

namespace {

constexpr int PictureClientWidth = 802;
constexpr int PictureClientHeight = 590;
constexpr int FirstDrawDelayMs = 50;

FormPicture* newSeparator(QWidget* parent, const QRect& place, const char* name)
{
    auto* separator = PictureControls::Named(new FormPicture(parent, false, true), name);
    separator->setGeometry(place);
    separator->SetPicture(FormSkin::Picture("ABOUT_SEPARATOR"));
    return separator;
}

// The smallest picture of the list that decodes, of equal sizes the one nearest the front; a file that
// cannot be read (an empty one is always the smallest) does not cost the item its cover.
QImage smallestReadablePicture(const std::vector<TVideoConverter::TImageFile*>& list)
{
    std::vector<size_t> order(list.size());
    // Indices are sorted instead of the list, whose order must not change here. Sizes 300, 0, 300,
    // 120 give the order 1, 3, 0, 2: the empty file is tried first and fails, then the one of 120
    // is read, and the larger ones only if that fails too.
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&list](size_t a, size_t b) { return list[a]->Size < list[b]->Size; });
    for (size_t index : order) {
        const QImage picture = TVideoConverter::TImageData::ReadThumbnail(list[index]->Path);
        if (!picture.isNull())
            return picture;
    }
    return QImage();
}

} // namespace

TPictureInfoForm::TPictureInfoForm(QWidget* owner, TVideoConverter::TImageData* item)
    : TYDVariableForm(owner)
    , BrowseForFolder([](QWidget* parent) { return TGlobalOption::BrowseForFolder(parent); })
    , OpenMusicFiles(
          [](QWidget* parent, const QString& filter) { return FileDialogs::ChooseFiles(parent, QString(), filter); })
    , Item(item)
{
    SetClientSize(PictureClientWidth, PictureClientHeight);
    ButtonMin->hide();
    // Made in the order the keyboard focus moves through the window: the sort list before the interval list.
    StripView = std::make_unique<PictureStrip>(this, *item);
    TimedPreview = std::make_unique<PictureTimedPreview>(*this, *item);
    Sorting = std::make_unique<PictureSort>(*this, *item);
    Interval = std::make_unique<PictureInterval>(*this, *item);
    Folders = std::make_unique<PictureFolderList>(*this, *item);
    Music = std::make_unique<PictureMusic>(*this, *item);
    BuildFrame();
    StripView->BuildStrip();
    Folders->ShowFolder(&item->RootFolder);
    Music->LoadMusicRows();
    Interval->IntervalComboBoxChange();
    // Comes last, as it needs all the captioned parts and the Close button made in BuildFrame.
    ApplyLanguage();
}

TPictureInfoForm::~TPictureInfoForm()
{
    // The parts and their controls still exist in the destructor's body; members and child widgets
    // are destroyed only after it.
    WriteBack();
}

void TPictureInfoForm::WriteBack()
{
    TimedPreview->Halt();
    Timer1->stop();
    Item->Interval = Interval->Seconds();
    Item->MusicList = Music->MusicFiles();
    // Chosen from the list as the user leaves it; with no readable picture the item gets a null
    // image.
    Item->Thumbnail = smallestReadablePicture(Item->ImageList);
    StripView->Release();
}

void TPictureInfoForm::BuildFrame()
{
    Image7 = newSeparator(this, { 15, 400, 484, 2 }, "Image7");
    Image1 = newSeparator(this, { 14, 439, 484, 2 }, "Image1");
    ChangeButtonClose = PictureControls::Named(
        FormSkin::NewSmallCaptionButton(this, { 692, 556, 81, 20 }, PictureControls::GreyCaption), "ChangeButtonClose");
    connect(ChangeButtonClose, &TChangeButton::OnClick, this, [this] { ChangeButtonCloseClick(); });
    Timer1 = PictureControls::Named(new QTimer(this), "Timer1");
    Timer1->setInterval(FirstDrawDelayMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Anchors->Set(ChangeButtonClose, Qt::RightEdge | Qt::BottomEdge);
    for (QWidget* separator : std::initializer_list<QWidget*> { Image7, Image1 })
        Anchors->Set(separator, Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge);
}

void TPictureInfoForm::ApplyLanguage()
{
    // Captions are set before anything is placed, because the layout below measures the new texts.
    Sorting->ApplyLanguage();
    Interval->ApplyLanguage();
    Folders->ApplyLanguage();
    Music->ApplyLanguage();
    ChangeButtonClose->SetCaption(PictureControls::Text("BUTTON_CLOSE", "Close"));
    // The sort row ends where the interval's caption may begin at the earliest.
    Sorting->LayOutCaptions(PictureInterval::CaptionLeft);
    // RowEnd reads where the order buttons stand now, so the sort row has to be laid out before
    // this call.
    Interval->LayOutCaptions(Sorting->RowEnd());
    Music->LayOutCaption();
}

void TPictureInfoForm::FormShow()
{
    TYDVariableForm::FormShow();
    // A timer instead of a direct call gives control back to the event loop, so the window can
    // appear before the strip is drawn.
    Timer1->start();
}

void TPictureInfoForm::Timer1Timer()
{
    // A QTimer repeats by default; stopping it at the first tick leaves one drawing per showing.
    Timer1->stop();
    StripView->RedrawStrip();
    StripView->ShowFirstMiniature();
}

void TPictureInfoForm::ChangeButtonCloseClick()
{
    ButtonCloseClick(ChangeButtonClose);
}

void TPictureInfoForm::WndProc(const WindowMessage& message)
{
    TYDVariableForm::WndProc(message);
    // Rows are named by id, not by pointer, so a message that arrives after its row has gone finds
    // no row and changes nothing.
    const uint64_t id = message.wParam().toULongLong();
    if (message.message() == WM_REMOVE_MUSIC_ROW)
        Music->RemoveMusicRowById(id);
    else if (message.message() == WM_OPEN_FOLDER_ROW)
        Folders->OpenFolderRow(id);
}

void TPictureInfoForm::wheelEvent(QWheelEvent* event)
{
    FormMouseWheel(event->angleDelta().y());
    event->accept();
}

void TPictureInfoForm::FormMouseWheel(int delta)
{
    // The panel that last took the focus inside this window, also while the window is not active.
    const QWidget* focused = focusWidget();
    // The music list is offered the turn only when the folder list declines it.
    if (!Folders->WheelIfFocused(focused, delta))
        Music->WheelIfFocused(focused, delta);
}
