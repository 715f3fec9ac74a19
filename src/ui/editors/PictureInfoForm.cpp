#include "ui/editors/PictureInfoForm.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyScrollBar.h"
#include "controls/MyVariablePanel.h"
#include "foundation/GlobalOption.h"
#include "foundation/Language.h"
#include "items/ImageData.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/editors/FileListBar.h"
#include "ui/editors/MusicListBar.h"
#include "ui/editors/PictureBox.h"
#include "ui/editors/SlideshowTiming.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int PictureClientWidth = 802;
constexpr int PictureClientHeight = 590;
constexpr int FirstDrawDelayMs = 50;
const QColor GreyCaption(167, 165, 164);
// The list panels' colours, as the skin's stored colour values (blue, green, red from the high byte).
const QColor FileListColour(0xF5, 0xF6, 0xF6);
const QColor MusicListColour(0xF6, 0xF5, 0xF5);

// The bottom rows' places as laid out for English; a longer translation may take the room after them.
constexpr int VideoDurationLeft = 119;
constexpr int MusicDurationLeft = 382;
constexpr int SortListLeft = 52;
constexpr int OrderButtonsLeft = 179;
constexpr int IntervalCaptionLeft = 287;
// A value or list starts this far after its caption's text.
constexpr int CaptionGap = 2;
// The least gap between controls of the sort row that a longer caption pushes together.
constexpr int RowGap = 4;

QLabel* newLabel(QWidget* parent, int left, int top)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    return label;
}

QComboBox* newList(QWidget* parent, int left, int top, int width, const QStringList& items)
{
    auto* list = new QComboBox(parent);
    list->setGeometry(left, top, width, 22);
    list->addItems(items);
    list->setCurrentIndex(0);
    return list;
}

FormPicture* newSeparator(QWidget* parent, const QRect& place)
{
    auto* separator = new FormPicture(parent, false, true);
    separator->setGeometry(place);
    separator->SetPicture(FormSkin::Picture("ABOUT_SEPARATOR"));
    return separator;
}

QString pictureText(const char* key, const char* english)
{
    return TLanguage::Instance()->GetMultiLanguage()->GetText(QString::fromLatin1(key), QString::fromUtf8(english));
}

} // namespace

TPictureInfoForm::TPictureInfoForm(QWidget* owner, TVideoConverter::TImageData* item)
    : TYDVariableForm(owner)
    , BrowseForFolder([](QWidget* parent) { return TGlobalOption::BrowseForFolder(parent); })
    , OpenMusicFiles([](QWidget* parent, const QString& filter) {
        return QFileDialog::getOpenFileNames(parent, QString(), QString(), filter);
    })
    , Item(item)
    , RootFolder(&item->RootFolder)
    , CurrentFolder(&item->RootFolder)
{
    SetClientSize(PictureClientWidth, PictureClientHeight);
    BuildControls();
    BackButton->SetEnabled(false);
    DeleteButton->SetEnabled(false);
    SelectInterval(SlideshowTiming::FormatInterval(Item->Interval));
    IntervalComboBoxChange();
    CellWidth = StripGeometry::CellWidth(MiniatureImage->width());
    PrevArrowPicture = FormSkin::Picture("PICTURE_WINDOW_FORWARD");
    NextArrowPicture = FormSkin::Picture("PICTURE_WINDOW_NEXT");
    const QImage rowNormal = FormSkin::Picture("PROFILE_SECOND_NOR");
    const QImage rowSelected = FormSkin::Picture("PROFILE_SECOND_DOWN");
    RowPictures = { rowNormal, rowNormal, rowNormal, rowSelected, rowSelected, rowSelected };
    RemovePicture = FormSkin::Picture("CELL_REMOVE_NOR");
    ParentFolder = RootFolder->Parent;
    StopButton->SetEnable(false);
    BuildStrip();
    ShowFolder(RootFolder);
    LoadMusicRows();
    IntervalComboBoxChange();
    ApplyLanguage();
}

TPictureInfoForm::~TPictureInfoForm()
{
    WriteBack();
}

void TPictureInfoForm::BuildControls()
{
    ButtonMin->hide();
    PanelPlayArea = FormSkin::NewColourPanel(this, { 14, 28, 485, 280 }, Qt::black);
    ImageShot = new TPictureBox(PanelPlayArea);
    ImageShot->setGeometry(0, 2, 485, 278);
    Panel1 = FormSkin::NewColourPanel(this, { 14, 308, 485, 91 }, Qt::black);
    MiniatureImage = new TPictureBox(Panel1);
    MiniatureImage->setGeometry(0, -2, 485, 91);
    MiniatureImage->setCursor(Qt::PointingHandCursor);
    MiniatureImage->OnMouseDown = [this](int x, int y) { MiniatureImageMouseDown(x, y); };
    Image7 = newSeparator(this, { 15, 400, 484, 2 });
    Image1 = newSeparator(this, { 14, 439, 484, 2 });
    AnimateButton = new TMyButton(this);
    AnimateButton->setGeometry(177, 403, 82, 33);
    FormSkin::SetButtonPictures(AnimateButton, "PICTURE_ANIMATE");
    StopButton = new TMyButton(this);
    StopButton->setGeometry(259, 403, 83, 33);
    FormSkin::SetButtonPictures(StopButton, "PICTURE_STOP");
    connect(AnimateButton, &TMyButton::OnClick, this, [this] { AnimateButtonClick(); });
    connect(StopButton, &TMyButton::OnClick, this, [this] { StopButtonClick(); });
    BuildBottomControls();
    BuildListPanels();
    ChangeButtonClose = FormSkin::NewSmallCaptionButton(this, { 692, 556, 81, 20 }, GreyCaption);
    connect(ChangeButtonClose, &TChangeButton::OnClick, this, [this] { ChangeButtonCloseClick(); });
    PlayTimer = new QTimer(this);
    connect(PlayTimer, &QTimer::timeout, this, [this] { PlayTimerTimer(); });
    Timer1 = new QTimer(this);
    Timer1->setInterval(FirstDrawDelayMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    for (QWidget* control : std::initializer_list<QWidget*> { BackButton, AddButton, DeleteButton, MusicPanel,
             MyVariablePanel1, AddMusicButton, CalculateButton, ChangeButtonClose })
        Anchors->Set(control, Qt::RightEdge | Qt::BottomEdge);
    for (QWidget* separator : std::initializer_list<QWidget*> { Image7, Image1 })
        Anchors->Set(separator, Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge);
}

void TPictureInfoForm::BuildBottomControls()
{
    Label1 = newLabel(this, 22, 455);
    VideoDurationLabel = newLabel(this, VideoDurationLeft, 455);
    Label3 = newLabel(this, 287, 455);
    MusicDurationLabel = newLabel(this, MusicDurationLeft, 455);
    Label5 = newLabel(this, 22, 495);
    SortComboBox = newList(this, SortListLeft, 491, 117, {});
    connect(SortComboBox, &QComboBox::activated, this, [this] { SortComboBoxChange(); });
    AscButton = FormSkin::NewModeButton(this, { OrderButtonsLeft, 492, 43, 20 });
    DescButton = FormSkin::NewModeButton(this, { 222, 492, 43, 20 });
    DescButton->SetEnabled(false);
    connect(AscButton, &TChangeButton::OnClick, this, [this] { AscButtonClick(); });
    connect(DescButton, &TChangeButton::OnClick, this, [this] { DescButtonClick(); });
    Label6 = newLabel(this, IntervalCaptionLeft, 495);
    IntervalComboBox = newList(this, 335, 491, 65,
        { QStringLiteral("2.00"), QStringLiteral("4.00"), QStringLiteral("6.00"), QStringLiteral("8.00") });
    connect(IntervalComboBox, &QComboBox::activated, this, [this] { IntervalComboBoxChange(); });
    CalculateButton = FormSkin::NewSmallCaptionButton(this, { 406, 492, 93, 20 }, GreyCaption);
    connect(CalculateButton, &TChangeButton::OnClick, this, [this] { CalculateButtonClick(); });
}

void TPictureInfoForm::BuildListPanels()
{
    MyVariablePanel1 = FormSkin::NewFramedPanel(this, { 514, 29, 278, 269 });
    FileListPanel = FormSkin::NewColourPanel(MyVariablePanel1, { 5, 5, 256, 259 }, FileListColour);
    FileListPanel->setFocusPolicy(Qt::ClickFocus);
    FileListScrollBar = FormSkin::NewScrollBar(MyVariablePanel1, { 262, 6, 15, 259 });
    connect(FileListScrollBar, &TMyScrollBar::OnCurValueChange, this, [this] { FileListScrollBarCurValueChange(); });
    BackButton = FormSkin::NewSmallCaptionButton(this, { 519, 305, 82, 20 }, GreyCaption);
    AddButton = FormSkin::NewSmallCaptionButton(this, { 680, 304, 50, 20 }, GreyCaption);
    DeleteButton = FormSkin::NewSmallCaptionButton(this, { 735, 304, 50, 20 }, GreyCaption);
    connect(BackButton, &TChangeButton::OnClick, this, [this] { BackButtonClick(); });
    connect(AddButton, &TChangeButton::OnClick, this, [this] { AddButtonClick(); });
    connect(DeleteButton, &TChangeButton::OnClick, this, [this] { DeleteButtonClick(); });

    MusicPanel = FormSkin::NewFramedPanel(this, { 514, 334, 278, 178 });
    MusicBarPanel = FormSkin::NewColourPanel(MusicPanel, { 3, 4, 258, 169 }, MusicListColour);
    MusicBarPanel->setFocusPolicy(Qt::ClickFocus);
    MusicScrollBar = FormSkin::NewScrollBar(MusicPanel, { 262, 5, 15, 168 });
    connect(MusicScrollBar, &TMyScrollBar::OnCurValueChange, this, [this] { MusicScrollBarCurValueChange(); });
    AddMusicButton = FormSkin::NewSmallCaptionButton(this, { 519, 519, 82, 20 }, GreyCaption);
    connect(AddMusicButton, &TChangeButton::OnClick, this, [this] { AddMusicButtonClick(); });
}

void TPictureInfoForm::ApplyLanguage()
{
    AscButton->SetCaption(pictureText("PICTUREINFO_ASC", "ASC"));
    DescButton->SetCaption(pictureText("PICTUREINFO_DESC", "DESC"));
    CalculateButton->SetCaption(pictureText("PCITUREINFO_AUTO_CALC", "Auto Calculate"));
    BackButton->SetCaption(pictureText("PICTUREINFO_BACK", "Back"));
    AddButton->SetCaption(pictureText("BUTTON_ADD", "Add"));
    DeleteButton->SetCaption(pictureText("PICTUREINFO_DELETE", "Delete"));
    AddMusicButton->SetCaption(pictureText("PICTUREINFO_ADDMUSIC", "Add Music "));
    ChangeButtonClose->SetCaption(pictureText("BUTTON_CLOSE", "Close"));
    Label1->setText(pictureText("PICTUREINFO_VIDEO_DURATION", "Video duration:"));
    Label3->setText(pictureText("PICTUREINFO_MUSIC_DURATION", "Music Duration:"));
    Label5->setText(pictureText("PICTUREINFO_SORT", "Sort:"));
    Label6->setText(pictureText("PICTUREINFO_INTERVAL", "Interval:"));
    for (QLabel* label : { Label1, Label3, Label5, Label6 })
        label->adjustSize();
    LayOutCaptionRows();
    SortComboBox->clear();
    SortComboBox->addItems({ pictureText("PICTUREINFO_PHOTO_LOCATION", "Photo Location"),
        pictureText("PICTUREINFO_CREATION_DATE", "Creation Date"), pictureText("PICTUREINFO_FILENAME", "File Name") });
    SortComboBox->setCurrentIndex(0);
}

// Translations are longer than the English captions the rows were drawn for. A duration value moves right
// after its caption (the row has room to spare). The sort list moves right after its caption, and the order
// buttons after the list once it reaches them. The interval caption, whose list and the calculate button fill
// the row to its right end, starts earlier instead, into the gap before it. Every control keeps a gap to the
// next, so a caption that needs more than the row has still runs under its list, and the windows' fit check
// reports it.
void TPictureInfoForm::LayOutCaptionRows()
{
    auto textEnd = [](const QLabel* caption) { return caption->x() + caption->width() + CaptionGap; };
    auto moveLeftTo = [](QWidget* control, int left) { control->move(left, control->y()); };
    moveLeftTo(VideoDurationLabel, std::max(VideoDurationLeft, textEnd(Label1)));
    moveLeftTo(MusicDurationLabel, std::max(MusicDurationLeft, textEnd(Label3)));

    const int orderButtons = AscButton->width() + DescButton->width();
    const int lastSortList = IntervalCaptionLeft - RowGap - orderButtons - RowGap - SortComboBox->width();
    moveLeftTo(SortComboBox, std::clamp(textEnd(Label5), SortListLeft, std::max(SortListLeft, lastSortList)));
    moveLeftTo(AscButton, std::max(OrderButtonsLeft, SortComboBox->x() + SortComboBox->width() + RowGap));
    moveLeftTo(DescButton, AscButton->x() + AscButton->width());

    const int firstIntervalCaption = std::min(DescButton->x() + DescButton->width() + RowGap, IntervalCaptionLeft);
    moveLeftTo(Label6,
        std::clamp(IntervalComboBox->x() - CaptionGap - Label6->width(), firstIntervalCaption, IntervalCaptionLeft));
}

void TPictureInfoForm::SelectInterval(const QString& interval)
{
    const int index = IntervalComboBox->findText(interval, Qt::MatchExactly);
    if (index >= 0) {
        IntervalComboBox->setCurrentIndex(index);
        return;
    }
    IntervalComboBox->insertItem(0, interval);
    IntervalComboBox->setCurrentIndex(0);
    IntervalComboBox->update();
}

void TPictureInfoForm::FormShow()
{
    TYDVariableForm::FormShow();
    Timer1->start();
}

void TPictureInfoForm::Timer1Timer()
{
    Timer1->stop();
    RedrawStrip();
    ShowMiniature(Strip.empty() ? nullptr : &Strip.front());
}

void TPictureInfoForm::ChangeButtonCloseClick()
{
    ButtonCloseClick(ChangeButtonClose);
}

void TPictureInfoForm::WndProc(const WindowMessage& message)
{
    TYDVariableForm::WndProc(message);
    const uint64_t id = message.wParam().toULongLong();
    if (message.message() == WM_REMOVE_MUSIC_ROW) {
        // A second press on a remove icon may arrive after its row went: nothing is left to remove.
        if (TMusicListBar* row = MusicRowById(id)) {
            RemoveMusicRow(row);
            UpdateMusicDuration();
        }
    } else if (message.message() == WM_OPEN_FOLDER_ROW) {
        if (FolderRowById(id) == nullptr)
            return;
        OpenSelectedFolder();
        BackButton->SetEnabled(ParentFolder != nullptr);
        DeleteButton->SetEnabled(false);
    }
}

TFileListBar* TPictureInfoForm::FolderRowById(uint64_t id) const
{
    for (TFileListBar* row : FolderBars)
        if (row->Id() == id)
            return row;
    return nullptr;
}

TMusicListBar* TPictureInfoForm::MusicRowById(uint64_t id) const
{
    for (TMusicListBar* row : MusicBars)
        if (row->Id() == id)
            return row;
    return nullptr;
}

void TPictureInfoForm::wheelEvent(QWheelEvent* event)
{
    FormMouseWheel(event->angleDelta().y());
    event->accept();
}

void TPictureInfoForm::FormMouseWheel(int delta)
{
    // The panel that last took the focus inside this window, also while the window is not active.
    QWidget* focused = focusWidget();
    if (focused == FileListPanel && !FolderBars.empty())
        WheelList(FileListPanel, FileListScrollBar, FolderBars, delta);
    else if (focused == MusicBarPanel && !MusicBars.empty())
        WheelList(MusicBarPanel, MusicScrollBar, MusicBars, delta);
}

template <typename Row>
void TPictureInfoForm::WheelList(QWidget* panel, TMyScrollBar* bar, const std::vector<Row*>& rows, int delta)
{
    const int content = StackedHeight(rows);
    if (panel->height() > content)
        return;
    const int span = bar->GetMax() - bar->GetMin();
    int position = bar->GetPosition() + (content / 100) * (-delta / 120);
    if (position <= 0)
        position = 0;
    else if (position >= span)
        position = span;
    bar->SetPosition(position);
}

template <typename Row>
std::optional<int> TPictureInfoForm::ScrollOffset(QWidget* panel, TMyScrollBar* bar, const std::vector<Row*>& rows)
{
    const int content = StackedHeight(rows);
    if (rows.empty() || panel->height() >= content)
        return std::nullopt;
    const int span = bar->GetMax() - bar->GetMin();
    return span == 0 ? 0 : bar->GetPosition() * (content - bar->height()) / span;
}

template std::optional<int> TPictureInfoForm::ScrollOffset(QWidget*, TMyScrollBar*, const std::vector<TFileListBar*>&);
template std::optional<int> TPictureInfoForm::ScrollOffset(QWidget*, TMyScrollBar*, const std::vector<TMusicListBar*>&);

template <typename Row> void TPictureInfoForm::AppendRow(Row* row, std::vector<Row*>& rows)
{
    QWidget* panel = row->parentWidget();
    row->RowPictures = RowPictures;
    row->resize(panel->width(), RowPictures[0].height());
    row->move(0, rows.empty() ? 0 : rows.back()->y() + rows.back()->height() + 1);
    row->OwnerWindow = this;
    row->show();
    rows.push_back(row);
}

template void TPictureInfoForm::AppendRow(TFileListBar*, std::vector<TFileListBar*>&);
template void TPictureInfoForm::AppendRow(TMusicListBar*, std::vector<TMusicListBar*>&);

template <typename Row> void TPictureInfoForm::PlaceRows(QWidget* panel, const std::vector<Row*>& rows, int offset)
{
    panel->setUpdatesEnabled(false);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i]->move(0, int(i) * (rows[i]->height() + 1) - offset);
        rows[i]->update();
    }
    panel->setUpdatesEnabled(true);
    panel->update();
}

template void TPictureInfoForm::PlaceRows(QWidget*, const std::vector<TFileListBar*>&, int);
template void TPictureInfoForm::PlaceRows(QWidget*, const std::vector<TMusicListBar*>&, int);
