/* The C interface of the disc identification module Discid.so. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

enum { DISCID_TEXT_SIZE = 33 };
enum { DISCID_OK = 0, DISCID_FAILED = 1 };

/* Writes the disc's id (32 lower-case hexadecimal digits and a NUL) into id, which holds DISCID_TEXT_SIZE
 * bytes. The id is taken from the DVD-Video structure files, so a disc, a copy of its folder and an image of
 * it get the same id. path (UTF-8): drive, DVD folder or image. DISCID_OK, or DISCID_FAILED when the path
 * holds no DVD-Video structure. */
__attribute__((visibility("default"))) int GetDvdDiscId(const char* path, char* id);

typedef int (*GetDvdDiscIdFunction)(const char* path, char* id);

#ifdef __cplusplus
}
#endif
