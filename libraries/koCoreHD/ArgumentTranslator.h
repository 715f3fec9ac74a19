#pragma once

#include "OutputLength.h"
#include "SoundGaps.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace KoCoreHD {

// The rates of a PAL and an NTSC title as "-ofps" takes them, and of the pictures of an NTSC film, which
// flags them to repeat fields up to the NTSC rate.
inline constexpr const char* PalTitleRate = "25";
inline constexpr const char* NtscTitleRate = "30000/1001";
inline constexpr const char* NtscFilmRate = "24000/1001";

// Where a run that starts at a trim lands when mencoder reads the title from the navigation unit that holds the
// trim's start ("-sb" on the title's stream, or the reader's framed copy from the unit), in seconds on the title's
// timeline: its seek to a time lands on a place it guesses and does not tell.
struct TitleLanding {
    // The unit's byte as a read of the disc counts the title's stream; none where such a read cannot reach it, a cell
    // before it laid out before the title's first.
    std::optional<uint64_t> byte;
    double picture = 0; // where the unit's first picture lies
    double sound = 0; // where the chosen sound's first packet in the unit lies, often before the picture
    int pictureFields = 2; // the fields the unit's first stored picture shows, three where a film repeats one
    uint64_t playedSector = 0; // the unit's sector in the title's cells as they play, where the framed copy starts
};

// What a vector cannot say by itself: the title's streams as the DVD reader lists them and the machine.
struct TranslationContext {
    std::vector<uint32_t> audioIds; // "-aid N" selects audioIds[N]
    std::vector<uint32_t> subtitleIds; // "-sid N" selects subtitleIds[N]
    std::string charset; // what "-subcp ansi" stands for
    std::string nullDevice = "/dev/null";
    std::string intermediate; // where mencoder writes and ffmpeg reads in a two-stage run (a pipe)
    // A pipe through which the disc reader can hand mencoder the title's framed copy (TitleStreamFeed.h); empty: none.
    std::string titleStream;
    // A file of the colours of the title's subtitles as mencoder's "-ifo" reads them (SubtitleColours.h), with which
    // it draws the disc's own subtitles from the framed copy as from the disc; empty: none, and such a run reads the
    // disc.
    std::string subtitleColours;
    std::string titleAspect; // the title's display aspect as "-aspect" takes it ("16:9"); empty: unknown
    std::string titleRate; // the title's own pictures a second as "-ofps" takes them ("25"); empty: unknown
    int titleSeconds = 0; // the title's playing time; 0: unknown
    // A title mixing film and video: a film picture's repeated fields become frames of their own, so that the
    // whole title is read frame for frame at the NTSC rate.
    bool fieldsAsFrames = false;
    // Where the title's files hold its chosen sound, cell by cell, on the title's timeline (from its first
    // picture); empty: unknown, taken to lie with the picture. A run puts back the silence that mencoder
    // leaves out of it (SoundGaps.h).
    std::vector<Interval> soundPieces;
    // Where a player shows a cell's last picture longer than its frames last (PictureHolds.h); a run that reads
    // the title frame for frame holds it there as long.
    std::vector<Interval> pictureHolds;
    // Where the title's picture ends on its timeline, as its files hold it; none: unknown.
    std::optional<double> pictureEnd;
    // How long before the title's first picture its chosen sound starts; 0: with it or after it.
    double soundLead = 0;
    // Where a run that seeks lands when it starts at the unit that holds its seek; none: mencoder seeks itself.
    std::optional<TitleLanding> landing;
};

// One run of the system's programs for one vector. When secondStage is not empty, mencoder writes the
// intermediate stream and ffmpeg makes the output from it as it comes, so the stream is one that needs no
// going back: Matroska (written without an index) or raw PCM.
struct TranslatedRun {
    // The first stage's program: mencoder, the disc reader where it copies a title's stream as it is, or
    // ffmpeg alone where it joins converted files.
    std::string firstProgram = "mencoder";
    std::vector<std::string> firstStage; // the arguments after the first stage's program
    std::vector<std::string> secondStage; // ffmpeg's arguments after the program; empty: one stage
    std::string output; // the file the caller asked for
    // The disc reader's arguments after its program for the framed copy of the title that mencoder reads from the
    // context's `titleStream`; empty: mencoder reads the disc.
    std::vector<std::string> titleStreamCopy;
    bool outputIsNullDevice = false;
    bool soundAlone = false; // the output holds a sound without a picture
    std::string error; // not empty: the vector cannot be run
    std::optional<TitleLanding> landing; // where the run starts, when it starts at a unit of the title
    // The silence the run puts into the sound; a negative gap at its start cuts that much of the sound's head.
    std::vector<SoundGap> soundGaps;
    // Where the output holds a picture, in its own time: from `start` to `end` no new picture.
    std::vector<Interval> pictureHolds;
    // The log a pass of two names, where ffmpeg runs the pass and keeps its statistics by a name of its own
    // (PassLogs.h); empty: none, or mencoder runs it.
    std::string ffmpegPassLog;
};

// Translates a mencoder-style vector (argv[0] is a name, "-o" carries the hex-encoded UTF-16 path) into
// what Debian's mencoder and ffmpeg take. Pure: reads no file and runs nothing.
TranslatedRun translateVector(const std::vector<std::string>& vector, const TranslationContext& context);

// The text of 4-digit hex UTF-16 units as UTF-8; the text itself when it is no such encoding.
std::string decodeOutputPath(const std::string& text);

} // namespace KoCoreHD
