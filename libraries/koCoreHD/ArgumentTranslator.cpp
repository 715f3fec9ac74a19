#include "ArgumentTranslator.h"

#include "CopiedSoundFrames.h"
#include "HeardLeadIn.h"
#include "NewRateLag.h"
#include "PictureEncoders.h"
#include "PictureHolds.h"
#include "SecondStage.h"
#include "SharedText/Utf16Text.h"
#include "SoundCopyTrim.h"
#include "SoundEncoders.h"
#include "TextParts.h"
#include "TitleDump.h"
#include "TitleJoin.h"
#include "TitleReading.h"
#include "VectorOptions.h"

#include <algorithm>

namespace KoCoreHD {

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The picture encoders' options as Debian's mencoder takes them: the two-pass marks of x264 and Xvid in their own
// options, and the FLV flags, which its libavcodec takes only as encoder flags.
void finishEncoderOptions(VectorOptions& options)
{
    std::vector<std::string>& items = options.lavcItems;
    if (options.places.videoEncoderOptions && options.videoCodec != "lavc") {
        if (const auto pass = itemValue(items, "vpass")) {
            options.arguments[*options.places.videoEncoderOptions] += ":pass=" + *pass;
            removeItems(items, { "vpass" });
        }
    }
    std::string flags;
    for (const char* flag : { "mv0", "cbp" }) {
        if (std::find(items.begin(), items.end(), flag) != items.end())
            flags += std::string("+") + (std::string(flag) == "cbp" ? "cbp_rd" : flag);
    }
    if (!flags.empty()) {
        removeItems(items, { "mv0", "cbp" });
        items.push_back("o=mpv_flags=" + flags);
    }
}

// The container mencoder writes, and the lavc options merged in their place. A two-stage run writes Matroska (raw
// PCM for a sound alone), and so does a first pass to the null device that keeps its PCM sound (`keepsPcm`), which
// MP4 or ASF would refuse.
void placeContainer(VectorOptions& options, bool twoStage, bool keepsPcm)
{
    std::vector<std::string> containerOptions;
    if (options.dvdLayout() && !twoStage) {
        // mencoder's own MPEG writer loses frames of a copied title.
        containerOptions = { "-of", "lavf", "-lavfopts", "format=dvd" };
    } else if (twoStage || keepsPcm) {
        containerOptions = options.soundOnly()
            ? std::vector<std::string> { "-of", "rawaudio" }
            : std::vector<std::string> { "-of", "lavf", "-lavfopts", "format=matroska" };
    } else if (!options.container.empty()) {
        containerOptions = { "-of", options.container };
        if (options.container == "lavf")
            containerOptions.insert(containerOptions.end(), { "-lavfopts", "format=" + options.lavfFormat });
        if (options.container == "mpeg" && !options.mpegOptions.empty())
            containerOptions.insert(containerOptions.end(), { "-mpegopts", options.mpegOptions });
    }
    // The intermediate is Matroska; the four-character code goes to the second stage.
    if (twoStage && !options.fourcc.empty())
        options.eraseOption("-ffourcc");
    OptionPlaces& places = options.places;
    // mencoder crashes writing an x264 stream into Matroska unless x264 puts its headers up front, as the
    // transport-stream options leave out.
    const bool matroska = places.container && containerOptions.size() == 4 && containerOptions[3] == "format=matroska";
    if (matroska && options.videoCodec == "x264" && places.videoEncoderOptions) {
        std::string& encoderOptions = options.arguments[*places.videoEncoderOptions];
        const std::vector<std::string> items = split(encoderOptions, ':');
        if (std::find(items.begin(), items.end(), "global_header") == items.end())
            encoderOptions += ":global_header";
    }
    if (places.lavc) {
        if (options.lavcItems.empty())
            options.eraseAt(*places.lavc - 1, 2);
        else
            options.arguments[*places.lavc] = join(options.lavcItems, ':');
    }
    if (places.container)
        options.insertAt(*places.container, containerOptions);
}

} // namespace

std::string decodeOutputPath(const std::string& text)
{
    if (text.empty() || text.size() % 4 != 0 || !std::all_of(text.begin(), text.end(), isHexDigit))
        return text;
    std::u16string units;
    for (size_t i = 0; i < text.size(); i += 4)
        units.push_back(char16_t(std::stoul(text.substr(i, 4), nullptr, 16)));
    return SharedText::utf8FromUtf16(units);
}

TranslatedRun translateVector(const std::vector<std::string>& vector, const TranslationContext& context)
{
    TranslatedRun run;
    ReadVector read = readVector(vector, context);
    if (!read.error.empty()) {
        run.error = read.error;
        return run;
    }
    VectorOptions& options = read.options;
    std::vector<std::string>& out = options.arguments;
    OptionPlaces& places = options.places;
    // The sound the vector asks for, as its options name it before any is rewritten. mencoder copies no LPCM, the
    // sound of home-made and concert discs: it refuses the run. A copy of MPEG audio it hands over in chunks that
    // ffmpeg does not take apart into frames, and lays out in AVI ahead of its picture. A copy of either beside a new
    // picture, or alone, is encoded again, as AC-3, the kind the copying profiles take from bought discs; a copy of
    // the title's picture and sound (a backup) is the disc reader's, and stays one.
    const std::optional<ChosenSound> chosen = chosenSound(out, context);
    const bool recodedCopy = options.audioCodec == "copy" && !options.copiesPicture() && chosen && !chosen->framed();
    const AskedSound asked = recodedCopy ? AskedSound { RecodedCopyEncoder, {} } : askedSound(options);
    // The trim's length as the vector asks it, before a read from a unit counts it from there.
    const std::string askedLength = options.lengthText;
    const SoundEncoder* knownEncoder = ffmpegSoundEncoder(asked.encoder);
    const bool copiedSound = options.audioCodec == "copy" && !recodedCopy;
    const bool noSound = options.noSound;
    // ffmpeg makes the sound, and can leave out a part of it.
    const bool soundCut = !noSound && (knownEncoder || copiedSound);
    run.outputIsNullDevice = options.outputText == "null";
    run.output = run.outputIsNullDevice ? context.nullDevice : decodeOutputPath(options.outputText);
    const bool copied = options.copiesPicture();
    const bool audioOnly = options.soundOnly();
    const bool disc = options.disc;
    const std::optional<double> titleFrame = titleFrameSeconds(context.titleRate);
    // A trim is read from the unit that holds its start, not sought by mencoder: the decoders a command names outside
    // safe mode for mencoder's own seek are left out, and it decodes as a title read from its start. A unit that a
    // read of the disc cannot reach is read from the framed copy, or mencoder seeks.
    const auto seek = plainSeconds(options.seekText);
    const bool landsAtUnit = disc && options.seeks && !copied && titleFrame && context.landing && seek && *seek > 0
        && (context.landing->byte || readsFramedCopy(options, context));
    if (landsAtUnit && options.cached && options.namesDecoders) {
        options.eraseOption("-vc");
        options.eraseOption("-ac");
    }
    // A title with its sound made by ffmpeg, or without sound, is held where a player holds its pictures, at its own
    // rate or a new one (mencoder repeats and leaves out pictures by the title's times, on which the holds lie); a
    // copied picture is held by the copy of the title's stream (TitleDump.h).
    const bool holdsPictures = disc && !copied && !audioOnly && !run.outputIsNullDevice && titleFrame;
    const std::string writer = options.writer();
    const TitleHolds holds { holdsPictures ? context.pictureHolds : std::vector<Interval> {},
        holdsPictures ? *titleFrame : 0, writerHoldsPictures(writer), context.pictureEnd };
    TitleReading reading;
    if (disc)
        reading = readTitle(options, vector, context, holds, soundCut, landsAtUnit, run);
    const std::optional<RunOrigins>& origins = reading.origins;
    std::vector<SoundGap>& unheldGaps = reading.unheldGaps;

    if (!disc && copied && !noSound && options.files.size() > 1 && !run.outputIsNullDevice) {
        if (auto request = joinRequest(options))
            return titleJoinRun(*request, run.output);
    }

    // mencoder times each stream of its output from the output's start by what it has written of it, and corrects
    // the picture against the sound only by dropping or doubling frames, which a title read frame for frame does
    // without: where the title holds its sound after its picture, the sound would be heard that much early from
    // there on. The run puts that silence back, less what a seek leaves out of the title.
    run.soundAlone = audioOnly && !noSound;
    const auto start = plainSeconds(options.seekText);
    if (disc && !noSound && !run.outputIsNullDevice && !audioOnly && origins) {
        // The sound is written from its first packet in the unit, the picture from a frame before the unit's: the
        // sound's head before the picture is cut, or silence put before a sound that starts later.
        const double shift = origins->sound - origins->picture;
        run.soundGaps = origins->gaps;
        delaySound(run.soundGaps, shift);
        delaySound(unheldGaps, shift);
    } else if (disc && run.soundAlone && !copiedSound && !run.outputIsNullDevice && origins && start) {
        // A sound alone has no picture to keep in step with: what it holds of its unit before the trim is cut. A
        // copy stays one, from the unit.
        run.soundGaps = origins->gaps;
        delaySound(run.soundGaps, origins->sound - *start);
    } else if (disc && !run.outputIsNullDevice && !audioOnly && !origins && start) {
        // A run from the title's first sector writes from its first frame.
        const double origin = *start < SoundGapThreshold ? 0 : *start;
        run.pictureHolds = holds.within(origin, plainSeconds(options.lengthText));
        if (!noSound) {
            unheldGaps = soundGaps(context.soundPieces, *start);
            run.soundGaps = run.pictureHolds.empty()
                ? unheldGaps
                : soundGaps(heldPieces(context.soundPieces, holds.holds, holds.frame),
                    heldTime(*start, holds.holds, holds.frame));
        }
    }
    // A copied sound cannot be given silence, and mencoder's writer starts it with the picture: a copy of the
    // title's stream keeps it where it lies, and so every picture and sound frame of a title copied as it is, each
    // still held as a player holds it. The copy is the reader's, not mencoder's: it reads on by no sound.
    if (disc && copied && (copiedSound || noSound) && options.dvdLayout() && !run.outputIsNullDevice)
        return titleDumpRun(
            out, run.output, context.intermediate, context.pictureHolds, titleFrame.value_or(0), context.soundLead);
    // A copied AC-3 or DTS sound alone read from a unit starts at its trim by the disc's own frames.
    if (disc && run.soundAlone && copiedSound && origins && run.landing && start && !context.titleStream.empty()
        && !run.outputIsNullDevice) {
        if (chosen && chosen->framed())
            return soundCopyTrimRun(out, { *start, askedLength }, *run.landing, *chosen, context, run.output);
    }

    // mencoder writes as much sound as picture: a run from the title's start that ends after a length, where a sound
    // outlasts its picture (a still's), reads on by that sound, as a trim from its unit does, a first pass alike.
    // Where the writer does not hold the still, that sound is left out and ffmpeg ends the output at the length
    // (`readsOn`); where it does, that sound is kept under the held still, and the hold's shift ends the picture at
    // the length and the sound's filters the sound at the length held.
    bool readsOn = false;
    if (const auto length = plainSeconds(options.lengthText);
        disc && soundCut && !audioOnly && !origins && start && length) {
        const double outlasting = outlastingSound(soundGaps(context.soundPieces, *start));
        if (outlasting > 0) {
            options.replaceValue("-endpos", filterSeconds(*length + outlasting));
            readsOn = run.pictureHolds.empty();
        }
    }
    // A trim read from its unit starts before the trim, in step, by its lead: a QuickTime writer's edit list has
    // players start at the trim. For another writer ffmpeg leaves the lead out of picture and sound, and so encodes
    // the picture itself, from a lossless one of mencoder's, where it can encode it as the vector asks. A frame of
    // the output's pictures counts the lead.
    double outputFrame = titleFrame.value_or(0);
    if (titleFrame && framesASecond(options.outputRate) > 0)
        outputFrame = 1 / framesASecond(options.outputRate);
    const double trimLead = origins && start && !audioOnly
        ? heldTime(*start - origins->picture, run.pictureHolds, holds.frame) + reading.pictureLag - reading.reorderLag
        : 0;
    // A first pass, to the null device, encodes the pictures its second does: ffmpeg runs both, by the same rule.
    const bool pass = itemValue(options.lavcItems, "vpass").has_value();
    std::optional<std::vector<std::string>> pictureEncoder;
    if (trimLead >= outputFrame && outputFrame > 0 && !isQuickTimeWriter(writer) && !copied
        && (pass || !run.outputIsNullDevice) && (noSound || soundCut))
        pictureEncoder = ffmpegPictureEncoder(options, 1 / outputFrame);
    const bool cutsLead = pictureEncoder.has_value();
    if (cutsLead && pass)
        run.ffmpegPassLog = optionValue(options.arguments, "-passlogfile").value_or("");
    // ffmpeg's encoder makes the B-frames the vector asks for, none unless it asks; an AVI lays them out as it does.
    if (cutsLead)
        reading.pictureLag -= reading.reorderLag;

    bool leadInHeard = false;
    if (disc && !noSound && !run.outputIsNullDevice && !audioOnly) {
        // A lead-in mencoder's encoder puts before the sound and the writer leaves to be heard is ffmpeg's to leave
        // out, where mencoder does not pull the picture towards the sound by itself (unless the vector sets that
        // correction itself with "-mc"): ffmpeg encodes the sound, cut at its start by what its writer would still
        // leave heard.
        leadInHeard = knownEncoder && options.timedAlone() && mencoderLeadInHeard(writer, knownEncoder->ffmpeg);
        const double leadIn = leadInHeard ? heardLeadIn(writer, knownEncoder->ffmpeg, options.sampleRate) : 0;
        // mencoder's own encoder would put the lead-in back, and a new rate places each picture within half a frame
        // of where its sound waits: ffmpeg encodes such a sound however little it moves. A whole title's sound
        // before its first picture comes off what it waits.
        const double lead
            = reading.pictureLag > 0 && !origins && start ? leadLeftInPlace(context.soundPieces, *start) : 0;
        for (std::vector<SoundGap>* moved : { &run.soundGaps, &unheldGaps }) {
            if (leadIn > 0 || reading.pictureLag > 0)
                moveSound(*moved, reading.pictureLag - lead - leadIn);
        }
    }
    const std::vector<SoundGap>& gaps = run.soundGaps;
    const bool holding = !run.pictureHolds.empty();

    // The audio encoder: twolame for MP2, PCM for what ffmpeg encodes in a second stage, which is also where a
    // sound that needs silence put into it is encoded.
    std::string secondStageEncoder;
    if (options.audioCodec == "lavc" && asked.encoder == "mp2" && gaps.empty() && !holding && !cutsLead) {
        out[*places.audioCodec] = "twolame";
        if (!asked.bitrate.empty())
            options.insertAt(*places.audioCodec + 1, { "-twolameopts", "br=" + asked.bitrate });
        removeSoundItems(options.lavcItems);
    } else if (knownEncoder && (knownEncoder->mencoderLacks || !gaps.empty() || holding || leadInHeard || cutsLead)) {
        secondStageEncoder = knownEncoder->ffmpeg;
    } else if (options.audioCodec == "pcm" && options.container == "rawaudio" && run.output.ends_with(".wav")) {
        secondStageEncoder = "pcm_s16le";
    }
    // A copied sound beside a new picture is copied by ffmpeg, which moves its packets behind the silence, in the
    // containers whose writers time them in the ticks of the MPEG clock. Others (AVI) lay their sound out end to
    // end, so a copy there cannot hold silence: the sound is encoded again as the disc's own kind, with the silence
    // put into it. In the MPEG clock the sound is copied by ffmpeg even without silence, each frame stamped after
    // the one before: the DVD writer that mencoder drives times a copied sound by what it has written, up to a tenth
    // of a second late, and its transport stream writer keeps mencoder's stamps, up to a frame early
    // (CopiedSoundFrames.h). Only AC-3 can be so stamped: mencoder hands a DTS copy over in chunks of half a second
    // that ffmpeg does not take apart into frames, so it could not tell where each frame ends; it is encoded again.
    // A copy read from a unit starts where mencoder does not tell, 40 to 60 ms before the unit's first sound packet:
    // a trim that starts at its unit has its sound encoded again as the disc's own kind, its lead cut there. So has
    // one that reads on past its length: ffmpeg's "-t" ends a copy by its times before they are moved. A sound alone
    // has no picture to keep in step with, and stays a copy.
    const bool landedCopy = copiedSound && !copied && (origins || readsOn) && !noSound && !audioOnly;
    const bool mpegClock = stampsEverySoundFrame(writer);
    if (copiedSound && !copied
        && (landedCopy || !gaps.empty() || holding || (mpegClock && !noSound && !run.outputIsNullDevice)))
        secondStageEncoder = mpegClock && !landedCopy && !(chosen && chosen->kind == DiscSound::Dts) ? "copy" : "ac3";
    // Another sound that ffmpeg encodes beside a picture leaves its encoder's lead-in to be heard where the writer
    // cannot mark it (an AC-3 block in AVI): the sound is cut at its start by as much. An MP3's is weighed above.
    const bool besidePicture = !noSound && !audioOnly && !run.outputIsNullDevice;
    const double secondStageLeadIn = besidePicture && !mencoderLeadInHeard(writer, secondStageEncoder)
        ? heardLeadIn(writer, secondStageEncoder, options.sampleRate)
        : 0;
    if (secondStageLeadIn > 0) {
        for (std::vector<SoundGap>* moved : { &run.soundGaps, &unheldGaps })
            moveSound(*moved, -secondStageLeadIn);
    }
    if (!secondStageEncoder.empty() && secondStageEncoder != "copy") {
        out[*places.audioCodec] = "pcm";
        removeSoundItems(options.lavcItems);
    }
    // Without a seek mencoder spends the sound's first frame learning its kind: one it decodes keeps that frame, one
    // it copies lacks it, and the framed copy of a whole title holds it once more for mencoder to spend.
    const bool spareSound = places.audioCodec && out[*places.audioCodec] == "copy" && chosen && chosen->framed();
    if (!run.titleStreamCopy.empty() && !run.landing && spareSound)
        run.titleStreamCopy.push_back(std::to_string(chosen->id));
    if (cutsLead)
        encodePictureLosslessly(options);
    finishEncoderOptions(options);

    // A picture without sound is held by ffmpeg all the same.
    const bool twoStage
        = (!secondStageEncoder.empty() && !noSound && !run.outputIsNullDevice) || (noSound && holding) || cutsLead;
    // Only ffmpeg holds a picture: a run that mencoder ends alone writes the title as it reads it.
    if (!twoStage && holding) {
        run.pictureHolds.clear();
        run.soundGaps = unheldGaps;
    }
    // A run that reads to the title's end has ffmpeg end the output where the trim does; a first pass reads the
    // frames of its second.
    if (reading.readsToEnd && (twoStage || run.outputIsNullDevice))
        options.eraseOption("-endpos");
    placeContainer(options, twoStage, !secondStageEncoder.empty() && run.outputIsNullDevice);

    if (twoStage) {
        SecondStagePlan plan;
        plan.intermediate = context.intermediate;
        plan.output = run.output;
        plan.container = run.outputIsNullDevice ? "null" : writer;
        plan.soundOnly = audioOnly;
        plan.sampleRate = options.sampleRate;
        plan.channels = options.channels;
        plan.noSound = noSound || run.outputIsNullDevice;
        plan.fourcc = options.fourcc;
        plan.pictureEncoder = pictureEncoder.value_or(std::vector<std::string> {});
        plan.pictureRate = optionValue(out, "-ofps").value_or("");
        plan.soundEncoder = secondStageEncoder;
        plan.soundBitrate = asked.bitrate;
        plan.gaps = gaps;
        plan.pictureHolds = run.pictureHolds;
        plan.pictureLag = reading.pictureLag;
        // A frame of the output's pictures, among which the holds are placed.
        plan.outputFrame = outputFrame;
        plan.length = plainSeconds(options.lengthText);
        // ffmpeg ends a held output as much later as it holds its pictures, and a sound alone cut at its trim as much
        // earlier as it was cut.
        if (holding && plan.length)
            plan.heldLength = filterSeconds(*plan.length + heldSeconds(run.pictureHolds));
        else if (run.soundAlone && origins && start && plan.length)
            plan.heldLength = filterSeconds(*plan.length - (*start - origins->picture));
        else
            plan.heldLength = options.lengthText;
        plan.endsAtLength = origins || readsOn;
        // The run's time starts at its unit's picture where it reads from one, else at its seek.
        if (context.pictureEnd && (origins || start))
            plan.pictureEnd = *context.pictureEnd - (origins ? origins->picture : *start);
        // The lead is left out of an encoded picture, or by a QuickTime writer's edit list, past which a player that
        // reads none shows the run in step from its unit.
        if (isQuickTimeWriter(writer) || cutsLead)
            plan.lead = trimLead;
        run.secondStage = secondStage(plan);
        out.insert(out.end(), { "-o", context.intermediate });
    } else {
        out.insert(out.end(), { "-o", run.output });
    }
    run.firstStage = std::move(out);
    return run;
}

} // namespace KoCoreHD
