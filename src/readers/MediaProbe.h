#pragma once

#include "commands/ffmpeg/ScreenshotCmd.h"
#include "platform/DllInterface.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class MediaFileInfo;
struct AVEncoderProbeResult;

// Describes a media file through the ffmpeg-style engine module: container, duration, streams and,
// when a folder is given, a thumbnail grabbed by a one-frame engine run. Every call loads and frees its
// own copy of the module and holds nothing afterwards, so it may run on any thread.
class TMediaProbe {
public:
    // Keeps the engine module loaded while it lives. The module's libraries are many and go from the
    // process with its last free; the probes of a list of files, or the engine runs of one job, made
    // meanwhile find them loaded instead of each loading them again. A module that does not load is left to
    // its users to report.
    class EngineHold {
    public:
        // Holds the program's engine module.
        EngineHold();
        // Holds the module at `modulePath`.
        explicit EngineHold(const QString& modulePath);

    private:
        TDllInterface m_Engine;
    };

    // Fills `info` (format, duration, path, audio, video and subtitle streams, thumbnail). False when the
    // module cannot be used (a failed load shows the error box) or the file is no media file; `info` is
    // then to be discarded. With an empty `thumbnailFolder` no thumbnail is made. Each grab writes its
    // picture under a name of its own in that folder and removes it again, so probes may share a folder.
    static bool Probe(const QString& path, MediaFileInfo& info, const QString& thumbnailFolder);

    // A grabbed thumbnail: the JPEG bytes the engine wrote (items/Thumbnails.h); null when there is none.
    struct Grab {
        QByteArray Jpeg;
        bool isNull() const { return Jpeg.isEmpty(); }
    };

    // Runs the snapshot command for `parameter` and reads the picture it wrote; null when the command
    // cannot be built, the module cannot be used, the run fails or no picture that decodes came out. The
    // output image file is removed after every attempt.
    static Grab GrabThumbnail(const ConverterCmd::TScreenshotParameter& parameter);

    // The streams of `type` (1 video, 2 audio, 3 subtitle) that have a codec name or a codec tag.
    static uint32_t CountStreams(const AVEncoderProbeResult& result, int32_t type);

    // Each fills one stream array of `info` from the result, in the result's order (null when empty).
    static void ReadAudio(const AVEncoderProbeResult& result, MediaFileInfo& info);
    static void ReadVideo(const AVEncoderProbeResult& result, MediaFileInfo& info);
    static void ReadSubtitles(const AVEncoderProbeResult& result, MediaFileInfo& info);
};
