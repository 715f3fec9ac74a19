/* The C interface of the mencoder-style engine module koCoreHD.so.
 *
 * The program loads the module by full path for each run and resolves the entries by name. My_main takes a
 * mencoder-style argument vector (argv[0] a name, "-o" followed by the hex-encoded UTF-16 output path, or
 * "null") and carries it out with Debian's mencoder, and for some audio encoders ffmpeg beside it reading
 * mencoder's output through a pipe, as child processes. Paths are UTF-8. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The message posted to the window given to My_main once at the start of each run. */
#define KOCOREHD_RUN_MESSAGE (0x0400 + 1288)

/* Results of My_main besides mencoder's or ffmpeg's own non-zero exit status. */
enum {
    KOCOREHD_RUN_OK = 0,
    KOCOREHD_RUN_BAD_ARGUMENTS = -1, /* count below 1, a null argument, or a vector that cannot be carried out */
    KOCOREHD_RUN_NOT_STARTED = -2, /* a program not found or not started; the log says why */
    KOCOREHD_RUN_KILLED = -3, /* a program ended by a signal without a stop request */
    KOCOREHD_RUN_SYSTEM_ERROR = -4, /* channels or the pipe between the programs could not be made */
    KOCOREHD_RUN_STOPPED = -5, /* My_Convert_StopIt was called */
    KOCOREHD_RUN_NO_OUTPUT = -6, /* the programs succeeded but the output is missing or empty */
    /* no program of the run (one stage or two, or the film probe before it) said anything for ten minutes; they
     * were stopped as by My_Convert_StopIt, and the log says which */
    KOCOREHD_RUN_STALLED = -7,
    /* the programs succeeded but the output falls short of what it converts of its title, or its picture and
     * sound end more than a second apart; the output is kept for the user to judge */
    KOCOREHD_RUN_SHORT_OUTPUT = -8,
    /* a program could not write all of the output, as on a full disk, whether it ended with success or not; the
     * log names the system's reason, and the unfinished output is removed */
    KOCOREHD_RUN_WRITE_FAILED = -9
};

typedef void (*KoCoreHDLogCallback)(const char* line);
/* Delivers KOCOREHD_RUN_MESSAGE to the window; called on the running thread. */
typedef void (*KoCoreHDMessagePoster)(void* window, uint32_t message);

/* Always 0; kept for the callers that resolve it. */
__attribute__((visibility("default"))) int32_t GetConvertingPercent(void);
/* The running run's position in whole seconds, its encoding speed and its frame number; 0 between runs. */
__attribute__((visibility("default"))) void GetConvertingProcessInformation(int32_t* seconds);
__attribute__((visibility("default"))) void GetConvertingProcessFPS(float* fps);
__attribute__((visibility("default"))) void GetConvertingProcessFrameNumber(int32_t* frame);
/* Runs one vector and returns when it has ended: 0 when the programs exited with 0 and the output is not
 * empty and holds what it converts. When one program fails the other is ended, and the result is the failing
 * one's; when ffmpeg ends with success beside a program still writing to it, that program is ended; a mencoder
 * that hangs after its closing summary is ended, and the run judged by its output. A failure removes an empty
 * output, and an output that could not be written to its end. The last argument is unused. */
__attribute__((visibility("default"))) int32_t My_main(void* window, int32_t argc, char** argv, int32_t reserved);
/* Ends the running run soon (its programs are interrupted, then terminated, then killed, each after a
 * bounded wait); a stop before a run of this load ends that run at once. Any thread. */
__attribute__((visibility("default"))) void My_Convert_StopIt(void);
/* The function that receives every line of the programs' output but the "Pos:" lines, one line with its
 * line end per call and one call at a time, on a thread of the run, while no lines function is set; null:
 * none. */
__attribute__((visibility("default"))) void ZLog_SetCallBackFun_X(KoCoreHDLogCallback callback);
/* The lines function: while set (non-null) it receives those lines instead, all that a program wrote
 * between two reads of its output in one call (whole lines, each with its line end), so that a chatty
 * program costs a call per read instead of one per line. One call at a time, on a thread of the run. */
__attribute__((visibility("default"))) void ZLog_SetLinesCallBack(KoCoreHDLogCallback callback);
/* The function that posts KOCOREHD_RUN_MESSAGE; null or a null window: nothing is posted. */
__attribute__((visibility("default"))) void ZLog_SetMessagePoster(KoCoreHDMessagePoster poster);

typedef int32_t (*GetConvertingPercentFunction)(void);
typedef void (*GetConvertingProcessInformationFunction)(int32_t* seconds);
typedef void (*GetConvertingProcessFPSFunction)(float* fps);
typedef void (*GetConvertingProcessFrameNumberFunction)(int32_t* frame);
typedef int32_t (*MyMainFunction)(void* window, int32_t argc, char** argv, int32_t reserved);
typedef void (*MyConvertStopItFunction)(void);
typedef void (*ZLogSetCallBackFunction)(KoCoreHDLogCallback callback);
typedef void (*ZLogSetLinesCallBackFunction)(KoCoreHDLogCallback callback);
typedef void (*ZLogSetMessagePosterFunction)(KoCoreHDMessagePoster poster);

#ifdef __cplusplus
}
#endif
