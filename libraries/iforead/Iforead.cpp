#include "iforead/IforeadApi.h"

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
#include <dvdread/ifo_types.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>

#include <sys/stat.h>
#include <vector>

namespace {

using LogFunction = void (*)(const char* line);
std::atomic<LogFunction> logFunction { nullptr };

void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

void logVa(const char* format, va_list args)
{
    const LogFunction log = logFunction.load();
    if (!log)
        return;
    char line[1024];
    std::vsnprintf(line, sizeof line - 1, format, args);
    // The reader's own lines come without a line break; every line handed on ends with one.
    size_t length = std::char_traits<char>::length(line);
    if (length == 0 || line[length - 1] != '\n') {
        line[length++] = '\n';
        line[length] = '\0';
    }
    log(line);
}

void logLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logVa(format, args);
    va_end(args);
}

// The structure library's messages go to the log function instead of the terminal.
void readerLog(void*, dvd_logger_level_t, const char* format, va_list args)
{
    logVa(format, args);
}

const dvd_logger_cb readerLogger = { readerLog };

struct DvdCloser {
    void operator()(dvd_reader_t* dvd) const { DVDClose(dvd); }
};
struct IfoCloser {
    void operator()(ifo_handle_t* ifo) const { ifoClose(ifo); }
};
using Dvd = std::unique_ptr<dvd_reader_t, DvdCloser>;
using Ifo = std::unique_ptr<ifo_handle_t, IfoCloser>;

struct DiscDeleter {
    void operator()(IforeadDisc* disc) const { free_dvd_info(disc); }
};
using Disc = std::unique_ptr<IforeadDisc, DiscDeleter>;

uint32_t fromBcd(uint8_t value)
{
    return uint32_t(value >> 4) * 10 + (value & 0x0f);
}

void copyLanguage(char (&out)[4], uint8_t type, uint16_t code)
{
    const char first = char(code >> 8), second = char(code & 0xff);
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (type == 1 && letter(first) && letter(second)) {
        out[0] = first;
        out[1] = second;
    }
}

uint32_t audioId(uint32_t coding, uint32_t number)
{
    switch (coding) {
    case IFOREAD_AUDIO_AC3:
        return IFOREAD_ID_AC3 + number;
    case IFOREAD_AUDIO_DTS:
        return IFOREAD_ID_DTS + number;
    case IFOREAD_AUDIO_LPCM:
        return IFOREAD_ID_LPCM + number;
    default:
        return number;
    }
}

void fillStreams(IforeadTitle& title, const vtsi_mat_t& mat, const pgc_t& pgc)
{
    title.videoCount = 1;
    title.video = new IforeadVideo[1] {};
    title.video[0]
        = { mat.vts_video_attr.video_format, mat.vts_video_attr.display_aspect_ratio, mat.vts_video_attr.picture_size };

    std::vector<IforeadAudio> audio;
    for (unsigned i = 0; i < std::min<unsigned>(mat.nr_of_vts_audio_streams, 8); ++i) {
        if (!(pgc.audio_control[i] & 0x8000))
            continue;
        const audio_attr_t& attr = mat.vts_audio_attr[i];
        IforeadAudio stream {};
        stream.coding = attr.audio_format;
        stream.id = audioId(stream.coding, (pgc.audio_control[i] >> 8) & 0x07);
        copyLanguage(stream.language, attr.lang_type, attr.lang_code);
        stream.frequency = attr.sample_frequency;
        stream.channels = attr.channels + 1u;
        audio.push_back(stream);
    }
    title.audioCount = uint32_t(audio.size());
    title.audio = audio.empty() ? nullptr : new IforeadAudio[audio.size()];
    std::copy(audio.begin(), audio.end(), title.audio);

    std::vector<IforeadSubtitle> subtitles;
    for (unsigned i = 0; i < std::min<unsigned>(mat.nr_of_vts_subp_streams, 32); ++i) {
        if (!(pgc.subp_control[i] & 0x80000000u))
            continue;
        IforeadSubtitle stream {};
        stream.id = i;
        copyLanguage(stream.language, mat.vts_subp_attr[i].type, mat.vts_subp_attr[i].lang_code);
        subtitles.push_back(stream);
    }
    title.subtitleCount = uint32_t(subtitles.size());
    title.subtitle = subtitles.empty() ? nullptr : new IforeadSubtitle[subtitles.size()];
    std::copy(subtitles.begin(), subtitles.end(), title.subtitle);
}

// The first program chain of a title, or null when the title set does not describe it.
const pgc_t* firstProgramChain(const ifo_handle_t& vts, unsigned titleInSet)
{
    const vts_ptt_srpt_t* parts = vts.vts_ptt_srpt;
    const pgcit_t* chains = vts.vts_pgcit;
    if (!parts || !chains || titleInSet < 1 || titleInSet > parts->nr_of_srpts)
        return nullptr;
    const ttu_t& title = parts->title[titleInSet - 1];
    if (title.nr_of_ptts < 1 || !title.ptt)
        return nullptr;
    const unsigned chain = title.ptt[0].pgcn;
    if (chain < 1 || chain > chains->nr_of_pgci_srp)
        return nullptr;
    return chains->pgci_srp[chain - 1].pgc;
}

uint32_t seconds(const IforeadTitle& title)
{
    return title.hours * 3600 + title.minutes * 60 + title.seconds;
}

} // namespace

IforeadDisc* get_dvd_info(const char* path)
{
    if (!path)
        return nullptr;
    logLine("Opening %s", path);
    // The structure library loses its reader state on a path that does not exist.
    struct stat status;
    if (::stat(path, &status) != 0) {
        logLine("%s does not exist", path);
        return nullptr;
    }
    Dvd dvd(DVDOpen2(nullptr, &readerLogger, path));
    if (!dvd) {
        logLine("No DVD structure could be opened at %s", path);
        return nullptr;
    }
    Ifo vmg(ifoOpen(dvd.get(), 0));
    if (!vmg || !vmg->tt_srpt || vmg->tt_srpt->nr_of_srpts == 0) {
        logLine("The video manager lists no titles");
        return nullptr;
    }

    const tt_srpt_t& titles = *vmg->tt_srpt;
    Disc disc(new IforeadDisc {});
    disc->titles = new IforeadTitle[titles.nr_of_srpts] {};
    disc->titleCount = titles.nr_of_srpts;
    std::map<unsigned, Ifo> titleSets;
    for (unsigned i = 0; i < titles.nr_of_srpts; ++i) {
        const title_info_t& info = titles.title[i];
        Ifo& vts = titleSets[info.title_set_nr];
        if (!vts)
            vts.reset(ifoOpen(dvd.get(), info.title_set_nr));
        const pgc_t* pgc = vts && vts->vtsi_mat ? firstProgramChain(*vts, info.vts_ttn) : nullptr;
        if (!pgc) {
            logLine("Title %u: title set %u cannot be read", i + 1, unsigned(info.title_set_nr));
            return nullptr;
        }
        IforeadTitle& title = disc->titles[i];
        title.hours = fromBcd(pgc->playback_time.hour);
        title.minutes = fromBcd(pgc->playback_time.minute);
        title.seconds = fromBcd(pgc->playback_time.second);
        title.frameRate = (pgc->playback_time.frame_u >> 6) & 0x03;
        fillStreams(title, *vts->vtsi_mat, *pgc);
        logLine("Title %u: %02u:%02u:%02u, %u audio, %u sub-picture streams", i + 1, title.hours, title.minutes,
            title.seconds, title.audioCount, title.subtitleCount);
    }

    uint32_t longest = 0;
    for (uint32_t i = 0; i < disc->titleCount; ++i)
        longest = std::max(longest, seconds(disc->titles[i]));
    for (uint32_t i = 0; i < disc->titleCount; ++i)
        disc->titles[i].candidate = 2 * seconds(disc->titles[i]) >= longest ? 1 : 0;
    return disc.release();
}

void free_dvd_info(IforeadDisc* disc)
{
    if (!disc)
        return;
    for (uint32_t i = 0; i < disc->titleCount; ++i) {
        delete[] disc->titles[i].video;
        delete[] disc->titles[i].audio;
        delete[] disc->titles[i].subtitle;
    }
    delete[] disc->titles;
    delete disc;
}

void SetDebugLogFunction(void (*log)(const char* line))
{
    logFunction.store(log);
}
