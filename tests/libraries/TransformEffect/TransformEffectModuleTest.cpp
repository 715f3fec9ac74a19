/*
 * Drives the built TransformEffect module through its C entry points and checks the frames it
 * renders. The Module helper loads the library, creates jobs with itself as the callback's user
 * pointer, and collects each frame as a decoded image. A test opens pictures for a job, asks for a
 * transition or a single still, then reads pixels, sizes and flags from the collected frames.
 * Frame buffers go back to the module inside the callback, while pictures and jobs are freed by
 * the test before the helper unloads the library.
 */
#include "TransformEffect/TransformEffectApi.h"
#include "support/TestMedia.h"
#include "support/TestPhotos.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <tuple>
#include <vector>

namespace {

// A 4:3 frame, small enough that every rendered frame can be decoded and kept.
constexpr int Width = 64;
constexpr int Height = 48;
// Frames in a second; a transition lasts one second, so it gives 25 frames and then the still one.
constexpr int Rate = 25;

// Keeps the byte count passed to the callback beside the file size written in the BMP header, so
// that tests can compare the two.
struct Frame {
    QImage image;
    bool still;
    int32_t count;
    uint32_t sizeField;
};

// The built module, loaded for one test, with the frames its callback received.
class Module {
public:
    // A library that cannot be loaded leaves the entry points null instead of failing here, so a
    // test must check loaded() before it makes any call. RTLD_NOW resolves the library's functions
    // at once, so an unresolved one fails the load and not a later call.
    Module()
    {
        const QByteArray path = (TestSupport::programFolder() + QStringLiteral("TransformEffect.so")).toUtf8();
        m_handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        create = entry<CreateTransformJobFunction>("CreateTransformJob");
        open = entry<OpenImageFunction>("OpenImage");
        transform = entry<TransformFunction>("Transform");
        freeJob = entry<FreeTransformJobFunction>("FreeTransformJob");
        freeImage = entry<FreeMyImageFunction>("FreeMyImage");
        freeBuffer = entry<FreebufferFunction>("Freebuffer");
        setDisplayShape = entry<SetDisplayShapeFunction>("SetDisplayShape");
    }
    // Unloading removes the module's code, so jobs and pictures have to be freed before this runs.
    // The collected images are Qt's own copies and do not depend on it.
    ~Module()
    {
        if (m_handle)
            dlclose(m_handle);
    }
    // A copy would close the handle a second time, and running jobs would still report to the
    // object they were created with.
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    bool loaded() const { return create && open && transform && freeJob && freeImage && freeBuffer && setDisplayShape; }

    TransformJob* job(int width = Width, int height = Height)
    {
        // The job keeps this object's address for the callback, so the object must stay in place
        // as long as the job is used.
        return create(width, height, 1, 1, Rate, &Module::collect, this);
    }
    TransformImage* image(TransformJob* job, const QString& path)
    {
        return open(reinterpret_cast<const char16_t*>(path.utf16()), job);
    }

    CreateTransformJobFunction create = nullptr;
    OpenImageFunction open = nullptr;
    TransformFunction transform = nullptr;
    FreeTransformJobFunction freeJob = nullptr;
    FreeMyImageFunction freeImage = nullptr;
    FreebufferFunction freeBuffer = nullptr;
    SetDisplayShapeFunction setDisplayShape = nullptr;
    std::vector<Frame> frames;

private:
    template <typename Function> Function entry(const char* name)
    {
        return m_handle ? reinterpret_cast<Function>(dlsym(m_handle, name)) : nullptr;
    }
    // Decodes each frame as a BMP file and gives it back at once.
    static void collect(uint8_t* bytes, int32_t count, int32_t still, void* user)
    {
        // A static function matches the C callback type; the user pointer leads back to the object
        // that created the job.
        auto* module = static_cast<Module*>(user);
        // Bytes 2 to 5 of a BMP file hold its size, least significant byte first. A 24-bit picture
        // of 64 by 48 with 54 bytes of headers has 9270 bytes, stored as 36 24 00 00.
        const uint32_t sizeField
            = uint32_t(bytes[2]) | uint32_t(bytes[3]) << 8 | uint32_t(bytes[4]) << 16 | uint32_t(bytes[5]) << 24;
        // The pixels are copied and decoded before the buffer goes back.
        const QImage image = QImage::fromData(QByteArray(reinterpret_cast<const char*>(bytes), count), "BMP");
        // One common pixel format lets tests compare frames and read pixels alike.
        module->frames.push_back({ image.convertToFormat(QImage::Format_RGB32), still != 0, count, sizeField });
        // Has to come last: the buffer belongs to the module again afterwards.
        module->freeBuffer(&bytes);
    }

    void* m_handle = nullptr;
};

// The file's suffix chooses the format. A failed save gives an empty path.
QString picture(const QTemporaryDir& folder, const char* name, QSize size, Qt::GlobalColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder.filePath(QString::fromLatin1(name));
    return image.save(path) ? path : QString();
}

// Leaves room for JPEG loss and scaling: each channel may be up to 39 away, so a red of 216 still
// passes for 255 and 215 does not.
bool near(QRgb pixel, QColor colour)
{
    return std::abs(qRed(pixel) - colour.red()) < 40 && std::abs(qGreen(pixel) - colour.green()) < 40
        && std::abs(qBlue(pixel) - colour.blue()) < 40;
}

} // namespace

TEST(TransformEffectModule, TransformHandsOneSecondOfTransitionThenTheStillPictureAsBmpFiles)
{
    Module module;
    ASSERT_TRUE(module.loaded());
    QTemporaryDir folder;
    TransformJob* job = module.job();
    ASSERT_TRUE(job);
    TransformImage* first = module.image(job, picture(folder, "wide.png", { 200, 50 }, Qt::red));
    TransformImage* second = module.image(job, picture(folder, "tall.jpg", { 30, 90 }, Qt::green));
    ASSERT_TRUE(first && second);

    // Without a previous picture there is nothing to move from, so one still frame arrives and no
    // transition.
    module.transform(nullptr, first, 0, job);
    ASSERT_EQ(module.frames.size(), 1u);
    EXPECT_TRUE(module.frames[0].still);
    module.transform(first, second, 3, job);
    // The still frame from the first call, 25 transition frames and the closing still make 27.
    ASSERT_EQ(module.frames.size(), 1u + Rate + 1);
    for (size_t i = 0; i < module.frames.size(); ++i) {
        const Frame& frame = module.frames[i];
        EXPECT_EQ(frame.image.size(), QSize(Width, Height)) << i;
        EXPECT_EQ(frame.sizeField, uint32_t(frame.count)) << i;
        // Index 0 comes from the first call and index 26 ends the second; the 25 between them are
        // marked as moving.
        EXPECT_EQ(frame.still, i == 0 || i == module.frames.size() - 1) << i;
    }

    // Both pictures keep their proportions on black: the wide one between bars above and below, the tall
    // one between bars left and right.
    const QImage& wide = module.frames.front().image;
    // 200 by 50 scales by 0.32 to 64 by 16, which leaves bars of 16 rows above and below; row 2 is
    // inside the upper one.
    EXPECT_TRUE(near(wide.pixel(Width / 2, Height / 2), Qt::red));
    EXPECT_TRUE(near(wide.pixel(Width / 2, 2), Qt::black));
    EXPECT_TRUE(near(wide.pixel(0, Height / 2), Qt::red));
    const QImage& tall = module.frames.back().image;
    // 30 by 90 scales to 16 by 48, which leaves 24 columns on each side; column 2 is inside the
    // left bar.
    EXPECT_TRUE(near(tall.pixel(Width / 2, Height / 2), Qt::green));
    EXPECT_TRUE(near(tall.pixel(2, Height / 2), Qt::black));
    EXPECT_TRUE(near(tall.pixel(Width / 2, 0), Qt::green));

    module.freeImage(&first);
    module.freeImage(&second);
    // The free functions take the pointer's address and clear it, so the caller keeps no dangling
    // pointer.
    EXPECT_EQ(first, nullptr);
    module.freeJob(&job);
    EXPECT_EQ(job, nullptr);
}

TEST(TransformEffectModule, CameraPhotosFillTheFrameUprightWhateverTheirSize)
{
    Module module;
    ASSERT_TRUE(module.loaded());
    TransformJob* job = module.job();
    ASSERT_TRUE(job);
    // A camera's largest picture, above the image reader's allocation limit, fills the 4:3 frame.
    const QString large = TestPhotos::largePhoto(QStringLiteral("red"));
    ASSERT_FALSE(large.isEmpty());
    TransformImage* photo = module.image(job, large);
    ASSERT_TRUE(photo);
    module.transform(nullptr, photo, 0, job);
    ASSERT_EQ(module.frames.size(), 1u);
    // The two corner points lie one pixel in from opposite corners, so a bar on any side would
    // turn one of them black.
    for (const QPoint point : { QPoint(Width / 2, Height / 2), QPoint(1, 1), QPoint(Width - 2, Height - 2) })
        EXPECT_TRUE(near(module.frames[0].image.pixel(point), Qt::red)) << point.x() << "," << point.y();

    // A phone's picture stored on its side stands upright between black bars: red above, blue below.
    const QString turned = TestPhotos::turnedPhoto();
    ASSERT_FALSE(turned.isEmpty());
    TransformImage* upright = module.image(job, turned);
    ASSERT_TRUE(upright);
    // Drops the first photo's frame, so that the count and index 0 refer to this one.
    module.frames.clear();
    module.transform(nullptr, upright, 0, job);
    ASSERT_EQ(module.frames.size(), 1u);
    const QImage& frame = module.frames[0].image;
    // Row 12 is in the upper half and row 36 in the lower, so a picture left on its side or turned
    // the wrong way fails one of the checks.
    EXPECT_TRUE(near(frame.pixel(Width / 2, Height / 4), Qt::red));
    EXPECT_TRUE(near(frame.pixel(Width / 2, Height * 3 / 4), Qt::blue));
    EXPECT_TRUE(near(frame.pixel(2, Height / 2), Qt::black));
    module.freeImage(&photo);
    module.freeImage(&upright);
    module.freeJob(&job);
}

// The columns and rows of the picture's colour in the frame (the picture's extent, its black bars left out).
QSize colouredExtent(const QImage& frame, QColor colour)
{
    // Counts along the middle row and the middle column alone, which is enough for a rectangle of
    // one colour that covers the frame's centre.
    int columns = 0;
    for (int x = 0; x < frame.width(); ++x)
        columns += near(frame.pixel(x, frame.height() / 2), colour) ? 1 : 0;
    int rows = 0;
    for (int y = 0; y < frame.height(); ++y)
        rows += near(frame.pixel(frame.width() / 2, y), colour) ? 1 : 0;
    return { columns, rows };
}

// Frames whose pixels are not shown square, as a DVD's: a picture keeps the proportions it is shown at, so
// its width in the frame's pixels is its shown width over the pixels' shape. Stretched to the pixel grid, a
// 4:3 photo would fill the whole 16:9 frame of a widescreen DVD.
TEST(TransformEffectModule, PicturesKeepTheirShapeAsTheFrameIsShown)
{
    struct Case {
        const char* name;
        QSize frame;
        QSize shown; // the frame's display shape; empty: not set
        QSize picture;
        QSize extent; // in the frame's pixels
    };
    // For 720 by 576 shown at 16:9, a pixel is (16/9) / (720/576) = 1.42 times as wide as high. A
    // 4:3 photo 576 high is shown 768 wide, which takes 768 / 1.42 = 540 columns. The portrait
    // photo is shown 324 wide and takes 228.
    const Case cases[] = {
        { "square pixels, not set", { 720, 576 }, {}, { 400, 300 }, { 720, 540 } },
        { "square pixels, set", { 640, 480 }, { 4, 3 }, { 400, 300 }, { 640, 480 } },
        { "PAL DVD 16:9, 4:3 photo", { 720, 576 }, { 16, 9 }, { 400, 300 }, { 540, 576 } },
        { "PAL DVD 4:3, 4:3 photo", { 720, 576 }, { 4, 3 }, { 400, 300 }, { 720, 576 } },
        { "NTSC DVD 16:9, 16:9 photo", { 720, 480 }, { 16, 9 }, { 320, 180 }, { 720, 480 } },
        { "PAL DVD 16:9, portrait photo", { 720, 576 }, { 16, 9 }, { 90, 160 }, { 228, 576 } },
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        // A new helper for each case starts with no frames, so index 0 is this case's picture.
        Module module;
        ASSERT_TRUE(module.loaded());
        TransformJob* job = module.job(c.frame.width(), c.frame.height());
        ASSERT_TRUE(job) << c.name;
        // Set before the picture is opened and rendered. An unset shape skips the call, which
        // tests the job's default of square pixels.
        if (!c.shown.isEmpty())
            module.setDisplayShape(job, c.shown.width(), c.shown.height());
        TransformImage* image = module.image(job, picture(folder, "photo.png", c.picture, Qt::red));
        ASSERT_TRUE(image) << c.name;
        module.transform(nullptr, image, 0, job);
        ASSERT_EQ(module.frames.size(), 1u) << c.name;
        const QSize extent = colouredExtent(module.frames[0].image, Qt::red);
        // Two pixels either way allow for rounding and for edge pixels blended with the black.
        EXPECT_NEAR(extent.width(), c.extent.width(), 2) << c.name;
        EXPECT_NEAR(extent.height(), c.extent.height(), 2) << c.name;
        module.freeImage(&image);
        module.freeJob(&job);
    }
}

TEST(TransformEffectModule, EveryTransitionKindMovesFromThePreviousPictureToTheNext)
{
    Module module;
    ASSERT_TRUE(module.loaded());
    QTemporaryDir folder;
    TransformJob* job = module.job();
    TransformImage* from = module.image(job, picture(folder, "from.png", { Width, Height }, Qt::red));
    TransformImage* to = module.image(job, picture(folder, "to.png", { Width, Height }, Qt::blue));
    ASSERT_TRUE(from && to);
    for (int kind = 0; kind < TRANSFORM_EFFECT_KINDS; ++kind) {
        module.frames.clear();
        module.transform(from, to, kind, job);
        // Each kind gives the same number of frames: 0 to 24 are the transition and 25 is the
        // still.
        ASSERT_EQ(module.frames.size(), size_t(Rate + 1)) << kind;
        const QImage& start = module.frames.front().image;
        const QImage& middle = module.frames[Rate / 2].image;
        const QImage& end = module.frames[Rate - 1].image;
        const QImage& still = module.frames.back().image;
        // Any movement makes the first and last transition frames differ. That frame 12 differs
        // from the still shows that the change is not already complete halfway.
        EXPECT_NE(start, end) << kind;
        EXPECT_NE(middle, still) << kind;
        EXPECT_TRUE(near(still.pixel(Width / 2, Height / 2), Qt::blue)) << kind;
    }
    module.freeImage(&from);
    module.freeImage(&to);
    module.freeJob(&job);
}

// Frames given back are handed out again; a job of another size must never get one of them.
TEST(TransformEffectModule, FramesGivenBackServeOnlyJobsOfTheirSize)
{
    Module module;
    ASSERT_TRUE(module.loaded());
    QTemporaryDir folder;
    TransformJob* small = module.job();
    TransformJob* large = module.job(Width * 2, Height * 2);
    ASSERT_TRUE(small && large);
    const QString red = picture(folder, "red.png", { Width, Height }, Qt::red);
    const QString blue = picture(folder, "blue.png", { Width, Height }, Qt::blue);
    // collect() gives each buffer back at once, so from the second round on both jobs can be
    // served from returned buffers, in turn small and large.
    for (int round = 0; round < 3; ++round) {
        // The pointers are copied into the tuples, so small and large remain valid for freeing
        // after the loop.
        for (auto [job, size, path, colour] : { std::tuple { small, QSize(Width, Height), red, Qt::red },
                 std::tuple { large, QSize(Width * 2, Height * 2), blue, Qt::blue } }) {
            TransformImage* image = module.image(job, path);
            ASSERT_TRUE(image);
            module.frames.clear();
            module.transform(nullptr, image, 0, job);
            ASSERT_EQ(module.frames.size(), 1u);
            const Frame& frame = module.frames.front();
            EXPECT_EQ(frame.image.size(), size) << round;
            EXPECT_EQ(frame.sizeField, uint32_t(frame.count)) << round;
            // The pictures have the frame's proportions and fill it, so the last pixel must have
            // this job's colour; a buffer of the wrong size or with the other job's remains would
            // show here.
            EXPECT_TRUE(near(frame.image.pixel(size.width() - 1, size.height() - 1), colour)) << round;
            module.freeImage(&image);
        }
    }
    module.freeJob(&small);
    module.freeJob(&large);
}

TEST(TransformEffectModule, RefusesUnusableJobsAndPictures)
{
    Module module;
    ASSERT_TRUE(module.loaded());
    struct Case {
        int width;
        int height;
        int rate;
        bool callback;
    };
    // The cases cover no size at all, no height, a width one above the limit, no frame rate and no
    // callback.
    const Case refused[]
        = { { 0, 0, Rate, true }, { Width, 0, Rate, true }, { TRANSFORM_EFFECT_MAX_SIDE + 1, Height, Rate, true },
              { Width, Height, 0, true }, { Width, Height, Rate, false } };
    for (const Case& c : refused) {
        // The plus turns the lambda into a plain function pointer, a type that null can share in
        // the conditional.
        const TransformFrameCallback callback = c.callback ? +[](uint8_t*, int32_t, int32_t, void*) {} : nullptr;
        // Calls the entry point directly, because job() always passes its own rate and callback.
        EXPECT_EQ(module.create(c.width, c.height, 1, 1, c.rate, callback, nullptr), nullptr)
            << c.width << "x" << c.height << " at " << c.rate;
    }

    QTemporaryDir folder;
    const QString text = folder.filePath(QStringLiteral("notes.jpg"));
    // The suffix promises a JPEG but the content is text, so the name alone must not be enough.
    ASSERT_TRUE(TestMedia::writeFile(text, "not a picture\n"));
    TransformJob* job = module.job();
    EXPECT_EQ(module.image(job, text), nullptr);
    EXPECT_EQ(module.image(job, folder.filePath(QStringLiteral("missing.png"))), nullptr);
    // A FIFO would keep the reader waiting for a writer: it is no picture either.
    const QString fifo = folder.filePath(QStringLiteral("photo.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(module.image(job, fifo), nullptr);
    // A missing picture or job renders nothing.
    module.transform(nullptr, nullptr, 0, job);
    EXPECT_TRUE(module.frames.empty());
    uint8_t* none = nullptr;
    // Giving back a null buffer must do nothing.
    module.freeBuffer(&none);
    module.freeJob(&job);
    // The first call cleared the pointer, so the second gets null and must return without freeing
    // anything again.
    module.freeJob(&job);
}
