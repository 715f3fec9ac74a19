/*
 * Fills a tree widget with the properties of one source, either a disc or a media file. Each Show
 * method adds top-level nodes through addNode, hangs caption-and-value lines under them with
 * addChild, then expands the tree. Captions come from the current language with an English
 * fallback, and text values pass through TextOrUnknown so that a blank one still shows a word.
 * Nothing here clears the tree, so a second fill would add its nodes below the first.
 */
#include "ui/dialogs/InfoUnit.h"

#include "controls/MyButton.h"
#include "foundation/Language.h"
#include "items/CompactDiscInfo.h"
#include "items/MediaFileInfo.h"
#include "ui/dialogs/FormAnchors.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {

const QColor TreeColour(245, 246, 246);

// A text of the current language by its key, with its English default.
QString GetText(const char* key, const char* english)
{
    return TLanguage::Instance()->GetMultiLanguage()->GetText(QString::fromLatin1(key), QString::fromUtf8(english));
}

QString unsignedText(quint64 value)
{
    return QString::number(value);
}

void addChild(QTreeWidgetItem* parent, const QString& line)
{
    // The parent item owns the new item and deletes it with itself, so the pointer needs no
    // keeping.
    new QTreeWidgetItem(parent, QStringList { line });
}

// "%02d:%02d:%02d"; the hours take more digits when they need them.
QString durationText(uint32_t seconds)
{
    // 3725 seconds give 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5, shown as 01:02:05;
    // 360000 seconds show as 100:00:00.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TInfoForm::TInfoForm(QWidget* owner)
    : TYDVariableForm(owner)
{
    SetClientSize(462, 416);
    ButtonMin->hide();
    InfoTreeView = new QTreeWidget(this);
    InfoTreeView->setGeometry(19, 33, 426, 332);
    InfoTreeView->setHeaderHidden(true);
    // The column takes the width of its longest line and the tree scrolls sideways to it: a long path
    // shows whole instead of being cut at the tree's edge.
    InfoTreeView->header()->setStretchLastSection(false);
    InfoTreeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    InfoTreeView->setIndentation(19);
    // A widget's palette cannot be changed in place, so a copy is altered and set back.
    QPalette palette = InfoTreeView->palette();
    palette.setColor(QPalette::Base, TreeColour);
    InfoTreeView->setPalette(palette);
    Anchors->Set(InfoTreeView, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
}

void TInfoForm::ApplyLanguage() { }

QString TInfoForm::TextOrUnknown(const QString& value)
{
    // Trimming is for the test only; a null string, spaces, tabs and line breaks all count as
    // blank.
    if (!value.trimmed().isEmpty())
        return value;
    return GetText("INFO_UNIT_UNKNOWN", "Unknown");
}

QTreeWidgetItem* TInfoForm::addNode(const QString& line)
{
    // With the tree itself as parent the item becomes a top-level one, placed after those already
    // there and owned by the tree.
    return new QTreeWidgetItem(InfoTreeView, QStringList { line });
}

void TInfoForm::ShowDvdInfo(const CompactDiscInfo* info)
{
    if (!info || info->m_TitleCount == 0)
        return;
    QTreeWidgetItem* general = addNode(GetText("INFO_UNIT_GENERAL", "General"));
    addChild(general, GetText("INFO_UNIT_DVDTITLE", "DVD Title:") + TextOrUnknown(info->m_MovieTitle));
    addChild(general, GetText("INFO_UNIT_STUDIO", "Studio:") + TextOrUnknown(info->m_Studio));
    addChild(general, GetText("INFO_UNIT_LEADPERFORMER", "Lead Performer:") + TextOrUnknown(info->m_LeadPerformer));
    addChild(general, GetText("INFO_UNIT_DIRECTOR", "Director:") + TextOrUnknown(info->m_Director));
    // For 12 titles with title 3 as the main one, the English line reads "Title Total:12
    // Detected Main Title: Title3".
    addChild(general,
        GetText("INFO_UNIT_TITLECOUNT", "Title Total:") + unsignedText(info->m_TitleCount) + QStringLiteral("   ")
            + GetText("INFO_UNIT_DETECTED", "Detected Main Title: Title")
            + unsignedText(uint32_t(info->MainTitleNumber())));
    // Comes last because expanding acts on the items present at the time.
    InfoTreeView->expandAll();
}

void TInfoForm::ShowFileInfo(const MediaFileInfo* info)
{
    if (!info)
        return;
    QTreeWidgetItem* general = addNode(GetText("INFO_UNIT_GENERAL", "General"));
    addChild(general, GetText("PROCESS_UNIT_DURATION", "Duration:") + durationText(info->m_Duration));
    addChild(general, GetText("INFO_UNIT_PATH", "Path:") + TextOrUnknown(info->m_FilePath));
    addChild(general, GetText("ANALYZE_FORMAT", "Format") + u':' + TextOrUnknown(info->m_Format));
    addChild(general, GetText("INFO_UNIT_VIDEOCOUNT", "Video Tracks:") + unsignedText(info->m_VideoCount));
    addChild(general, GetText("INFO_UNIT_AUDIOCOUNT", "Audio Tracks:") + unsignedText(info->m_AudioCount));
    addChild(general, GetText("INFO_UNIT_SUBTITLECOUNT", "Subtitle Tracks:") + unsignedText(info->m_SubtitleCount));
    // The count bounds the index, so m_Video must hold at least m_VideoCount entries; the audio
    // and subtitle loops rest on the same rule.
    for (uint32_t i = 0; i < info->m_VideoCount; ++i) {
        const Video& video = info->m_Video[i];
        QTreeWidgetItem* node = addNode(GetText("INFO_UNIT_VIDEO", "Video") + unsignedText(i + quint64(1)));
        // The codec tag stands in only for an empty codec name; a name of blanks alone is kept
        // here and then shows as Unknown.
        addChild(node,
            GetText("CUSTOMBAR_CODEC", "Codec:")
                + TextOrUnknown(video.m_Codec.isEmpty() ? video.m_CodecTag : video.m_Codec));
        addChild(
            node, GetText("PROFILESETTINGSUNIT_ASPECT_RATIO", "Aspect Ratio:") + TextOrUnknown(video.m_AspectRatio));
        addChild(node, GetText("PROFILESETTINGSUNIT_FRAME", "Frame Rate:") + TextOrUnknown(video.m_FrameRate));
    }
    for (uint32_t i = 0; i < info->m_AudioCount; ++i) {
        const Audio& audio = info->m_Audio[i];
        QTreeWidgetItem* node = addNode(GetText("INFO_UNIT_AUDIO", "Audio") + unsignedText(i + quint64(1)));
        addChild(node, GetText("EDIT_LANGUAG", "Language:") + TextOrUnknown(audio.m_Language));
        addChild(node, GetText("PROFILESETTINGSUNIT_CHANNEL", "Channel:") + TextOrUnknown(audio.m_Channels));
        // The rate is a number and skips TextOrUnknown, so a rate of 0 shows as 0.
        addChild(node,
            GetText("PROFILESETTINGSUNIT_SAMPLE_RATE", "Sample Rate:") + unsignedText(uint32_t(audio.m_SampleRate)));
    }
    for (uint32_t i = 0; i < info->m_SubtitleCount; ++i) {
        QTreeWidgetItem* node = addNode(GetText("EDIT_SUBTITLE", "Subtitle") + unsignedText(i + quint64(1)));
        addChild(node, GetText("EDIT_LANGUAG", "Language:") + TextOrUnknown(info->m_Subtitle[i].m_Language));
    }
    InfoTreeView->expandAll();
}
