/* The C interface of the image module IsoReader.so: lists the entries of a UDF image (as DVD-Video
 * images carry) and gives its volume identifier. Loaded by full path for one check and freed after. */
#pragma once

#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum { ISOREADER_MAX_ENTRIES = 100, ISOREADER_TEXT_UNITS = 256, ISOREADER_PATH_UNITS = 512 };
enum { ISOREADER_OK = 0, ISOREADER_FAILED = 1 };

/* Texts are UTF-16 and NUL-terminated; a text that does not fit is cut. */
typedef struct IsoReaderInfo {
    int32_t entryCount; /* every entry of the image, also those beyond the stored ones */
    char16_t reserved[ISOREADER_TEXT_UNITS];
    char16_t volumeLabel[ISOREADER_TEXT_UNITS]; /* the UDF volume identifier */
    /* The first entries, breadth first: "/VIDEO_TS", then "/VIDEO_TS/VIDEO_TS.IFO" ... */
    char16_t entries[ISOREADER_MAX_ENTRIES][ISOREADER_PATH_UNITS];
} IsoReaderInfo;

/* Fills the record from the image at path (UTF-16, NUL-terminated); ISOREADER_OK on success,
 * ISOREADER_FAILED when the file is no regular file or no UDF image. */
__attribute__((visibility("default"))) int32_t get_iso_info(const char16_t* path, IsoReaderInfo* info);
/* Extraction of the image's structure files is not offered: always ISOREADER_FAILED. */
__attribute__((visibility("default"))) int32_t extract_ifo_file(void);

typedef int32_t (*GetIsoInfoFunction)(const char16_t* path, IsoReaderInfo* info);
typedef int32_t (*ExtractIfoFileFunction)(void);

#ifdef __cplusplus
}
#endif
