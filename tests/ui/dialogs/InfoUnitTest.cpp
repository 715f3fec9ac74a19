/*
 * Checks the information window by the text of its tree. fileLines and discLines each fill a fresh
 * TInfoForm, and treeLines flattens its tree into a string list, so one comparison covers texts,
 * order, nesting and expansion. Two tests fill the records by hand to set blanks, zero counts and
 * null input; the last one lets the probe read a clip made with ffmpeg, which ties the window to
 * real media data.
 */
#include "DialogTestSupport.h"

#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include "items/CompactDiscInfo.h"
#include "items/MediaFileInfo.h"
#include "readers/MediaProbe.h"
#include "ui/dialogs/InfoUnit.h"

#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Every node's text in order, children indented by two blanks; a collapsed parent is marked.
QStringList treeLines(const QTreeWidget& tree)
{
    QStringList lines;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* node = tree.topLevelItem(i);
        // The mark is added only to a node that has children and is not expanded. The expected
        // lists hold no mark, so they also require the groups to come up expanded.
        lines.append(
            node->text(0) + (node->childCount() && !node->isExpanded() ? QStringLiteral(" (collapsed)") : QString()));
        for (int j = 0; j < node->childCount(); ++j)
            lines.append(QStringLiteral("  ") + node->child(j)->text(0));
    }
    return lines;
}

QStringList fileLines(const MediaFileInfo& info)
{
    TInfoForm form(nullptr);
    form.ShowFileInfo(&info);
    return treeLines(*form.InfoTreeView);
}

QStringList discLines(const CompactDiscInfo* info)
{
    TInfoForm form(nullptr);
    form.ShowDvdInfo(info);
    return treeLines(*form.InfoTreeView);
}

} // namespace

TEST(TInfoForm, ShowsAFileWithItsTracksAndUnknownForBlankTexts)
{
    MediaFileInfo info;
    // 3725 seconds are 1 × 3600 + 2 × 60 + 5, shown as 01:02:05.
    info.m_Duration = 3725;
    // The blanks around the path must come through unchanged, whereas a format made of blanks
    // alone counts as missing and shows as Unknown.
    info.m_FilePath = QStringLiteral(" /home/anna/Videos/holiday.mkv ");
    info.m_Format = QStringLiteral("   ");
    info.m_VideoCount = 3;
    // Count and array are set separately, so the array must hold at least as many tracks as the
    // count says.
    info.m_Video = std::make_shared<Video[]>(3);
    info.m_Video[0].m_Codec = QStringLiteral("h264");
    // A codec wins over its tag, so this track shows h264. The second track has only a tag and
    // shows XVID; the third has neither and shows Unknown.
    info.m_Video[0].m_CodecTag = QStringLiteral("avc1");
    info.m_Video[0].m_AspectRatio = QStringLiteral("16:9");
    info.m_Video[0].m_FrameRate = QStringLiteral("25");
    info.m_Video[1].m_CodecTag = QStringLiteral("XVID");
    // With no audio tracks the count line stays, but no Audio group follows, and m_Audio can
    // remain unset.
    info.m_AudioCount = 0;
    info.m_SubtitleCount = 1;
    info.m_Subtitle = std::make_shared<Subtitle[]>(1);
    info.m_Subtitle[0].m_Language = QStringLiteral("English");
    EXPECT_EQ(fileLines(info),
        (QStringList { "General", "  Duration:01:02:05", "  Path: /home/anna/Videos/holiday.mkv ", "  Format:Unknown",
            "  Video Tracks:3", "  Audio Tracks:0", "  Subtitle Tracks:1", "Video1", "  Codec:h264",
            "  Aspect Ratio:16:9", "  Frame Rate:25", "Video2", "  Codec:XVID", "  Aspect Ratio:Unknown",
            "  Frame Rate:Unknown", "Video3", "  Codec:Unknown", "  Aspect Ratio:Unknown", "  Frame Rate:Unknown",
            "Subtitle1", "  Language:English" }));

    MediaFileInfo long_;
    // 360000 seconds are exactly 100 hours: hours do not wrap into days and may take a third
    // digit.
    long_.m_Duration = 360000;
    EXPECT_EQ(fileLines(long_).value(1), QStringLiteral("  Duration:100:00:00"));

    TInfoForm form(nullptr);
    form.ShowFileInfo(nullptr);
    EXPECT_EQ(form.InfoTreeView->topLevelItemCount(), 0);
}

TEST(TInfoForm, ShowsADiscsMovieInformationAndMainTitle)
{
    CompactDiscInfo disc;
    disc.m_TitleCount = 12;
    // The main title counts from zero: 0 is shown as Title1 and the 3 below as Title4.
    disc.m_MainTitle = 0;
    EXPECT_EQ(discLines(&disc),
        (QStringList { "General", "  DVD Title:Unknown", "  Studio:Unknown", "  Lead Performer:Unknown",
            "  Director:Unknown", "  Title Total:12   Detected Main Title: Title1" }));

    disc.m_MainTitle = 3;
    disc.m_MovieTitle = QStringLiteral("Summer Holiday");
    disc.m_Director = QStringLiteral("  ");
    const QStringList lines = discLines(&disc);
    EXPECT_EQ(lines.value(1), QStringLiteral("  DVD Title:Summer Holiday"));
    EXPECT_EQ(lines.value(4), QStringLiteral("  Director:Unknown"));
    EXPECT_EQ(lines.value(5), QStringLiteral("  Title Total:12   Detected Main Title: Title4"));

    // A disc without titles leaves the tree empty, even though its movie title is still set.
    disc.m_TitleCount = 0;
    EXPECT_TRUE(discLines(&disc).isEmpty());
    EXPECT_TRUE(discLines(nullptr).isEmpty());
}

TEST(TInfoForm, ShowsAProbedClipWithTwoAudioTracksAndASubtitle)
{
    // ffmpeg numbers inputs in the order they are appended: the video is 0, the tones are 1 and 2,
    // the subtitle file is 3. The -map options rely on this order, and -t 2 gives the two seconds
    // expected below.
    QStringList arguments = TestMedia::videoInput(2);
    arguments << TestMedia::toneInput(2, 440) << TestMedia::toneInput(2, 660, 48000)
              << QStringList { "-i", TestMedia::SubtitleFile, "-map", "0:v", "-map", "1:a", "-map", "2:a", "-map",
                     "3:s", "-c:v", "mpeg4", "-c:a", "mp2", "-c:s", "srt", "-metadata:s:a:1", "language=fre", "-t",
                     "2" };
    const QString clip = TestMedia::ffmpegFixture(
        QStringLiteral("info-two-audio-one-subtitle.mkv"), arguments, "1\n00:00:00,000 --> 00:00:01,000\nHello\n");
    ASSERT_FALSE(clip.isEmpty());
    QTemporaryDir thumbnails;
    MediaFileInfo info;
    ASSERT_TRUE(TMediaProbe::Probe(clip, info, thumbnails.path() + u'/'));
    const QStringList lines = fileLines(info);
    EXPECT_EQ(lines.value(1), QStringLiteral("  Duration:00:00:02"));
    EXPECT_EQ(lines.value(2), QStringLiteral("  Path:") + clip);
    // Index 4 skips General, duration, path and format; the format line is not compared here.
    EXPECT_EQ(lines.mid(4, 3), (QStringList { "  Video Tracks:1", "  Audio Tracks:2", "  Subtitle Tracks:1" }));
    EXPECT_TRUE(lines.contains(QStringLiteral("Audio2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  Sample Rate:48000")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Subtitle1")));
}
