#pragma once

// Entry of the character-set conversion module "charsetconv.so", loaded by full path for one use and
// freed after it.

#ifdef __cplusplus
extern "C" {
#else
#include <uchar.h>
#endif

// Converts the text file at inputPath from the character set fromCharset to toCharset (iconv names, any
// letter case) and writes the result to outputPath, replacing that file; both paths are zero-terminated
// UTF-16 texts. Returns non-zero after the converted file is written. Returns 0, leaving outputPath
// untouched, when a set name is empty or unknown, the input cannot be read, holds a sequence that is not valid in
// fromCharset or cannot be written in toCharset, or the output cannot be written.
__attribute__((visibility("default"))) int convert_file(
    const char* fromCharset, const char* toCharset, const char16_t* inputPath, const char16_t* outputPath);

typedef int (*ConvertFileFunction)(
    const char* fromCharset, const char* toCharset, const char16_t* inputPath, const char16_t* outputPath);

#ifdef __cplusplus
}
#endif
