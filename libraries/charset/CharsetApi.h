#pragma once

// Entry of the character-set detection module "charset.so", loaded by full path for one use and freed
// after it.

#ifdef __cplusplus
extern "C" {
#else
#include <uchar.h>
#endif

// Detects the character set of a file (path: zero-terminated UTF-16 text). The result names the set as
// iconv knows it ("UTF-8", "UTF-16", "ASCII", "WINDOWS-1252", "ISO-8859-1", "GB18030", "SHIFT_JIS" ...),
// so that it can be handed to the conversion module and to the engines as it stands. It is "" when the
// file cannot be read or its set is not recognised, and never null. The text belongs to the module and
// stays valid until the next call on the same thread or until the module is freed.
__attribute__((visibility("default"))) const char* GetFileCharset(const char16_t* path);

typedef const char* (*GetFileCharsetFunction)(const char16_t* path);

#ifdef __cplusplus
}
#endif
