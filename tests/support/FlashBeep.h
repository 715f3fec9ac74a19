#pragma once

#include <QList>
#include <QString>

#include <optional>

// Titles that show picture and sound in step as a white flash over black and a 1 kHz beep that starts with it,
// authored the way bought discs are (dvdauthor), and where a file holds its flashes and beeps on its own
// timeline. Whether an output keeps them in step, and from where it starts, is told by them, not by the
// lengths of its streams.
namespace FlashBeep {

// A title of a flash disc: the instants its flashes (and beeps) start, in seconds from the title's start,
// and how long one of its frames lasts.
struct Title {
    QString disc; // the folder holding VIDEO_TS
    int title = 0;
    QList<double> flashes;
    double frameSeconds = 0;
    double seconds = 0; // how long it plays
    // Where the title has several sound streams: how long each one's beeps last, in the title's order.
    QList<double> trackBeepSeconds = {};

    // The flashes of a trim from second `start` to `end`, each in the trim's time from its start.
    QList<double> flashesOfTrim(double start, double end) const;
};

// An 8 s PAL title at 16:9 with one AC-3 stereo stream; empty disc when it could not be made.
const Title& palTitle();
// An 80 s PAL title at 16:9 with one AC-3 stereo stream, flashing at 1, 3, 6, 40 and 76 s: long enough that
// far more than a pipe holds follows a trim of its first seconds.
const Title& longPalTitle();
// PAL features of 64 s at 16:9 cut into four chapters as the chapters title is, each flashing every 5 s from 0.8 s,
// with two AC-3 stereo streams that beep with every flash, each where it starts: "en" starting with the picture,
// "de" apart from it, its beeps lasting longer than the first's (`trackBeepSeconds`), so that an output tells which
// it holds. Long enough that far more than a pipe holds follows a trim of their first half minute. Titles 1 and 2
// of one disc.
// The second stream starting `SecondTrackLateSeconds` after the picture.
const Title& secondTrackLateTitle();
inline constexpr double SecondTrackLateSeconds = 0.4;
// The second stream starting `SecondTrackEarlySeconds` before the picture.
const Title& secondTrackEarlyTitle();
inline constexpr double SecondTrackEarlySeconds = 0.2;
// An NTSC film of 6 s at 16:9 (pictures at 23.976 a second flagged to repeat fields up to 29.97) with one
// AC-3 stereo stream, title 1 of its disc.
const Title& filmTitle();
// A PAL feature of 75 s at 16:9 cut into five chapters as bought discs are: cells of one VOB, each chapter
// mark at the start of a navigation unit. It flashes (and beeps) every 5 s from 0.28 s, a few frames into a
// unit. Title 1 of its disc.
const Title& chapterTitle();
// The chapter title's feature with its sound as home-made discs often hold it: LPCM stereo, not AC-3. Title 1 of its
// disc.
const Title& homeMadeChapterTitle();
// The chapter title's feature with its sound as many bought discs hold it beside AC-3: DTS 5.1, its beeps in the centre
// channel, where speech is. Title 1 of its disc.
const Title& dtsChapterTitle();
// The chapter title's feature with its sound as some PAL discs hold it: MPEG-1 audio layer II stereo. Title 1 of its
// disc.
const Title& mpegAudioChapterTitle();
// A PAL title of two features authored apart, as the cells of bought discs can be: each its own VOB whose
// timestamps start again, the first with its sound as long as its picture, the second with its sound starting
// `SyncEarlySoundSeconds` before its picture, so that it reaches back over the first's end. Each flashes and
// beeps `SyncFlashSeconds` into it; `SyncFeatureSeconds` each. Title 1 of its disc.
const Title& apartTitle();
// 3 s of NTSC video followed by 6 s of film like the film title's, in one title: title 2 of the same disc.
const Title& mixedTitle();
// The film title's 6 s followed by 2.5 s of NTSC video, as a film ends on a part shot on video: title 3 of the
// same disc. Its video flashes for two pictures.
const Title& filmThenVideoTitle();

// An NTSC film of 12 s like the film title's, flashing every 25 pictures from its eighth: its flashes fall on each
// of the four pictures of its pulldown's cadence in turn (three fields, two, three, two), each a quarter of a frame
// further on the grid of a 29.97 rate. Title 1 of its disc.
const Title& filmPhasesTitle();

// Long NTSC titles, each flashing every 5 s from a few frames into a unit, so that far more than a pipe holds
// follows a trim of their first half minute: 90 s of video (title 1), 90 s of film like the film title's
// (title 2), and the two one after the other in one title (title 3), of one disc.
const Title& longNtscVideoTitle();
const Title& longFilmTitle();
const Title& longMixedTitle();

// A PAL disc folder (holding VIDEO_TS) of six titles, each with a feature of `SyncFeatureSeconds` that
// flashes and beeps `SyncFlashSeconds` into it, in its AC-3 stereo sound named "en". As discs are authored,
// each holds the feature in step where it lies but holds its sound elsewhere than its picture. Empty when it
// could not be made.
const QString& syncDisc();
inline constexpr double SyncFeatureSeconds = 8;
inline constexpr double SyncFlashSeconds[] = { 2, 4, 6, 7.4 };
enum SyncTitle {
    // the feature, its sound starting `SyncLateSoundSeconds` after its picture
    SyncLateSound = 1,
    // a one-frame still picture held 3 s with 0.1 s of silent sound, then the feature with its sound starting
    // `SyncStillFeatureLateSeconds` late
    SyncStillWithShortSound,
    // `SyncMuteSeconds` of a still picture without sound, then the feature with its sound from its start
    SyncMuteStill,
    // the feature as one stream cut into cells at `SyncChapterSeconds`, as a bought feature is cut at its
    // chapters: each chapter's last sound is stored in the cell after it
    SyncChapters,
    // the feature, its sound starting `SyncEarlySoundSeconds` before its picture
    SyncEarlySound,
    // the feature, its sound starting `SyncOverrunSeconds` after its picture and ending as long after it: the
    // title's last navigation unit lasts as long as its sound
    SyncOverrunningSound,
};
inline constexpr double SyncLateSoundSeconds = 1.0;
inline constexpr double SyncStillFeatureLateSeconds = 0.2;
inline constexpr double SyncMuteSeconds = 3;
inline constexpr double SyncChapterSeconds[] = { 1.5, 3.3, 5.1, 6.7 };
inline constexpr double SyncEarlySoundSeconds = 0.2;
inline constexpr double SyncOverrunSeconds = 0.3;

// Titles of a PAL disc (title number as the value), and of an NTSC disc made alike at 29.97, that hold a still
// picture as discs hold a slide: one frame with `StillSoundSeconds` of a `StillToneHertz` tone (a narrated slide), its
// cell held `StillHoldSeconds` by a player. A reader of the title shows the still for its one frame, so each flash
// lies that much after where its feature has it; the title's times are a reader's.
enum StillTitle {
    // the still held first, then the sync disc's feature cut into chapters at `StillChapterSeconds`
    StillFirst = 1,
    // the same with a still of 0.1 s of silent sound
    ShortStillFirst,
    // a 4 s feature of one chapter whose second cell is the still, then another 4 s feature as its third cell
    StillInChapter,
};
inline constexpr double StillSoundSeconds = 1.0;
inline constexpr int StillHoldSeconds = 2;
inline constexpr double StillChapterSeconds = 0.6;
inline constexpr int StillToneHertz = 440;
enum class TvSystem { Pal, Ntsc };
// The title; an empty disc when it could not be made.
Title stillTitle(StillTitle title, TvSystem system = TvSystem::Pal);
// Where a still title's still lies on its timeline as a reader shows it, and how long a player shows it: as long
// as its sound (to within a sound frame) and then its still time; `toneSeconds` of its sound are the tone.
struct Still {
    double start = 0;
    double toneSeconds = 0;
    double playedSeconds = 0;
};
Still stillOf(StillTitle title, TvSystem system = TvSystem::Pal);

// A camera's clip as editors leave it: 4 s of H.264 and AAC in MP4 at 640x360 and 25 frames a second that
// flashes and beeps at `LateSoundClipFlashes` seconds, its sound starting `LateSoundClipSeconds` after its
// picture. Empty when it could not be made.
QString lateSoundClip();
inline constexpr double LateSoundClipSeconds = 0.5;
inline constexpr double LateSoundClipFlashes[] = { 1, 2.6 };
inline constexpr double LateSoundClipFrameSeconds = 0.04;
// The same clip at 23.976 frames a second (the rate a merge gives its parts where its profile keeps the source's):
// it flashes and beeps on the pictures nearest `LateSoundClipFlashes`.
QString lateSoundFilmClip();
inline constexpr double LateSoundFilmClipFrameSeconds = 1001.0 / 24000;

// Clips as recorders write them: 8 s at 25 frames a second with AC-3 sound, in a fixed group of pictures, flashing and
// beeping at `RecordingFlashes` seconds, the first between two key pictures.
enum class Recording {
    // MPEG-2 at 720x576 in an MPEG program stream, a key picture every 15 (0.6 s), as DVD camcorders and television
    // recorders write it
    ProgramStream,
    // H.264 at 640x360 in an MPEG transport stream, a key picture every 12 whose group opens onto the one before, as
    // camcorders write it
    TransportStream,
};
// Empty when it could not be made.
QString recordingClip(Recording kind);
inline constexpr double RecordingFlashes[] = { 2.16, 4.6, 6.4 };
inline constexpr double RecordingFrameSeconds = 0.04;
// The flashes of a trim of a recording from second `start` to `end`, each in the trim's time from its start.
QList<double> recordingFlashesOfTrim(double start, double end);

// A sound file of its own, as the edit window's sound track takes one: 8 s of WAV beeping at `SoundFileBeeps` seconds.
// Empty when it could not be made.
QString soundFile();
inline constexpr double SoundFileBeeps[] = { 0.5, 3.0, 7.0 };

// Where a file holds its flashes and beeps, in its own timestamps (seconds), with where its first picture
// and its sound lie. A flash is a picture of the first video stream far brighter than the middle of the
// luma range, the one before it not; a beep a loud stretch of the audio stream measured after a twentieth of a
// second of silence, its samples laid out by their timestamps with the silence between two packets apart put
// in, as a player plays them.
struct Marks {
    QList<double> flashes;
    QList<double> beeps;
    // Each loud stretch: from where a beep would start to where the sound falls silent for a twentieth of a second.
    struct Sounding {
        double start = 0;
        double end = 0;
    };
    QList<Sounding> sounding;
    double pictureStart = 0;
    double soundStart = 0;
};
// The audio stream measured is `sound`, as ffmpeg names streams: the first, or another ("i:129": the one of that
// id). Nothing when the file's first video stream or that audio stream cannot be read.
std::optional<Marks> marks(const QString& path, const QString& sound = QStringLiteral("a:0"));
// The beeps of the file's first audio stream, a file of sound alone too, on the file's timeline, where the stream
// starts at `soundStart` (an MP3 after its encoder's delay); `flashes` stays empty. Nothing when that stream holds no
// sound.
std::optional<Marks> soundMarks(const QString& path);

// Of a title whose sound streams beep for different lengths (`trackBeepSeconds`), the starts of a file's loud
// stretches that are not as long as the beeps of its stream `track`, to within half the difference: the beeps of
// another stream. Those that end within a beep's length of `end` (the file's end, on its timeline) may be cut by it.
// Empty for a title of one stream.
QList<double> beepsOfAnotherTrack(const Title& title, const Marks& marks, qsizetype track, double end);

// How far each flash is from its beep: the start of the beep nearest it (within a second) less the flash's,
// one a flash in order; infinity for a flash without a beep. Empty when the file cannot be read or holds no
// flash. `sound` as for `marks`.
QList<double> beepsAgainstFlashes(const QString& path, const QString& sound = QStringLiteral("a:0"));

// One picture of a file with a subtitle burnt in: its time from the file's first picture, whether it is a flash,
// and whether it shows a cue (made from a flash title: bright text low in the picture over the title's dark
// picture).
struct CuePicture {
    double time = 0;
    bool flash = false;
    bool cue = false;
};
// Every picture of the first video stream in order; empty when the file cannot be read.
QList<CuePicture> cuePictures(const QString& path);
// When a cue shows, in seconds from the file's first picture.
struct Cue {
    double start = 0;
    double end = 0;
};
// The times of the pictures that show a cue outside every cue's time or none within one; flashes, and pictures
// within `frameSeconds` of a cue's start or end, aside.
QList<double> wronglyCued(const QList<CuePicture>& pictures, const QList<Cue>& cues, double frameSeconds);

// What ffmpeg reports decoding the whole file: empty when it decodes cleanly.
QString decodingErrors(const QString& path);

} // namespace FlashBeep
