/*
 * Builds the main window's list area and keeps its parts in step: the framed list, the scroll
 * strip beside it and the destination folder strip below. Events of the two panels arrive through
 * one event filter, which turns drops into a FilesDropped signal and resizes into a new layout.
 * Scrolling runs both ways: the list's offset is converted to a bar position, and a moved bar is
 * converted back to a list offset. The job list may be absent, so most methods that use it test
 * for null first.
 */
#include "ui/main/JobListHost.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyEdit.h"
#include "controls/MyScrollBar.h"
#include "controls/MyVariablePanel.h"
#include "controls/SkinImages.h"
#include "foundation/GlobalOption.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/dialogs/NonUtf8Names.h"
#include "ui/dialogs/OptionsSave.h"
#include "ui/dialogs/SkinEdit.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/ListScroll.h"
#include "ui/main/MainSources.h"
#include "ui/main/MainText.h"
#include "ui/main/MainWindowSkin.h"
#include "ui/main/PictureBox.h"

#include <QDropEvent>
#include <QMimeData>

#include <algorithm>

namespace {

// The leftmost place of the folder edit, equal to the position it is built at; ApplyLanguage moves
// it right only for a longer label.
constexpr int OutputEditLeft = 104;
constexpr int OutputEditGap = 6;

} // namespace

// The two build steps create the controls that everything after them uses. The event filters come
// after that, because a resize of MainPanel reaches into the frame picture, the list panel and the
// centre button.
JobListHost::JobListHost(QWidget& window, FormAnchors& anchors, TBarListManage* const& jobList)
    : Window(window)
    , Anchors(anchors)
    , JobList(jobList)
{
    BuildListPanel();
    BuildDestinationStrip();
    OutputEdit->SetEditText(TGlobalOption::Instance()->VideoFolder);
    BarPanel->setAcceptDrops(true);
    BarPanel->installEventFilter(this);
    MainPanel->installEventFilter(this);
    ConnectControls();
}

void JobListHost::BuildListPanel()
{
    MainPanel = new QWidget(&Window);
    MainPanel->setGeometry(0, 89, 580, 489);
    Anchors.Set(MainPanel, Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge);
    Image5 = new PictureBox(MainPanel);
    Image5->setGeometry(MainPanel->rect());
    Image5->SetPicture(LoadPngFromResource(QStringLiteral("MAIN_LIST_FRAME")));

    BarPanel = new QWidget(MainPanel);
    // Leaves 8 pixels at the left and 17 in height inside the 580 by 489 frame; MainPanelResize
    // uses the same margins, so both places must change together.
    BarPanel->setGeometry(8, 7, 572, 472);
    CenterVideoButton = MainWindowSkin::NewPictureButton(BarPanel, { 133, 134, 306, 203 });
    FormSkin::SetButtonPictures(CenterVideoButton, "CENTER_VIDEO");
    // The other two centre buttons have no action and stay hidden; they keep their places.
    CenterDvdButton = MainWindowSkin::NewPictureButton(BarPanel, { 399, 134, 100, 100 });
    CenterYoutubeButton = MainWindowSkin::NewPictureButton(BarPanel, { 399, 237, 100, 100 });
    CenterDvdButton->hide();
    CenterYoutubeButton->hide();

    Panel2 = new QWidget(&Window);
    Panel2->setGeometry(580, 89, 15, 489);
    Anchors.Set(Panel2, Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge);
    Image4 = new PictureBox(Panel2);
    Image4->setGeometry(Panel2->rect());
    Image4->SetPicture(LoadPngFromResource(QStringLiteral("MAIN_SCROLL_STRIP")));
    // Starts at the same height and is as long as the list panel beside it (7 and 472).
    ProgressMyScrollBar = MainWindowSkin::NewScrollBar(Panel2, { 0, 7, 15, 472 });
    // The strip's background and the bar run the strip's whole height, as the list does beside them.
    auto* strip = new FormAnchors(Panel2);
    strip->Set(Image4, Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge);
    // Without the right edge the bar keeps its width; only its height follows the strip.
    strip->Set(ProgressMyScrollBar, Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);
    strip->FollowResizes();
}

void JobListHost::BuildDestinationStrip()
{
    // The list's panel ends at 89 + 489 = 578, so the two overlap by 8 pixels and their stacking
    // order matters.
    MyVariablePanelLeftDown = MainWindowSkin::NewPanel(&Window, { 0, 570, 601, 96 });
    Anchors.Set(MyVariablePanelLeftDown, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    // Under the list's panel, which reaches into its top, but above the frame's pictures: the frame's
    // bottom edge covers the strip's buttons and would take their clicks.
    MyVariablePanelLeftDown->stackUnder(MainPanel);
    Label2 = new AutoSizeLabel(MyVariablePanelLeftDown, 7, 48);
    OutputEdit = NewSkinEdit(MyVariablePanelLeftDown, { 104, 45, 323, 20 });
    // The user cannot type a path, so a folder picked in this window has passed the checks in
    // MyButtonDestBrowseClick.
    OutputEdit->SetReadOnly(true);
    MyButtonDestBrowse = FormSkin::NewCaptionButton(MyVariablePanelLeftDown, { 441, 45, 68, 20 });
    MyButtonDestOpen = FormSkin::NewCaptionButton(MyVariablePanelLeftDown, { 520, 45, 68, 20 });
}

void JobListHost::ConnectControls()
{
    connect(MyButtonDestBrowse, &TChangeButton::OnClick, this, &JobListHost::MyButtonDestBrowseClick);
    connect(MyButtonDestOpen, &TChangeButton::OnClick, this, &JobListHost::MyButtonDestOpenClick);
    connect(
        ProgressMyScrollBar, &TMyScrollBar::OnCurValueChange, this, &JobListHost::ProgressMyScrollBarCurValueChange);
}

// Gives null for a missing list and for an index outside it, so callers can pass an unchecked
// index. With three rows, 0 to 2 are valid.
TCustomBarList* JobListHost::RowAt(const TBarListManage* list, int index)
{
    if (!list || index < 0 || size_t(index) >= list->Rows.size())
        return nullptr;
    return list->Rows[size_t(index)];
}

// Returning true keeps the event from the watched widget. A resize of MainPanel is only observed:
// false is returned, so the panel still handles it itself.
bool JobListHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BarPanel)
        return BarPanelWndProc(event);
    if (watched == MainPanel && event->type() == QEvent::Resize)
        MainPanelResize();
    return false;
}

bool JobListHost::BarPanelWndProc(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        // A drag without URLs is left unaccepted but still counts as handled, so the panel's own
        // handling does not run.
        if (enter->mimeData()->hasUrls())
            enter->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = MainSources::AcceptedDropPaths(drop->mimeData()->urls());
        drop->acceptProposedAction();
        // Emitted whatever the filter left over, so the receiver has to cope with an empty list.
        emit FilesDropped(paths);
        return true;
    }
    default:
        return false;
    }
}

void JobListHost::MainPanelResize()
{
    // The list panel keeps its margins inside the list frame as the window grows.
    Image5->setGeometry(MainPanel->rect());
    // At the starting size this gives 580 - 8 = 572 and 489 - 17 = 472, and the 306 by 203 add
    // picture lands at 133, 134, exactly where it was built.
    BarPanel->resize(MainPanel->width() - 8, MainPanel->height() - 17);
    // The empty list's add picture stays in the middle of the list.
    CenterVideoButton->move(
        (BarPanel->width() - CenterVideoButton->width()) / 2, (BarPanel->height() - CenterVideoButton->height()) / 2);
    TBarListManage* list = JobList;
    if (!list)
        return;
    // The list takes its new size before its rows are fitted to it.
    list->resize(BarPanel->size());
    list->FitWidths();
}

// Moves the bar to match the list. With a bar range of 100, a content height of 1000 and a list
// 400 high, the span is 600, and offset 300 gives position 50. The list must exist when this is
// called.
void JobListHost::OnListScrolled(int offset)
{
    TBarListManage* list = JobList;
    const int span = list->GetContentHeight() - list->height();
    // Nothing to scroll (also at offset 0): the bar stays at its top.
    if (offset == 0 || span <= 0) {
        ProgressMyScrollBar->SetPosition(0);
        return;
    }
    // Held as a double, so the product with the offset cannot overflow an int and only the final
    // result is truncated.
    const double range = ProgressMyScrollBar->GetMax() - ProgressMyScrollBar->GetMin();
    ProgressMyScrollBar->SetPosition(int(range * offset / span));
}

// Moves the list to match the bar, the opposite direction of OnListScrolled.
void JobListHost::ScrollListToBar()
{
    TBarListManage* list = JobList;
    if (!list)
        return;
    const int contentHeight = list->GetContentHeight();
    // Content that fits the panel goes back to the top, whatever the bar's position.
    if (BarPanel->height() >= contentHeight) {
        list->ScrollTo(0);
        list->ResetScroll();
        return;
    }
    list->ScrollTo(ListOffsetForBar(ProgressMyScrollBar->GetPosition(), ProgressMyScrollBar->GetMax(),
        ProgressMyScrollBar->GetMin(), contentHeight, ProgressMyScrollBar->height()));
}

void JobListHost::ProgressMyScrollBarCurValueChange(QWidget*)
{
    // While the content fits, a moving bar is ignored here, so ScrollListToBar does not get to
    // reset the list.
    if (JobList && BarPanel->height() < JobList->GetContentHeight())
        ScrollListToBar();
}

// Moves the bar so that the place `top` of the content comes into view, about the middle of the
// panel where possible. It does nothing when the content fits. The job list must exist.
void JobListHost::ScrollBarToPlace(int top)
{
    const int content = JobList->GetContentHeight();
    if (content <= BarPanel->height())
        return;
    const int barHeight = ProgressMyScrollBar->height();
    int target = top;
    // With content 1000 and both heights 400, top 500 gives 900, below 1000, so the target is 500
    // - 200 = 300. Top 700 would pass the end, so the target is the last page, 1000 - 400 = 600.
    if (barHeight + target < content)
        target -= BarPanel->height() / 2;
    else
        target = content - BarPanel->height();
    const int span = content - barHeight;
    if (span > 0) {
        const int range = ProgressMyScrollBar->GetMax() - ProgressMyScrollBar->GetMin();
        // Scales the target to the bar: with a range of 100 and a span of 600, target 300 gives
        // position 50 and target 600 gives 100.
        ProgressMyScrollBar->SetPosition(target * range / span);
    }
}

bool JobListHost::ListEmpty() const
{
    // A list that does not exist counts as empty, so the add button is also offered then.
    return !JobList || JobList->Rows.empty();
}

void JobListHost::ResetCenterButtons()
{
    CenterVideoButton->hide();
    CenterDvdButton->hide();
    CenterYoutubeButton->hide();
    if (ListEmpty())
        CenterVideoButton->show();
}

// Only ever hides. On an empty list the buttons stay as they are; ResetCenterButtons is what
// brings the add button back.
void JobListHost::HideCenterButtonsWhenFilled()
{
    if (ListEmpty())
        return;
    for (TMyButton* button : { CenterVideoButton, CenterDvdButton, CenterYoutubeButton })
        button->hide();
}

void JobListHost::MyButtonDestBrowseClick(QWidget*)
{
    const QString folder = TGlobalOption::BrowseForFolder(&Window);
    // A cancelled choice or a refused name leaves both the edit and the stored folder unchanged.
    if (folder.trimmed().isEmpty() || !NonUtf8Names::Usable(&Window, folder))
        return;
    OutputEdit->SetEditText(folder);
    TGlobalOption* options = TGlobalOption::Instance();
    // Set before the save below, which is given only the window and no folder.
    options->VideoFolder = folder;
    SaveOptionsOrTell(&Window);
}

void JobListHost::MyButtonDestOpenClick(QWidget*)
{
    TGlobalOption::OpenFolder(OutputEdit->MyText());
}

void JobListHost::ApplyLanguage()
{
    Label2->setText(MainText("MAIN_DESTUBATION_FOLDER", "Destination Folder:"));
    MyButtonDestBrowse->SetCaption(MainText("BUTTON_BROWSE", "Browse"));
    MyButtonDestOpen->SetCaption(MainText("BUTTON_OPEN", "Open"));
    // The output folder follows its label, keeping the edit's right edge.
    const int editRight = OutputEdit->geometry().right();
    // A label at 7 that is 110 wide needs 7 + 110 + 6 = 123, so the edit starts there instead of
    // at 104. A short label gives 104 again, so changing languages back and forth does not make
    // the edit drift.
    const int editLeft = std::max(OutputEditLeft, Label2->x() + Label2->width() + OutputEditGap);
    // QRect's right() is left + width - 1, hence the + 1: with the right edge at 426 and the left
    // at 123, the width is 304.
    OutputEdit->setGeometry(editLeft, OutputEdit->y(), editRight - editLeft + 1, OutputEdit->height());
}
