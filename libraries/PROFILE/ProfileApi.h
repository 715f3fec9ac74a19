#pragma once

// The property-list reader of the profile catalogue ("PROFILE"). It keeps one current document per kind:
// a profile, a group file and a category file. Loading a document of one kind replaces the current one of
// that kind and leaves the other kinds in place. Texts in and out are zero-terminated UTF-8; a returned
// text belongs to the reader and stays valid until its document is replaced or unloaded. Entries that do
// not exist give null (texts) or 0 (counts). Not for use by two threads at once.
//
// A profile is a dictionary at the root; an entry is addressed by its key, by the key of a dictionary of
// the root and its key, or one dictionary deeper. The group file is a dictionary whose "Secondaries" array
// holds one dictionary per group ("ID", "IconID", "Titles": code to text, "Profiles": profile IDs); the
// category file's "Majors" array holds one per category ("ID", "IconID", "Titles", "Contents": group or
// profile IDs, "Membership": the profile class).

#define PROFILE_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// Loading returns 1 when the file was read as a property list of the expected shape and 0 otherwise; a
// failed load leaves no current document of that kind.
// Why the last failed load (of any kind) failed, when the reader can say more than that the file is no
// property list of the expected shape: "nests deeper than 64 levels" for a file whose arrays and
// dictionaries nest deeper than the reader takes. Null otherwise.
PROFILE_API const char* getLoadFailure(void);
PROFILE_API int loadProfile(const char* path);
PROFILE_API void unloadProfile(void);
PROFILE_API const char* getRootValue(const char* key);
PROFILE_API const char* getSubValue(const char* dictKey, const char* key);
PROFILE_API const char* getGrandsonValue(const char* dictKey, const char* innerKey, const char* key);
PROFILE_API int getArraySize(const char* dictKey, const char* arrayKey);
PROFILE_API const char* getArrayValue(const char* dictKey, const char* arrayKey, int index);
PROFILE_API int getGrandsonArraySize(const char* dictKey, const char* innerKey, const char* arrayKey);
PROFILE_API const char* getGrandsonArrayValue(
    const char* dictKey, const char* innerKey, const char* arrayKey, int index);
PROFILE_API int getDictSize(const char* dictKey);
// The value of the entry at `index` of a dictionary of the root, in file order; its key is stored through
// `key` (null when there is no such entry).
PROFILE_API const char* getDictValueByIndex(const char* dictKey, int index, const char** key);

PROFILE_API int loadSecondaryProfile(const char* path);
PROFILE_API int getSecondaryCount(void);
PROFILE_API const char* getSecondaryID(int group);
PROFILE_API const char* getSecondaryIconID(int group);
PROFILE_API const char* getSecondaryTitle(int group, const char* languageCode);
PROFILE_API int getSecondaryContentProfileCount(int group);
PROFILE_API const char* getSecondaryContent(int group, int entry);
PROFILE_API void unloadSecondaryProfile(void);

PROFILE_API int loadMajorProfile(const char* path);
PROFILE_API int getMajorCount(void);
PROFILE_API const char* getMajorID(int category);
PROFILE_API const char* getMajorIconID(int category);
PROFILE_API const char* getMajorTitle(int category, const char* languageCode);
PROFILE_API int getMajorContentProfileCount(int category);
PROFILE_API const char* getMajorContent(int category, int entry);
PROFILE_API const char* getMajorMembership(int category);
PROFILE_API void unloadMajorProfile(void);

#ifdef __cplusplus
}
#endif
