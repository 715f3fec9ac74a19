/*
 * Asks the image module for a listing of the image and searches the returned entry paths for a
 * DVD-Video folder. The module stays loaded only for the length of one check.
 */
#include "readers/GetISOInfo.h"

#include "platform/DllInterface.h"

#include "IsoReader/IsoReaderApi.h"

#include <algorithm>
#include <memory>

namespace {

// A UTF-16 text of a record field, which need not end with a NUL.
template <size_t Units> QString textOf(const char16_t (&field)[Units])
{
    const char16_t* end = std::find(field, field + Units, u'\0');
    return QString::fromUtf16(field, end - field);
}

bool holdsVideoTs(const IsoReaderInfo& info)
{
    // The reported count is capped so that the loop stays within the stored entries.
    const int32_t stored = std::min<int32_t>(info.entryCount, ISOREADER_MAX_ENTRIES);
    for (int32_t i = 0; i < stored; ++i) {
        // The slash matters: "VIDEO_TS/VIDEO_TS.IFO" matches, a bare "VIDEO_TS" does not.
        if (textOf(info.entries[i]).toLower().contains(u"video_ts/"))
            return true;
    }
    return false;
}

} // namespace

bool TGetISOInfo::CheckDvdIso(const QString& imagePath)
{
    TDllInterface module;
    if (!module.LoadProgramModule(QStringLiteral("IsoReader")))
        return false;
    const auto getIsoInfo = ModuleLoader::symbolAs<GetIsoInfoFunction>(module.Handle(), "get_iso_info");
    // extract_ifo_file is never called here, yet a module without it is refused.
    if (!ModuleLoader::symbol(module.Handle(), "extract_ifo_file") || !getIsoInfo)
        return false;

    // Large: kept off the reader's stack.
    auto info = std::make_unique<IsoReaderInfo>();
    info->entryCount = 0;
    info->reserved[0] = info->volumeLabel[0] = u'\0';
    for (auto& entry : info->entries)
        entry[0] = u'\0';
    if (getIsoInfo(reinterpret_cast<const char16_t*>(imagePath.utf16()), info.get()) != ISOREADER_OK
        || info->entryCount < 1 || !holdsVideoTs(*info))
        return false;
    // Reached only on success; after a false return the label keeps its earlier value.
    VolumeLabel = textOf(info->volumeLabel).trimmed();
    return true;
}
