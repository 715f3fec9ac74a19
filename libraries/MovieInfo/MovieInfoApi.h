/* The C interface of the movie information module MovieInfo.so.
 *
 * The movie information service is named by the environment variable VELT_MOVIE_INFO_URL; without it no
 * lookup is made. The service answers GET <VELT_MOVIE_INFO_URL>/<disc id> with UTF-8 lines "key=value":
 * title, studio, performer, director and cover (the address of the cover picture). Texts are UTF-8. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MOVIEINFO_URL_VARIABLE "VELT_MOVIE_INFO_URL"

enum { MOVIEINFO_URL_SIZE = 1024 };
/* An answer is a few short lines; a larger one is no answer of the service, and its download ends there. */
enum { MOVIEINFO_ANSWER_LIMIT = 64 * 1024 };

/* Every text is NUL-terminated within its field. */
typedef struct MovieInfoRecord {
    char movieTitle[128];
    char studio[128];
    char leadPerformer[640];
    char director[128];
    char reserved1[128];
    char coverUrl[1024];
    char reserved2[6724];
} MovieInfoRecord;

/* Writes the address of the disc's movie information into address (MOVIEINFO_URL_SIZE bytes). The disc id
 * comes from the disc identification module at discidPath, which is loaded for the call. Non-zero when an
 * address was written; zero at once when no service is configured. */
__attribute__((visibility("default"))) uint8_t GetAMGUrl(const char* discidPath, const char* dvdPath, char* address);

/* Reads a downloaded answer into the record (zero-filled by the caller). Non-zero when the answer is well
 * formed and names a title; a text longer than its field is cut at a character boundary. */
__attribute__((visibility("default"))) uint8_t GetAMGMovieInfo(
    const char* answerPath, const char* dataFolder, MovieInfoRecord* record);

typedef uint8_t (*GetAMGUrlFunction)(const char* discidPath, const char* dvdPath, char* address);
typedef uint8_t (*GetAMGMovieInfoFunction)(const char* answerPath, const char* dataFolder, MovieInfoRecord* record);

#ifdef __cplusplus
}
#endif
