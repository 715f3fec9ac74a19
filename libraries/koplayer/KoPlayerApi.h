/* The C interface of the playback module koplayer.so.
 *
 * The module serves two users that never run at once: the preview player, which plays an argument vector
 * in a command-line player's syntax inside a window and takes text commands while it plays, and the
 * whole-title copy job, which dumps one DVD title into a file. Both run Debian's mplayer (found on PATH)
 * as a child process; each keeps its own state. A preview is refused while a copy runs and a copy while a
 * preview runs, since XP_Get_Finished and the length getter answer for whichever of them ran last.
 * Texts are UTF-8. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Posted to the preview's owner once, when the title length and the picture size are known. */
#define KOPLAYER_INFO_MESSAGE (0x0400 + 3519)

/* Results of ZZ_XMyXdll_Player and XP_Do_DVDTitle_Copy. */
enum {
    KOPLAYER_STARTED = 0,
    KOPLAYER_BAD_ARGUMENTS = 1, /* count below 1 or above 128, or a null argument */
    KOPLAYER_NO_PLAYER = 2, /* mplayer is not on PATH */
    KOPLAYER_BUSY = 3, /* a preview or a copy still runs */
    KOPLAYER_SYSTEM_ERROR = 4, /* the private folder could not be made */
    KOPLAYER_UNSUPPORTED = 5 /* the entry does nothing in this module */
};

/* Outcomes of a title copy (XP_Get_Copy_Result). */
enum {
    KOPLAYER_COPY_OK = 0, /* mplayer exited with 0 and the dump file is not empty */
    KOPLAYER_COPY_RUNNING = 1, /* no copy has ended since the last start */
    KOPLAYER_COPY_FAILED = 2, /* mplayer failed, or wrote nothing (a title the disc lacks) */
    KOPLAYER_COPY_STOPPED = 3 /* XP_Do_Stop_copy ended it */
};

/* Delivers a message to the preview's owner; called on one of the module's threads. */
typedef void (*KoPlayerMessagePoster)(void* owner, uint32_t message);

/* --- Title copy --- */

/* Starts dumping the title the vector names ("-dumpstream", "-dumpfile" and the path among its arguments)
 * and returns at once; argv[0] is a name and is replaced by mplayer. The vector runs as given. */
__attribute__((visibility("default"))) int32_t XP_Do_DVDTitle_Copy(int32_t argc, char** argv);
/* Ends the running copy soon: interrupted, then terminated, then killed, each after a bounded wait. */
__attribute__((visibility("default"))) void XP_Do_Stop_copy(void);
/* The outcome of the last copy (KOPLAYER_COPY_*); a failed or stopped copy has removed its dump file. */
__attribute__((visibility("default"))) int32_t XP_Get_Copy_Result(void);
/* Whole megabytes written to the dump file so far. */
__attribute__((visibility("default"))) int32_t XP_Get_CopiedMB_Progress(void);
/* The copy's position in the title in seconds, from the share of the title's sectors written; 0 until the
 * title's size is known. */
__attribute__((visibility("default"))) int32_t XP_Get_Current_Copy_Time_Progress(void);
/* Where the copy began in the title, in seconds: always 0, the whole title is copied. */
__attribute__((visibility("default"))) int32_t XP_Get_Begin_Point_Time(void);

/* --- Shared --- */

/* 0 from the start of a preview or a copy until its child has been reaped and the module's threads for it
 * have ended; 1 otherwise. */
__attribute__((visibility("default"))) int32_t XP_Get_Finished(void);
/* The length in whole seconds of the title or file of the preview or copy that ran last; 0 when unknown. */
__attribute__((visibility("default"))) int32_t XP_Get_TitleLength_Time(void);

/* --- Preview --- */

/* Starts playing the vector (argv[0] a name) in the X window `videoWindow` (0: no picture is shown) and
 * returns at once; the vector is copied. `owner` is handed back to the message poster. */
__attribute__((visibility("default"))) int32_t ZZ_XMyXdll_Player(
    int32_t argc, char** argv, uint64_t videoWindow, void* owner);
/* "pause 1" pauses, "pause" resumes (each does nothing when already so), "seek <percent> 1" seeks to that
 * share of the title and resumes. Any other text is refused. */
__attribute__((visibility("default"))) void zz_XMyXdll_Cmd(const char* text);
/* "quit" ends the preview (quit, then terminated after 2 s, then killed after 2 s more); "screenshot 0"
 * writes the shown picture as PNG into the snapshot folder under the first free "shotNNNN.png". Any other
 * text is refused. */
__attribute__((visibility("default"))) void zz_XMyXdll_run_command(const char* text);
/* The last text the preview accepted through the two entries above; empty before any. */
__attribute__((visibility("default"))) const char* zz_XMyXdll_Get_Cmd(void);
/* The stream cache's fill in percent; -1 when the preview has no cache figure. */
__attribute__((visibility("default"))) int32_t zz_XMyXdll_Cache_Status(void);
/* The playing position in whole seconds (the last answer of the player). */
__attribute__((visibility("default"))) int32_t XP_Get_Player_Video_Progress_Time(void);
/* Non-zero when the picture size is known: the height into *first, the width into *second. */
__attribute__((visibility("default"))) int32_t XP_Get_Player_Video_Resolution(int32_t* first, int32_t* second);
/* The function that posts KOPLAYER_INFO_MESSAGE; null: nothing is posted. */
__attribute__((visibility("default"))) void XP_Set_Message_Poster(KoPlayerMessagePoster poster);
/* The folder snapshots are moved into; empty or null: the snapshot is left out. */
__attribute__((visibility("default"))) void XP_Set_Snapshot_Folder(const char* folder);

/* Present for the loaders that resolve them; they do nothing and return KOPLAYER_UNSUPPORTED. */
__attribute__((visibility("default"))) int32_t XP_Set_Par(void);
__attribute__((visibility("default"))) int32_t XP_Get_info(void);
__attribute__((visibility("default"))) int32_t XP_Player_Core(void);

typedef int32_t (*XPDoDVDTitleCopyFunction)(int32_t argc, char** argv);
typedef void (*KoPlayerVoidFunction)(void);
typedef int32_t (*KoPlayerIntFunction)(void);
typedef int32_t (*ZZXMyXdllPlayerFunction)(int32_t argc, char** argv, uint64_t videoWindow, void* owner);
typedef void (*KoPlayerTextFunction)(const char* text);
typedef const char* (*KoPlayerGetTextFunction)(void);
typedef int32_t (*XPGetPlayerVideoResolutionFunction)(int32_t* first, int32_t* second);
typedef void (*XPSetMessagePosterFunction)(KoPlayerMessagePoster poster);

#ifdef __cplusplus
}
#endif
