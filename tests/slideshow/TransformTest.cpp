#include "PipelineFixture.h"

#include "slideshow/ReadPictureThread.h"
#include "slideshow/Transform.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace SlideshowTest;

namespace {

// Takes frames as the writer does until the pipeline ends; the number of frames taken.
int takeEveryFrame(CTransform& transform, const std::function<void(int32_t bytes)>& check = {})
{
    int taken = 0;
    for (;;) {
        uint8_t* bytes = nullptr;
        int32_t count = 0;
        int32_t still = 0;
        transform.GetTransformBuffer(bytes, count, still);
        if (!bytes)
            return taken;
        if (check)
            check(count);
        transform.FreeBuffer(bytes);
        ++taken;
    }
}

} // namespace

TEST(Transform, WithoutTheModuleInitLibFailsWithTheErrorBox)
{
    QTemporaryDir empty;
    TestSupport::ProgramFolderOverride folder(empty.path() + u'/');
    TestSupport::MessageBoxRecorder boxes;
    CTransform transform;
    EXPECT_FALSE(transform.InitLib());
    EXPECT_EQ(boxes.boxes().size(), 1);
    EXPECT_FALSE(transform.Init(Width, Height, true, true, 25));
    EXPECT_FALSE(transform.Transform());
}

// A module with the six entries every transition module has, and no display shape, renders the show: the shape
// it is told goes unused, and no error box comes.
TEST(Transform, AModuleWithoutTheDisplayShapeRendersTheShow)
{
    TestSupport::ProgramFolderOverride folder(QStringLiteral(VELT_SIX_ENTRY_TRANSITION_DIR));
    TestSupport::MessageBoxRecorder boxes;
    QTemporaryDir pictures;
    CTransform transform;
    ASSERT_TRUE(transform.InitLib());
    ASSERT_TRUE(transform.Init(Width, Height, true, true, 25));
    transform.SetDisplayShape(QSize(16, 9));
    transform.AddPictureFile(picture(pictures, QStringLiteral("red.png"), { 8, 8 }, Qt::red), 0);
    transform.AddFinished();
    TReadPictureThread reader(&transform);
    reader.start();

    EXPECT_EQ(takeEveryFrame(transform), 1);
    EXPECT_TRUE(reader.wait(TestSupport::hangTimeout()));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST(Transform, AFrameOfNoSizeCreatesNoJob)
{
    CTransform transform;
    ASSERT_TRUE(transform.InitLib());
    EXPECT_FALSE(transform.Init(0, 0, true, true, 25));
    EXPECT_FALSE(transform.Transform());
}

TEST(Transform, TheProducerHoldsWhileFiftyFramesWaitAndGoesOnWhenOneIsTaken)
{
    QTemporaryDir folder;
    CTransform transform;
    ASSERT_TRUE(transform.InitLib());
    ASSERT_TRUE(transform.Init(Width, Height, true, true, 25));
    // Three pictures make 1 + 26 + 26 frames: three more than the queue holds.
    for (const auto colour : { Qt::red, Qt::green, Qt::blue })
        transform.AddPictureFile(
            picture(folder, QString::number(colour) + QStringLiteral(".png"), { 8, 8 }, colour), 0);
    transform.AddFinished();
    TReadPictureThread reader(&transform);
    reader.start();
    EXPECT_FALSE(reader.wait(500));

    EXPECT_EQ(takeEveryFrame(transform), 53);
    EXPECT_TRUE(reader.wait(TestSupport::hangTimeout()));
}

TEST(Transform, LargeFramesHoldTheProducerOnceTheirBytesFillTheQueue)
{
    QTemporaryDir folder;
    CTransform transform;
    ASSERT_TRUE(transform.InitLib());
    // Frames of 800x600 take about 2 MB each: the 27 frames of two pictures are fewer than the frames the
    // queue holds, but far more than its bytes.
    ASSERT_TRUE(transform.Init(800, 600, true, true, 25));
    for (const auto colour : { Qt::red, Qt::green })
        transform.AddPictureFile(
            picture(folder, QString::number(colour) + QStringLiteral(".png"), { 8, 8 }, colour), 0);
    transform.AddFinished();
    TReadPictureThread reader(&transform);
    reader.start();
    EXPECT_FALSE(reader.wait(500));

    EXPECT_EQ(takeEveryFrame(transform, [](int32_t bytes) { EXPECT_LT(bytes, CTransform::MaxQueuedBytes); }), 27);
    EXPECT_TRUE(reader.wait(TestSupport::hangTimeout()));
}

TEST(Transform, StopReleasesAProducerWaitingForRoomAndLeavesNothingBehind)
{
    QTemporaryDir folder;
    CTransform transform;
    ASSERT_TRUE(transform.InitLib());
    ASSERT_TRUE(transform.Init(Width, Height, true, true, 25));
    for (const auto colour : { Qt::red, Qt::green, Qt::blue })
        transform.AddPictureFile(
            picture(folder, QString::number(colour) + QStringLiteral(".png"), { 8, 8 }, colour), 0);
    TReadPictureThread reader(&transform);
    reader.start();
    EXPECT_FALSE(reader.wait(300));
    reader.Stop();
    EXPECT_TRUE(reader.wait(TestSupport::hangTimeout()));
    uint8_t* bytes = nullptr;
    int32_t count = 0;
    int32_t still = 0;
    transform.GetTransformBuffer(bytes, count, still);
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(count, 0);
    // The frames still queued are given back by the destructor (the sanitizer build checks it).
}
