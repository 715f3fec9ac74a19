/*
 * Fills a row's audio, video, subtitle and format lists and carries the picks into the item. The
 * entries and the current position live in Row.Choices; a combo box is only a view of them, made
 * when the list is first shown. A pick goes from the combo box into Row.Choices and then to the
 * slot's handler, which writes the item's edit settings or format index. Code that refills a list
 * changes Row.Choices first and then calls SyncList, which updates the combo box if there is one.
 */
#include "ui/joblist/JobRowLists.h"

#include "ui/joblist/CustomBarList.h"

#include "controls/SkinImages.h"
#include "foundation/Language.h"
#include "foundation/MultiLanguage.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "items/OnlineVideoInfo.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "online/DownloadTask.h"
#include "ui/joblist/JobListMessages.h"
#include "ui/joblist/RowListBox.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include <cstdint>

using namespace TVideoConverter;

namespace {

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

// A line of Latin-1 characters built on the stack and made a text in one allocation.
class LatinLine {
public:
    void add(char c)
    {
        // Characters beyond the capacity are dropped. The longest line videoEntry can build has 38
        // characters, so it fits.
        if (m_Length < Capacity)
            m_Text[m_Length++] = c;
    }
    void add(const char* text)
    {
        while (*text)
            add(*text++);
    }
    // The value's decimal digits, at least `width` of them (leading zeros, as "%02u" gives).
    void addNumber(int64_t value, int width = 1)
    {
        char digits[24]; // the 19 digits of the largest value, or the padding
        int count = 0;
        // The sign is removed in unsigned arithmetic, because negating the smallest int64_t as a
        // signed value would overflow.
        uint64_t rest = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
        do {
            digits[count++] = char('0' + rest % 10);
            rest /= 10;
        } while (rest > 0 && count < int(sizeof digits));
        // Digits are stored last first, so padding added at the end comes out in front: 5 with
        // width 2 is stored as '5', '0' and written as "05". A minus sign does not count towards
        // the width.
        while (count < width && count < int(sizeof digits))
            digits[count++] = '0';
        if (value < 0)
            add('-');
        while (count > 0)
            add(digits[--count]);
    }
    QString text() const { return QString::fromLatin1(m_Text, m_Length); }

private:
    static constexpr int Capacity = 64;
    char m_Text[Capacity];
    int m_Length = 0;
};

// "hh:mm:ss  WxH": the file's duration and a video stream's picture size. Every added file fills this list,
// and a printf-style formatting, even snprintf on the stack, costs a good share of adding a row.
QString videoEntry(uint32_t duration, int width, int height)
{
    LatinLine line;
    // 3725 seconds with 1920 and 1080 give "01:02:05  1920x1080".
    line.addNumber(duration / 3600, 2);
    line.add(':');
    line.addNumber(duration % 3600 / 60, 2);
    line.add(':');
    line.addNumber(duration % 60, 2);
    line.add("  ");
    line.addNumber(width);
    line.add('x');
    line.addNumber(height);
    return line.text();
}

} // namespace

TJobRowLists::TJobRowLists(TCustomBarList& row)
    : Row(row)
{
}

QComboBox*& TJobRowLists::ListWindow(int slot)
{
    // The slot number is the position in this table and in the handler table of CreateList, so
    // both must keep the same order. The result is a reference, which lets CreateList store the
    // new window in the row.
    static QComboBox* TCustomBarList::*const windows[ListSlotCount] = { &TCustomBarList::VideoList,
        &TCustomBarList::AudioList, &TCustomBarList::SubtitleList, &TCustomBarList::FormatList };
    return Row.*windows[slot];
}

QComboBox* TJobRowLists::ListWindow(int slot) const
{
    return const_cast<TJobRowLists*>(this)->ListWindow(slot);
}

// Makes the slot's combo box once; later calls return early and keep the existing one. It starts
// hidden, and ShowList brings it up.
void TJobRowLists::CreateList(int slot)
{
    static void (TJobRowLists::*const handlers[ListSlotCount])() = { &TJobRowLists::OnVideoListChange,
        &TJobRowLists::OnAudioListChange, &TJobRowLists::OnSubtitleListChange, &TJobRowLists::OnFormatListChange };
    QComboBox*& window = ListWindow(slot);
    if (window)
        return;
    Row.Choices[size_t(slot)].offer();
    auto* list = new RowListBox(&Row);
    const QRect& box = Row.Rects->ListBoxes[slot];
    // A box without a width in the row's layout falls back to the row's common list width.
    list->setFixedWidth(box.width() > 0 ? box.width() : Row.ListWidth);
    list->move(box.topLeft());
    list->hide();
    // The activated signal comes only from a user's pick, so filling the box here or in SyncList
    // runs no handler.
    Row.Choices[size_t(slot)].showIn(*list);
    // The pick becomes the row's choice before the handler reads it.
    QObject::connect(list, &QComboBox::activated, &Row, [this, slot, handler = handlers[slot]](int position) {
        Row.Choices[size_t(slot)].setCurrentIndex(position);
        (this->*handler)();
    });
    QObject::connect(list, &RowListBox::closedUp, &Row, [this, list] { OnListCloseUp(list); });
    window = list;
}

// Without a combo box there is nothing to update: CreateList copies the choices as they stand when
// it makes one.
void TJobRowLists::SyncList(int slot)
{
    if (QComboBox* window = ListWindow(slot))
        Row.Choices[size_t(slot)].showIn(*window);
}

void TJobRowLists::FillAudioList()
{
    RowChoices& list = Row.Choices[lsAudio];
    list.offer();
    auto* video = dynamic_cast<TVideoData*>(Row.Item.get());
    if (!video)
        return;
    if (video->VideoFile) {
        const MediaFileInfo& file = *video->VideoFile;
        for (uint32_t i = 0; i < file.m_AudioCount; ++i) {
            const Audio& audio = file.m_Audio[i];
            // A track with a language reads like "[eng] 6CH", one without it like "[ID : 2] 2CH".
            list.addItem(audio.m_Language.trimmed().isEmpty()
                    ? QStringLiteral("[ID : %1] %2CH").arg(audio.m_ID).arg(audio.m_Channels)
                    : QStringLiteral("[%1] %2CH").arg(audio.m_Language, audio.m_Channels));
        }
    }
    // The first track is preselected and written to the item at once. With no tracks, the "No
    // Audio" entry is only shown and the item's audio settings stay as they were.
    if (list.count() > 0) {
        list.setCurrentIndex(0);
        ApplyAudioChoice();
    } else {
        list.addItem(texts()->GetText("CUSTOMBAR_NO_AUDIO", "No Audio"));
        list.setCurrentIndex(0);
    }
    SyncList(lsAudio);
}

void TJobRowLists::FillVideoList()
{
    RowChoices& list = Row.Choices[lsVideo];
    list.offer();
    auto* video = dynamic_cast<TVideoData*>(Row.Item.get());
    if (!video || !video->VideoFile || !Row.MediaInfo || Row.MediaInfo->m_VideoCount == 0) {
        list.addItem(texts()->GetText("CUSTOMBAR_NO_VIDEO", "No Video"));
        list.setCurrentIndex(0);
        SyncList(lsVideo);
        return;
    }
    // The first stream is the starting value; OnVideoListChange below replaces it with the
    // preselected one.
    video->VideoEditInfo.VideoID = Row.MediaInfo->m_Video[0].m_ID;
    video->VideoEditInfo.VideoIndex = 0;
    const MediaFileInfo& file = *video->VideoFile;
    const uint32_t duration = file.m_Duration;
    int64_t best = 0;
    int chosen = 0;
    for (uint32_t i = 0; i < file.m_VideoCount; ++i) {
        const Video& stream = file.m_Video[i];
        list.addItem(videoEntry(duration, stream.m_Width, stream.m_Height));
        // Widened before multiplying, so large picture sizes do not overflow an int.
        const int64_t area = int64_t(stream.m_Width) * stream.m_Height;
        // The largest picture wins: of 640x480 and 1920x1080 the second is chosen, and of equal
        // sizes the first. An mjpeg stream is listed but not preselected, unless no other stream
        // qualifies and it stands first.
        if (area > best && stream.m_Codec != QLatin1String("mjpeg")) {
            best = area;
            chosen = int(i);
        }
    }
    list.setCurrentIndex(chosen);
    // Called directly, since no combo box signal is involved; it reads the position set just
    // above.
    OnVideoListChange();
    SyncList(lsVideo);
}

// Callers add this entry last, so the tracks keep positions 0 to n - 1, which OnSubtitleListChange
// uses as track indexes.
void TJobRowLists::AddExternalSubtitleEntry()
{
    if (Row.VideoEditAvailable)
        Row.Choices[lsSubtitle].addItem(texts()->GetText("CUSTOMBAR_ADD_EXTERNAL_SRT", "Add External SRT..."));
}

void TJobRowLists::FillSubtitleList()
{
    RowChoices& list = Row.Choices[lsSubtitle];
    list.offer();
    auto* video = dynamic_cast<TVideoData*>(Row.Item.get());
    if (!video)
        return;
    if (video->VideoFile)
        for (uint32_t i = 0; i < video->VideoFile->m_SubtitleCount; ++i)
            list.addItem(trackEntry(int(i) + 1, video->VideoFile->m_Subtitle[i].m_Language));
    list.addItem(list.count() > 0 ? texts()->GetText("CUSTOMBAR_SUBTITLE_DISABLED", "Subtitle Disabled")
                                  : texts()->GetText("CUSTOMBAR_NO_SUBTITLE", "No Subtitle"));
    // Selected before the external entry is added, while the "off" entry is still last. With two
    // tracks that is position 2. The item's subtitle settings are not touched here.
    list.setCurrentIndex(list.count() - 1);
    AddExternalSubtitleEntry();
    SyncList(lsSubtitle);
}

void TJobRowLists::FillStreamLists()
{
    FillAudioList();
    FillVideoList();
    FillSubtitleList();
}

// Fills the audio list of a DVD title with entries such as "ac3  [en]  6CH". Unlike FillAudioList,
// it only preselects and writes nothing to the item.
void TJobRowLists::FillTitleAudioList()
{
    RowChoices& list = Row.Choices[lsAudio];
    list.offer();
    if (!Row.MediaInfo)
        return;
    for (uint32_t i = 0; i < Row.MediaInfo->m_AudioCount; ++i) {
        const Audio& audio = Row.MediaInfo->m_Audio[i];
        const QString language = audio.m_Language.trimmed().isEmpty() ? QStringLiteral("Unknown") : audio.m_Language;
        list.addItem(audio.m_Codec + QStringLiteral("  [") + language + QStringLiteral("]  ") + audio.m_Channels
            + QStringLiteral("CH"));
        // If several tracks are marked as default, the last one stays selected; if none is, the
        // first entry is taken below.
        if (audio.m_Default)
            list.setCurrentIndex(list.count() - 1);
    }
    if (list.count() == 0)
        list.addItem(texts()->GetText("CUSTOMBAR_NO_AUDIO", "No Audio"));
    if (list.currentIndex() < 0)
        list.setCurrentIndex(0);
    SyncList(lsAudio);
}

void TJobRowLists::FillTitleSubtitleList()
{
    RowChoices& list = Row.Choices[lsSubtitle];
    list.offer();
    if (!Row.MediaInfo)
        return;
    for (uint32_t i = 0; i < Row.MediaInfo->m_SubtitleCount; ++i)
        list.addItem(trackEntry(int(i) + 1, Row.MediaInfo->m_Subtitle[i].m_Language));
    if (list.count() > 0) {
        list.addItem(texts()->GetText("CUSTOMBAR_SUBTITLE_DISABLED", "Subtitle Disabled"));
        // Selected before "Forced Subtitle" follows: three tracks take positions 0 to 2, "Subtitle
        // Disabled" 3 and "Forced Subtitle" 4.
        list.setCurrentIndex(list.count() - 1);
        list.addItem(texts()->GetText("CUSTOMBAR_FORCED_SUBTITLE", "Forced Subtitle"));
    } else {
        list.addItem(texts()->GetText("CUSTOMBAR_NO_SUBTITLE", "No Subtitle"));
        list.setCurrentIndex(0);
    }
    AddExternalSubtitleEntry();
    SyncList(lsSubtitle);
}

void TJobRowLists::FillFormatList()
{
    RowChoices& list = Row.Choices[lsFormat];
    list.offer();
    auto* online = dynamic_cast<TYoutubeData*>(Row.Item.get());
    if (!online || !online->OnlineVideo)
        return;
    const std::vector<TOnlineVideoFormat>& formats = online->OnlineVideo->Formats;
    for (size_t i = 0; i < formats.size(); ++i) {
        // A format without an entry has an empty type and is listed by its container name alone.
        const QString type = formats[i].Entry ? formats[i].Entry->FormatNote : QString();
        if (type.toLower() == QLatin1String("audio") && formats[i].ContainerName.toLower() == QLatin1String("aac"))
            continue;
        // Each entry remembers its place in the format list, which the download reads the choice from;
        // the skipped audio streams make the two positions differ.
        list.addItem(type + QStringLiteral("  ") + formats[i].ContainerName, int(i));
    }
    // Looks up the format index, not the list position: if format 0 is a skipped audio stream,
    // format 1 is found at position 0. A current format that was skipped is not found, and the
    // selection is left alone.
    const int shown = list.findValue(online->OnlineVideo->FormatIndex);
    if (shown >= 0)
        list.setCurrentIndex(shown);
    SyncList(lsFormat);
}

// Writes the current audio position to the item. FillAudioList calls it for the preselected track
// and OnAudioListChange for a user's pick.
void TJobRowLists::ApplyAudioChoice()
{
    auto* source = dynamic_cast<TSourceData*>(Row.Item.get());
    if (!source || !Row.MediaInfo || !Row.Choices[lsAudio].offered())
        return;
    const int p = Row.Choices[lsAudio].currentIndex();
    if (p < 0 || p > int(Row.MediaInfo->m_AudioCount))
        return;
    source->VideoEditInfo.AudioTrack.Enable = true;
    // The position just after the tracks is allowed and gets the ID -1. "No Audio" in a file
    // without audio tracks is such a case, at position 0.
    source->VideoEditInfo.AudioTrack.ID = p < int(Row.MediaInfo->m_AudioCount) ? Row.MediaInfo->m_Audio[p].m_ID : -1;
    source->VideoEditInfo.AudioTrack.Index = p;
}

void TJobRowLists::OnAudioListChange()
{
    ApplyAudioChoice();
}

void TJobRowLists::OnVideoListChange()
{
    auto* video = dynamic_cast<TVideoData*>(Row.Item.get());
    if (Row.Kind == rkDvdTitle || !video || !Row.Choices[lsVideo].offered() || !Row.MediaInfo)
        return;
    const int p = Row.Choices[lsVideo].currentIndex();
    // "No Video" is at position 0 with no streams, so it ends here and leaves the item unchanged.
    if (p < 0 || p >= int(Row.MediaInfo->m_VideoCount))
        return;
    video->VideoEditInfo.VideoID = Row.MediaInfo->m_Video[p].m_ID;
    video->VideoEditInfo.VideoIndex = p;
}

void TJobRowLists::OnSubtitleListChange()
{
    auto* source = dynamic_cast<TSourceData*>(Row.Item.get());
    const RowChoices& list = Row.Choices[lsSubtitle];
    if (!source || !list.offered())
        return;
    TVideoEditInfo::TSubtitleTrack& subtitle = source->VideoEditInfo.SubtitleTrack;
    // The fixed entries are recognised by their text, because their positions depend on the number
    // of tracks and on an external file. Only what remains is taken by position.
    const QString t = list.currentText();
    if (t == texts()->GetText("CUSTOMBAR_NO_SUBTITLE", "No Subtitle")
        || t == texts()->GetText("CUSTOMBAR_SUBTITLE_DISABLED", "Subtitle Disabled")) {
        subtitle.Enable = false;
        return;
    }
    // Cleared first, so an earlier forced or external choice does not carry over to a plain track.
    subtitle.External = false;
    subtitle.ForcedOnly = false;
    subtitle.Enable = true;
    if (t == texts()->GetText("CUSTOMBAR_FORCED_SUBTITLE", "Forced Subtitle")) {
        subtitle.ForcedOnly = true;
        return;
    }
    if (t == texts()->GetText("CUSTOMBAR_ADD_EXTERNAL_SRT", "Add External SRT...")) {
        subtitle.External = true;
        postWindowMessage(Row.MainForm, JobListMessage::SubtitlePage, Row.Index);
        return;
    }
    const int p = list.currentIndex();
    if (!Row.MediaInfo || p < 0 || p > int(Row.MediaInfo->m_SubtitleCount))
        return;
    const MediaFileInfo* own = nullptr;
    if (auto* video = dynamic_cast<TVideoData*>(Row.Item.get()))
        own = video->VideoFile.get();
    else if (auto* title = dynamic_cast<TTitleData*>(Row.Item.get()))
        own = title->Title;
    // Items other than videos and titles count as having no tracks of their own.
    const int n = own ? int(own->m_SubtitleCount) : 0;
    // With two tracks, positions 0 and 1 select a track, while position 2 is the external file
    // that RefreshSubtitleList lists there.
    if (p < n && p < int(Row.MediaInfo->m_SubtitleCount)) {
        subtitle.External = false;
        subtitle.ID = Row.MediaInfo->m_Subtitle[p].m_ID;
        subtitle.Index = p;
    } else {
        // The entry after the tracks is the external subtitle file the edit window chose.
        subtitle.External = !subtitle.FileName.trimmed().isEmpty();
    }
}

void TJobRowLists::OnFormatListChange()
{
    auto* online = dynamic_cast<TYoutubeData*>(Row.Item.get());
    if (!online || !online->OnlineVideo || !Row.Choices[lsFormat].offered())
        return;
    // The entry's stored value is the index in Formats, which may differ from its list position.
    // An entry without a value keeps the present format.
    const int chosen = Row.Choices[lsFormat].currentValue();
    if (chosen != RowChoices::NoValue)
        online->OnlineVideo->FormatIndex = chosen;
    Row.Relayout();
}

void TJobRowLists::OnListCloseUp(QComboBox* list)
{
    // The combo box is only hidden, so the next ShowList can use it again.
    list->hide();
    postWindowMessage(Row.MainForm, JobListMessage::ListClosed, Row.RowId);
}

// Rebuilds the subtitle list from the item's edit settings, the opposite direction to
// OnSubtitleListChange. That handler is not called here, so restoring a selection does not ask for
// the subtitle page again.
void TJobRowLists::RefreshSubtitleList()
{
    auto* source = dynamic_cast<TSourceData*>(Row.Item.get());
    RowChoices& list = Row.Choices[lsSubtitle];
    if (!source || !list.offered())
        return;
    TVideoEditInfo& edit = source->VideoEditInfo;
    Row.TitleEdited = edit.Volume.Enable || edit.Trim.Enable || edit.SubtitleTrack.Enable || edit.Crop.Enable;
    list.clear();
    if (Row.MediaInfo)
        for (uint32_t i = 0; i < Row.MediaInfo->m_SubtitleCount; ++i)
            list.addItem(trackEntry(int(i) + 1, Row.MediaInfo->m_Subtitle[i].m_Language));
    const QString external = QFileInfo(edit.SubtitleTrack.FileName).fileName();
    if (edit.SubtitleTrack.External) {
        if (!external.trimmed().isEmpty()) {
            // The file stands right after the tracks, where OnSubtitleListChange expects it. With
            // two tracks and "a.srt" the order is track, track, "a.srt", "Subtitle Disabled",
            // "Forced Subtitle".
            list.addItem(external);
            list.setCurrentIndex(list.count() - 1);
        } else {
            // An external subtitle without a file name, as after "Add External SRT..." with no
            // file chosen, is switched off, so "Subtitle Disabled" is selected below.
            edit.SubtitleTrack.Enable = false;
        }
    }
    const QString disabled = texts()->GetText("CUSTOMBAR_SUBTITLE_DISABLED", "Subtitle Disabled");
    const QString forced = texts()->GetText("CUSTOMBAR_FORCED_SUBTITLE", "Forced Subtitle");
    if (list.count() > 0) {
        list.addItem(disabled);
        list.addItem(forced);
    } else {
        list.addItem(texts()->GetText("CUSTOMBAR_NO_SUBTITLE", "No Subtitle"));
        list.setCurrentIndex(0);
    }
    AddExternalSubtitleEntry();
    // Leaves the selection alone when the text is not listed. In a list without tracks or file,
    // "No Subtitle" therefore stays selected although "Subtitle Disabled" is asked for.
    auto selectText = [&list](const QString& text) {
        const int at = list.findText(text);
        if (at >= 0)
            list.setCurrentIndex(at);
        return at >= 0;
    };
    if (!edit.SubtitleTrack.Enable) {
        selectText(disabled);
    } else if (edit.SubtitleTrack.ForcedOnly) {
        selectText(forced);
    } else if (edit.SubtitleTrack.External) {
        if (!external.trimmed().isEmpty() && !selectText(external)) {
            list.addItem(external);
            list.setCurrentIndex(list.count() - 1);
        }
    } else if (edit.SubtitleTrack.Index < list.count()) {
        list.setCurrentIndex(edit.SubtitleTrack.Index);
    }
    SyncList(lsSubtitle);
}

void TJobRowLists::ShowList(int slot)
{
    // A list that was never filled has nothing to show and gets no combo box.
    if (!Row.Choices[size_t(slot)].offered())
        return;
    CreateList(slot);
    QComboBox* list = ListWindow(slot);
    // The box is hidden after its creation and after each close, so it must be shown before its
    // popup opens.
    list->show();
    list->showPopup();
}
