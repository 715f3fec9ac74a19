#include "TitleReading.h"

#include "MixedTitleRate.h"
#include "NewRateLag.h"
#include "PictureFit.h"
#include "PictureHolds.h"
#include "ReorderedPictures.h"
#include "TextParts.h"
#include "TitleContext.h"
#include "iforead/DiscStructure.h"
#include "iforead/reader/TitleStreamCopy.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace KoCoreHD {

namespace {

// A seek to the title's first instant; mencoder takes a seek to 0 for none.
const std::string TitleStartSeek = "0.001";
// How mencoder reads a title's framed copy from a pipe: as a program stream, without probing, which would seek back.
const std::vector<std::string> FramedStreamReading = { "-demuxer", "mpegps" };
// What reads a title mixing film and video frame for frame. softpulldown makes the film's repeated fields
// frames of their own and reads the decoder's flags, so it comes before any other filter. It weaves each frame
// top field first, the bottom field always from the picture just read: a picture shown bottom field first
// meets the top field of the picture before, and a title that starts on one has no top field for its first
// frame, which shows every other line dark; two frames in five of a film mix two pictures. kerndeint keeps
// each frame's bottom field and rebuilds its top field from it, wholly in the first frame and elsewhere where
// it moved since the frame before, so every frame shows one whole picture; unlike a deinterlacer that waits
// for the next frame, it holds none back, and the title keeps its frames and its timing.
const std::string FieldsAsFramesChain = "softpulldown,kerndeint";
// libass draws a subtitle file at the times of the frames handed to it, where mencoder's own drawing reads the
// title's stream clock, which starts where the disc's first picture lies and starts again in every cell. Its
// subtitles are drawn as mencoder's own are: white, their bottom where "-subpos" puts it, in its units of the
// script's height.
const std::vector<std::string> FrameTimedSubtitles = { "-ass", "-ass-color", "ffffff00" };
constexpr double SubtitleScriptHeight = 288;

// mencoder started inside a title on the disc decodes the first picture from part of its data and writes that smeared
// frame before the real one: its output's picture starts a frame before the unit's, a frame at the rate the title is
// read, a film's at its own. At a new rate, where mencoder times an NTSC title's first pictures by their fields
// (until it tells a film, or throughout when told to), as long as the unit's first picture shows. Read from the
// framed copy, a program stream that starts with the unit, it writes no such frame.
constexpr int LandingLeadFrames = 1;
constexpr double NtscFieldSeconds = 1001.0 / 60000;
const std::map<std::string, double> TitleFrameSeconds
    = { { PalTitleRate, 1.0 / 25 }, { NtscTitleRate, 1001.0 / 30000 }, { NtscFilmRate, 1001.0 / 24000 } };

// The chain with its timing filter counting the frames from 0 at `rate`, so that each frame reaches the
// subtitle drawing at its time from the run's start, where a bare fixpts hands them on without a time;
// appended when the chain has none.
std::string framesCountedChain(const std::string& chain, const std::string& rate)
{
    std::vector<std::string> filters = chain.empty() ? std::vector<std::string> {} : split(chain, ',');
    const std::string counted = "fixpts=fps=" + rate;
    bool found = false;
    for (std::string& filter : filters) {
        if (itemKey(filter) == "fixpts") {
            filter = counted;
            found = true;
        }
    }
    if (!found)
        filters.push_back(counted);
    return join(filters, ',');
}

// mencoder reads the framed copy from the pipe as a program stream, the copy holding the title from its start or from
// the unit `landing` names, and seeks past the copy's lead as it would seek to that place on the disc. It draws the
// disc's own subtitles in the colours the disc gives them.
void readTheFramedCopy(VectorOptions& options, const std::vector<std::string>& vector,
    const TranslationContext& context, const std::optional<TitleLanding>& landing, TranslatedRun& run)
{
    std::vector<std::string>& out = options.arguments;
    run.titleStreamCopy = framedCopy(vector, context, landing);
    out[*options.places.source] = context.titleStream;
    const auto device = std::find(out.begin(), out.end(), "-dvd-device");
    if (device != out.end() && device + 1 != out.end())
        std::copy(FramedStreamReading.begin(), FramedStreamReading.end(), device);
    else
        out.insert(out.end(), FramedStreamReading.begin(), FramedStreamReading.end());
    const auto seek = std::find(out.begin(), out.end(), "-sb");
    if (seek != out.end() && seek + 1 != out.end())
        seek[1] = std::to_string(FramedStreamLead);
    else
        out.insert(out.end(), { "-sb", std::to_string(FramedStreamLead) });
    if (options.namesOption("-sid"))
        out.insert(out.end(), { "-ifo", context.subtitleColours });
}

// Opening a title, mencoder decodes the first picture from part of its data and shows that smeared frame before
// the real one; after a seek to the start it reads the title whole. A copied picture would lose a frame to the
// seek. A run that reads the whole title reads the framed copy. A trim from the start keeps the disc: from such a
// copy mencoder would end a length with less sound than picture. A trim from the start that holds the title's last
// picture is the whole title: told to stop at the title's end, mencoder spins there and never writes its last
// frames, and told to stop after it, it loses the last picture on the disc.
void readFromTheStart(VectorOptions& options, const std::vector<std::string>& vector, const TranslationContext& context,
    TranslatedRun& run)
{
    const std::optional<double> length = plainSeconds(options.lengthText);
    const std::optional<double> frame = titleFrameSeconds(context.titleRate);
    if (!options.seeks && !options.copiesPicture() && length && frame && context.pictureEnd
        && *length > *context.pictureEnd - *frame) {
        options.eraseOption("-endpos");
        options.lengthText.clear();
    }
    if (!options.seeks && options.lengthText.empty() && readsFramedCopy(options, context)) {
        readTheFramedCopy(options, vector, context, std::nullopt, run);
    } else if (!options.seeks && !options.copiesPicture()) {
        options.arguments.insert(options.arguments.end(), { "-ss", TitleStartSeek });
        options.seekText = TitleStartSeek;
    }
}

// A trim is read from the unit that holds its start, so that the run knows where its picture and sound start; its
// length then runs to the trim's end. The frames between the unit's start and the trim's stay: mencoder leaves out
// no frame it has read without losing the sound. A copied sound cannot be cut there, and is encoded again. A trim
// at the title's rate that holds its last picture (it has no end, or ends after that picture's start) reads the framed
// copy from the unit to the title's end, and mencoder, with nothing after the trim to leave out, reads all of it. So
// does one of a PAL title at a new rate. An NTSC title's at a new rate keeps the disc, where the lead mencoder times
// before the unit's picture is known: read from the copy, it times the first pictures by their fields for a while. A
// trim of a title that plays a cell laid out before its first, whose unit a read of the disc cannot reach, reads the
// copy from the unit whatever its rate, to the trim's end.
TitleReading readFromTheUnit(VectorOptions& options, const std::vector<std::string>& vector,
    const TranslationContext& context, const TitleHolds& holds, bool soundCut, bool frameForFrame, TranslatedRun& run)
{
    TitleReading reading;
    const TitleLanding& landing = *context.landing;
    const double frame = *titleFrameSeconds(context.titleRate);
    const std::optional<double> trimLength = plainSeconds(options.lengthText);
    const bool ntsc = context.titleRate == NtscTitleRate || context.titleRate == NtscFilmRate;
    const bool toTheEnd = !trimLength
        || (context.pictureEnd && *plainSeconds(options.seekText) + *trimLength > *context.pictureEnd - frame);
    const bool framed = readsFramedCopy(options, context) && (((frameForFrame || !ntsc) && toTheEnd) || !landing.byte);
    const double smearedLead
        = ntsc && !frameForFrame ? landing.pictureFields * NtscFieldSeconds : LandingLeadFrames * frame;
    const double pictureOrigin = landing.picture - (framed ? 0 : smearedLead);
    const auto found = std::find(options.arguments.begin(), options.arguments.end(), "-ss");
    *found = "-sb";
    found[1] = std::to_string(framed ? FramedStreamLead : *landing.byte);
    // mencoder writes as much sound as picture: for a sound whose lead before the picture ffmpeg cuts to reach the
    // trim's end, mencoder runs on by the lead, a first pass alike, and ffmpeg ends the picture at the trim's end.
    // So it does by the sound of a cell that outlasts its picture, which ffmpeg leaves out.
    const double lead = soundCut ? std::max(0.0, pictureOrigin - landing.sound) : 0;
    std::vector<SoundGap> gaps = soundGaps(context.soundPieces, landing.sound);
    const double outlasting = soundCut ? outlastingSound(gaps) : 0;
    if (const auto length = plainSeconds(options.lengthText)) {
        const double seek = *plainSeconds(options.seekText);
        options.lengthText = filterSeconds(seek + *length - pictureOrigin);
        const double read = seek + *length - pictureOrigin + lead + outlasting;
        options.replaceValue("-endpos", filterSeconds(read));
        // mencoder started inside a title hangs, its closing summary held back, when it stops within a frame or so
        // of the title's end, or after its last picture with sound left: such a run reads to the title's end.
        const double end = pictureOrigin + read;
        reading.readsToEnd = (context.titleSeconds > 0 && end >= context.titleSeconds - 1)
            || (context.pictureEnd && end > *context.pictureEnd - frame);
    }
    run.pictureHolds = holds.within(pictureOrigin, plainSeconds(options.lengthText));
    reading.unheldGaps = gaps;
    if (!run.pictureHolds.empty())
        gaps = soundGaps(heldPieces(context.soundPieces, holds.holds, holds.frame),
            heldTime(landing.sound, holds.holds, holds.frame));
    reading.origins = RunOrigins { pictureOrigin, landing.sound, std::move(gaps) };
    run.landing = landing;
    if (framed) {
        if (toTheEnd)
            options.eraseOption("-endpos");
        readTheFramedCopy(options, vector, context, landing, run);
    }
    return reading;
}

// mencoder's MPEG-2 decoder tells the display aspect only after the picture chain is set up, so a scale to "-2"
// would count the title's pixels square: the aspect the disc states comes first. mencoder takes "-aspect" for the
// source's shape, where a vector names the frame it wants: the title keeps its own shape, a crop its sample shape,
// and the picture is fitted into that frame.
void keepTheTitlesShape(VectorOptions& options, const TranslationContext& context)
{
    const auto title = readShape(context.titleAspect);
    if (!title)
        return;
    OptionPlaces& places = options.places;
    std::vector<std::string>& out = options.arguments;
    const auto frame = places.aspect ? readShape(out[*places.aspect]) : std::nullopt;
    if (!places.aspect)
        out.insert(out.end(), { "-aspect", context.titleAspect });
    else if (frame)
        out[*places.aspect] = context.titleAspect;
    if (places.filterChain && (frame || !places.aspect))
        out[*places.filterChain] = fitPictureIntoFrame(out[*places.filterChain], frame, *title);
}

// A title kept at its own rate becomes one output frame per picture, at the rate named, since mencoder starts a
// film at the rate of its repeated fields; a copied picture keeps its own flags. A copied film is timed at its rate
// all the same: the writer would time each picture at the 29.97 its stream names, and the picture would end a fifth
// before the sound. mencoder's timing correction doubles the first frame behind the decoder's delay and later drops
// frames to catch up, so the picture lags and loses frames. A new rate needs its repeats.
void setTheRate(VectorOptions& options, const TranslationContext& context, bool frameForFrame)
{
    std::vector<std::string>& out = options.arguments;
    const bool copied = options.copiesPicture();
    if (frameForFrame) {
        if (options.outputRate.empty() && (!copied || context.titleRate == NtscFilmRate))
            out.insert(out.end(), { "-ofps", context.titleRate });
        if (context.fieldsAsFrames && !copied) {
            if (options.places.filterChain)
                out[*options.places.filterChain] = FieldsAsFramesChain + "," + out[*options.places.filterChain];
            else
                out.insert(out.end(), { "-vf", FieldsAsFramesChain });
        }
        if (!options.hasSyncLimit)
            out.insert(out.end(), { "-mc", "0" });
        out.push_back("-noskip");
    } else if (!context.titleRate.empty() && !copied && !options.hasSyncLimit) {
        // At a new rate mencoder repeats and leaves out pictures by the title's own frame times; its timing
        // correction would instead pull the picture towards where it takes the sound to be, which drifts a fifth of
        // a second and more over a title. What it leaves is its one frame for the decoder's delay: the first
        // picture is shown twice, and the title follows late (`newRatePictureLag`); its sound waits.
        out.insert(out.end(), { "-mc", "0" });
    }
}

// The title's frames counted at the rate the chain reads them give their times on its timeline from the seek,
// which is where the file's subtitles go; a seek moves them with it.
void timeTheSubtitleFile(VectorOptions& options, const std::string& countingRate, const TitleReading& reading)
{
    std::vector<std::string>& out = options.arguments;
    const std::optional<size_t>& chain = options.places.filterChain;
    if (chain)
        out[*chain] = framesCountedChain(out[*chain], countingRate);
    else
        out.insert(out.end(), { "-vf", framesCountedChain({}, countingRate) });
    out.insert(out.end(), FrameTimedSubtitles.begin(), FrameTimedSubtitles.end());
    if (const auto position = plainSeconds(options.subtitlePosition); position && *position <= 100) {
        const long margin = std::lround(SubtitleScriptHeight * (100 - *position) / 100);
        out.insert(out.end(), { "-ass-force-style", "MarginV=" + std::to_string(margin) });
    }
    if (reading.origins)
        out.insert(out.end(), { "-subdelay", filterSeconds(-reading.origins->picture) });
    else if (const auto seek = plainSeconds(options.seekText); seek && *seek > 0 && options.seekText != TitleStartSeek)
        out.insert(out.end(), { "-subdelay", "-" + options.seekText });
}

// mencoder draws a disc's own subtitle from the picture after the one in whose time it starts, and takes it away
// as late: it times the subtitles of each picture it decodes by the picture before. They are drawn a picture of the
// title earlier.
void timeTheDiscsSubtitles(VectorOptions& options, const TranslationContext& context)
{
    if (const std::optional<double> frame = titleFrameSeconds(context.titleRate))
        options.arguments.insert(options.arguments.end(), { "-subdelay", filterSeconds(-*frame) });
}

} // namespace

std::optional<ChosenSound> chosenSound(const std::vector<std::string>& arguments, const TranslationContext& context)
{
    std::optional<uint32_t> id;
    const auto aid = std::find(arguments.begin(), arguments.end(), "-aid");
    if (aid != arguments.end() && aid + 1 != arguments.end())
        id = uint32_t(std::stoul(*(aid + 1)));
    else if (!context.audioIds.empty())
        id = context.audioIds.front();
    if (!id)
        return std::nullopt;
    const DiscSound kind = *id >= 0x80 && *id <= 0x87 ? DiscSound::Ac3
        : *id >= 0x88 && *id <= 0x8F                  ? DiscSound::Dts
        : *id >= 0xA0 && *id <= 0xA7                  ? DiscSound::Lpcm
                                                      : DiscSound::Other;
    return ChosenSound { *id, kind };
}

std::optional<double> titleFrameSeconds(const std::string& titleRate)
{
    const auto found = TitleFrameSeconds.find(titleRate);
    return found == TitleFrameSeconds.end() ? std::nullopt : std::optional<double>(found->second);
}

std::vector<Interval> TitleHolds::within(double origin, std::optional<double> length) const
{
    if (!writerHolds)
        return {};
    std::optional<double> end = pictureEnd;
    if (length)
        end = std::min(origin + *length, end.value_or(origin + *length));
    return holdsWithin(holds, origin, end, frame);
}

std::vector<std::string> framedCopy(const std::vector<std::string>& vector, const TranslationContext& context,
    const std::optional<TitleLanding>& landing)
{
    const DiscTitle title = discTitleOf(vector);
    std::vector<std::string> copy = { title.disc, std::to_string(title.title), "--framed-stream", context.titleStream };
    if (landing)
        copy.insert(copy.end(), { "--from", std::to_string(landing->playedSector) });
    return copy;
}

bool readsFramedCopy(const VectorOptions& options, const TranslationContext& context)
{
    return !options.copiesPicture() && !options.soundOnly()
        && (!options.namesOption("-sid") || !context.subtitleColours.empty())
        && (options.audioCodec != "copy" || chosenSound(options.arguments, context)) && !context.titleRate.empty()
        && !context.titleStream.empty();
}

TitleReading readTitle(VectorOptions& options, const std::vector<std::string>& vector,
    const TranslationContext& context, const TitleHolds& holds, bool soundCut, bool landsAtUnit, TranslatedRun& run)
{
    // Without it a full-size title keeps a fraction of a second of its sound.
    options.arguments.push_back("-ni");
    readFromTheStart(options, vector, context, run);
    const bool frameForFrame
        = !context.titleRate.empty() && (options.outputRate.empty() || options.outputRate == context.titleRate);
    TitleReading reading;
    if (landsAtUnit)
        reading = readFromTheUnit(options, vector, context, holds, soundCut, frameForFrame, run);
    keepTheTitlesShape(options, context);
    setTheRate(options, context, frameForFrame);
    if (!options.copiesPicture()) {
        const std::vector<std::string> fieldTimed = fieldTimedReading(context, frameForFrame, options.outputRate);
        options.arguments.insert(options.arguments.end(), fieldTimed.begin(), fieldTimed.end());
        const bool timedAlone = options.timedAlone();
        reading.pictureLag = newRatePictureLag(context, frameForFrame, options.outputRate, timedAlone);
        if (timedAlone)
            reading.reorderLag = reorderedPictureLag(options.writer(), options.videoCodec,
                options.places.videoEncoderOptions ? options.arguments[*options.places.videoEncoderOptions]
                                                   : std::string {},
                options.outputRate.empty() ? context.titleRate : options.outputRate);
        reading.pictureLag += reading.reorderLag;
    }
    const std::string countingRate = subtitleCountingRate(context, frameForFrame, options.outputRate);
    if (options.burnsSubtitleFile && !options.copiesPicture() && !countingRate.empty())
        timeTheSubtitleFile(options, countingRate, reading);
    else if (options.namesOption("-sid") && !options.copiesPicture())
        timeTheDiscsSubtitles(options, context);
    return reading;
}

} // namespace KoCoreHD
