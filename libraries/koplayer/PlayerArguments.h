#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace KoPlayer {

// The position among a file's audio streams of the stream with this container number, when the file's
// container numbers its streams for the player's "-aid" (MPEG-TS, ASF); nullopt otherwise.
using AudioPositionLookup = std::function<std::optional<int>(const std::string& path, int streamNumber)>;

// A translated vector and what the child's environment gets on top of the module's.
struct PlayCommand {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
};

// What mplayer needs besides the preview's vector, found on Debian's mplayer (`fontConfiguration` is the
// program's fontconfig file, empty when it has none):
// - argv[0] becomes `program`; "-noconfig all" and the quiet input options follow it, so that neither the
//   user's configuration nor key bindings reach the child; "-slave" is added when missing, "-identify" for
//   the length and size lines, "-ao pulse,alsa,null" (without a list it probes 5 s for sound), "-zoom"
//   (x11 scales only so), and "-noautosub": mplayer would load a subtitle file named as the source beside
//   it, which the conversion burns in only when the user chose it (then the vector names it with "-sub");
// - "-wid" with the window, or "-vo null" for none;
// - "dvdnav://N" becomes "dvd://N" (with audio a dvdnav seek froze the picture), "-vc mpeg12" becomes
//   "-vc ffmpeg12" (MpegVideoDecoder.h: libmpeg2 loses every other picture), "-vo gl" becomes "-vo gl,xv,x11," (xv
//   fails under a virtual X server and mplayer then plays on without a picture);
// - "-vf screenshot" becomes "-vf scale,screenshot" ("pp,screenshot" "pp,scale,screenshot"): the screenshot
//   filter fed straight by a decoder that draws in slices (MPEG-2, MJPEG, VP8, VP9) saves a black or torn
//   picture, and on a 1366x768 VP9 picture corrupts the player's memory, after which mplayer hangs in its
//   crash handler; behind "scale" it is handed whole pictures;
// - a local file is read with "-demuxer lavf" (mplayer's own TS and ASF demuxers want other stream numbers
//   and its MPEG-PS one drops screenshots), and its "-aid" number becomes the audio position lavf counts;
// - the commas of the "-sub" file's name are escaped (mplayer takes a list of files there);
// - a "-sub" file is drawn as the conversion burns it in: by libass ("-ass", on whatever video output the
//   machine gives mplayer) in the burn-in's default size, over the program's own font set-up, whose
//   fallback finds a font for every script the program ships one for. mplayer's own subtitle drawing takes
//   one font, the machine's default, and draws nothing of a text that font lacks (Japanese in DejaVu Sans).
PlayCommand translatePlayArguments(const std::vector<std::string>& arguments, const std::string& program,
    uint64_t window, const AudioPositionLookup& audioPosition, const std::string& fontConfiguration);

// The source of a play vector: the first argument that is neither an option nor an option's value.
std::string playSource(const std::vector<std::string>& arguments);

// The title number of a "dvd://N" or "dvdnav://N" source; 0 for any other source.
int dvdTitleNumber(const std::string& source);

// The value following the first `option` in the vector; empty when there is none.
std::string optionValue(const std::vector<std::string>& arguments, const std::string& option);

} // namespace KoPlayer
