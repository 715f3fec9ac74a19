// The entries of dvd2iso.so: handles of opened sources and one copy per call.
#include "dvd2iso/Dvd2IsoApi.h"

#include "CopyState.h"
#include "DiscCopy.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

using Dvd2Iso::CopyState;

// The opened sources. A copy holds its own reference, so forgetting the handles never frees a running
// copy's state.
struct Handles {
    // Guards both the map and `next`; every access to either in this file takes it.
    std::mutex mutex;
    std::map<int32_t, std::shared_ptr<CopyState>> states;
    // Starts at 1 so that 0 stays free as the failure value. CloseDVD leaves it running, so a
    // handle from before a close finds nothing instead of a newer source.
    int32_t next = 1;
};

Handles& handles()
{
    static Handles instance;
    return instance;
}

// Null for an unknown handle. The lock covers only the lookup, so progress calls and a stop get
// through while a long copy runs.
std::shared_ptr<CopyState> find(int32_t handle)
{
    std::lock_guard lock(handles().mutex);
    const auto it = handles().states.find(handle);
    return it == handles().states.end() ? nullptr : it->second;
}

} // namespace

extern "C" {

int32_t OpenDVD(const char* source)
{
    // The source is opened before the lock is taken, so a slow drive does not hold up the other
    // entries.
    auto state = std::make_shared<CopyState>();
    if (!source || !Dvd2Iso::openSource(source, *state))
        return 0;
    std::lock_guard lock(handles().mutex);
    const int32_t handle = handles().next++;
    handles().states.emplace(handle, std::move(state));
    return handle;
}

int32_t dvdCopy(int32_t handle, const char* output, int32_t readSectors, int32_t folder)
{
    const std::shared_ptr<CopyState> state = find(handle);
    if (!state || !output || !*output || readSectors < 1)
        return 0;
    // Tested before the counters are reset, so a stopped handle keeps its last counts. Nothing in
    // this file lowers the signal: another try needs a new handle.
    if (state->stop.raised())
        return 0;
    state->copied = 0;
    state->bad = 0;
    const uint32_t sectors = uint32_t(readSectors);
    bool copied = false;
    // The mode is tested first, then the kind of source; any other `folder` value copies nothing
    // and returns 0.
    if (folder == DVD2ISO_TO_FOLDER)
        copied = Dvd2Iso::copyFiles(*state, output, sectors);
    else if (folder == DVD2ISO_TO_IMAGE)
        copied = state->kind == Dvd2Iso::SourceKind::Folder ? Dvd2Iso::imageFolder(*state, output)
                                                            : Dvd2Iso::copySectors(*state, output, sectors);
    return copied && !state->stop.raised() ? 1 : 0;
}

void CloseDVD(void)
{
    std::lock_guard lock(handles().mutex);
    handles().states.clear();
}

int32_t StopProcess(int32_t handle)
{
    const std::shared_ptr<CopyState> state = find(handle);
    if (!state)
        return 0;
    // Only raises the signal; the copy has ended when dvdCopy returns.
    state->stop.raise();
    return 1;
}

int32_t CopyProcess(int32_t handle)
{
    const std::shared_ptr<CopyState> state = find(handle);
    return state ? Dvd2Iso::percentOf(state->copied, state->total) : 0;
}

uint32_t CopiedSector(int32_t handle)
{
    const std::shared_ptr<CopyState> state = find(handle);
    return state ? state->copied.load() : 0;
}

uint32_t TotalSector(int32_t handle)
{
    const std::shared_ptr<CopyState> state = find(handle);
    return state ? state->total.load() : 0;
}

uint32_t BadSector(int32_t handle)
{
    const std::shared_ptr<CopyState> state = find(handle);
    return state ? state->bad.load() : 0;
}

} // extern "C"
