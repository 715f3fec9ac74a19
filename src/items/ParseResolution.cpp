/*
 * Turns a target's size text into numbers by the kind ReadSize gives it: the source's size, a
 * written pair, or 0 by 0 for the rest.
 */
#include "items/ParseResolution.h"

#include "items/Target.h"
#include "items/TargetText.h"
#include "items/VideoData.h"

namespace {

void sourceSize(const TVideoConverter::TVideoData& item, int32_t& width, int32_t& height)
{
    const auto& crop = item.VideoEditInfo.Crop;
    if (crop.Enable) {
        width = crop.Width;
        height = crop.Height;
        return;
    }
    // With neither crop nor video stream the outputs stay untouched, so the caller must zero them
    // first.
    const MediaFileInfo* info = item.VideoFile.get();
    if (info && info->m_VideoCount > 0) {
        width = info->m_Video[0].m_Width;
        height = info->m_Video[0].m_Height;
    }
}

} // namespace

void ParseResolution(
    const TVideoConverter::TVideoData& item, const TVideoConverter::TTarget& target, int32_t& width, int32_t& height)
{
    using Kind = TargetText::SizeText::Kind;
    width = 0;
    height = 0;
    const TargetText::SizeText size = TargetText::ReadSize(target.Resolution);
    if (size.kind == Kind::KeepSource) {
        sourceSize(item, width, height);
        return;
    }
    if (size.kind != Kind::Pair)
        return;
    // One bad side discards both: "0x1080" gives 720 by 480. The complete() test must come first,
    // as it guards the dereferences.
    if (!size.complete() || *size.width == 0 || *size.height == 0) {
        width = 720;
        height = 480;
        return;
    }
    width = *size.width;
    height = *size.height;
}
