#pragma once

// The result codes of the engine steps, carried by JobMessage::EndStep. 0 is success; the progress window
// records every other code for the end-of-run error list. The values are fixed: saved error lists and
// the window's texts refer to them.
namespace JobResult {
// Success; also a stopped ffmpeg-style step and an online video saved without conversion.
constexpr int Success = 0;
// The ffmpeg-style engine run reported failure.
constexpr int EngineRunFailed = -1;
// The command is not of the engine's family, an input is missing or of the wrong kind, or the engine
// does not implement the step.
constexpr int Failed = 1;
// The command could not build its argument vector.
constexpr int BuildFailed = 2;
// The argument count lies outside 1..MaxArguments.
constexpr int BadArgumentCount = 3;
// The engine module did not load.
constexpr int EngineNotLoaded = 4;
// The mencoder-style single run, join or first pass was stopped by the user.
constexpr int Stopped = 5;
// A fault (an exception) ended the engine run.
constexpr int EngineFault = 6;
// Mencoder-style two-pass: the second pass's argument count lies outside 1..MaxArguments.
constexpr int SecondPassArgumentCount = 7;
// Mencoder-style two-pass: stopped during the second pass.
constexpr int StoppedInSecondPass = 8;
// The ffmpeg-style single run got an item that is not a media-file item.
constexpr int NotMediaFile = 99;
// An entry of the argument vector is empty.
constexpr int EmptyArgument = 128;
// Online video: not downloaded in three attempts, or the download was stopped.
constexpr int NotDownloaded = 222;
// Online video: the downloaded file is no media the probe can read.
constexpr int DownloadNotMedia = 333;
// Slideshow: the transition library did not load, its job was not created, the frame pipe was not ready.
constexpr int TransitionLibraryNotLoaded = 766;
constexpr int TransitionJobNotCreated = 767;
constexpr int FramePipeNotReady = 768;
// Slideshow: a picture could not be read and the show was made without it; listed under the picture's
// path, beside the slideshow's own result.
constexpr int PictureUnreadable = 769;
// The ffmpeg-style single run got a DVD-video source.
constexpr int DvdVideoSource = 1021;
// The source's media description has no thumbnail picture.
constexpr int NoThumbnail = 1024;
} // namespace JobResult
