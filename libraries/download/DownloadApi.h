/* The C interface of the download module download.so: fetches one file over HTTP or HTTPS. */
#pragma once

#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum {
    DOWNLOAD_OK = 0,
    DOWNLOAD_BAD_ARGUMENTS = 1, /* no address or destination */
    DOWNLOAD_NO_FILE = 2, /* the destination's temporary file could not be made or written */
    DOWNLOAD_TRANSFER_FAILED = 3, /* refused, timed out, another scheme, too many redirects */
    DOWNLOAD_BAD_STATUS = 4, /* the server answered with a status other than 200 */
    DOWNLOAD_TOO_LARGE = 5 /* the body, announced or received, is longer than the limit */
};

/* The limit of a body when the caller gives none: a picture of a few megabytes fits. */
enum { DOWNLOAD_DEFAULT_LIMIT = 8 * 1024 * 1024 };

/* Downloads address (UTF-8; http or https only, also after redirects, at most 5 of them) into the file
 * destination (UTF-16, NUL-terminated). The body goes to a new temporary file beside the destination that
 * takes the destination's name only when the whole body arrived with status 200; otherwise it is removed
 * and the destination is left as it was. Connecting may take 10 s, the whole transfer 60 s. The body may
 * have at most limit bytes (DOWNLOAD_DEFAULT_LIMIT when limit is 0 or less), with or without a length
 * announced: the transfer ends at the limit. */
__attribute__((visibility("default"))) int32_t HttpDownload(
    const char* address, const char16_t* destination, int32_t limit);

typedef int32_t (*HttpDownloadFunction)(const char* address, const char16_t* destination, int32_t limit);

#ifdef __cplusplus
}
#endif
