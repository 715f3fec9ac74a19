/*
 * Copies the DiscStructure::Disc that readInChild returns into plain C records and arrays, and
 * releases them again. get_dvd_info allocates the disc, has fillTitle fill each title, then walks
 * the finished titles twice more, because a title can be judged a candidate only once the longest
 * playing time is known. free_dvd_info undoes these allocations array by array, so a new array in
 * fillTitle needs its delete[] there. The log function is the only state that outlives a call.
 */
#include "iforead/IforeadApi.h"

#include "iforead/ChildDiscRead.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

using LogFunction = void (*)(const char* line);
std::atomic<LogFunction> logFunction { nullptr };

// The reader's lines come without a line break; every line handed on ends with one.
void logLine(const std::string& line)
{
    // The pointer is loaded once, so the test and the call use the same function even if
    // SetDebugLogFunction stores null in between.
    if (const LogFunction log = logFunction.load())
        log((line + '\n').c_str());
}

struct DiscDeleter {
    void operator()(IforeadDisc* disc) const { free_dvd_info(disc); }
};
using Disc = std::unique_ptr<IforeadDisc, DiscDeleter>;

// Copies at most three letters and writes no terminator: `out` must be zeroed beforehand, as the
// records made by copied are. "en" becomes 'e', 'n', NUL, NUL.
void copyLanguage(char (&out)[4], const std::string& language)
{
    std::copy_n(language.begin(), std::min<size_t>(language.size(), 3), out);
}

// The caller owns the array and must release it with delete[]. An empty source gives a count of 0
// and null, which delete[] accepts.
template <typename Record, typename Source, typename Fill>
Record* copied(const std::vector<Source>& sources, uint32_t& count, Fill fill)
{
    count = uint32_t(sources.size());
    if (sources.empty())
        return nullptr;
    Record* records = new Record[sources.size()] {};
    for (size_t i = 0; i < sources.size(); ++i)
        fill(records[i], sources[i]);
    return records;
}

void fillTitle(IforeadTitle& title, const DiscStructure::Title& source)
{
    title.number = source.number;
    title.hours = source.hours;
    title.minutes = source.minutes;
    title.seconds = source.seconds;
    title.frameRate = source.frameRate;
    title.videoCount = 1;
    // An array of one rather than a single object, because free_dvd_info releases it with
    // delete[].
    title.video = new IforeadVideo[1] { { source.video.standard, source.video.aspect, source.video.sizeCode } };
    title.audio = copied<IforeadAudio>(source.audio, title.audioCount, [](IforeadAudio& out, const auto& in) {
        out.id = in.id;
        out.coding = in.coding;
        copyLanguage(out.language, in.language);
        out.frequency = in.frequency;
        out.channels = in.channels;
    });
    title.subtitle
        = copied<IforeadSubtitle>(source.subtitles, title.subtitleCount, [](IforeadSubtitle& out, const auto& in) {
              out.id = in.id;
              copyLanguage(out.language, in.language);
          });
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
    const std::optional<DiscStructure::Disc> read = DiscStructure::readInChild(path, logLine);
    // A disc whose titles are all unreadable counts as a failed read, so its unreadable numbers
    // are not handed on.
    if (!read || read->titles.empty())
        return nullptr;

    Disc disc(new IforeadDisc {});
    disc->titleCount = uint32_t(read->titles.size());
    disc->titles = new IforeadTitle[disc->titleCount] {};
    for (uint32_t i = 0; i < disc->titleCount; ++i)
        fillTitle(disc->titles[i], read->titles[i]);
    disc->unreadable = copied<uint32_t>(
        read->unreadable, disc->unreadableCount, [](uint32_t& out, uint32_t number) { out = number; });

    uint32_t longest = 0;
    for (uint32_t i = 0; i < disc->titleCount; ++i)
        longest = std::max(longest, seconds(disc->titles[i]));
    // Doubling the time avoids the rounding of a halved maximum: with a longest title of 7201 s,
    // 3600 s gives 7200 and fails, while 3601 s gives 7202 and passes.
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
    delete[] disc->unreadable;
    delete disc;
}

void SetDebugLogFunction(void (*log)(const char* line))
{
    logFunction.store(log);
}
