/*
 * Reads a DVD's titles through a module loaded at run time and copies them into a CompactDiscInfo.
 * Read() sends the module's log lines to a file during the call, has fillTitle() copy each title,
 * settles the main title and hands the module's record back for freeing. The log file is one for
 * the process; its mutex protects single operations, not a whole read, so reads must take turns.
 * Audio preferences are taken from the reader object while titles are filled, so
 * PreferredAudioLanguage has to be set before Read().
 */
#include "readers/GetDVDInfo.h"

#include "foundation/LanguageNames.h"
#include "items/CompactDiscInfo.h"
#include "platform/DebugLog.h"
#include "platform/DllInterface.h"

#include "iforead/IforeadApi.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <array>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace {

const QString English = QStringLiteral("English");
// A text, because the channel count is stored as one and compared in that form.
const QString SixChannels = QStringLiteral("6");

// The languages a disc's streams are named in, as the "Audio Language" option offers them.
constexpr std::array<std::pair<QLocale::Language, const char*>, 11> SystemLanguages { {
    { QLocale::English, "English" },
    { QLocale::German, "German" },
    { QLocale::Spanish, "Spanish" },
    { QLocale::French, "French" },
    { QLocale::Italian, "Italian" },
    { QLocale::Japanese, "Japanese" },
    { QLocale::Korean, "Korean" },
    { QLocale::Portuguese, "Portuguese" },
    { QLocale::Russian, "Russian" },
    { QLocale::Thai, "Thai" },
    { QLocale::Chinese, "Chinese" },
} };

// The log file of the running read. The module's log function takes no context, so there is one for the
// whole process.
std::mutex readerLogMutex;
// Null while no read has a log open; DvdReaderLog() then drops its lines.
std::FILE* readerLogFile = nullptr;

void openReaderLog(const QString& path)
{
    std::lock_guard lock(readerLogMutex);
    // The mode empties an existing file. If opening fails the pointer is null, and the read goes
    // on without a log.
    readerLogFile = std::fopen(QFile::encodeName(path).constData(), "w+b");
}

void closeReaderLog()
{
    std::lock_guard lock(readerLogMutex);
    if (readerLogFile)
        std::fclose(readerLogFile);
    // Reset under the same lock as the close, so a line arriving later finds null instead of a
    // closed file.
    readerLogFile = nullptr;
}

// The function pointers belong to the library behind the handle, so they are kept with it and used
// only during its lifetime.
struct Module {
    TDllInterface handle;
    GetDvdInfoFunction getDvdInfo = nullptr;
    FreeDvdInfoFunction freeDvdInfo = nullptr;
    SetDebugLogFunctionFunction setDebugLogFunction = nullptr;
};

bool loadModule(Module& module)
{
    if (!module.handle.LoadProgramModule(QStringLiteral("iforead")))
        return false;
    module.getDvdInfo = ModuleLoader::symbolAs<GetDvdInfoFunction>(module.handle.Handle(), "get_dvd_info");
    module.freeDvdInfo = ModuleLoader::symbolAs<FreeDvdInfoFunction>(module.handle.Handle(), "free_dvd_info");
    module.setDebugLogFunction
        = ModuleLoader::symbolAs<SetDebugLogFunctionFunction>(module.handle.Handle(), "SetDebugLogFunction");
    // All three functions are needed; with one missing, the module counts as unusable and Read()
    // gives up before calling it.
    return module.getDvdInfo && module.freeDvdInfo && module.setDebugLogFunction;
}

// The texts of the disc's attribute codes; a code not listed has none.
struct CodeText {
    uint32_t code;
    const char* text;
};
constexpr CodeText FrameRates[] = { { IFOREAD_FRAME_RATE_25, "25" }, { IFOREAD_FRAME_RATE_2997, "29.97" } };
constexpr CodeText Aspects[] = { { IFOREAD_ASPECT_4_3, "4:3" }, { IFOREAD_ASPECT_16_9, "16:9" } };
constexpr CodeText Codecs[] = { { IFOREAD_AUDIO_AC3, "AC3" }, { IFOREAD_AUDIO_MPEG1, "MPEG1" },
    { IFOREAD_AUDIO_MPEG2, "MPEG2" }, { IFOREAD_AUDIO_LPCM, "LPCM" }, { IFOREAD_AUDIO_DTS, "DTS" } };

// Taking the table by reference lets the compiler work out its length, so rows can be added
// without touching a count. An unlisted code gives an empty string.
template <size_t Count> QString textOf(const CodeText (&table)[Count], uint32_t code)
{
    for (const CodeText& entry : table) {
        if (entry.code == code)
            return QString::fromLatin1(entry.text);
    }
    return QString();
}

// Picture sizes by standard (NTSC, PAL) and size code.
constexpr int Widths[4] = { 720, 704, 352, 352 };
// Indexed by standard, then size code: PAL with size code 2 is 352 x 576, NTSC with size code 3 is
// 352 x 240.
constexpr int Heights[2][4] = { { 480, 480, 480, 240 }, { 576, 576, 576, 288 } };

void fillPictureSize(Video& video, const IforeadVideo& record)
{
    // Keeps both table indexes in range; a record outside them leaves the picture size as the
    // Video was created.
    if (record.standard > IFOREAD_STANDARD_PAL || record.sizeCode > 3)
        return;
    video.m_Width = Widths[record.sizeCode];
    video.m_Height = Heights[record.standard][record.sizeCode];
}

// A language code field holds at most four bytes and need not end with a NUL.
QString languageOf(const char (&code)[4])
{
    // The fifth byte ends a code that fills all four; a shorter code still ends at its own NUL.
    const char terminated[5] = { code[0], code[1], code[2], code[3], '\0' };
    const char* name = LanguageNameOfCode(terminated);
    return name ? QString::fromLatin1(name) : QString();
}

// Carried from title to title while the main title is sought. The index means something only when
// the longest duration is above zero.
struct TitleScan {
    bool mainTitleMarked = false;
    uint32_t longest = 0;
    int32_t longestIndex = 0;
};

void fillTitle(
    const TGetDVDInfo& reader, const IforeadTitle& record, uint32_t index, CompactDiscInfo& disc, TitleScan& scan)
{
    MediaFileInfo& title = disc.m_Titles[index];
    // In seconds: 1 h 42 min 30 s gives 3600 + 2520 + 30 = 6150.
    title.m_Duration = record.hours * 3600 + record.minutes * 60 + record.seconds;
    if (record.mainTitle == 1) {
        title.m_Checked = true;
        // A position in m_Titles, not the disc's title number, which can differ.
        disc.m_MainTitle = int32_t(index);
        scan.mainTitleMarked = true;
    }
    // Candidates are measured only until a marked title turns up. The strict comparison keeps the
    // first of equals: with 5400, 6150 and 6150 seconds the second title wins, and a duration of
    // zero never does.
    if (!scan.mainTitleMarked && record.candidate != 0 && title.m_Duration > scan.longest) {
        scan.longest = title.m_Duration;
        scan.longestIndex = int32_t(index);
    }
    // The module leaves out the titles it could not read: a title's number is the disc's, not its place here.
    title.m_TitleNo = int32_t(record.number);
    title.m_IsMainCandidate = record.candidate != 0;

    // A missing stream array counts as no streams, so the stored count never promises entries that
    // were not allocated. Audio and subtitles follow the same rule.
    title.m_VideoCount = record.video ? record.videoCount : 0;
    if (title.m_VideoCount)
        title.m_Video.reset(new Video[title.m_VideoCount]);
    for (uint32_t i = 0; i < title.m_VideoCount; ++i) {
        Video& video = title.m_Video[i];
        video.m_Duration = int32_t(title.m_Duration);
        // The frame rate belongs to the title and is the same for its video streams; size and
        // aspect come from each stream.
        video.m_FrameRate = textOf(FrameRates, record.frameRate);
        fillPictureSize(video, record.video[i]);
        video.m_AspectRatio = textOf(Aspects, record.video[i].aspect);
    }

    title.m_AudioCount = record.audio ? record.audioCount : 0;
    if (title.m_AudioCount)
        title.m_Audio.reset(new Audio[title.m_AudioCount]);
    for (uint32_t i = 0; i < title.m_AudioCount; ++i) {
        Audio& audio = title.m_Audio[i];
        const IforeadAudio& stream = record.audio[i];
        audio.m_Duration = int32_t(title.m_Duration);
        audio.m_ID = int32_t(stream.id);
        audio.m_Codec = textOf(Codecs, stream.coding);
        audio.m_Language = languageOf(stream.language);
        if (stream.frequency == IFOREAD_SAMPLE_RATE_48000)
            audio.m_SampleRate = 48000;
        audio.m_Channels = QString::number(stream.channels);
    }
    // Has to follow the loop, since the choice compares the ID, language, channels and codec set
    // there.
    OrderAudioTracks(reader, title.m_AudioCount, title.m_Audio.get());

    title.m_SubtitleCount = record.subtitle ? record.subtitleCount : 0;
    if (title.m_SubtitleCount)
        title.m_Subtitle.reset(new Subtitle[title.m_SubtitleCount]);
    for (uint32_t i = 0; i < title.m_SubtitleCount; ++i) {
        title.m_Subtitle[i].m_Language = languageOf(record.subtitle[i].language);
        title.m_Subtitle[i].m_ID = int32_t(record.subtitle[i].id);
    }
}

// Keeps the tracks that pass, unless none does.
template <typename Predicate> bool narrow(std::vector<Audio*>& tracks, Predicate passes)
{
    std::vector<Audio*> kept;
    for (Audio* track : tracks) {
        if (passes(*track))
            kept.push_back(track);
    }
    // The list is left untouched on failure, so the caller can try another test on the same
    // tracks.
    if (kept.empty())
        return false;
    tracks = std::move(kept);
    return true;
}

} // namespace

TGetDVDInfo::TGetDVDInfo()
{
    // Only the language counts, not the country, so Brazilian and European Portuguese both give
    // "Portuguese". Without a match the name stays empty.
    const QLocale::Language language = QLocale().language();
    for (const auto& [known, name] : SystemLanguages) {
        if (known == language)
            SystemLanguage = QString::fromLatin1(name);
    }
    DebugLog::send(QStringLiteral("System Language : ") + SystemLanguage);
}

bool TGetDVDInfo::Read(const QString& discPath, CompactDiscInfo& disc, const QString& logPath)
{
    Module module;
    if (!loadModule(module))
        return false;

    openReaderLog(logPath);
    module.setDebugLogFunction(DvdReaderLog);
    // An empty path skips the module call and ends in the failure branch below, after the log has
    // been closed.
    IforeadDisc* result = discPath.isEmpty() ? nullptr : module.getDvdInfo(QFile::encodeName(discPath).constData());
    // The module lets go of the log function before the file is closed, so the two steps mirror
    // the setup above.
    module.setDebugLogFunction(nullptr);
    closeReaderLog();

    // A record without titles is still the module's allocation and has to go back through its own
    // free function.
    if (!result || result->titleCount == 0 || !result->titles) {
        if (result)
            module.freeDvdInfo(result);
        return false;
    }

    disc.m_TitleCount = result->titleCount;
    disc.m_Titles.reset(new MediaFileInfo[disc.m_TitleCount]);
    disc.m_DiscPath = discPath;
    // A name set by the caller is kept. A path that is no optical drive has no label, so the name
    // stays empty here.
    if (disc.m_VolumeName.isEmpty())
        disc.m_VolumeName = VolumeLabelOf(discPath).trimmed();

    TitleScan scan;
    for (uint32_t i = 0; i < result->titleCount; ++i)
        fillTitle(*this, result->titles[i], i, disc, scan);
    for (uint32_t i = 0; result->unreadable && i < result->unreadableCount; ++i)
        disc.m_UnreadableTitles.append(int32_t(result->unreadable[i]));
    // Used only when the disc marked no title. Without a candidate of measurable length, no title
    // is ticked and m_MainTitle keeps its value.
    if (!scan.mainTitleMarked && scan.longest > 0) {
        disc.m_MainTitle = scan.longestIndex;
        disc.m_Titles[scan.longestIndex].m_Checked = true;
    }

    // Safe to release only after the loops above, which copy the texts and numbers out of the
    // record.
    module.freeDvdInfo(result);
    return true;
}

void OrderAudioTracks(const TGetDVDInfo& reader, uint32_t count, Audio* tracks)
{
    // Also covers the null array of a title without audio. The function sets m_Default but never
    // clears it, so it expects freshly filled tracks.
    if (count == 0)
        return;
    std::vector<Audio*> candidates;
    for (uint32_t i = 0; i < count; ++i) {
        if (tracks[i].m_ID != 0)
            candidates.push_back(&tracks[i]);
    }
    // The first test that matches ends the chain. If none does, all candidates stay, whatever
    // their language.
    narrow(candidates, [&](const Audio& a) { return a.m_Language == reader.PreferredAudioLanguage; })
        || narrow(candidates, [&](const Audio& a) { return a.m_Language == reader.SystemLanguage; })
        || narrow(candidates, [](const Audio& a) { return a.m_Language == English; });

    // Reached when every track has stream id 0; the first one is then taken.
    if (candidates.empty()) {
        tracks[0].m_Default = true;
        return;
    }
    Audio* chosen = candidates.front();
    // Say the language leaves AC3 with 2 channels, LPCM with 6 and DTS with 6: this step keeps
    // LPCM and DTS, the codec step keeps DTS. Codec matters only among six-channel tracks, so a
    // stereo AC3 does not overtake an earlier stereo LPCM.
    if (narrow(candidates, [](const Audio& a) { return a.m_Channels == SixChannels; })) {
        chosen = candidates.front();
        if (narrow(candidates, [](const Audio& a) { return a.m_Codec == u"AC3" || a.m_Codec == u"DTS"; }))
            chosen = candidates.front();
    }
    chosen->m_Default = true;
}

QString DiscNameFromPath(const QString& path)
{
    QFileInfo place(path);
    for (;;) {
        // For "/m/Holiday/VIDEO_TS/" the name is first empty, then "VIDEO_TS", then "Holiday",
        // which is returned. Each turn drops the last part, so the loop ends.
        const QString name = place.fileName();
        const QString parent = place.path();
        // A name without a folder above it, and the root, name no disc.
        if (name == place.filePath() || parent == place.filePath())
            return QString();
        // Upper-casing makes a folder written "video_ts" count as well.
        if (!name.isEmpty() && name.toUpper() != u"VIDEO_TS")
            return name;
        // Past a trailing "/" or a VIDEO_TS folder to the folder above.
        place = QFileInfo(parent);
    }
}

void DvdReaderLog(const char* line)
{
    std::lock_guard lock(readerLogMutex);
    if (!readerLogFile || !line)
        return;
    const size_t length = std::char_traits<char>::length(line);
    if (std::fwrite(line, 1, length, readerLogFile) != length) {
        // Saved at once, because the logging calls below may change errno. A line that could not
        // be written in full goes to the debug log instead.
        const int error = errno;
        DebugLog::sendNote(QString::fromUtf8(line));
        DebugLog::sendError(QString::asprintf("%lu", static_cast<unsigned long>(error)));
    }
    // Flushed line by line, so the lines received before a crash have already left the process's
    // buffer.
    std::fflush(readerLogFile);
}
