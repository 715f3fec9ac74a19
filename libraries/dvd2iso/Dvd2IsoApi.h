/* The C interface of the disc backup module dvd2iso.so.
 *
 * A source is an optical drive (its device node), a DVD folder (VIDEO_TS or the folder holding it) or an
 * ISO image. The program opens a source, starts one copy on its job thread and polls the progress entries
 * from another thread while the copy runs. Paths are UTF-8. Nothing is ever overwritten: every file a copy
 * writes is created anew, and a copy that fails or is stopped removes what it wrote. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The copy modes of dvdCopy's folder flag. */
#define DVD2ISO_TO_IMAGE 0
#define DVD2ISO_TO_FOLDER 1

/* A handle for the source, 0 when it is no DVD the module can read. */
__attribute__((visibility("default"))) int32_t OpenDVD(const char* source);
/* Copies the source into a new ISO image `output` (DVD2ISO_TO_IMAGE), or its IFO, BUP and VOB files into
 * the existing folder `output` (DVD2ISO_TO_FOLDER), reading `readSectors` sectors of 2048 bytes at a
 * time. Returns when the copy has ended: non-zero on success, 0 on failure or stop. The disc is released
 * when it returns; the handle keeps its counters for the progress entries. */
__attribute__((visibility("default"))) int32_t dvdCopy(
    int32_t handle, const char* output, int32_t readSectors, int32_t folder);
/* Forgets every handle; a running copy keeps its own. */
__attribute__((visibility("default"))) void CloseDVD(void);
/* Asks the handle's copy to stop; a copy started later on the handle stops at once. Any thread. */
__attribute__((visibility("default"))) int32_t StopProcess(int32_t handle);
/* Percent done (0 to 100), sectors copied, sectors in all and unreadable sectors (written as zeros) of the
 * handle's copy; 0 for an unknown handle. Any thread. */
__attribute__((visibility("default"))) int32_t CopyProcess(int32_t handle);
__attribute__((visibility("default"))) uint32_t CopiedSector(int32_t handle);
__attribute__((visibility("default"))) uint32_t TotalSector(int32_t handle);
__attribute__((visibility("default"))) uint32_t BadSector(int32_t handle);

typedef int32_t (*OpenDVDFunction)(const char* source);
typedef int32_t (*DvdCopyFunction)(int32_t handle, const char* output, int32_t readSectors, int32_t folder);
typedef void (*CloseDVDFunction)(void);
typedef int32_t (*StopProcessFunction)(int32_t handle);
typedef int32_t (*CopyProcessFunction)(int32_t handle);
typedef uint32_t (*SectorCountFunction)(int32_t handle);

#ifdef __cplusplus
}
#endif
