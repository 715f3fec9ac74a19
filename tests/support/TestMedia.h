#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Building blocks of the media fixtures that tests generate with Debian's ffmpeg.
namespace TestMedia {

// Runs ffmpeg quietly, overwriting its output, for as long as it makes progress; true when it succeeded.
bool runFfmpeg(const QStringList& arguments);

// A shared fixture (TestSupport::sharedFixture) that ffmpeg makes from the arguments followed by the
// output path, keyed by the arguments and the subtitle text. An argument SubtitleFile stands for a
// temporary file holding `subtitles`.
QString ffmpegFixture(const QString& name, const QStringList& arguments, const QByteArray& subtitles = {});
inline const QString SubtitleFile = QStringLiteral("%subtitles%");

// A generated test picture of the given length as an ffmpeg input, at 25 frames per second unless `rate`
// names another ("30000/1001").
QStringList videoInput(
    int seconds, const QString& size = QStringLiteral("320x240"), const QString& rate = QStringLiteral("25"));
// A generated sine tone of the given length as an ffmpeg input.
QStringList toneInput(int seconds, int frequency = 440, int sampleRate = 44100);
// H.264 output options with a short key-frame interval, so that short clips seek well.
QStringList h264Options();

// A phone-like clip: `seconds` of H.264 and AAC in MP4, stored at `codedSize` with a display matrix that
// turns it clockwise by `clockwise` degrees (0, 90, 180, 270) to show it upright, as phones store portrait
// clips.
QString rotatedClip(int clockwise, const QString& codedSize = QStringLiteral("320x180"), int seconds = 2);

// A screen recording as such recorders write it: 30 s of VP9 and Opus in WebM, its rate falling from 15 to 3
// pictures a second for two seconds in every four.
inline constexpr int ScreenRecordingWidth = 1366;
inline constexpr int ScreenRecordingHeight = 768;
QString screenRecording();

// Slideshow music: a small mono MP3 tone of the given length, made once per run.
QString mp3Tone(int seconds);

// Writes a whole file; true when every byte was written.
bool writeFile(const QString& path, const QByteArray& bytes);

// Files named as videos that no probe can read, written into the folder: random bytes ("noise.mp4"), a
// text ("notes.mp4") and an MP4 cut in half, which loses its index at its end ("cut.mp4"); their paths in
// that order, or an empty list when one could not be made.
QStringList unreadableVideos(const QString& folder);

} // namespace TestMedia
