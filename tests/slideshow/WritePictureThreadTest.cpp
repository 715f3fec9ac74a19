/*
 * Runs the whole pipeline and checks what the writer sends and how it ends. The frame counts
 * follow from 25 frames per second, and Result is read after the writer has ended. The stop and
 * failure cases differ in what the far end of the pipe does: it never opens, opens without
 * reading, or closes early.
 */
#include "PipelineFixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace SlideshowTest;
using Outcome = TWritePictureThread::Outcome;

TEST(WritePictureThread, AStillPictureIsWrittenForItsDisplayTime)
{
    struct Case {
        double seconds;
        int frames;
    };
    // 2.5 seconds are 62.5 frames, rounded up to 63. Zero and negative times fall back to one
    // second, 25 frames.
    for (const Case& c : { Case { 4.0, 100 }, Case { 2.5, 63 }, Case { 0, 25 }, Case { -3, 25 } }) {
        Pipeline pipeline(c.seconds);
        ASSERT_TRUE(pipeline.ready);
        PipeReader reader(pipeline.pipePath);
        pipeline.add({ picture(pipeline.folder, QStringLiteral("one.png"), { 40, 10 }, Qt::red) });
        // Returns only at the end of the stream, when the writer has closed its end.
        const QList<QByteArray> frames = reader.frames();
        EXPECT_EQ(frames.size(), c.frames) << c.seconds;
        EXPECT_EQ(frames.count(frames.first()), frames.size()) << c.seconds;
        ASSERT_TRUE(pipeline.ended(5000));
        EXPECT_EQ(pipeline.writer->Result(), Outcome::Finished);
    }
}

TEST(WritePictureThread, TransitionFramesLieBetweenPicturesAndAnUnreadablePictureLeavesNoGap)
{
    Pipeline pipeline(1.0);
    ASSERT_TRUE(pipeline.ready);
    PipeReader reader(pipeline.pipePath);
    const QString broken = pipeline.folder.filePath(QStringLiteral("broken.jpg"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("no picture") > 0);
    file.close();
    pipeline.add({ picture(pipeline.folder, QStringLiteral("a.png"), { 40, 10 }, Qt::red), broken,
        picture(pipeline.folder, QStringLiteral("c.png"), { 10, 40 }, Qt::blue) });
    const QList<QByteArray> frames = reader.frames();
    // One second of the first picture, 25 transition frames and one second of the last. The broken
    // file adds neither still frames nor a transition of its own.
    ASSERT_EQ(frames.size(), 25 + 25 + 25);
    const QByteArray first = frames[0];
    const QByteArray last = frames[74];
    EXPECT_NE(first, last);
    EXPECT_EQ(frames.mid(0, 25).count(first), 25);
    EXPECT_EQ(frames.mid(50, 25).count(last), 25);
    for (int i = 25; i < 50; ++i) {
        EXPECT_NE(frames[i], first) << i;
        EXPECT_NE(frames[i], last) << i;
        // Each transition frame must differ from the next. The last one is compared with frame 25
        // instead, as frame 50 is a still that the check above covers.
        EXPECT_NE(frames[i], frames[i + 1 == 50 ? 25 : i + 1]) << i;
    }
    ASSERT_TRUE(pipeline.ended(5000));
    // The run names the picture it went on without.
    EXPECT_EQ(pipeline.transform.UnreadablePictures(), QStringList { broken });
}

TEST(WritePictureThread, StopEndsAWaitingWriteTheWriterAndTheProducer)
{
    // 100 seconds make 2500 frames of 3072 pixel bytes, over 7 MB and far more than a pipe
    // normally holds, so the writer blocks in its write.
    Pipeline pipeline(100.0);
    ASSERT_TRUE(pipeline.ready);
    PipeReader reader(pipeline.pipePath, PipeReader::Mode::NothingAfterOpening);
    pipeline.add({ picture(pipeline.folder, QStringLiteral("a.png"), { 8, 8 }, Qt::red),
        picture(pipeline.folder, QStringLiteral("b.png"), { 8, 8 }, Qt::green) });
    // Running out of time here shows that the writer is really held up before the stop comes.
    EXPECT_FALSE(pipeline.writer->wait(300));
    pipeline.writer->stop();
    pipeline.reader->Stop();
    EXPECT_TRUE(pipeline.ended(5000));
    EXPECT_EQ(pipeline.writer->Result(), Outcome::Stopped);
}

// No PipeReader is made, so the writer is still waiting to connect. A stop at that stage gives
// NotConnected, where one during a write gives Stopped.
TEST(WritePictureThread, StopEndsTheWaitForAReaderThatNeverComes)
{
    Pipeline pipeline(1.0);
    ASSERT_TRUE(pipeline.ready);
    EXPECT_FALSE(pipeline.writer->wait(100));
    pipeline.writer->stop();
    EXPECT_TRUE(pipeline.writer->wait(5000));
    EXPECT_EQ(pipeline.writer->Result(), Outcome::NotConnected);
}

TEST(WritePictureThread, AReaderThatGoesAwayEndsTheWriterWithAnError)
{
    // The long display time leaves frames to write after the reader has closed its end. Such a
    // write raises SIGPIPE, which would end the test program unless it is ignored or blocked; the
    // writer must report WriteFailed.
    Pipeline pipeline(100.0);
    ASSERT_TRUE(pipeline.ready);
    PipeReader reader(pipeline.pipePath, PipeReader::Mode::CloseAfterOneFrame);
    pipeline.add({ picture(pipeline.folder, QStringLiteral("a.png"), { 8, 8 }, Qt::red) });
    EXPECT_TRUE(pipeline.writer->wait(5000));
    EXPECT_EQ(pipeline.writer->Result(), Outcome::WriteFailed);
}
