/*
 * Runs the steps that choose what is read from the disc: title, trimmed range, audio stream and
 * subtitles, along with the sync and decoder options. Most tests change a few fields of a title
 * item, run one step through m_cmd.run and compare the arguments that step added. Two trim tests
 * also build a whole command, to check where the range options stand and that a bad range ends the
 * build. Failures are checked by result, by log text and by what was already added.
 */
#include "KoCoreTestSupport.h"

#include <QFile>

using namespace KoCoreTest;

namespace {

using Cmd = Keyed<ConverterCmd::TKoCoreHDConverterCmd>;
using C = ConverterCmd::TKoCoreHDConverterCmd;

class KoCoreSourceSteps : public ::testing::Test {
protected:
    Disc m_disc;
    Cmd m_cmd;
};

} // namespace

TEST_F(KoCoreSourceSteps, InputNamesTheTitleAndTheDiscWhole)
{
    auto item = m_disc.titleItem();
    EXPECT_EQ(m_cmd.run(&C::AddInput, *item),
        (Args { "dvdnav://3", "-dvd-device", m_disc.discPath(), "-lavdopts", "threads=8" }));
    item->Global.UseSafeMode = true;
    item->Global.ThreadNum = 4;
    EXPECT_EQ(m_cmd.run(&C::AddInput, *m_disc.titleItem(1)).value(0), "dvdnav://4");
    EXPECT_EQ(m_cmd.run(&C::AddInput, *item).value(0), "dvd://3");
    // The decoder's thread count stays at 8 although the item asks for 4.
    EXPECT_EQ(m_cmd.run(&C::AddInput, *item).value(4), "threads=8");
}

TEST_F(KoCoreSourceSteps, InputRefusesTitlesWithoutTheirDisc)
{
    LogCapture log;
    bool result = true;
    auto item = m_disc.titleItem();
    item->Title = nullptr;
    EXPECT_TRUE(m_cmd.run(&C::AddInput, *item, &result).isEmpty());
    EXPECT_FALSE(result);
    EXPECT_TRUE(log.text().contains(QStringLiteral("titleData->Title == NULL")));

    struct Case {
        const char* name;
        std::function<void(TVideoConverter::TTitleData&)> change;
        const char* logged;
    };
    const Case cases[] = {
        { "no disc item", [](TVideoConverter::TTitleData& t) { t.DvdData = nullptr; }, "titleData->DvdData == NULL" },
        { "no disc description", [](TVideoConverter::TTitleData& t) { t.DvdData->DiscInfo.reset(); },
            "titleData->DvdData->DiscInfo == NULL" },
        { "disc path gone", [](TVideoConverter::TTitleData& t) { t.DvdData->DiscInfo->m_DiscPath += "-gone"; },
            "GetShortPathName Error!" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The changes damage the disc description, so each case works on a disc of its own.
        Disc disc;
        auto title = disc.titleItem();
        // The title's record must outlive a removed disc description.
        MediaFileInfo record = *title->Title;
        title->Title = &record;
        c.change(*title);
        log.clear();
        // The source and the flag are already in the vector when the disc path turns out to be
        // missing, so a flag without a value stays behind. Without a title record, as above, the
        // step stops before adding anything.
        EXPECT_EQ(m_cmd.run(&C::AddInput, *title, &result), (Args { "dvdnav://3", "-dvd-device" }));
        EXPECT_FALSE(result);
        EXPECT_TRUE(log.text().contains(QLatin1String(c.logged))) << log.text().toStdString();
    }
}

TEST_F(KoCoreSourceSteps, TrimmedRangeInWholeSeconds)
{
    struct Case {
        bool on;
        int start;
        int end;
        Args startArgs;
        Args endArgs;
    };
    // The end position is a length counted from the start: 95 - 30 = 65. A start of 0 needs no
    // -ss, and an end of 0 means no end was set, so -endpos is left out.
    const Case cases[] = {
        { true, 30, 95, { "-ss", "30" }, { "-endpos", "65" } },
        { true, 0, 95, {}, { "-endpos", "95" } },
        { true, 30, 0, { "-ss", "30" }, {} },
        { false, 30, 95, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.on << " " << c.start << "-" << c.end);
        auto item = m_disc.titleItem();
        item->VideoEditInfo.Trim = { c.on, c.start, c.end };
        EXPECT_EQ(m_cmd.run(&C::AddStartPos, *item), c.startArgs);
        EXPECT_EQ(m_cmd.run(&C::AddEndPos, *item), c.endArgs);
    }

    // The end position follows the output in a whole build.
    auto item = m_disc.titleItem();
    item->VideoEditInfo.Trim = { true, 30, 95 };
    ASSERT_TRUE(m_cmd.BuildCommand(*item));
    const Args args = m_cmd.GetArgs();
    EXPECT_EQ(args.mid(args.indexOf("-o") + 2, 2), (Args { "-endpos", "65" }));
    // The start position follows the input.
    EXPECT_EQ(args.indexOf("-ss"), args.indexOf("threads=8") + 1);
}

TEST_F(KoCoreSourceSteps, AnEndNotAfterTheStartFailsInsteadOfWrapping)
{
    LogCapture log;
    // The first pair would give 30 - 95 = -65 seconds and the second a range of no length. The
    // step refuses both, and a whole build stops with it.
    for (const auto& [start, end] : { std::pair { 95, 30 }, std::pair { 40, 40 } }) {
        auto item = m_disc.titleItem();
        item->VideoEditInfo.Trim = { true, start, end };
        bool result = true;
        EXPECT_TRUE(m_cmd.run(&C::AddEndPos, *item, &result).isEmpty());
        EXPECT_FALSE(result);
        EXPECT_FALSE(m_cmd.BuildCommand(*item));
    }
    EXPECT_TRUE(log.text().contains(QStringLiteral("Trim.End <= sourceData->VideoEditInfo.Trim.Start")));
}

TEST_F(KoCoreSourceSteps, AudioStreamChoice)
{
    struct Case {
        const char* name;
        std::initializer_list<const char*> streams;
        bool on;
        int index;
        Args expected;
    };
    // With a single stream the index does not count: 1 still gives stream 0. With three streams
    // the index is used as it is. Sound switched off and a title without streams both end in
    // -nosound, which is a success.
    const Case cases[] = {
        { "one stream at index 1", { "English" }, true, 1, { "-aid", "0" } },
        { "three streams at index 2", { "English", "French", "German" }, true, 2, { "-aid", "2" } },
        { "audio off", { "English" }, false, 0, { "-nosound" } },
        { "no stream", {}, true, 0, { "-nosound" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Disc::setAudio(m_disc.title(0), c.streams);
        auto item = m_disc.titleItem();
        item->VideoEditInfo.AudioTrack.Enable = c.on;
        item->VideoEditInfo.AudioTrack.Index = c.index;
        EXPECT_EQ(m_cmd.run(&C::AddAudioTrack, *item), c.expected);
    }

    auto item = m_disc.titleItem();
    item->VideoEditInfo.AudioTrack.External = true;
    bool result = true;
    // An external audio track is refused outright; the step does not fall back to a stream of the
    // disc.
    EXPECT_TRUE(m_cmd.run(&C::AddAudioTrack, *item, &result).isEmpty());
    EXPECT_FALSE(result);
}

TEST_F(KoCoreSourceSteps, SubtitleModesAndPositions)
{
    const QString subtitleFile = m_disc.folder() + QStringLiteral("/movie.srt");
    const QString fontFile = m_disc.folder() + QStringLiteral("/font.ttf");
    // The files may be empty but must exist, because a missing one is passed on as an empty value.
    for (const QString& path : { subtitleFile, fontFile }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char* name;
        std::function<void(TVideoConverter::TVideoEditInfo::TSubtitleTrack&)> set;
        Args expected;
    };
    // Position choice 0 gives 80, choice 1 gives 90, and -1 gives 100, as does the untouched
    // default. Forced subtitles ignore the chosen index and look for the language of the audio
    // stream, here found at stream 1. An external file replaces -sid by -sub, with "ansi" where no
    // code page is set; missing files keep their flags and get empty values.
    const Case cases[] = {
        { "stream 1 at position choice 1",
            [](auto& s) {
                s.Index = 1;
                s.Position = 1;
            },
            { "-sid", "1", "-spualign", "0", "-subpos", "90" } },
        { "position choice 0", [](auto& s) { s.Position = 0; }, { "-sid", "0", "-spualign", "0", "-subpos", "80" } },
        { "nothing chosen", [](auto& s) { s.Position = -1; }, { "-sid", "0", "-spualign", "0", "-subpos", "100" } },
        { "forced, matching the English audio", [](auto& s) { s.ForcedOnly = true; },
            { "-sid", "1", "-forcedsubsonly", "-spualign", "0", "-subpos", "100" } },
        { "external without a code page",
            [&](auto& s) {
                s.External = true;
                s.FileName = subtitleFile;
                s.FontFile = fontFile;
            },
            { "-sub", subtitleFile.toUtf8(), "-subcp", "ansi", "-font", fontFile.toUtf8(), "-spualign", "0", "-subpos",
                "100" } },
        { "external files missing, with a code page",
            [&](auto& s) {
                s.External = true;
                s.FileName = subtitleFile + ".gone";
                s.CodePage = QStringLiteral("cp1251");
            },
            { "-sub", "", "-subcp", "cp1251", "-font", "", "-spualign", "0", "-subpos", "100" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = m_disc.titleItem();
        item->VideoEditInfo.SubtitleTrack.Enable = true;
        c.set(item->VideoEditInfo.SubtitleTrack);
        EXPECT_EQ(m_cmd.run(&C::AddSubtitles, *item), c.expected) << show(m_cmd.GetArgs());
    }

    // Forced subtitles without a stream of the audio's language take stream 0; subtitles off add nothing.
    m_disc.title(0).m_Subtitle[1].m_Language = QStringLiteral("german");
    auto item = m_disc.titleItem();
    item->VideoEditInfo.SubtitleTrack.Enable = true;
    item->VideoEditInfo.SubtitleTrack.ForcedOnly = true;
    EXPECT_EQ(m_cmd.run(&C::AddSubtitles, *item).mid(0, 3), (Args { "-sid", "0", "-forcedsubsonly" }));
    item->VideoEditInfo.AudioTrack.Index = 5;
    // With the audio index at 5 no subtitle stream is picked, not even stream 0: -sid and
    // -forcedsubsonly are both left out and only the placement options remain.
    EXPECT_EQ(m_cmd.run(&C::AddSubtitles, *item), (Args { "-spualign", "0", "-subpos", "100" }));
    item->VideoEditInfo.SubtitleTrack.Enable = false;
    EXPECT_TRUE(m_cmd.run(&C::AddSubtitles, *item).isEmpty());
}

TEST_F(KoCoreSourceSteps, SyncAndDecoderOptions)
{
    auto item = m_disc.titleItem();
    EXPECT_TRUE(m_cmd.run(&C::AddAVSync, *item).isEmpty());
    item->Global.NoAVSyncCorrection = true;
    EXPECT_EQ(m_cmd.run(&C::AddAVSync, *item), (Args { "-mc", "0" }));
    EXPECT_EQ(m_cmd.run(&C::AddDecoderOptions, *item), (Args { "-cache", "8192" }));
    item->Global.UseSafeMode = true;
    // The comma at the end of each decoder list lets MEncoder fall back to other decoders when the
    // named one does not work. The cache size is dropped, as -nocache takes its place.
    EXPECT_EQ(m_cmd.run(&C::AddDecoderOptions, *item), (Args { "-vc", "mpeg12,", "-ac", "a52,", "-nocache" }));
}
