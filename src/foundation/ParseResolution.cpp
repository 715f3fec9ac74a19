/*
 * Turns a target's resolution text into a width and height. Text with anything but digits and "x"
 * in it takes the item's own size, the crop before the first video stream; other text is split at
 * its first "x".
 */
#include "foundation/ParseResolution.h"

#include "common/DataManager/Target.h"
#include "common/DataManager/VideoData.h"

#include <algorithm>

namespace {

bool isSizeCharacter(QChar c)
{
    return c == u'x' || (c >= u'0' && c <= u'9');
}

void sourceSize(const TVideoConverter::TVideoData& item, int32_t& width, int32_t& height)
{
    const auto& crop = item.VideoEditInfo.Crop;
    if (crop.Enable) {
        width = crop.Width;
        height = crop.Height;
        return;
    }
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
    width = 0;
    height = 0;
    const QString& text = target.Resolution;
    // Empty text passes this test too, and then leaves with 0 and 0 for want of an "x".
    if (!std::all_of(text.begin(), text.end(), isSizeCharacter)) {
        sourceSize(item, width, height);
        return;
    }
    const qsizetype x = text.indexOf(u'x');
    if (x < 0)
        return;
    // Digits alone that do not fit count as no number, like an empty part.
    width = text.left(x).toInt();
    // "1280x720" gives 1280 and 720. "1x2x3" leaves "2x3" here, which toInt() reads as 0, so it
    // ends as 720 and 480.
    height = text.mid(x + 1).toInt();
    if (width == 0 || height == 0) {
        width = 720;
        height = 480;
    }
}
