/* The C interface of the ffmpeg-style engine module AVEncoder.so.
 *
 * The program loads the module by full path, calls GetAVEncoder and uses the returned table. A run takes
 * an ffmpeg-style argument vector (head "Mencoder", "-d", ...) and carries it out with the system's ffmpeg
 * program as a child process, except a thumbnail vector of the snapshot command, which it carries out in
 * process when it can, with the same result; the probe reads a media file in process. Every text is UTF-8 unless noted.
 */
#pragma once

#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The pipe text that slideshow vectors name as their picture input. */
#define AVENCODER_SLIDESHOW_PIPE "\\\\.\\pipe\\morvanek"

/* Results of run besides ffmpeg's own exit status (0 success, positive: ffmpeg failed). */
enum {
    AVENCODER_RUN_OK = 0,
    AVENCODER_RUN_BAD_ARGUMENTS = -1, /* count below 1 or a null argument */
    AVENCODER_RUN_NOT_STARTED = -2, /* ffmpeg not found or could not be started; the log says why */
    AVENCODER_RUN_NO_PIPE = -3, /* the vector names a pipe that setPipe did not map to a FIFO */
    AVENCODER_RUN_KILLED = -4, /* ffmpeg ended by a signal without a stop request */
    AVENCODER_RUN_SYSTEM_ERROR = -5, /* pipes or sockets for the child could not be made */
    AVENCODER_RUN_STOPPED = -6 /* stop was called; the output holds what was written until then */
};

/* The state of the running run. */
typedef struct AVEncoderProgress {
    int32_t frame; /* frames written so far */
    float fps; /* frames per second of the encoding */
    int32_t seconds; /* whole seconds of output written so far */
} AVEncoderProgress;

enum {
    AVENCODER_STREAM_OTHER = 0, /* data, attachments, cover pictures */
    AVENCODER_STREAM_VIDEO = 1,
    AVENCODER_STREAM_AUDIO = 2,
    AVENCODER_STREAM_SUBTITLE = 3
};

/* One stream of a probed file. Texts are null when unknown. */
typedef struct AVEncoderStream {
    int32_t id; /* the stream's number in the file: what "0:N", "[0:N]" and "0:#N" of a vector select */
    int32_t type; /* AVENCODER_STREAM_* */
    int32_t index; /* position among the file's streams of the same kind: what "0:v:N", "0:a:N", "0:s:N" select */
    int32_t rotation; /* video: clockwise degrees (0, 90, 180 or 270) by which the engine turns the stored
                       * picture upright, as the display matrix asks; 0 for every other stream */
    const char* codecLongName; /* set only when the codec is known */
    const char* codecName; /* short codec name ("h264", "aac", "subrip") */
    const char* codecTag; /* four-character code ("avc1"), null when the container gives none */
    const char* language; /* ISO 639 code as the file stores it ("eng") */
    double duration; /* seconds; the container's when the stream gives none */
    int64_t bitRate; /* bits per second, 0 when unknown */
    /* video */
    double frameRate; /* frames per second, 0 when unknown */
    const char* frameRateText; /* "25", "29.97"; null when unknown */
    /* The size and aspect describe the picture as shown, after the rotation: a phone's portrait clip stored
     * as 1920x1080 turned by 90 degrees is 1080 wide, 1920 high and "9:16". */
    const char* aspectRatio; /* display aspect, width and height joined by a colon ("16:9") */
    const char* pixelFormat; /* "yuv420p" */
    int32_t width;
    int32_t height;
    /* audio */
    int32_t channels;
    int32_t sampleRate;
} AVEncoderStream;

/* The description of a probed file: one block that freeProbe releases. */
typedef struct AVEncoderProbeResult {
    const char* format; /* container name for people ("QuickTime / MOV", "Matroska / WebM") */
    const char* formatShortName; /* container name of the engine ("mov,mp4,m4a,3gp,3g2,mj2") */
    double duration; /* seconds, 0 when unknown */
    int64_t bitRate; /* bits per second, 0 when unknown */
    uint32_t streamCount;
    uint32_t reserved;
    AVEncoderStream** streams; /* streamCount entries, in file order: streams[i]->id == i */
} AVEncoderProbeResult;

typedef void (*AVEncoderLogCallback)(const char* line);

/* The table of entries. All entries may be called from any thread; run blocks its caller, and stop and
 * progress may come from another thread while it does. */
typedef struct AVEncoderTable {
    /* Prepares the module for the runs of this load: clears the environment strings, the log callback,
     * the pipe mappings, the working folder and an old stop request. */
    void (*init)(void);

    /* Runs one ffmpeg-style vector and returns when ffmpeg has ended: 0 success, ffmpeg's exit status when
     * it failed, or an AVENCODER_RUN_* code. */
    int32_t (*run)(int32_t argc, const char* const* argv);

    /* Releases what init prepared; a running run is not affected. */
    void (*uninit)(void);

    /* Makes the running run end soon: ffmpeg is asked to finish ("q"), then terminated, then killed, each
     * step after a bounded wait. A stop that comes before a run starts ends that run at once; init clears it. */
    void (*stop)(void);

    /* The running run's state, or null when no run is under way. The record belongs to the module and stays
     * valid on the calling thread until its next call of progress. */
    const AVEncoderProgress* (*progress)(void);

    /* Builds the subtitle font cache for the fontconfig set-up named by the environment strings
     * FONTCONFIG_FILE and FONTCONFIG_PATH (set just before); does nothing without them. */
    void (*fontInit)(void);

    /* The function that receives every line of ffmpeg's diagnostic output (with its line end) and the
     * module's own error lines, on the running thread; null for none. */
    void (*setLogCallback)(AVEncoderLogCallback callback);

    /* One UTF-16 text "NAME=value" for the environment of later runs' ffmpeg (added to the program's own
     * environment, replacing a variable of the same name). The program's own environment never changes. */
    void (*setEnvironment)(const char16_t* nameAndValue);

    /* Describes a media file; null when it cannot be read as media. The folder is not used (thumbnails are
     * made by a run). Needs no init. */
    AVEncoderProbeResult* (*probe)(const char* path, const char* folder);

    /* Releases a probe result and sets the pointer to null. */
    void (*freeProbe)(AVEncoderProbeResult** result);

    /* For later runs: an argument equal to pipeText (such as AVENCODER_SLIDESHOW_PIPE) stands for the FIFO
     * at fifoPath, which the caller has made (mkfifo, in a private folder) and writes the frames into.
     * Returns 0, or AVENCODER_RUN_NO_PIPE when fifoPath is not a FIFO. */
    int32_t (*setPipe)(const char* pipeText, const char* fifoPath);

    /* The folder later runs' ffmpeg works in (relative paths of a vector resolve there); null or "" for
     * the program's current folder. The program's own current folder never changes. */
    void (*setWorkingFolder)(const char* folder);

    /* For later runs: the program writes the pictures of the pipe pipeText as raw frames of width x height
     * (32 bits per pixel, bytes blue, green, red, alpha; rows top-down; nothing between frames) instead of
     * the picture files its vector names, at the rate pipeFrameRate gives. Returns 0, or
     * AVENCODER_RUN_BAD_ARGUMENTS when pipeText is null or a side is below 1. */
    int32_t (*setPipeFrames)(const char* pipeText, int32_t width, int32_t height);

    /* The frame rate, as numerator / denominator, at which a run of the vector reads the raw frames of its
     * picture pipe: the output's rate, so that the engine keeps every frame it is given and drops or repeats
     * none (the input's own rate when the output names none). Returns 0, or AVENCODER_RUN_BAD_ARGUMENTS when
     * an argument is missing or the rate cannot be read. */
    int32_t (*pipeFrameRate)(int32_t argc, const char* const* argv, int32_t* numerator, int32_t* denominator);
} AVEncoderTable;

/* Exported by the module; never null. */
const AVEncoderTable* GetAVEncoder(void);
typedef const AVEncoderTable* (*GetAVEncoderFunction)(void);

#ifdef __cplusplus
}
#endif
