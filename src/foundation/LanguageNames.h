#pragma once

// English names of language codes, as shown for the audio and subtitle streams of discs and media files.
// Two-letter codes follow the first edition of ISO 639 (so the withdrawn IN, IW, JI, JW, MO and SH are
// still known, and their successors such as HE are not); three-letter codes are the bibliographic and
// terminology codes of ISO 639-2.

// The English name of a language code, or nullptr when the code is unknown. The name is a constant text
// that lives as long as the program.
//
// At most the first four bytes of the code count, and a blank in the third byte ends the code, so "en "
// reads as "en". Two-letter codes are matched in any letter case; three-letter codes only in lower case
// ("ENG" is unknown). A null code, and codes of any other length, are unknown.
const char* LanguageNameOfCode(const char* code);
