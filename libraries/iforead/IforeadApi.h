/* The C interface of the DVD structure module iforead.so.
 *
 * The program loads the module by full path for one read and frees it after. get_dvd_info reads the title
 * structure of a DVD drive (device node or mount point), a DVD folder (the folder holding VIDEO_TS, or
 * VIDEO_TS itself) or a DVD image; paths are UTF-8. The codes are those of the DVD-Video attribute fields. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { IFOREAD_FRAME_RATE_25 = 1, IFOREAD_FRAME_RATE_2997 = 3 };
enum { IFOREAD_STANDARD_NTSC = 0, IFOREAD_STANDARD_PAL = 1 };
enum { IFOREAD_ASPECT_4_3 = 0, IFOREAD_ASPECT_16_9 = 3 };
enum {
    IFOREAD_AUDIO_AC3 = 0,
    IFOREAD_AUDIO_MPEG1 = 2,
    IFOREAD_AUDIO_MPEG2 = 3,
    IFOREAD_AUDIO_LPCM = 4,
    IFOREAD_AUDIO_DTS = 6
};
enum { IFOREAD_SAMPLE_RATE_48000 = 0 };

/* Stream ids as the player and the encoder select the streams: AC3 128 + n, DTS 136 + n, LPCM 160 + n,
 * MPEG audio n, sub-picture n, where n is the stream's number on the disc. */
enum { IFOREAD_ID_AC3 = 128, IFOREAD_ID_DTS = 136, IFOREAD_ID_LPCM = 160 };

typedef struct IforeadVideo {
    uint32_t standard; /* IFOREAD_STANDARD_* */
    uint32_t aspect; /* IFOREAD_ASPECT_* or another display-aspect code */
    uint32_t sizeCode; /* 0 full, 1 cropped, 2 half, 3 quarter picture */
} IforeadVideo;

typedef struct IforeadAudio {
    uint32_t id;
    uint32_t coding; /* IFOREAD_AUDIO_* or another coding code */
    char language[4]; /* two or three letters, NUL-padded; all NUL when the disc names none */
    uint32_t frequency; /* IFOREAD_SAMPLE_RATE_48000 or another frequency code */
    uint32_t channels;
} IforeadAudio;

typedef struct IforeadSubtitle {
    uint32_t id;
    char language[4]; /* as for audio */
} IforeadSubtitle;

typedef struct IforeadTitle {
    uint32_t number; /* the title's number on the disc, from 1 */
    uint32_t hours, minutes, seconds; /* playing time */
    uint32_t frameRate; /* IFOREAD_FRAME_RATE_* or 0 */
    uint32_t videoCount;
    IforeadVideo* video;
    uint32_t audioCount;
    IforeadAudio* audio; /* the streams the title's program chain plays, in stream order */
    uint32_t subtitleCount;
    IforeadSubtitle* subtitle;
    uint32_t mainTitle; /* 1: the disc names this title the main title (this module never does) */
    uint32_t candidate; /* non-zero: the title lasts at least half as long as the disc's longest */
} IforeadTitle;

typedef struct IforeadDisc {
    uint32_t titleCount;
    IforeadTitle* titles; /* the titles that could be read, in disc order */
    uint32_t unreadableCount;
    uint32_t* unreadable; /* the numbers of the titles whose title set could not be read, in disc order */
} IforeadDisc;

/* The disc's titles, or null when the path holds no readable DVD-Video structure or no title can be read; a
 * title whose title set is damaged is left out and named among the unreadable ones. The disc is read by the
 * disc reader program beside the module (velt-disc-reader), so a damaged disc that makes the reader fault,
 * hang or describe more than a disc can hold gives null here, as does a folder holding anything but
 * regular files. Free the result with free_dvd_info. */
__attribute__((visibility("default"))) IforeadDisc* get_dvd_info(const char* path);
__attribute__((visibility("default"))) void free_dvd_info(IforeadDisc* disc);
/* The function that receives the module's diagnostic lines (each ending with a line break) from now on;
 * null: none. Nothing goes to the terminal. */
__attribute__((visibility("default"))) void SetDebugLogFunction(void (*log)(const char* line));

typedef IforeadDisc* (*GetDvdInfoFunction)(const char* path);
typedef void (*FreeDvdInfoFunction)(IforeadDisc* disc);
typedef void (*SetDebugLogFunctionFunction)(void (*log)(const char* line));

#ifdef __cplusplus
}
#endif
