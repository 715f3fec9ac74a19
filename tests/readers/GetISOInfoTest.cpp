/*
 * Checks that CheckDvdIso accepts only DVD images and leaves their trimmed label in VolumeLabel,
 * which stays empty for a rejected path. The first two tests read fixture files. The third sets
 * the entries, count, result and label of a fake ISO reader, to reach limits the fixtures do not,
 * and the last runs without the module.
 */
#include "readers/GetISOInfo.h"

#include "DiscTestSupport.h"
#include "support/TestDisc.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(GetISOInfo, DvdImagesPassWithTheirTrimmedLabel)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    TGetISOInfo labelled;
    ASSERT_TRUE(labelled.CheckDvdIso(fixture.labelledImage));
    EXPECT_EQ(labelled.VolumeLabel, "HOLIDAY TRIP");
    TGetISOInfo unlabelled;
    ASSERT_TRUE(unlabelled.CheckDvdIso(fixture.unlabelledImage));
    EXPECT_EQ(unlabelled.VolumeLabel, "");
}

TEST(GetISOInfo, OtherFilesAreNoDvdImages)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    // The last three are a directory, a missing file and a null path.
    for (const QString& path : { fixture.dataImage, fixture.iso9660Image, fixture.textImage, fixture.folder,
             fixture.folder + QStringLiteral("/missing.iso"), QString() }) {
        TGetISOInfo check;
        EXPECT_FALSE(check.CheckDvdIso(path)) << path.toStdString();
        EXPECT_EQ(check.VolumeLabel, QString());
    }
}

TEST(GetISOInfo, ScansTheFirstHundredEntriesForAVideoTsFolder)
{
    const std::u16string inside = u"/Video_Ts/VIDEO_TS.IFO";
    // Appending to the 100 fillers puts the match at index 100, just beyond the limit; overwriting
    // back() puts it at index 99, the last entry scanned.
    std::vector<std::u16string> hundredFiles(100, u"/DATA/FILE.BIN");
    std::vector<std::u16string> hundredThenDvd = hundredFiles;
    hundredThenDvd.push_back(inside);
    std::vector<std::u16string> lastOfHundred = hundredFiles;
    lastOfHundred.back() = inside;
    struct Case {
        const char* name;
        std::vector<std::u16string> entries;
        int32_t count; // -1: the number of entries
        int32_t result;
        bool dvd;
    };
    // A VIDEO_TS.IFO beside the folder, not inside it, does not count. With a count of 1, the
    // match stored at index 1 must stay unseen.
    const Case cases[] = {
        { "any letter case", { u"/AUDIO_TS", u"/Video_Ts", inside }, -1, ISOREADER_OK, true },
        { "the folder alone", { u"/VIDEO_TS", u"/VIDEO_TS.IFO" }, -1, ISOREADER_OK, false },
        { "the hundredth entry", lastOfHundred, -1, ISOREADER_OK, true },
        { "beyond the hundredth entry", hundredThenDvd, -1, ISOREADER_OK, false },
        { "a count of 0", { inside }, 0, ISOREADER_OK, false },
        { "a count below the stored entries", { u"/AUDIO_TS", inside }, 1, ISOREADER_OK, false },
        { "a failed read", { inside }, -1, ISOREADER_FAILED, false },
    };
    FakeDiscModules modules;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modules.isoReader().entries = c.entries;
        modules.isoReader().entryCount = c.count;
        modules.isoReader().result = c.result;
        // Set for the rejected cases too, so their empty label shows that it was withheld.
        modules.isoReader().volumeLabel = u"  MY DISC ";
        TGetISOInfo check;
        EXPECT_EQ(check.CheckDvdIso(QStringLiteral("/m/disc.iso")), c.dvd);
        EXPECT_EQ(check.VolumeLabel, c.dvd ? "MY DISC" : "");
    }
}

TEST(GetISOInfo, MissingModuleShowsTheLoadFailure)
{
    // The box is expected as soon as the call returns, so nothing waits for it.
    PartialProgramFolder folder({});
    TestSupport::MessageBoxRecorder boxes;
    TGetISOInfo check;
    EXPECT_FALSE(check.CheckDvdIso(TestDisc::holidayDisc().labelledImage));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.boxes()[0].startsWith("Error(126)|"));
}
