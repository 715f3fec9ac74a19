#pragma once

#include "support/FlashBeep.h"
#include "support/RoundPicture.h"

#include <QSize>
#include <QString>

// The holiday disc: a small PAL DVD made with ffmpeg, spumux, dvdauthor and genisoimage, once per run and
// kept under a name that changes with its recipe. Titles 1 to 3 last 1, 4 and 2 s; each is 720 x 576 at
// 25 frames per second, 16:9, with two AC3 stereo 48 kHz streams named "en" and "de"; the 4 s title also
// carries a four-colour sub-picture stream named "fr", shown from `SubPictureStart` to `SubPictureEnd`.
namespace TestDisc {

// The holiday disc's sub-picture: white, red and blue boxes in a row in its top left corner, on title 2.
inline constexpr double SubPictureStart = 0.5, SubPictureEnd = 3.0;
// Each picture of a conversion of that title, its time from the first and whether it shows the sub-picture
// (`cue`), which mencoder draws at whatever height the vector asks: its white box over the test picture's red bar.
// Empty when the file cannot be read.
QList<FlashBeep::CuePicture> subPicturePictures(const QString& path);
// The luma of each picture of `path` where the sub-picture's red box lies, over the test picture's green bar: where
// the subtitle shows in the colours the disc gives it, far darker than the bar (red's luma is 82 of 255).
QList<int> subPictureRedBoxLumas(const QString& path);

struct HolidayDisc {
    QString folder; // ".../Holiday", which holds VIDEO_TS
    QString videoTs; // ".../Holiday/VIDEO_TS"
    QString labelledImage; // "holiday-trip.iso": UDF and ISO 9660, volume "  HOLIDAY TRIP  "
    QString unlabelledImage; // "unlabelled.iso": the same with an empty volume name
    QString iso9660Image; // "iso9660-only.iso": the disc folder in an image without UDF
    QString dataImage; // "data.iso": a UDF image of a text file, no VIDEO_TS
    QString textImage; // "notes.iso": a text file

    bool isValid() const { return !folder.isEmpty(); }
};

// The disc; all paths empty when it could not be made.
const HolidayDisc& holidayDisc();

// A disc folder (holding VIDEO_TS) with one 2 s title like the holiday disc's, but 4:3; empty when it could
// not be made.
const QString& narrowDisc();

// A disc folder (holding VIDEO_TS) with one 4 s NTSC title of the test picture at 16:9, 720 x 480 at 29.97 pictures a
// second, with one AC3 stereo stream and the holiday disc's sub-picture stream; empty when it could not be made.
const QString& subtitledNtscDisc();

// A disc folder (holding VIDEO_TS) with two 4 s PAL titles of the test picture at 16:9, each with one AC3
// stereo 48 kHz stream named "en" that lies inside the picture, as on many discs: title 1's sound starts
// `LateSoundSeconds` after its picture, title 2's ends `EarlySoundEndSeconds` before it. Empty when it could
// not be made.
const QString& insetSoundDisc();
inline constexpr double LateSoundSeconds = 0.3;
inline constexpr double EarlySoundEndSeconds = 0.6;

// An NTSC disc folder (holding VIDEO_TS) in four title sets: title 1 lasts 4 s at 16:9, title 2 2 s at 4:3,
// each 720 x 480 at 29.97 frames per second (the test picture at `NtscRate`); title 3 is a film of 4 s at
// 16:9, the test picture at `NtscFilmRate` stored with flags that repeat fields up to 29.97 frames a
// second; title 4 plays 2 s of video like title 1's and then 4 s of film like title 3's. Each has one AC3
// stereo 48 kHz stream named "en". Empty when it could not be made.
const QString& ntscDisc();
// An NTSC disc folder (holding VIDEO_TS) of titles that mix film and video, each 352 x 240 at 4:3, film and
// video made as on the NTSC disc, with one AC3 stereo 48 kHz stream named "en": title 1 plays 15 s of film
// and then 10 s of video; title 2 46 s of film, 10 s of video and 64 s of film. Empty when it could not be
// made.
const QString& mixedNtscDisc();
inline const QString NtscRate = QStringLiteral("30000/1001");
inline const QString NtscFilmRate = QStringLiteral("24000/1001");

// A disc folder (holding VIDEO_TS) with one title of 10 s of the round picture (RoundPicture) of the
// standard, stored at `aspect` (4:3 or 16:9), with one AC3 stereo 48 kHz stream named "en"; empty when it
// could not be made.
QString roundDisc(RoundPicture::Standard standard, QSize aspect);

// How much longer than its picture a title's converted sound may last: the discs' AC-3 ends on a whole
// frame of its own (1,536 samples), and so does an AAC made from it (1,024), at 48 kHz.
inline constexpr double SoundFramesSeconds = (1536 + 1024) / 48000.0;

// Damage found on real discs: structure files that make the structure library fault, hang or ask for absurd
// memory, and titles whose files do not hold what their structure says.
enum class Damage {
    ManagerCutTo2048, // VIDEO_TS.IFO cut to 2,048 bytes
    ManagerCutTo2049, // ... to 2,049 bytes
    ChainCount999, // the count of the first title set's program chain table (IFO and BUP) set to 999
    TitleSetSector5Zeroed, // sector 5 of VTS_01_0.IFO and of its backup zeroed
    ManagerIsFifo, // VIDEO_TS.IFO replaced by a FIFO
    // VTS_01_1.VOB cut in the middle of title 2's sectors: the 4 s main title holds its first 2 s, title 3
    // nothing; the structure still says 4 and 2 s.
    MainTitleCutInHalf,
    // The title set's structure (IFO and BUP) says NTSC of its PAL pictures: its video attributes, and the
    // rate of every playing time of its program chains and their cells.
    PalCalledNtsc,
    // Made on the NTSC disc, whose titles have a title set each: the second title set's structure file and
    // its backup (VTS_02_0.IFO and .BUP) cut to their first 2,048 bytes; titles 1, 3 and 4 are intact.
    SecondTitleSetCut,
};

// A copy of the disc with `damage` (the holiday disc, or the NTSC disc where the damage says so), made in
// `folder`: the folder holding VIDEO_TS, or with `image` a UDF image of it; empty when it could not be made.
// A FIFO goes into no image.
QString damagedDisc(Damage damage, bool image, const QString& folder);

} // namespace TestDisc
