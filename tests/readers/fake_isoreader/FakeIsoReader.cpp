/*
 * Stands in for the ISO reading module: copies a scripted label, entries and result into the
 * caller's structure.
 */
#include "FakeIsoReader.h"

#include <algorithm>

namespace {

FakeIsoReaderScript script;

template <size_t Units> void copy(char16_t (&out)[Units], const std::u16string& text)
{
    // One unit is kept for the terminator, so longer text is cut.
    const size_t length = std::min(text.size(), Units - 1);
    std::copy_n(text.begin(), length, out);
    out[length] = u'\0';
}

} // namespace

extern "C" __attribute__((visibility("default"))) int32_t get_iso_info(const char16_t*, IsoReaderInfo* info)
{
    copy(info->volumeLabel, script.volumeLabel);
    for (size_t i = 0; i < script.entries.size() && i < ISOREADER_MAX_ENTRIES; ++i)
        copy(info->entries[i], script.entries[i]);
    // A negative count means the number of scripted entries; any other value is reported as it is,
    // even if it differs from the entries copied.
    info->entryCount = script.entryCount < 0 ? int32_t(script.entries.size()) : script.entryCount;
    return script.result;
}

extern "C" __attribute__((visibility("default"))) int32_t extract_ifo_file(void)
{
    return ISOREADER_FAILED;
}

extern "C" __attribute__((visibility("default"))) FakeIsoReaderScript* FakeIsoReaderScriptInstance()
{
    return &script;
}
