// The entry points of the profile reader over three current documents, one per kind.
#include "PROFILE/PlistDocument.h"
#include "PROFILE/PlistNesting.h"
#include "PROFILE/ProfileApi.h"

#include <string>

namespace {

// The kinds share no content, so replacing or clearing one document leaves texts returned from the
// others valid.
struct Documents {
    PlistDocument profile;
    PlistDocument groups;
    PlistDocument categories;
};

// Built at the first call and kept until the program ends, so an entry point works before anything
// was loaded: the roots are null then, and lookups give null or 0.
Documents& documents()
{
    static Documents all;
    return all;
}

// Any node type may come back. The callers chain further lookups onto it without checks, because a
// null or unsuitable node makes the next lookup give null or 0 as well.
plist_t profileEntry(const char* dictKey)
{
    return PlistDocument::entry(documents().profile.root(), dictKey);
}

// One dictionary below profileEntry; a missing outer dictionary shows up as a missing inner one.
plist_t profileGrandson(const char* dictKey, const char* innerKey)
{
    return PlistDocument::entry(profileEntry(dictKey), innerKey);
}

// The records of a group or category file: the array under `listKey` of its root.
plist_t record(const PlistDocument& document, const char* listKey, int index)
{
    return PlistDocument::element(PlistDocument::entry(document.root(), listKey), index);
}

// Gives null alike for an index outside the list, a missing key and a value that is no string.
const char* recordText(const PlistDocument& document, const char* listKey, int index, const char* key)
{
    return PlistDocument::text(PlistDocument::entry(record(document, listKey, index), key));
}

// There is no fallback to another language: a code missing from "Titles" gives null, and the
// caller has to try the next one.
const char* recordTitle(const PlistDocument& document, const char* listKey, int index, const char* code)
{
    return PlistDocument::text(
        PlistDocument::entry(PlistDocument::entry(record(document, listKey, index), "Titles"), code));
}

int recordListSize(const PlistDocument& document, const char* listKey, int index, const char* arrayKey)
{
    return PlistDocument::arraySize(PlistDocument::entry(record(document, listKey, index), arrayKey));
}

// `index` picks the record and `entry` the element of that record's own array; both count from 0.
const char* recordListText(
    const PlistDocument& document, const char* listKey, int index, const char* arrayKey, int entry)
{
    return PlistDocument::text(
        PlistDocument::element(PlistDocument::entry(record(document, listKey, index), arrayKey), entry));
}

// Why the last load failed, when there is more to say than that the file is no property list.
const char* lastFailure = nullptr;

// Shared by the loads of all three kinds. The document is replaced in place, so texts taken from
// its former content end here even when the load fails.
int loaded(PlistDocument& document, const char* path)
{
    // Static, because lastFailure and the callers of getLoadFailure keep a pointer into it after
    // this function returns.
    static const std::string tooDeep = "nests deeper than " + std::to_string(MaxPlistNesting) + " levels";
    const bool ok = document.load(path);
    // Set on every load, so a success of any kind also clears the reason left by an earlier
    // failure.
    lastFailure = !ok && document.refusedForNesting() ? tooDeep.c_str() : nullptr;
    return ok ? 1 : 0;
}

// Each name fits only its own document: looking up "Majors" in a group file finds no array, and
// the records come back as null.
constexpr const char* Groups = "Secondaries";
constexpr const char* Categories = "Majors";

} // namespace

extern "C" {

// Unloading leaves the reason in place; only the next load changes it.
const char* getLoadFailure(void)
{
    return lastFailure;
}

int loadProfile(const char* path)
{
    return loaded(documents().profile, path);
}

void unloadProfile(void)
{
    documents().profile.clear();
}

// Only string entries have a text: a dictionary, array or number at the root gives null although
// the key exists.
const char* getRootValue(const char* key)
{
    return PlistDocument::text(profileEntry(key));
}

const char* getSubValue(const char* dictKey, const char* key)
{
    return PlistDocument::text(PlistDocument::entry(profileEntry(dictKey), key));
}

const char* getGrandsonValue(const char* dictKey, const char* innerKey, const char* key)
{
    return PlistDocument::text(PlistDocument::entry(profileGrandson(dictKey, innerKey), key));
}

int getArraySize(const char* dictKey, const char* arrayKey)
{
    return PlistDocument::arraySize(PlistDocument::entry(profileEntry(dictKey), arrayKey));
}

// An element that is no string gives null too, so a loop should end at getArraySize and not at the
// first null.
const char* getArrayValue(const char* dictKey, const char* arrayKey, int index)
{
    return PlistDocument::text(PlistDocument::element(PlistDocument::entry(profileEntry(dictKey), arrayKey), index));
}

int getGrandsonArraySize(const char* dictKey, const char* innerKey, const char* arrayKey)
{
    return PlistDocument::arraySize(PlistDocument::entry(profileGrandson(dictKey, innerKey), arrayKey));
}

const char* getGrandsonArrayValue(const char* dictKey, const char* innerKey, const char* arrayKey, int index)
{
    return PlistDocument::text(
        PlistDocument::element(PlistDocument::entry(profileGrandson(dictKey, innerKey), arrayKey), index));
}

int getDictSize(const char* dictKey)
{
    return PlistDocument::dictSize(profileEntry(dictKey));
}

// Goes through the document and not a static lookup, because the document keeps the key's text. A
// null result may also mean a value that is no string; a null key tells that the entry does not
// exist.
const char* getDictValueByIndex(const char* dictKey, int index, const char** key)
{
    return PlistDocument::text(documents().profile.dictEntryAt(profileEntry(dictKey), index, key));
}

int loadSecondaryProfile(const char* path)
{
    return loaded(documents().groups, path);
}

// Gives 0 both for an empty list and when no group file is loaded; the result of the load tells
// them apart.
int getSecondaryCount(void)
{
    return PlistDocument::arraySize(PlistDocument::entry(documents().groups.root(), Groups));
}

const char* getSecondaryID(int group)
{
    return recordText(documents().groups, Groups, group, "ID");
}

const char* getSecondaryIconID(int group)
{
    return recordText(documents().groups, Groups, group, "IconID");
}

const char* getSecondaryTitle(int group, const char* languageCode)
{
    return recordTitle(documents().groups, Groups, group, languageCode);
}

int getSecondaryContentProfileCount(int group)
{
    return recordListSize(documents().groups, Groups, group, "Profiles");
}

const char* getSecondaryContent(int group, int entry)
{
    return recordListText(documents().groups, Groups, group, "Profiles", entry);
}

void unloadSecondaryProfile(void)
{
    documents().groups.clear();
}

int loadMajorProfile(const char* path)
{
    return loaded(documents().categories, path);
}

int getMajorCount(void)
{
    return PlistDocument::arraySize(PlistDocument::entry(documents().categories.root(), Categories));
}

const char* getMajorID(int category)
{
    return recordText(documents().categories, Categories, category, "ID");
}

const char* getMajorIconID(int category)
{
    return recordText(documents().categories, Categories, category, "IconID");
}

const char* getMajorTitle(int category, const char* languageCode)
{
    return recordTitle(documents().categories, Categories, category, languageCode);
}

int getMajorContentProfileCount(int category)
{
    return recordListSize(documents().categories, Categories, category, "Contents");
}

// The text comes back as it stands in the file, with no sign whether it names a group or a
// profile.
const char* getMajorContent(int category, int entry)
{
    return recordListText(documents().categories, Categories, category, "Contents", entry);
}

const char* getMajorMembership(int category)
{
    return recordText(documents().categories, Categories, category, "Membership");
}

// Ends the texts returned from the category file; the count is 0 until the next successful load.
void unloadMajorProfile(void)
{
    documents().categories.clear();
}

} // extern "C"
