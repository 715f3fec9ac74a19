/*
 * Checks the filter graph that the video filter step builds for scaling, padding, cropping,
 * deinterlacing and subtitles. Each case describes its differences in an Edits value, itemWith
 * turns that into a video item, and graphOf extracts the graph from the appended arguments for
 * comparison. Stages are chained through labels, and the last one is called "[video]" so that the
 * track step can map it. The later tests hand such graphs to a real ffmpeg, if one is installed,
 * to show that it accepts them and finds the subtitle file.
 */
#include "CommandTestSupport.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace CommandTest;
using C = ConverterCmd::TFFMPEGConverterCmd;

namespace {

// The defaults describe a 1920x1080 source at 16:9 going to 640x480 with no other edit, which
// gives "[0:0]scale=640:360[video]". Expected graphs throughout rest on these values, so changing
// one here changes many cases.
struct Edits {
    // Either width and height around a lower-case "x", or a text such as "source" that keeps the
    // size of the source.
    QString resolution = QStringLiteral("640x480");
    QString targetAspect = QStringLiteral("16x9");
    int width = 1920;
    int height = 1080;
    // When a target size is given, the proportions come from this text and not from width and
    // height; a crop replaces it.
    QString aspect = QStringLiteral("16:9");
    bool autoExpand = false;
    bool deinterlace = false;
    bool safeMode = false;
    bool crop = false;
    int cropLeft = 0, cropTop = 0, cropWidth = 0, cropHeight = 0;
    bool subtitle = false;
    // Off means the subtitles are a picture stream inside the source, chosen by subtitleIndex; on
    // means the file in subtitleName.
    bool subtitleFile = false;
    // Only the part after the last slash reaches the graph, so ffmpeg has to run in the folder
    // that holds the file.
    QString subtitleName = QStringLiteral("/data/subtitle.srt");
    QString codePage = QStringLiteral("UTF-8");
    QString fontFile;
    int subtitleIndex = 0;
    // An id of 0 or more gives a "[0:id]" input label; -1 falls back to the position, as in
    // "[0:v:0]".
    int videoId = 0;
    int videoIndex = 0;
};

// Starts from the common test item and overwrites every field that Edits covers, so that no case
// depends on the common item's own values for them. The first video stream must exist, because it
// is written to directly; a case without video removes it afterwards.
std::unique_ptr<TVideoConverter::TVideoData> itemWith(const Edits& e)
{
    auto item = videoItem();
    Video& video = item->VideoFile->m_Video[0];
    video.m_Width = e.width;
    video.m_Height = e.height;
    video.m_AspectRatio = e.aspect;
    item->Target.Resolution = e.resolution;
    item->Target.AspectRate = e.targetAspect;
    item->Global.UseDeinterlace = e.deinterlace;
    item->Global.UseSafeMode = e.safeMode;
    auto& edit = item->VideoEditInfo;
    edit.VideoID = e.videoId;
    edit.VideoIndex = e.videoIndex;
    edit.AutoExpand = e.autoExpand;
    // The order here is left, top, width, height, while the crop filter takes width and height
    // first: 10, 20, 800, 800 becomes "crop=800:800:10:20".
    edit.Crop = { e.crop, e.cropLeft, e.cropTop, e.cropWidth, e.cropHeight };
    edit.SubtitleTrack.Enable = e.subtitle;
    edit.SubtitleTrack.External = e.subtitleFile;
    edit.SubtitleTrack.FileName = e.subtitleName;
    edit.SubtitleTrack.CodePage = e.codePage;
    edit.SubtitleTrack.FontFile = e.fontFile;
    edit.SubtitleTrack.Index = e.subtitleIndex;
    return item;
}

// The graph the step appended, or "" when it appended nothing.
QString graphOf(const Args& appended)
{
    if (appended.isEmpty())
        return QString();
    // The non-fatal check is needed because fatal ones work only in functions returning void.
    // value() gives an empty element when the index is out of range, so a wrong count is reported
    // without a crash.
    EXPECT_EQ(appended.size(), 2);
    EXPECT_EQ(appended.value(0), "-filter_complex");
    return QString::fromUtf8(appended.value(1));
}

} // namespace

TEST(AddVideoFilter, BuildsTheGraphOfEachEdit)
{
    struct Case {
        const char* what;
        Edits edits;
        const char* graph;
    };
    // Applies a change to a fresh set of defaults, so that a case lists only the fields it is
    // about.
    const auto with = [](auto change) {
        Edits e;
        change(e);
        return e;
    };
    // A requested size is rounded down to multiples of 4, so 642x362 becomes 640x360, and the
    // picture is fitted inside it: at 1.85:1 a width of 640 gives a height of 345.9, cut to 344.
    // An intermediate stage ends in a label such as "[VA]" or "[vs]", and the last one in
    // "[video]". Safe mode adds the setpts stage at the end and turns the deinterlacer from yadif
    // into pp.
    const Case cases[] = {
        { "nothing else", {}, "[0:0]scale=640:360[video]" },
        // A 640x480 frame shown at 4:3 has square pixels.
        { "auto-expand", with([](Edits& e) {
             e.autoExpand = true;
             e.targetAspect = QStringLiteral("4x3");
         }),
            "[0:0]scale=640:360,pad=640:480:(ow-iw)/2:(oh-ih)/2[video]" },
        // The same frame shown at 16:9 has wide pixels, which the 16:9 picture fills.
        { "auto-expand into a frame shown at 16:9", with([](Edits& e) { e.autoExpand = true; }),
            "[0:0]scale=640:480,pad=640:480:(ow-iw)/2:(oh-ih)/2[video]" },
        { "portrait picture with auto-expand", with([](Edits& e) {
             // A height of 720 at 9:16 gives a width of 405, cut to 404; padding then centres it
             // with 438 pixels on either side.
             e.autoExpand = true;
             e.resolution = QStringLiteral("1280x720");
             e.width = 1080;
             e.height = 1920;
             e.aspect = QStringLiteral("9:16");
         }),
            "[0:0]scale=404:720,pad=1280:720:(ow-iw)/2:(oh-ih)/2[video]" },
        { "deinterlace and safe mode", with([](Edits& e) { e.deinterlace = e.safeMode = true; }),
            "[0:0]pp,scale=640:360[VA];[VA]setpts=N/(FRAME_RATE*TB)[video]" },
        { "deinterlace", with([](Edits& e) { e.deinterlace = true; }), "[0:0]yadif=0,scale=640:360[video]" },
        { "subtitle file in GBK", with([](Edits& e) {
             // The subtitle stage comes after the scaling and repeats the size. A code page other
             // than UTF-8 is passed as charenc.
             e.subtitle = e.subtitleFile = true;
             e.codePage = QStringLiteral("GBK");
         }),
            "[0:0]scale=640:360[VA];[VA]scale=640:360,subtitles=filename=subtitle.srt:charenc=GBK[video]" },
        { "subtitle file in utf-8", with([](Edits& e) {
             // The code page is compared without regard to letter case, so no charenc appears.
             e.subtitle = e.subtitleFile = true;
             e.codePage = QStringLiteral("utf-8");
         }),
            "[0:0]scale=640:360[VA];[VA]scale=640:360,subtitles=filename=subtitle.srt[video]" },
        { "picture subtitles", with([](Edits& e) {
             // Index 1 selects "[0:s:1]". The subtitle picture is scaled to the video size, loses
             // its colour through the neutral chroma value 128, and is laid over the video,
             // centred at the bottom edge.
             e.subtitle = true;
             e.subtitleIndex = 1;
         }),
            "[0:0]scale=640:360[VA];[0:s:1]scale=640:360,lut=u=128:v=128[sub];[VA][sub]overlay=main_w/2-overlay_w/"
            "2:main_h-overlay_h[video]" },
        { "picture subtitles with auto-expand", with([](Edits& e) {
             // The subtitles are scaled to the padded 640x480 frame rather than the 640x360
             // picture, so they can reach into the lower bar.
             e.subtitle = e.autoExpand = true;
             e.targetAspect = QStringLiteral("4x3");
         }),
            "[0:0]scale=640:360,pad=640:480:(ow-iw)/2:(oh-ih)/"
            "2[VA];[0:s:0]scale=640:480,lut=u=128:v=128[sub];[VA][sub]overlay=main_w/2-overlay_w/"
            "2:main_h-overlay_h[video]" },
        { "subtitles, safe mode, every label", with([](Edits& e) { e.subtitle = e.subtitleFile = e.safeMode = true; }),
            "[0:0]scale=640:360[VA];[VA]scale=640:360,subtitles=filename=subtitle.srt[vs];[vs]setpts=N/"
            "(FRAME_RATE*TB)[video]" },
        { "4:3 into 1280x720", with([](Edits& e) {
             // A height of 720 at 4:3 gives a width of 960, and the frame is filled up to 1280,
             // although width and height still say 1920x1080.
             e.aspect = QStringLiteral("4:3");
             e.resolution = QStringLiteral("1280x720");
             e.autoExpand = true;
         }),
            "[0:0]scale=960:720,pad=1280:720:(ow-iw)/2:(oh-ih)/2[video]" },
        { "642x362 is 640x360", with([](Edits& e) { e.resolution = QStringLiteral("642x362"); }),
            "[0:0]scale=640:360[video]" },
        { "crop decides the proportions", with([](Edits& e) {
             // The cropped area is square, so it is fitted as 1:1 into 640x480, giving 480x480;
             // the 16:9 of the whole source no longer counts.
             e.crop = true;
             e.cropLeft = 10;
             e.cropTop = 20;
             e.cropWidth = 800;
             e.cropHeight = 800;
         }),
            "[0:0]crop=800:800:10:20,scale=480:480[video]" },
        { "aspect 0:0 reads as 16:9", with([](Edits& e) { e.aspect = QStringLiteral("0:0"); }),
            "[0:0]scale=640:360[video]" },
        { "empty aspect reads as 16:9", with([](Edits& e) { e.aspect = QString(); }), "[0:0]scale=640:360[video]" },
        { "aspect 1.85 reads as 1.85:1", with([](Edits& e) { e.aspect = QStringLiteral("1.85"); }),
            "[0:0]scale=640:344[video]" },
        { "stream by position", with([](Edits& e) {
             // Without an id the graph must name its input by position.
             e.videoId = -1;
             e.videoIndex = 0;
         }),
            "[0:v:0]scale=640:360[video]" },
        { "source size kept", with([](Edits& e) {
             // Both sides are already multiples of 4 and no other edit is set, so there is nothing
             // to filter and no graph is appended.
             e.resolution = QStringLiteral("source");
             e.width = 1280;
             e.height = 720;
         }),
            "" },
        { "640X480 keeps the source size", with([](Edits& e) {
             // The upper-case "X" does not separate a width from a height, so the text is handled
             // like "source" and not as a bad size.
             e.resolution = QStringLiteral("640X480");
             e.width = 1280;
             e.height = 720;
         }),
            "" },
        { "source size raised to multiples of 4", with([](Edits& e) {
             // A kept source size is rounded up, unlike a requested one: 1278 becomes 1280.
             e.resolution = QStringLiteral("source");
             e.width = 1278;
             e.height = 720;
         }),
            "[0:0]scale=1280:720[video]" },
        // The frame grows with the raised picture, or the engine refuses a pad smaller than its input.
        { "source size with auto-expand", with([](Edits& e) {
             e.resolution = QStringLiteral("source");
             e.width = 1278;
             e.height = 718;
             e.autoExpand = true;
         }),
            "[0:0]scale=1280:720,pad=1280:720:(ow-iw)/2:(oh-ih)/2[video]" },
        { "source size with crop and auto-expand", with([](Edits& e) {
             // The crop keeps its width of 1000 and its height goes up from 718 to 720. The frame
             // stays at the full source size, leaving 140 pixels on either side.
             e.resolution = QStringLiteral("source");
             e.width = 1280;
             e.height = 720;
             e.autoExpand = e.crop = true;
             e.cropWidth = 1000;
             e.cropHeight = 718;
         }),
            "[0:0]crop=1000:718:0:0,scale=1000:720,pad=1280:720:(ow-iw)/2:(oh-ih)/2[video]" },
    };
    for (const Case& c : cases) {
        auto item = itemWith(c.edits);
        TestCmd cmd;
        bool ok = false;
        const QString graph = graphOf(cmd.run(&C::AddVideoFilter, *item, &ok));
        EXPECT_TRUE(ok) << c.what;
        EXPECT_EQ(graph, QString::fromLatin1(c.graph)) << c.what;
        // The label must fit the outcome: with an empty graph the track step maps the source
        // stream itself, which is "[0:0]" in those cases because their id is 0.
        EXPECT_EQ(cmd.GetFilterLabel(), *c.graph ? QStringLiteral("[video]") : QStringLiteral("[0:0]")) << c.what;
    }
}

TEST(AddVideoFilter, UnusableSourcesAndSizesFailWithALogLine)
{
    struct Case {
        const char* what;
        Edits edits;
        bool removeVideo;
        const char* logLine;
    };
    const auto with = [](auto change) {
        Edits e;
        change(e);
        return e;
    };
    // Bad aspect texts are not all equal: "N/A" and "0" fail here, while an empty text and "0:0"
    // are read as 16:9 in the test above. The width 16388 is a multiple of 4, so rounding does not
    // bring it under the limit.
    const Case cases[] = {
        { "no video stream", {}, true, "video->VideoFile->m_VideoCount == 0" },
        { "aspect N/A", with([](Edits& e) { e.aspect = QStringLiteral("N/A"); }), false,
            "can't get video Aspect Ratio" },
        { "aspect 0", with([](Edits& e) { e.aspect = QStringLiteral("0"); }), false, "can't get video Aspect Ratio" },
        { "empty resolution", with([](Edits& e) { e.resolution = QString(); }), false, "can't get target Resolution" },
        { "resolution x480", with([](Edits& e) { e.resolution = QStringLiteral("x480"); }), false,
            "can't get target Resolution" },
        { "resolution 640480", with([](Edits& e) { e.resolution = QStringLiteral("640480"); }), false,
            "can't get target Resolution" },
        { "resolution 16388x240", with([](Edits& e) { e.resolution = QStringLiteral("16388x240"); }), false,
            "beyond the engine's limit" },
        { "source width 2147483647 kept", with([](Edits& e) {
             // This is the largest 32-bit int. Rounding it up to a multiple of 4 would give
             // 2147483648, which no longer fits, so the step has to refuse it instead of working
             // with a wrapped number.
             e.width = 2147483647;
             e.resolution = QStringLiteral("source");
         }),
            false, "beyond the engine's limit" },
        { "source 20000x20000 kept, padded", with([](Edits& e) {
             // The limit holds for a kept source size as well, with padding on top.
             e.width = e.height = 20000;
             e.resolution = QStringLiteral("source");
             e.autoExpand = true;
         }),
            false, "beyond the engine's limit" },
        { "crop width 2147483647", with([](Edits& e) {
             // The crop size is held to the same limit, even though the source itself is only
             // 1920x1080.
             e.crop = true;
             e.cropWidth = 2147483647;
             e.cropHeight = 100;
             e.resolution = QStringLiteral("source");
         }),
            false, "beyond the engine's limit" },
        { "crop width 0", with([](Edits& e) {
             // The crop width stays at its default of 0; a crop needs both sides above 0.
             e.crop = true;
             e.cropHeight = 100;
         }),
            false, "Crop.Width or Height" },
        { "crop height 0, source size", with([](Edits& e) {
             // The same rule holds for the height, also when the source size is kept and no
             // proportions have to be worked out.
             e.crop = true;
             e.cropWidth = 100;
             e.resolution = QStringLiteral("source");
         }),
            false, "Crop.Width or Height" },
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto item = itemWith(c.edits);
        // Has to follow itemWith, which writes to the first video stream.
        if (c.removeVideo)
            removeVideo(*item);
        TestCmd cmd;
        bool ok = true;
        EXPECT_TRUE(cmd.run(&C::AddVideoFilter, *item, &ok).isEmpty()) << c.what;
        EXPECT_FALSE(ok) << c.what;
        EXPECT_TRUE(log.text().contains(QString::fromLatin1(c.logLine))) << c.what << "\n" << log.text().toStdString();
    }
}

// Two parsers read the name, so it is escaped twice. A colon matters to the option parser and gets
// a backslash, which is then doubled for the graph parser, making two. A quote matters to both and
// ends up with three. Brackets, commas and semicolons matter only to the graph parser and get one.
// A name with a colon also gets "./" in front, so that the part before the colon is not taken for
// a protocol; the code page needs no such prefix.
TEST(AddVideoFilter, SubtitleNamesAreQuotedSoTheyCannotChangeTheGraph)
{
    struct Case {
        QString name;
        QString codePage;
        QString expected;
    };
    const Case cases[] = {
        { QStringLiteral("a:b.srt"), QStringLiteral("GBK"),
            QStringLiteral("subtitles=filename=./a\\\\:b.srt:charenc=GBK") },
        { QStringLiteral("x[y],z;w.srt"), QStringLiteral("UTF-8"),
            QStringLiteral("subtitles=filename=x\\[y\\]\\,z\\;w.srt") },
        { QStringLiteral("it's.srt"), QStringLiteral("UTF-8"), QStringLiteral("subtitles=filename=it\\\\\\'s.srt") },
        { QStringLiteral("plain.srt"), QStringLiteral("a:b"),
            QStringLiteral("subtitles=filename=plain.srt:charenc=a\\\\:b") },
    };
    for (const Case& c : cases) {
        Edits e;
        e.subtitle = e.subtitleFile = true;
        // The folder is there to be cut off: the expected graphs contain the bare name.
        e.subtitleName = QStringLiteral("/data/") + c.name;
        e.codePage = c.codePage;
        auto item = itemWith(e);
        TestCmd cmd;
        const QString graph = graphOf(cmd.run(&C::AddVideoFilter, *item));
        EXPECT_EQ(
            graph, QStringLiteral("[0:0]scale=640:360[VA];[VA]scale=640:360,") + c.expected + QStringLiteral("[video]"))
            << c.name.toStdString();
    }
}

// A usable font adds two options: fontsdir with the folder of the file, and force_style with the
// family name read from the font, which is "DejaVu Sans" and not the file name. A font that is
// gone or cannot be read adds neither, and the graph is still built with the renderer's default
// font.
TEST(AddVideoFilter, TheChosenFontFileNamesItsFolderAndFamily)
{
    QTemporaryDir dir;
    // Holds each character that needs escaping. The path of the temporary folder before it goes
    // into the expected text as it is, so it must not contain such characters itself.
    const QString folder = dir.filePath(QStringLiteral("it's [a],b;c:d/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(TestSupport::programFolder() + QStringLiteral("Fonts/DejaVuSans.ttf"),
        folder + QStringLiteral("DejaVuSans.ttf")));
    // An empty file exists but has no family name to read, which separates this case from the font
    // that is gone.
    ASSERT_TRUE(QFile(folder + QStringLiteral("broken.ttf")).open(QIODevice::WriteOnly));
    // Quoted for the option parser, then for the graph parser.
    const QString quotedFolder = dir.path() + QStringLiteral("/it\\\\\\'s \\[a\\]\\,b\\;c\\\\:d/");
    struct Case {
        const char* what;
        QString fontFile;
        QString options;
    };
    const Case cases[] = {
        { "no font chosen", QString(), QString() },
        { "a font", folder + QStringLiteral("DejaVuSans.ttf"),
            QStringLiteral(":fontsdir=") + quotedFolder + QStringLiteral(":force_style=FontName=DejaVu Sans") },
        { "a missing font", folder + QStringLiteral("gone.ttf"), QString() },
        { "no font file", folder + QStringLiteral("broken.ttf"), QString() },
    };
    for (const Case& c : cases) {
        Edits e;
        e.subtitle = e.subtitleFile = true;
        e.subtitleName = QStringLiteral("/data/plain.srt");
        e.fontFile = c.fontFile;
        auto item = itemWith(e);
        TestCmd cmd;
        EXPECT_EQ(graphOf(cmd.run(&C::AddVideoFilter, *item)),
            QStringLiteral("[0:0]scale=640:360[VA];[VA]scale=640:360,subtitles=filename=plain.srt") + c.options
                + QStringLiteral("[video]"))
            << c.what;
    }
}

// The font options reach the renderer: the shipped fonts draw the same text differently, and the Chinese
// one differs from the renderer's default.
TEST(AddVideoFilter, TheEngineRendersTheSubtitleInTheChosenFont)
{
    // Without ffmpeg the test is skipped; the graph texts are still covered by the tests above.
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir dir;
    QFile subtitles(dir.filePath(QStringLiteral("plain.srt")));
    ASSERT_TRUE(subtitles.open(QIODevice::WriteOnly));
    // The entry is shown from time 0, so the first frame, the only one taken, already contains the
    // text.
    subtitles.write("1\n00:00:00,000 --> 00:00:01,000\nHello World\n\n");
    // The text must be on disk before ffmpeg opens the file.
    subtitles.close();
    const QString fonts = TestSupport::programFolder() + QStringLiteral("Fonts/");
    QList<QByteArray> frames;
    // The order matters for the comparisons at the end: 0 is the default font, 1 is DejaVu Sans
    // and 2 is the Chinese font.
    for (const QString& font :
        { QString(), fonts + QStringLiteral("DejaVuSans.ttf"), fonts + QStringLiteral("wqy-microhei.ttc") }) {
        Edits e;
        e.width = 320;
        e.height = 240;
        e.aspect = QStringLiteral("4:3");
        e.resolution = QStringLiteral("320x240");
        e.subtitle = e.subtitleFile = true;
        e.subtitleName = subtitles.fileName();
        e.fontFile = font;
        auto item = itemWith(e);
        TestCmd cmd;
        const QString graph = graphOf(cmd.run(&C::AddVideoFilter, *item));
        QProcess engine;
        // The graph names the subtitle file without its folder, so ffmpeg must start where the
        // file lies.
        engine.setWorkingDirectory(dir.path());
        engine.start(ffmpeg,
            { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                QStringLiteral("-i"), QStringLiteral("color=c=gray:size=320x240:rate=10:d=0.5"),
                QStringLiteral("-filter_complex"), graph, QStringLiteral("-map"), QStringLiteral("[video]"),
                QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("rawvideo"),
                QStringLiteral("-pix_fmt"), QStringLiteral("gray"), QStringLiteral("-") });
        ASSERT_TRUE(engine.waitForFinished(TestSupport::hangTimeout()));
        ASSERT_EQ(engine.exitCode(), 0) << engine.readAllStandardError().toStdString();
        frames << engine.readAllStandardOutput();
        // One grey byte per pixel makes 76800 bytes. This also rules out empty or partial output,
        // which could otherwise count as a difference between fonts.
        EXPECT_EQ(frames.last().size(), 320 * 240);
    }
    // Raw frames compared as a whole, not printed.
    EXPECT_TRUE(frames[0] != frames[2]);
    // Frames 0 and 1 are not compared, because the default font may well be DejaVu Sans.
    EXPECT_TRUE(frames[1] != frames[2]);
}

TEST(AddVideoFilter, TheEngineReadsAQuotedSubtitleNameAsOneFile)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    // Names before a colon that the engine would otherwise take for a protocol come last.
    const QString names[]
        = { QStringLiteral("it's [a],b;c:d .srt"), QStringLiteral("a:b.srt"), QStringLiteral("Part2:Finale.srt") };
    for (const QString& name : names) {
        // A new folder for each name, so that a file from an earlier round cannot be picked up
        // instead.
        QTemporaryDir dir;
        QFile subtitles(dir.filePath(name));
        ASSERT_TRUE(subtitles.open(QIODevice::WriteOnly));
        subtitles.write("1\n00:00:00,000 --> 00:00:01,000\nHello\n\n");
        subtitles.close();

        Edits e;
        e.width = 320;
        e.height = 240;
        e.aspect = QStringLiteral("4:3");
        e.resolution = QStringLiteral("320x240");
        // Turns on the other stages too, so the quoted name is parsed in the middle of a long
        // graph, where a wrong escape would spill into the stages around it.
        e.autoExpand = e.safeMode = e.deinterlace = true;
        e.subtitle = e.subtitleFile = true;
        e.subtitleName = dir.filePath(name);
        e.codePage = QStringLiteral("UTF-8");
        auto item = itemWith(e);
        TestCmd cmd;
        const QString graph = graphOf(cmd.run(&C::AddVideoFilter, *item));
        // An empty graph would make the run below fail for a reason that has nothing to do with
        // quoting.
        ASSERT_FALSE(graph.isEmpty());

        // The job puts the subtitle file into the engine's current folder.
        QProcess engine;
        engine.setWorkingDirectory(dir.path());
        // ffmpeg writes its messages to standard error; merging the channels lets readAll() return
        // them for the search and for the failure text.
        engine.setProcessChannelMode(QProcess::MergedChannels);
        engine.start(ffmpeg,
            { QStringLiteral("-hide_banner"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("testsrc2=size=320x240:rate=10:d=0.5"), QStringLiteral("-filter_complex"), graph,
                QStringLiteral("-map"), QStringLiteral("[video]"), QStringLiteral("-f"), QStringLiteral("null"),
                QStringLiteral("-") });
        ASSERT_TRUE(engine.waitForFinished(TestSupport::hangTimeout()));
        const QByteArray output = engine.readAll();
        EXPECT_EQ(engine.exitCode(), 0) << name.toStdString() << "\n" << output.toStdString();
        // Looks for the message about a file that could not be opened in addition to the exit
        // code.
        EXPECT_FALSE(output.contains("Unable to open")) << name.toStdString() << "\n" << output.toStdString();
    }
}

// Rounding 318x238 up gives 320x240 for the picture, and the pad has to grow with it: a frame left
// at 318x238 would be smaller than its input. The default 16:9 aspect stays set and has no effect,
// since a kept source size goes by width and height.
TEST(AddVideoFilter, TheEngineAcceptsThePadOfARaisedSourceSize)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    Edits e;
    e.width = 318;
    e.height = 238;
    e.resolution = QStringLiteral("source");
    e.autoExpand = true;
    auto item = itemWith(e);
    TestCmd cmd;
    const QString graph = graphOf(cmd.run(&C::AddVideoFilter, *item));
    // Fixes the exact graph first, so that the run below really tests a pad of a raised size. The
    // generated test picture has the same 318x238 as the item.
    ASSERT_EQ(graph, QStringLiteral("[0:0]scale=320:240,pad=320:240:(ow-iw)/2:(oh-ih)/2[video]"));
    QByteArray output;
    EXPECT_TRUE(TestSupport::runProgram(ffmpeg,
        { QStringLiteral("-hide_banner"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("testsrc2=size=318x238:rate=10:d=0.3"), QStringLiteral("-filter_complex"), graph,
            QStringLiteral("-map"), QStringLiteral("[video]"), QStringLiteral("-f"), QStringLiteral("null"),
            QStringLiteral("-") },
        30000, &output))
        << output.toStdString();
}
