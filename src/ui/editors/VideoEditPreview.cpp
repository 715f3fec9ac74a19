#include "ui/editors/VideoEditPreview.h"

#include "ui/editors/VideoEditForm.h"

#include "commands/base/CmdFunctions.h"
#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyLoadAnimation.h"
#include "controls/MyTimerBar.h"
#include "foundation/Language.h"
#include "items/MediaFileInfo.h"
#include "items/Thumbnails.h"
#include "items/VideoEditInfo.h"
#include "platform/DebugLog.h"
#include "player/PlayCmd.h"
#include "player/PlayerCore.h"
#include "player/PreviewPlayArea.h"
#include "player/PreviewReport.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/editors/PictureBox.h"
#include "ui/editors/TimePicker.h"
#include "ui/editors/TrimTimes.h"
#include "ui/editors/VideoEditCropPage.h"

#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace {

// How far the skip button moves the preview ahead.
constexpr uint32_t SkipSeconds = 10;

// The percentage of the title at `seconds`, cut toward zero.
int seekPercent(uint32_t seconds, int duration)
{
    return int(double(seconds) / duration * 100);
}

} // namespace

// ---- play button pictures

VideoEditPreview::VideoEditPreview(TVideoEditForm& form)
    : PlayState(TVideoEditForm::StateStopped)
    , Form(form)
{
}

void VideoEditPreview::SetPlayButtonPictures(const char* stem)
{
    const QString base = QString::fromLatin1(stem);
    Form.PlayButton->SetPicMouseDown(FormSkin::Picture((base + QStringLiteral("_DOWN")).toLatin1().constData()));
    Form.PlayButton->SetPicMouseNormal(FormSkin::Picture((base + QStringLiteral("_NOR")).toLatin1().constData()));
    Form.PlayButton->SetPicMouseOn(FormSkin::Picture((base + QStringLiteral("_ON")).toLatin1().constData()));
    Form.PlayButton->update();
}

void VideoEditPreview::ShowStopped()
{
    PlayState = TVideoEditForm::StateStopped;
    SetPlayButtonPictures("EDIT_PLAY");
    // The skip button's pictures never change: the first stopped state, shown by construction, gives them.
    if (Form.MyButton1->PicMouseNormal().isNull())
        FormSkin::SetButtonPictures(Form.MyButton1, "EDIT_SKIP");
}

void VideoEditPreview::ShowPlaying()
{
    PlayState = TVideoEditForm::StatePlaying;
    SetPlayButtonPictures("EDIT_PAUSE");
}

void VideoEditPreview::ShowPaused()
{
    PlayState = TVideoEditForm::StatePaused;
    SetPlayButtonPictures("EDIT_PLAY");
}

// ---- the preview

void VideoEditPreview::TimerPlayTimer()
{
    Form.TimerPlay->stop();
    PlayerCore = TPlayerCore::GetInstance();
    if (!PlayerCore)
        return;
    // The handlers name the window through a guard, so a report that comes after it has gone is dropped.
    QPointer<TVideoEditForm> self(&Form);
    PlayerCore->OnProgress = [self](int position, int cacheStatus) {
        if (self)
            self->Preview->OnPlayProgress(position, cacheStatus);
    };
    PlayerCore->OnFinished = [self] {
        if (self)
            self->Preview->ResetPreview();
    };
    PlayerCore->Stop();
    PlayButtonClick();
}

void VideoEditPreview::PlayButtonClick()
{
    // Until the player reports the start, the preview has nothing to pause.
    if (!PlayerCore || PlayerCore->Starting())
        return;
    if (PlayState == TVideoEditForm::StatePlaying) {
        PlayerCore->Pause();
        ShowPaused();
    } else if (PlayState == TVideoEditForm::StatePaused) {
        PlayerCore->Continue();
        ShowPlaying();
    } else if (Form.CurPlayData) {
        StartPreview();
    }
}

void VideoEditPreview::StartPreview()
{
    ConverterCmd::TPlayCmd cmd;
    if (!cmd.BuildCommand(Form.CurPlayData, Form.PanelPlayArea, false))
        return;
    PreviewReport::PlayArguments argv;
    const int argc = PreviewReport::CollectArguments(cmd, argv);
    if (argc == 0)
        return;

    Form.PanelPlayArea->SetPlayerDrawing(true);
    Form.ImageBigScreenshot->hide();
    if (!PlayerCore->Play(argc, argv.data(), Form.PanelPlayArea, &Form)) {
        // Nothing plays: the state and the picture stay as they were.
        Form.PanelPlayArea->SetPlayerDrawing(false);
        Form.ImageBigScreenshot->show();
        return;
    }
    DebugLog::send(QStringLiteral("Message Handle:%1").arg(QString::number(quintptr(&Form), 16).toUpper()));
    ShowPlaying();
}

void VideoEditPreview::StopPreview()
{
    Form.TimerPlay->stop();
    if (!PlayerCore)
        return;
    if (PlayState == TVideoEditForm::StatePaused) {
        PlayerCore->Continue();
        ShowPlaying();
    }
    if (PlayState == TVideoEditForm::StatePlaying) {
        PlayerCore->Stop();
        ShowStopped();
    }
    // The owner stores its own handlers once the window has closed; until then none names this window.
    PlayerCore->OnProgress = nullptr;
    PlayerCore->OnFinished = nullptr;
}

void VideoEditPreview::OnPlayProgress(int position, int)
{
    if (position < 0)
        return;
    Form.MyLoadAnimation->Stop();
    if (position == 0)
        return;
    // The marker only moves forward here: a seek the player has not caught up with yet stays shown.
    if (Form.TimerBar->CurTime() < uint32_t(position))
        Form.TimerBar->SetCurTime(uint32_t(position));
    Form.LabelPlayTime->setText(TrimTimes::ClockText(position));
}

void VideoEditPreview::ResetPreview()
{
    Form.LabelPlayTime->setText(QStringLiteral("00:00:00"));
    Form.TimerBar->SetCurTime(0);
    Form.PanelPlayArea->setGeometry(PlayAreaBounds);
    // The still picture stands where the player drew: the crop overlay keeps to the picture's place.
    Form.Crop->EditCropChange();
    Form.PanelPlayArea->SetPlayerDrawing(false);
    Form.ImageBigScreenshot->show();
    ShowStopped();
}

void VideoEditPreview::ShowItemPicture()
{
    if (!Form.MediaInfo || !HasThumbnail(*Form.MediaInfo)) {
        Form.ImageBigScreenshot->ClearPicture();
        return;
    }
    // The box draws from its top-left corner: the picture is centred on black at the area's full size.
    const QSize area = PlayAreaBounds.size();
    QImage still(area, QImage::Format_RGB32);
    still.fill(Qt::black);
    const QImage scaled = FullThumbnail(*Form.MediaInfo).scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&still);
    painter.drawImage((area.width() - scaled.width()) / 2, (area.height() - scaled.height()) / 2, scaled);
    painter.end();
    Form.ImageBigScreenshot->setGeometry(0, 0, area.width(), area.height());
    Form.ImageBigScreenshot->SetPicture(still);
}

// ---- seeking

void VideoEditPreview::SeekToMarker()
{
    if (!PlayerCore || Form.Duration == 0)
        return;
    PlayerCore->Seek(seekPercent(Form.TimerBar->CurTime(), Form.Duration));
    if (PlayState == TVideoEditForm::StatePaused)
        ShowPlaying();
}

void VideoEditPreview::TimerBarCurTimerChange()
{
    SeekToMarker();
}

void VideoEditPreview::MyButton1Click()
{
    Form.TimerBar->SetCurTime(Form.TimerBar->CurTime() + SkipSeconds);
    SeekToMarker();
}

// ---- the player's report of title length and picture size

void VideoEditPreview::UpdateFromPlayer()
{
    DebugLog::send(QStringLiteral("更新视频信息"));
    if (!Form.CurPlayData || !PlayerCore) {
        DebugLog::sendError(QStringLiteral("CurPlayData == NULL || PlayerCore == NULL"));
        return;
    }
    const PreviewReport::Report report = PreviewReport::TakeReport(*PlayerCore, Form.CurPlayData);
    if (report.picture.isEmpty())
        return;
    VideoWidth = report.picture.width();
    VideoHeight = report.picture.height();
    ShownSize = report.shown;
    // The player fills the area it is given: on every report, also one that matches the description, the area
    // takes the shape the picture is shown at, or a picture of another shape than the layout's, or one whose
    // pixels are not square, would play stretched.
    FitPlayArea();
    Form.Crop->ApplyCropAfterResolution();
}

QRect VideoEditPreview::PictureArea() const
{
    int fitWidth = 0;
    int fitHeight = 0;
    if (ShownSize.isEmpty()
        || !FitToAspect(ShownSize.width(), ShownSize.height(), PlayAreaBounds.width(), PlayAreaBounds.height(),
            fitWidth, fitHeight))
        return Form.PanelPlayArea->geometry();
    const int width = std::min(PlayAreaBounds.width(), fitWidth);
    const int height = std::min(PlayAreaBounds.height(), fitHeight);
    // Centred in the laid-out area, whatever an earlier report made of it.
    return { PlayAreaBounds.left() + (PlayAreaBounds.width() - width) / 2,
        PlayAreaBounds.top() + (PlayAreaBounds.height() - height) / 2, width, height };
}

void VideoEditPreview::FitPlayArea()
{
    Form.PanelPlayArea->setGeometry(PictureArea());
}
