/*
 * Previews the current job list row in a small panel: a photo folder as a timed slideshow, other
 * rows through the player core. ButtonStopClick picks the path, and both paths share PreviewState,
 * which decides what the next click on the stop or pause button does. The player answers through
 * callbacks: progress moves the bar and the time text, and the finish puts the panel back.
 * OnPlayerInfo then fits the play area to the picture. PreviewItem and SlideshowItem share
 * ownership of the item in use, so it stays alive even if its row is deleted meanwhile.
 */
#include "ui/main/MainPreview.h"

#include "commands/base/CmdFunctions.h"
#include "controls/MyButton.h"
#include "controls/MyMusicProgressBar.h"
#include "controls/SkinImages.h"
#include "foundation/GlobalOption.h"
#include "items/ImageData.h"
#include "items/OnlineVideoInfo.h"
#include "items/TitleData.h"
#include "items/YoutubeData.h"
#include "platform/DebugLog.h"
#include "platform/WinIniFile.h"
#include "player/PlayCmd.h"
#include "player/PlayerCore.h"
#include "player/PreviewPlayArea.h"
#include "player/PreviewReport.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/joblist/CustomBarList.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/MainWindowSkin.h"
#include "ui/main/PictureBox.h"

#include <QTimer>

#include <algorithm>
#include <array>

using TVideoConverter::TDataBase;
using TVideoConverter::TImageData;
using TVideoConverter::TTitleData;
using TVideoConverter::TVideoData;
using TVideoConverter::TYoutubeData;

namespace {

// Stands in when a photo folder's own interval is zero or negative.
constexpr double DefaultSecondsPerPicture = 2.0;
// The position text fits the 50 pixels between the bar and the panel's frame.
constexpr int TimeFontPixels = 10;

// The item a Play click previews: a DVD row's first selected title, else the row's own item.
std::shared_ptr<TDataBase> previewItemOf(const TCustomBarList* row)
{
    // The result shares ownership with the row. A DVD row without a selected title gives null, and
    // StartPlayerPreview then does nothing.
    if (row->Kind != rkDvd)
        return row->Item;
    for (const TCustomBarList* title : row->SubRows) {
        if (title->Selected)
            return title->Item;
    }
    return nullptr;
}

// The duration the position display divides by; 0 for items without one.
int previewDurationOf(TDataBase* item)
{
    // An item whose details are not there yet also gives 0, which OnPreviewProgress takes as a
    // sign to leave the bar and the time alone.
    if (auto* online = dynamic_cast<TYoutubeData*>(item))
        return online->OnlineVideo ? int(online->OnlineVideo->Duration) : 0;
    if (auto* title = dynamic_cast<TTitleData*>(item))
        return title->Title ? int(title->Title->m_Duration) : 0;
    if (auto* video = dynamic_cast<TVideoData*>(item))
        return video->VideoFile ? int(video->VideoFile->m_Duration) : 0;
    return 0;
}

// The options' proxy as "host:port", empty when none is configured.
QString previewProxy()
{
    const TGlobalOption* options = TGlobalOption::Instance();
    // A port of 0 counts as no proxy, even with the proxy switched on and a host entered.
    if (!options->UseProxy || options->ProxyHost.isEmpty() || options->ProxyPort == 0)
        return {};
    return options->ProxyHost + QLatin1Char(':') + QString::number(uint(options->ProxyPort));
}

// The buffer mark of an online preview on the bar: the position plus the cached share of the stream.
// None (-1) when the stream's size is unknown or the chosen format is outside the list.
int bufferMarkOf(const TYoutubeData* online, int position, int cacheStatus)
{
    const TOnlineVideoInfo* info = online->OnlineVideo;
    // The negative test has to come before the cast: as a size_t, -1 would turn into a huge index.
    if (!info || info->FormatIndex < 0 || size_t(info->FormatIndex) >= info->Formats.size())
        return -1;
    const uint64_t size = uint64_t(info->Formats[size_t(info->FormatIndex)].Size);
    if (size == 0)
        return -1;
    // The sum is done in 64 bits because the product outgrows an int quickly. With CacheSize 2048,
    // cacheStatus 50 and a stream of 10485760, the added share is 2048 × 1024 × 50 / 10485760 =
    // 10, so position 25 gives mark 35. A negative cacheStatus adds nothing.
    uint64_t mark = uint64_t(position);
    if (cacheStatus >= 0)
        mark += uint64_t(info->CacheSize) * 1024 * uint64_t(cacheStatus) / size;
    // Capped first, so the conversion to int cannot wrap to a negative value, which the caller
    // would read as "no mark".
    return int(std::min<uint64_t>(mark, uint64_t(INT32_MAX)));
}

} // namespace

// ---- state pictures (the preview's buttons work only with a player)

void MainPreview::ShowPreviewButtons(const char* stopStem, const char* pauseStem)
{
    // The two buttons change meaning with the state: the stop button doubles as Play, the pause
    // button as Continue. Their pictures must therefore change together with PreviewState.
    FormSkin::SetButtonPictures(ButtonStop, stopStem);
    FormSkin::SetButtonPictures(ButtonPause, pauseStem);
}

void MainPreview::SetPreviewPlaying()
{
    PreviewState = psPlaying;
    ShowPreviewButtons("STOP", "PAUSE");
    // The pointer is used as a yes or no. Without a player the buttons stay off, also while a
    // slideshow runs.
    ButtonStop->SetEnable(Player);
    ButtonPause->SetEnable(Player);
    MyButtonShot->SetEnable(Player);
}

void MainPreview::SetPreviewStopped()
{
    PreviewState = psStopped;
    ShowPreviewButtons("PLAYBACK", "PAUSE");
    ButtonStop->SetEnable(Player);
    ButtonPause->SetEnable(false);
    MyButtonShot->SetEnable(false);
}

void MainPreview::SetPreviewPaused()
{
    PreviewState = psPaused;
    ShowPreviewButtons("STOP", "CONTINUE");
    ButtonStop->SetEnable(Player);
    ButtonPause->SetEnable(Player);
    MyButtonShot->SetEnable(false);
}

void MainPreview::SetPreviewIdle()
{
    PreviewState = psIdle;
    ShowPreviewButtons("PLAYBACK", "PAUSE");
    ButtonStop->SetEnable(false);
    ButtonPause->SetEnable(false);
    // Idle never switches the snapshot button on: it stays on only if it was on already and there
    // is a player.
    MyButtonShot->SetEnable(MyButtonShot->Enable() && Player);
    ButtonPicSavePath->SetEnable(Player);
}

// ---- construction and shut-down

MainPreview::MainPreview(
    QWidget& window, QWidget* panel, TBarListManage* const& jobList, const QPointer<TCustomBarList>& currentRow)
    : Window(window)
    , JobList(jobList)
    , CurrentRow(currentRow)
{
    // The order matters: the lines below use the controls built here, and ClaimPlayerHandlers does
    // nothing until Player is set.
    BuildControls(panel);
    LogoPicture = LoadPngFromResource(QStringLiteral("PLAY_LOGO"));
    ImageBigScreenshot->SetPicture(LogoPicture);
    Player = TPlayerCore::GetInstance();
    ClaimPlayerHandlers();
    // The bar runs from 0 to 100, so its positions are percentages of the duration, both when
    // progress is shown and when the user seeks.
    VideoProgress->SetMax(100);
    ConnectControls();
    PreviewState = psStopped;
    // The full size is remembered because OnPlayerInfo shrinks the area to the picture's shape;
    // OnPreviewFinished restores it from these values.
    PlayAreaWidth = PanelPlayArea->width();
    PlayAreaHeight = PanelPlayArea->height();
    PlayAreaTop = PanelPlayArea->y();
}

void MainPreview::BuildControls(QWidget* panel)
{
    Panel1 = new QWidget(panel);
    Panel1->setGeometry(7, 5, 365, 237);
    PanelPlayArea = new PreviewPlayArea(Panel1);
    PanelPlayArea->setGeometry(0, 0, 365, 237);
    QPalette black = Panel1->palette();
    black.setColor(QPalette::Window, Qt::black);
    Panel1->setPalette(black);
    Panel1->setAutoFillBackground(true);
    // The picture box is a child of the play area and covers it completely, so it has to be hidden
    // while the player draws there.
    ImageBigScreenshot = new PictureBox(PanelPlayArea, true);
    ImageBigScreenshot->setGeometry(0, 0, 365, 237);

    VideoProgress = MainWindowSkin::NewSeekBar(panel, { 7, 244, 320, 16 });
    LabelPlayTime = new AutoSizeLabel(panel, 331, 245);
    QFont timeFont = LabelPlayTime->font();
    timeFont.setPixelSize(TimeFontPixels);
    LabelPlayTime->setFont(timeFont);
    LabelPlayTime->setText(QStringLiteral("00:00:00"));

    // Each entry refers to the member pointer itself, so the loop below fills in the members while
    // it creates the buttons.
    struct Control {
        TMyButton*& button;
        QRect place;
    };
    const Control controls[] = {
        { ButtonStop, { 24, 278, 88, 33 } },
        { ButtonPause, { 112, 278, 83, 33 } },
        { MyButtonShot, { 195, 278, 83, 33 } },
        { ButtonPicSavePath, { 278, 278, 88, 33 } },
    };
    for (const Control& control : controls)
        control.button = MainWindowSkin::NewPictureButton(panel, control.place);
    FormSkin::SetButtonPictures(MyButtonShot, "PREVIEW_SHOT");
    FormSkin::SetButtonPictures(ButtonPicSavePath, "PREVIEW_FOLDER");

    // Repeats until stopped, as QTimer does by default; one timeout advances the slideshow by one
    // picture.
    PictureTimer = new QTimer(this);
}

void MainPreview::ConnectControls()
{
    connect(ButtonStop, &TMyButton::OnClick, this, &MainPreview::ButtonStopClick);
    connect(ButtonPause, &TMyButton::OnClick, this, &MainPreview::ButtonPauseClick);
    connect(MyButtonShot, &TMyButton::OnClick, this, &MainPreview::MyButtonShotClick);
    connect(ButtonPicSavePath, &TMyButton::OnClick, this, &MainPreview::ButtonPicSavePathClick);
    // The bar's OnVolumeChange signal serves as the seek request here.
    connect(VideoProgress, &TMyMusicProgressBar::OnVolumeChange, this, &MainPreview::VideoProgressVolumeChange);
    connect(PictureTimer, &QTimer::timeout, this, &MainPreview::PictureTimerTimer);
}

void MainPreview::ClaimPlayerHandlers()
{
    if (!Player)
        return;
    // Both handlers capture this object and replace whatever the shared player core held before.
    // They must be cleared before the object goes away, which EndPreview does.
    Player->OnProgress = [this](int position, int cacheStatus) { OnPreviewProgress(position, cacheStatus); };
    Player->OnFinished = [this] { OnPreviewFinished(); };
}

void MainPreview::EndPreview()
{
    // Comes before the player test, so the timer also stops when there is no player.
    StopSlideshow();
    if (!Player)
        return;
    // StopPreview needs Player to be set, so it runs before the release. The handlers are emptied
    // before the core is given up, and the null pointer then turns later player calls in this
    // class into no-ops.
    StopPreview();
    Player->OnProgress = nullptr;
    Player->OnFinished = nullptr;
    TPlayerCore::FreeInstance();
    Player = nullptr;
}

void MainPreview::ResetPicture()
{
    // Has to come first: stopping ends in SetPreviewStopped, which would switch the stop button on
    // again after the lines below had turned it off.
    StopPreview();
    ButtonStop->SetEnable(false);
    MyButtonShot->SetEnable(false);
    ImageBigScreenshot->SetPicture(LogoPicture);
}

void MainPreview::StopPreviewOfRemovedItems()
{
    // Items are compared by address, not by content. Without a job list no item counts as shown,
    // so whatever is running is ended.
    const auto shown = [this](const TDataBase* item) {
        if (!JobList)
            return false;
        const auto& rows = JobList->Rows;
        return std::any_of(
            rows.begin(), rows.end(), [item](const TCustomBarList* row) { return row->Item.get() == item; });
    };
    if (PreviewItem && !shown(PreviewItem.get())) {
        // StopPreview does not release the item in its own code, so the reference is dropped here.
        StopPreview();
        PreviewItem.reset();
    }
    if (SlideshowItem && !shown(SlideshowItem.get()))
        StopSlideshow();
}

void MainPreview::StopPreview()
{
    if (!Player)
        return;
    // A paused preview passes through both blocks: Continue sets the state to playing, which makes
    // the second test true and leads to Stop. In the stopped and idle states neither block runs.
    if (PreviewState == psPaused) {
        Player->Continue();
        SetPreviewPlaying();
    }
    if (PreviewState == psPlaying) {
        Player->Stop();
        SetPreviewStopped();
    }
}

// ---- buttons and bar

void MainPreview::ButtonStopClick(QWidget*)
{
    // CurrentRow is a QPointer, so it reads as null once the row has been deleted.
    TCustomBarList* row = CurrentRow;
    if (!row)
        return;
    if (row->Kind == rkImageFolder) {
        // A paused slideshow counts as running: the click ends it, and the next one starts again
        // from the first picture.
        if (PreviewState == psPlaying || PreviewState == psPaused) {
            SetPreviewStopped();
            StopSlideshow();
        } else {
            StartSlideshow(row);
        }
        return;
    }
    if (PreviewState == psPlaying || PreviewState == psPaused)
        StopPreview();
    else
        StartPlayerPreview(row);
}

void MainPreview::StartSlideshow(TCustomBarList* row)
{
    // A row whose item is not a photo folder, or whose folder is empty, starts nothing and keeps
    // the state unchanged.
    auto* photos = dynamic_cast<TImageData*>(row->Item.get());
    if (!photos || photos->ImageList.empty())
        return;
    const double seconds = photos->Interval > 0 ? photos->Interval : DefaultSecondsPerPicture;
    // The timer wants milliseconds: 1.5 seconds become 1500, the default 2.0 becomes 2000.
    PictureTimer->setInterval(int(seconds * 1000));
    // The dynamic_cast above has already proved the type, so the static cast can share the same
    // item.
    SlideshowItem = std::static_pointer_cast<TImageData>(row->Item);
    PicturePosition = 0;
    // The first picture appears when the first interval has run out; until then the panel keeps
    // what it shows.
    PictureTimer->start();
    SetPreviewPlaying();
}

void MainPreview::StopSlideshow()
{
    PictureTimer->stop();
    // Also lets go of the item. PicturePosition keeps its old value, which StartSlideshow resets.
    SlideshowItem = nullptr;
}

void MainPreview::StartPlayerPreview(TCustomBarList* row)
{
    std::shared_ptr<TDataBase> item = previewItemOf(row);
    // This and the other early exits come before anything is stopped, so a row that cannot be
    // played leaves the player, the slideshow and the state untouched.
    if (!item || !Player)
        return;
    ConverterCmd::TPlayCmd cmd;
    cmd.Proxy = previewProxy();
    if (!cmd.BuildCommand(item.get(), PanelPlayArea, true))
        return;
    PreviewReport::PlayArguments argv;
    const int argc = PreviewReport::CollectArguments(cmd, argv);
    if (argc == 0)
        return;

    // The stop below ends an earlier preview and clears PreviewItem: the new item is set after it.
    StopSlideshow();
    Player->Stop();
    // Duration and item are set before Play because the progress handler reads both as soon as
    // reports arrive.
    PreviewDuration = previewDurationOf(item.get());
    PreviewItem = std::move(item);
    // The area is handed to the player and uncovered before Play; if Play fails, the block below
    // undoes both steps.
    PanelPlayArea->SetPlayerDrawing(true);
    ImageBigScreenshot->hide();
    DebugLog::send(QStringLiteral("Message Handle:%1").arg(QString::number(quintptr(&Window), 16).toUpper()));
    if (!Player->Play(argc, argv.data(), PanelPlayArea, &Window)) {
        // Nothing plays: the state and the picture stay as they were.
        PreviewItem.reset();
        PanelPlayArea->SetPlayerDrawing(false);
        ImageBigScreenshot->show();
        return;
    }
    SetPreviewPlaying();
}

void MainPreview::ButtonPauseClick(QWidget*)
{
    // The current row's kind decides whether the click acts on the timer or on the player.
    const bool slideshow = CurrentRow && CurrentRow->Kind == rkImageFolder;
    // Until the player reports the start, the preview has nothing to pause.
    if (!slideshow && Player && Player->Starting())
        return;
    if (PreviewState == psPlaying) {
        // Stopping only the timer keeps SlideshowItem and PicturePosition, so Continue goes on
        // with the next picture after a full interval.
        if (slideshow)
            PictureTimer->stop();
        else if (Player)
            Player->Pause();
        SetPreviewPaused();
    } else if (PreviewState == psPaused) {
        if (slideshow)
            PictureTimer->start();
        else if (Player)
            Player->Continue();
        SetPreviewPlaying();
    }
}

void MainPreview::VideoProgressVolumeChange(QWidget*)
{
    if (!Player)
        return;
    Player->Seek(VideoProgress->Position());
    if (PreviewState == psPaused)
        SetPreviewPlaying();
}

void MainPreview::MyButtonShotClick(QWidget*)
{
    if (Player)
        Player->Snapshot();
}

void MainPreview::ButtonPicSavePathClick(QWidget*)
{
    // The settings file is read on each click; a missing or blank entry falls back to the folder
    // in the loaded options.
    QString folder = TGlobalOption::OpenConfigFile().readString(
        QStringLiteral("Global Settings"), QStringLiteral("Snapshot Folder"), QString());
    if (folder.trimmed().isEmpty())
        folder = TGlobalOption::Instance()->SnapshotFolder;
    TGlobalOption::OpenFolder(folder);
}

void MainPreview::PictureTimerTimer()
{
    // The slideshow shows the item it started with, and only while its row is the current one.
    const bool current = SlideshowItem && CurrentRow && CurrentRow->Item == SlideshowItem;
    // The index moves on before the picture is loaded, so an unreadable file is passed over and
    // not tried again. With three pictures and the second unreadable, the first timeout shows
    // picture 1, the second skips to picture 3, and the third finds the list used up and stops.
    while (current && PicturePosition < SlideshowItem->ImageList.size()) {
        const QString path = SlideshowItem->ImageList[PicturePosition++]->Path;
        const QImage picture(path);
        if (picture.isNull()) {
            DebugLog::sendError(QStringLiteral("Unreadable picture skipped: %1").arg(path));
            continue;
        }
        ImageBigScreenshot->SetPicture(picture);
        // Paints at once instead of waiting for the event loop to get to it.
        ImageBigScreenshot->repaint();
        return;
    }
    // Reached at the end of the list, when the remaining files are all unreadable, or when another
    // row has become the current one.
    StopSlideshow();
    SetPreviewStopped();
}

// ---- the player's handlers

void MainPreview::OnPreviewProgress(int position, int cacheStatus)
{
    // Keeps the division below from dividing by zero for items without a known duration.
    if (PreviewDuration == 0 || position == 0)
        return;
    // Second 45 of 180 puts the bar at 45 × 100 / 180 = 25.
    VideoProgress->SetPosition(position * 100 / PreviewDuration);
    // 3725 seconds read 01:02:05: 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5.
    LabelPlayTime->setText(QString::asprintf("%02d:%02d:%02d", position / 3600, position / 60 % 60, position % 60));
    if (auto* online = dynamic_cast<TYoutubeData*>(PreviewItem.get())) {
        // The mark starts from the bar's percentage, not from the seconds; a result of -1 leaves
        // the earlier mark in place.
        const int mark = bufferMarkOf(online, VideoProgress->Position(), cacheStatus);
        if (mark >= 0)
            VideoProgress->SetPosition2(mark);
    }
}

void MainPreview::OnPreviewFinished()
{
    LabelPlayTime->setText(QStringLiteral("00:00:00"));
    VideoProgress->SetPosition(0);
    VideoProgress->SetPosition2(0);
    PreviewItem.reset();
    // Undoes the fitting done by OnPlayerInfo, so the logo or the next video gets the full area
    // again.
    PanelPlayArea->setGeometry(0, PlayAreaTop, PlayAreaWidth, PlayAreaHeight);
    PanelPlayArea->SetPlayerDrawing(false);
    SetPreviewStopped();
    ImageBigScreenshot->show();
}

void MainPreview::OnPlayerInfo()
{
    DebugLog::send(QStringLiteral("更新视频信息"));
    // Without a playing item or a player there is nothing to attach the report to, so it is only
    // logged.
    if (!PreviewItem || !Player) {
        DebugLog::sendError(QStringLiteral("CurPlayData == NULL || PlayerCore == NULL"));
        return;
    }
    const PreviewReport::Report report = PreviewReport::TakeReport(*Player, PreviewItem.get());
    if (!report.taken)
        return;
    // The area takes the shape the picture is shown at, which a source with pixels that are not square
    // does not store.
    int fitWidth = 0;
    int fitHeight = 0;
    if (FitToAspect(report.shown.width(), report.shown.height(), PlayAreaWidth, PlayAreaHeight, fitWidth, fitHeight)) {
        // The caps keep the margins below from going negative. A fitted size of 365 × 205 in the
        // 365 × 237 area gives left 0 and moves the top down by (237 - 205) / 2 = 16.
        const int newWidth = std::min(PlayAreaWidth, fitWidth);
        const int newHeight = std::min(PlayAreaHeight, fitHeight);
        const int top = PanelPlayArea->y() + (PlayAreaHeight - newHeight) / 2;
        PanelPlayArea->setGeometry((PlayAreaWidth - newWidth) / 2, top, newWidth, newHeight);
    }
    if (!JobList)
        return;
    // The row is found by its item's address and redrawn with its subtitle list refreshed; the
    // search ends at the first match.
    for (TCustomBarList* row : JobList->Rows) {
        if (row->Item == PreviewItem) {
            row->RefreshSubtitleList();
            row->update();
            break;
        }
    }
}
