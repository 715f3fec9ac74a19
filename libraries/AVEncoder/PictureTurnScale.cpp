/*
 * Turns a decoded picture, scales it and brings it to full range, one plane at a time. For each of
 * the three planes, turnedAndScaled() has turnedPlane() copy the samples into a packed, turned
 * buffer, fillLevels() build a range table, and scalePlane() resample the buffer straight into the
 * new frame. Turning comes before scaling, so the requested width and height are those of the
 * picture after the turn. Nothing is kept between calls: the working buffers live for one plane
 * only.
 */
#include "PictureTurnScale.h"

#include "DisplayRotation.h"

extern "C" {
#include <libavutil/mathematics.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace AVEncoder {

namespace {

// A view of one plane of a frame: it owns nothing, so the frame must outlive it.
struct Plane {
    const uint8_t* data;
    int width;
    int height;
    ptrdiff_t stride;

    // The row is widened before the multiplication so that the offset of a large plane does not
    // overflow an int. Coordinates are not checked; callers stay within width and height.
    uint8_t at(int x, int y) const { return data[ptrdiff_t(y) * stride + x]; }
};

// One plane turned clockwise, packed without padding.
std::vector<uint8_t> turnedPlane(const Plane& plane, int turn, int& width, int& height)
{
    const bool sideways = isSideways(turn);
    width = sideways ? plane.height : plane.width;
    height = sideways ? plane.width : plane.height;
    std::vector<uint8_t> turned(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        uint8_t* row = turned.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            switch (turn) {
            case 90:
                // The left column, read from the bottom up, becomes the top row: with a 3 x 2
                // source the result is 2 x 3, and its sample (0, 0) comes from (0, 1).
                row[x] = plane.at(y, plane.height - 1 - x);
                break;
            case 180:
                row[x] = plane.at(plane.width - 1 - x, plane.height - 1 - y);
                break;
            case 270:
                // The right column, read from the top down, becomes the top row: with a 3 x 2
                // source, sample (0, 0) comes from (2, 0).
                row[x] = plane.at(plane.width - 1 - y, x);
                break;
            default:
                row[x] = plane.at(x, y);
            }
        }
    }
    return turned;
}

// The source samples and weights of each target sample along one axis: a triangle as wide as one target
// sample covers (at least one source sample each side), so that shrinking averages every source sample
// and growing interpolates between neighbours.
struct Taps {
    // Index of the first source sample that each target sample reads.
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights; // `widest` per target sample
    // Also the distance between the weights of two neighbouring target samples, whether or not all
    // slots are used.
    int widest = 0;
};

Taps tapsFor(int from, int to)
{
    Taps taps;
    // Source samples per target sample: 4 when 1920 shrink to 480, 0.5 when 480 grow to 960.
    const double scale = double(from) / to;
    const double radius = std::max(1.0, scale);
    // A span of twice the radius holds at most this many whole positions: a scale of 2.5 gives 3 *
    // 2 + 1 = 7 slots.
    taps.widest = int(std::ceil(radius)) * 2 + 1;
    taps.first.resize(size_t(to));
    taps.count.resize(size_t(to));
    taps.weights.assign(size_t(to) * size_t(taps.widest), 0.0F);
    for (int target = 0; target < to; ++target) {
        // Samples are matched by their centres, hence the halves; without them the picture would
        // shift. From 4 samples to 2, target 0 lies at 0.5, midway between sources 0 and 1, and
        // with radius 2 it reads sources 0 to 2 with weights 0.75, 0.75 and 0.25.
        const double centre = (target + 0.5) * scale - 0.5;
        const int low = std::max(0, int(std::ceil(centre - radius)));
        const int high = std::min(from - 1, int(std::floor(centre + radius)));
        float* weights = taps.weights.data() + size_t(target) * size_t(taps.widest);
        double sum = 0;
        int count = 0;
        for (int source = low; source <= high && count < taps.widest; ++source, ++count) {
            const double weight = std::max(0.0, 1.0 - std::fabs(source - centre) / radius);
            weights[count] = float(weight);
            sum += weight;
        }
        if (sum <= 0) { // a target beyond the source's edge takes the nearest sample
            taps.first[size_t(target)] = std::clamp(int(std::lround(centre)), 0, from - 1);
            taps.count[size_t(target)] = 1;
            weights[0] = 1;
            continue;
        }
        // Weights must add up to 1, or flat areas would change brightness, above all at the
        // borders, where the triangle is cut off. The 0.75, 0.75 and 0.25 above are divided by
        // 1.75.
        for (int i = 0; i < count; ++i)
            weights[i] = float(weights[i] / sum);
        taps.first[size_t(target)] = low;
        taps.count[size_t(target)] = count;
    }
    return taps;
}

// Scales a packed plane into a frame plane, mapping every result through `levels`.
void scalePlane(const std::vector<uint8_t>& source, int width, int height, uint8_t* target, int targetWidth,
    int targetHeight, ptrdiff_t targetStride, const uint8_t (&levels)[256])
{
    const Taps across = tapsFor(width, targetWidth);
    const Taps down = tapsFor(height, targetHeight);
    // Across first, into a float plane of the source's height.
    std::vector<float> rows(size_t(targetWidth) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = source.data() + size_t(y) * size_t(width);
        float* out = rows.data() + size_t(y) * size_t(targetWidth);
        for (int x = 0; x < targetWidth; ++x) {
            const float* weights = across.weights.data() + size_t(x) * size_t(across.widest);
            const uint8_t* samples = in + across.first[size_t(x)];
            float sum = 0;
            for (int i = 0; i < across.count[size_t(x)]; ++i)
                sum += weights[i] * samples[i];
            out[x] = sum;
        }
    }
    // One target row is summed up source row by source row, which walks `rows` in memory order
    // instead of jumping down its columns.
    std::vector<float> sums(static_cast<size_t>(targetWidth), 0.0F);
    for (int y = 0; y < targetHeight; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0F);
        const float* weights = down.weights.data() + size_t(y) * size_t(down.widest);
        for (int i = 0; i < down.count[size_t(y)]; ++i) {
            const float* row = rows.data() + size_t(down.first[size_t(y)] + i) * size_t(targetWidth);
            for (int x = 0; x < targetWidth; ++x)
                sums[size_t(x)] += weights[i] * row[x];
        }
        uint8_t* out = target + ptrdiff_t(y) * targetStride;
        // Rounding to whole levels happens only here, after both passes, so its error does not add
        // up. The clamp keeps the index inside the table.
        for (int x = 0; x < targetWidth; ++x)
            out[x] = levels[std::clamp(int(std::lround(sums[size_t(x)])), 0, 255)];
    }
}

// Limited-range samples (luma 16..235, chroma 16..240) stretched to 0..255; full range unchanged.
void fillLevels(uint8_t (&levels)[256], bool limited, bool chroma)
{
    for (int value = 0; value < 256; ++value) {
        double full = value;
        // Chroma is stretched around its neutral 128, which stays put, while luma is stretched
        // from black: 16 becomes 0, 126 becomes 128 and 235 becomes 255. Values outside the
        // limited range, such as luma 10, are clamped below.
        if (limited)
            full = chroma ? (value - 128) * 255.0 / 224.0 + 128 : (value - 16) * 255.0 / 219.0;
        levels[value] = uint8_t(std::clamp(int(std::lround(full)), 0, 255));
    }
}

bool isPlanarYuv8(const AVPixFmtDescriptor* format)
{
    if (!format || format->nb_components != 3 || (format->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL))
        || !(format->flags & AV_PIX_FMT_FLAG_PLANAR) || (format->flags & AV_PIX_FMT_FLAG_BE))
        return false;
    // Each component must fill a plane of its own with one byte per sample, because Plane::at()
    // steps by single bytes. Interleaved chroma such as NV12 and depths such as 10 bits fail here.
    for (int i = 0; i < 3; ++i) {
        const AVComponentDescriptor& component = format->comp[i];
        if (component.plane != i || component.depth != 8 || component.step != 1 || component.shift != 0)
            return false;
    }
    return true;
}

bool isFullRange(const AVFrame& picture)
{
    // The J formats mean full range by themselves, whatever color_range says. For the others an
    // unspecified range counts as limited.
    switch (AVPixelFormat(picture.format)) {
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_YUVJ440P:
    case AV_PIX_FMT_YUVJ411P:
        return true;
    default:
        return picture.color_range == AVCOL_RANGE_JPEG;
    }
}

} // namespace

// 1920 x 1080 at a new height of 120 gives 213.33, so 213. A height of 0 or less gives 0, a width
// that turnedAndScaled() refuses.
int proportionalWidth(int width, int height, int newHeight)
{
    return height > 0 ? int(av_rescale(newHeight, width, height)) : 0;
}

// The caller owns the returned frame and releases it with av_frame_free(); `picture` is only read.
AVFrame* turnedAndScaled(const AVFrame& picture, int turn, int width, int height)
{
    const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(AVPixelFormat(picture.format));
    if (!isPlanarYuv8(format) || picture.width < 1 || picture.height < 1 || width < 1 || height < 1)
        return nullptr;
    AVFrame* result = av_frame_alloc();
    if (!result)
        return nullptr;
    // Format and size must be set before av_frame_get_buffer(), which works out the planes from
    // them.
    result->format = AV_PIX_FMT_YUVJ420P;
    result->width = width;
    result->height = height;
    result->color_range = AVCOL_RANGE_JPEG;
    if (av_frame_get_buffer(result, 0) < 0) {
        av_frame_free(&result);
        return nullptr;
    }
    const bool limited = !isFullRange(picture);
    for (int i = 0; i < 3; ++i) {
        const bool chroma = i > 0;
        const int shiftX = chroma ? format->log2_chroma_w : 0;
        const int shiftY = chroma ? format->log2_chroma_h : 0;
        // Negating before and after the shift rounds up, so an odd size keeps its last chroma
        // column or row: a width of 5 with shift 1 gives 3, not 2.
        const Plane plane { picture.data[i], -((-picture.width) >> shiftX), -((-picture.height) >> shiftY),
            picture.linesize[i] };
        int turnedWidth = 0;
        int turnedHeight = 0;
        const std::vector<uint8_t> turned = turnedPlane(plane, turn, turnedWidth, turnedHeight);
        uint8_t levels[256];
        fillLevels(levels, limited, chroma);
        // Chroma of any source subsampling goes straight to half the target size, rounded up: a
        // width of 213 gets 107 chroma samples. This also suits 4:2:2 pictures whose halved axis
        // changes with a sideways turn.
        const int targetWidth = chroma ? (width + 1) / 2 : width;
        const int targetHeight = chroma ? (height + 1) / 2 : height;
        scalePlane(
            turned, turnedWidth, turnedHeight, result->data[i], targetWidth, targetHeight, result->linesize[i], levels);
    }
    return result;
}

} // namespace AVEncoder
