#include "ui/joblist/CustomBarList.h"

#include "common/DataManager/ImageData.h"
#include "common/DataManager/MediaFileInfo.h"
#include "common/DataManager/OnlineVideoInfo.h"
#include "common/DataManager/TitleData.h"
#include "common/DataManager/VideoData.h"
#include "common/DataManager/YoutubeData.h"
#include "controls/SkinImages.h"
#include "foundation/Language.h"
#include "foundation/MultiLanguage.h"
#include "online/DownloadTask.h"
#include "ui/joblist/JobListMessages.h"
#include "ui/joblist/RowListBox.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

using namespace TVideoConverter;

namespace {

constexpr int ListWidth = 150;
constexpr int NameEditWidth = 125;
constexpr int WideNameEditWidth = 225;
constexpr int NameEditHeight = 18;

MultiLanguage* texts()
{
    return TLanguage::Instance()->GetMultiLanguage();
}

QString trackEntry(int number, const QString& language)
{
    return QStringLiteral("Track%1 [%2]")
        .arg(number)
        .arg(language.trimmed().isEmpty() ? QStringLiteral("Unknown") : language);
}

} // namespace

QComboBox* TCustomBarList::CreateList(void (TCustomBarList::*onChange)())
{
    auto* list = new RowListBox(this);
    list->setFixedWidth(ListWidth);
    list->hide();
    connect(list, &QComboBox::activated, this, onChange);
    connect(list, &RowListBox::closedUp, this, [this, list] { OnListCloseUp(list); });
    return list;
}

void TCustomBarList::CreateAudioList()
{
    if (!AudioList)
        AudioList = CreateList(&TCustomBarList::OnAudioListChange);
}

void TCustomBarList::CreateVideoList()
{
    if (!VideoList)
        VideoList = CreateList(&TCustomBarList::OnVideoListChange);
}

void TCustomBarList::CreateSubtitleList()
{
    if (!SubtitleList)
        SubtitleList = CreateList(&TCustomBarList::OnSubtitleListChange);
}

void TCustomBarList::CreateFormatList()
{
    if (!FormatList)
        FormatList = CreateList(&TCustomBarList::OnFormatListChange);
}

void TCustomBarList::FillAudioList()
{
    auto* video = dynamic_cast<TVideoData*>(Item);
    if (!video || !AudioList)
        return;
    if (video->VideoFile) {
        const MediaFileInfo& file = *video->VideoFile;
        for (uint32_t i = 0; i < file.m_AudioCount; ++i) {
            const Audio& audio = file.m_Audio[i];
            AudioList->addItem(audio.m_Language.trimmed().isEmpty()
                    ? QStringLiteral("[ID : %1] %2CH").arg(audio.m_ID).arg(audio.m_Channels)
                    : QStringLiteral("[%1] %2CH").arg(audio.m_Language, audio.m_Channels));
        }
    }
    if (AudioList->count() > 0) {
        AudioList->setCurrentIndex(0);
        ApplyAudioChoice();
    } else {
        AudioList->addItem(texts()->GetText("CUSTOMBAR_NO_AUDIO", "No Audio"));
        AudioList->setCurrentIndex(0);
    }
}

void TCustomBarList::FillVideoList()
{
    if (!VideoList)
        return;
    auto* video = dynamic_cast<TVideoData*>(Item);
    if (!video || !video->VideoFile || !MediaInfo || MediaInfo->m_VideoCount == 0) {
        VideoList->addItem(texts()->GetText("CUSTOMBAR_NO_VIDEO", "No Video"));
        VideoList->setCurrentIndex(0);
        return;
    }
    video->VideoEditInfo.VideoID = MediaInfo->m_Video[0].m_ID;
    video->VideoEditInfo.VideoIndex = 0;
    const MediaFileInfo& file = *video->VideoFile;
    const uint32_t duration = file.m_Duration;
    int64_t best = 0;
    int chosen = 0;
    for (uint32_t i = 0; i < file.m_VideoCount; ++i) {
        const Video& stream = file.m_Video[i];
        VideoList->addItem(QString::asprintf("%02u:%02u:%02u  %dx%d", duration / 3600, duration % 3600 / 60,
            duration % 60, stream.m_Width, stream.m_Height));
        const int64_t area = int64_t(stream.m_Width) * stream.m_Height;
        if (area > best && stream.m_Codec != QLatin1String("mjpeg")) {
            best = area;
            chosen = int(i);
        }
    }
    VideoList->setCurrentIndex(chosen);
    OnVideoListChange();
}

void TCustomBarList::AddExternalSubtitleEntry()
{
    if (VideoEditAvailable)
        SubtitleList->addItem(texts()->GetText("CUSTOMBAR_ADD_EXTERNAL_SRT", "Add External SRT..."));
}

void TCustomBarList::FillSubtitleList()
{
    auto* video = dynamic_cast<TVideoData*>(Item);
    if (!video || !SubtitleList)
        return;
    if (video->VideoFile)
        for (uint32_t i = 0; i < video->VideoFile->m_SubtitleCount; ++i)
            SubtitleList->addItem(trackEntry(int(i) + 1, video->VideoFile->m_Subtitle[i].m_Language));
    SubtitleList->addItem(SubtitleList->count() > 0
            ? texts()->GetText("CUSTOMBAR_SUBTITLE_DISABLED", "Subtitle Disabled")
            : texts()->GetText("CUSTOMBAR_NO_SUBTITLE", "No Subtitle"));
    SubtitleList->setCurrentIndex(SubtitleList->count() - 1);
    AddExternalSubtitleEntry();
}

void TCustomBarList::FillTitleAudioList()
{
    if (!AudioList || !MediaInfo)
        return;
    for (uint32_t i = 0; i < MediaInfo->m_AudioCount; ++i) {
        const Audio& audio = MediaInfo->m_Audio[i];
        const QString language = audio.m_Language.trimmed().isEmpty() ? QStringLiteral("Unknown") : audio.m_Language;
        AudioList->addItem(audio.m_Codec + QStringLiteral("  [") + language + QStringLiteral("]  ") + audio.m_Channels
            + QStringLiteral("CH"));
        if (audio.m_Default)
            AudioList->setCurrentIndex(AudioList->count() - 1);
    }
    if (AudioList->count() == 0)
        AudioList->addItem(texts()->GetText("CUSTOMBAR_NO_AUDIO", "No Audio"));
    if (AudioList->currentIndex() < 0)
        AudioList->setCurrentIndex(0);
}

void TCustomBarList::FillTitleSubtitleList()
{
    if (!SubtitleList || !MediaInfo)
        return;
    for (uint32_t i = 0; i < MediaInfo->m_SubtitleCount; ++i)
        SubtitleList->addItem(trackEntry(int(i) + 1, MediaInfo->m_Subtitle[i].m_Language));
    if (SubtitleList->count() > 0) {
        SubtitleList->addItem(texts()->GetText("CUSTOMBAR_SUBTITLE_DISABLED", "Subtitle Disabled"));
        SubtitleList->setCurrentIndex(SubtitleList->count() - 1);
        SubtitleList->addItem(texts()->GetText("CUSTOMBAR_FORCED_SUBTITLE", "Forced Subtitle"));
    } else {
        SubtitleList->addItem(texts()->GetText("CUSTOMBAR_NO_SUBTITLE", "No Subtitle"));
        SubtitleList->setCurrentIndex(0);
    }
    AddExternalSubtitleEntry();
}

void TCustomBarList::FillFormatList()
{
    auto* online = dynamic_cast<TYoutubeData*>(Item);
    if (!online || !online->OnlineVideo || !FormatList)
        return;
    const std::vector<TOnlineVideoFormat>& formats = online->OnlineVideo->Formats;
    for (size_t i = 0; i < formats.size(); ++i) {
        const QString type = formats[i].Entry ? formats[i].Entry->FormatNote : QString();
        if (type.toLower() == QLatin1String("audio") && formats[i].ContainerName.toLower() == QLatin1String("aac"))
            continue;
        // Each entry remembers its place in the format list, which the download reads the choice from;
        // the skipped audio streams make the two positions differ.
        FormatList->addItem(type + QStringLiteral("  ") + formats[i].ContainerName, int(i));
    }
    const int shown = FormatList->findData(online->OnlineVideo->FormatIndex);
    if (shown >= 0)
        FormatList->setCurrentIndex(shown);
}

void TCustomBarList::ApplyAudioChoice()
{
    auto* source = dynamic_cast<TSourceData*>(Item);
    if (!source || !MediaInfo || !AudioList)
        return;
    const int p = AudioList->currentIndex();
    if (p < 0 || p > int(MediaInfo->m_AudioCount))
        return;
    source->VideoEditInfo.AudioTrack.Enable = true;
    source->VideoEditInfo.AudioTrack.ID = p < int(MediaInfo->m_AudioCount) ? MediaInfo->m_Audio[p].m_ID : -1;
    source->VideoEditInfo.AudioTrack.Index = p;
}

void TCustomBarList::OnAudioListChange()
{
    ApplyAudioChoice();
}

void TCustomBarList::OnVideoListChange()
{
    auto* video = dynamic_cast<TVideoData*>(Item);
    if (Kind == rkDvdTitle || !video || !VideoList || !MediaInfo)
        return;
    const int p = VideoList->currentIndex();
    if (p < 0 || p >= int(MediaInfo->m_VideoCount))
        return;
    video->VideoEditInfo.VideoID = MediaInfo->m_Video[p].m_ID;
    video->VideoEditInfo.VideoIndex = p;
}

void TCustomBarList::OnSubtitleListChange()
{
    auto* source = dynamic_cast<TSourceData*>(Item);
    if (!source || !SubtitleList)
        return;
    TVideoEditInfo::TSubtitleTrack& subtitle = source->VideoEditInfo.SubtitleTrack;
    const QString t = SubtitleList->currentText();
    if (t == texts()->GetText("CUSTOMBAR_NO_SUBTITLE", "No Subtitle")
        || t == texts()->GetText("CUSTOMBAR_SUBTITLE_DISABLED", "Subtitle Disabled")) {
        subtitle.Enable = false;
        return;
    }
    subtitle.External = false;
    subtitle.ForcedOnly = false;
    subtitle.Enable = true;
    if (t == texts()->GetText("CUSTOMBAR_FORCED_SUBTITLE", "Forced Subtitle")) {
        subtitle.ForcedOnly = true;
        return;
    }
    if (t == texts()->GetText("CUSTOMBAR_ADD_EXTERNAL_SRT", "Add External SRT...")) {
        subtitle.External = true;
        Post(JobListMessage::SubtitlePage, Index);
        return;
    }
    const int p = SubtitleList->currentIndex();
    if (!MediaInfo || p < 0 || p > int(MediaInfo->m_SubtitleCount))
        return;
    const MediaFileInfo* own = nullptr;
    if (auto* video = dynamic_cast<TVideoData*>(Item))
        own = video->VideoFile.get();
    else if (auto* title = dynamic_cast<TTitleData*>(Item))
        own = title->Title;
    const int n = own ? int(own->m_SubtitleCount) : 0;
    if (p < n && p < int(MediaInfo->m_SubtitleCount)) {
        subtitle.External = false;
        subtitle.ID = MediaInfo->m_Subtitle[p].m_ID;
        subtitle.Index = p;
    } else {
        // The entry after the tracks is the external subtitle file the edit window chose.
        subtitle.External = !subtitle.FileName.trimmed().isEmpty();
    }
}

void TCustomBarList::OnFormatListChange()
{
    auto* online = dynamic_cast<TYoutubeData*>(Item);
    if (!online || !online->OnlineVideo || !FormatList)
        return;
    const QVariant chosen = FormatList->currentData();
    if (chosen.isValid())
        online->OnlineVideo->FormatIndex = chosen.toInt();
    Relayout();
}

void TCustomBarList::NameEditExit()
{
    NameEdit->hide();
    Relayout();
}

void TCustomBarList::OnListCloseUp(QComboBox* list)
{
    list->hide();
    Post(JobListMessage::ListClosed, RowId);
}

void TCustomBarList::RefreshSubtitleList()
{
    auto* source = dynamic_cast<TSourceData*>(Item);
    if (!source || !SubtitleList)
        return;
    TVideoEditInfo& edit = source->VideoEditInfo;
    TitleEdited = edit.Volume.Enable || edit.Trim.Enable || edit.SubtitleTrack.Enable || edit.Crop.Enable;
    SubtitleList->clear();
    if (MediaInfo)
        for (uint32_t i = 0; i < MediaInfo->m_SubtitleCount; ++i)
            SubtitleList->addItem(trackEntry(int(i) + 1, MediaInfo->m_Subtitle[i].m_Language));
    const QString external = QFileInfo(edit.SubtitleTrack.FileName).fileName();
    if (edit.SubtitleTrack.External) {
        if (!external.trimmed().isEmpty()) {
            SubtitleList->addItem(external);
            SubtitleList->setCurrentIndex(SubtitleList->count() - 1);
        } else {
            edit.SubtitleTrack.Enable = false;
        }
    }
    const QString disabled = texts()->GetText("CUSTOMBAR_SUBTITLE_DISABLED", "Subtitle Disabled");
    const QString forced = texts()->GetText("CUSTOMBAR_FORCED_SUBTITLE", "Forced Subtitle");
    if (SubtitleList->count() > 0) {
        SubtitleList->addItem(disabled);
        SubtitleList->addItem(forced);
    } else {
        SubtitleList->addItem(texts()->GetText("CUSTOMBAR_NO_SUBTITLE", "No Subtitle"));
        SubtitleList->setCurrentIndex(0);
    }
    AddExternalSubtitleEntry();
    auto selectText = [this](const QString& text) {
        const int at = SubtitleList->findText(text);
        if (at >= 0)
            SubtitleList->setCurrentIndex(at);
        return at >= 0;
    };
    if (!edit.SubtitleTrack.Enable) {
        selectText(disabled);
    } else if (edit.SubtitleTrack.ForcedOnly) {
        selectText(forced);
    } else if (edit.SubtitleTrack.External) {
        if (!external.trimmed().isEmpty() && !selectText(external)) {
            SubtitleList->addItem(external);
            SubtitleList->setCurrentIndex(SubtitleList->count() - 1);
        }
    } else if (edit.SubtitleTrack.Index < SubtitleList->count()) {
        SubtitleList->setCurrentIndex(edit.SubtitleTrack.Index);
    }
}

void TCustomBarList::CreateNameEdit()
{
    if (NameEdit)
        return;
    NameEdit = new QLineEdit(this);
    NameEdit->setFixedSize(IsDownloadOnly() ? WideNameEditWidth : NameEditWidth, NameEditHeight);
    NameEdit->move(Rects.OutputLabel.left(), Rects.OutputLabel.bottom() + 1 + 5);
    // Enter and leaving the edit both end the editing; the next layout sanitises the typed name.
    connect(NameEdit, &QLineEdit::editingFinished, this, &TCustomBarList::NameEditExit);
    NameEdit->hide();
    QString text = QStringLiteral("Out");
    if (Kind == rkImageFolder) {
        text = QStringLiteral("Pic");
        if (auto* images = dynamic_cast<TImageData*>(Item); images && !images->RootFolder.Folders.empty())
            text = QFileInfo(images->RootFolder.Folders.front()->Path).fileName();
    } else if (Kind == rkOnlineVideo) {
        if (auto* online = dynamic_cast<TYoutubeData*>(Item); online && online->OnlineVideo)
            text = online->OnlineVideo->Title;
    } else {
        text = SourceBaseName();
    }
    NameEdit->setText(text);
}
