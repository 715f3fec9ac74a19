#include "items/ShownPicture.h"

#include "items/MediaFileInfo.h"
#include "items/TargetText.h"

#include <algorithm>
#include <cmath>
#include <optional>

QSize ShownPictureSize(QSize stored, const QString& displayAspect, int32_t clockwise)
{
    if (stored.isEmpty())
        return {};
    QSize upright = stored;
    if (clockwise == 90 || clockwise == 270)
        upright.transpose();
    // An empty aspect must not reach ReadProportions, which would answer 16:9 instead of keeping
    // the stored shape.
    const std::optional<TargetText::Proportions> proportions
        = displayAspect.isEmpty() ? std::nullopt : TargetText::ReadProportions(displayAspect);
    if (!proportions)
        return upright;
    const double shape = proportions->num / proportions->den;
    // An aspect text of "0" reads as 0 to 1 and ends here, before it can be a divisor.
    if (!std::isfinite(shape) || shape <= 0)
        return upright;
    const double width = upright.width();
    const double height = upright.height();
    const auto atLeastOne = [](double side) { return std::max(1, int(std::lround(side))); };
    // 720x576 at 16:9 is wider than its stored 1.25, so the height shrinks to 405; 720x480 at 4:3
    // shrinks in width to 640.
    if (shape > width / height)
        return { upright.width(), atLeastOne(width / shape) };
    return { atLeastOne(height * shape), upright.height() };
}

QString DisplayAspectOf(const MediaFileInfo& info)
{
    return info.m_VideoCount > 0 && info.m_Video ? info.m_Video[0].m_AspectRatio : QString();
}
