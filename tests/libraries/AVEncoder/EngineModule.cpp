/*
 * Loads AVEncoder.so from the test program's folder and gives tests its function table, along with
 * helpers for its log, its progress and generated clips. Calls go through the table between
 * construction and destruction; the split-run tests call init, then run, then uninit. The log
 * lines live in process-wide state behind a mutex, since the callback receives only the line and a
 * run may be on another thread than the test.
 */
#include "EngineModule.h"

#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>

// Failures are recorded with EXPECT_ because ASSERT_ returns from its function and cannot be used
// in a constructor. The object is still built then, with a null table.
EngineModule::EngineModule()
{
    const QByteArray path = QFile::encodeName(TestSupport::programFolder() + QStringLiteral("AVEncoder.so"));
    // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a run; RTLD_LOCAL
    // keeps the module's symbols from serving libraries loaded later.
    m_handle = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(m_handle, nullptr) << ::dlerror();
    if (!m_handle)
        return;
    auto getTable = reinterpret_cast<GetAVEncoderFunction>(::dlsym(m_handle, "GetAVEncoder"));
    EXPECT_NE(getTable, nullptr);
    m_table = getTable ? getTable() : nullptr;
}

// The table comes from the library, so a pointer taken from table() must not be used after this.
EngineModule::~EngineModule()
{
    if (m_handle)
        ::dlclose(m_handle);
}

int EngineModule::run(const std::vector<std::string>& vector) const
{
    // These pointers borrow the strings of `vector`, which must stay unchanged until the run
    // returns.
    std::vector<const char*> arguments;
    for (const std::string& argument : vector)
        arguments.push_back(argument.c_str());
    return m_table->run(int32_t(arguments.size()), arguments.data());
}

namespace EngineLog {

namespace {
QMutex mutex;
QStringList collected;

void collect(const char* line)
{
    // fromUtf8 copies the text, so the stored line does not depend on the caller's buffer.
    QMutexLocker lock(&mutex);
    collected.append(QString::fromUtf8(line));
}
} // namespace

void install(const EngineModule& module)
{
    // Emptied first, so that lines from an earlier run cannot satisfy a later check.
    clear();
    module->setLogCallback(collect);
}

QStringList lines()
{
    QMutexLocker lock(&mutex);
    return collected;
}

void clear()
{
    QMutexLocker lock(&mutex);
    collected.clear();
}

bool contains(const QString& text)
{
    // Searches a copy, leaving the lock free for new lines. A text that spans two collected lines
    // is not found.
    const QStringList all = lines();
    return std::any_of(all.begin(), all.end(), [&](const QString& line) { return line.contains(text); });
}

} // namespace EngineLog

std::vector<std::string> vectorHead()
{
    return { "Mencoder", "-d", "-hide_banner", "-y" };
}

AVEncoderProgress pollProgress(const EngineModule& module)
{
    const AVEncoderProgress* progress = module->progress();
    // Returned by value, so a caller compares one copy while the run goes on.
    return progress ? *progress : AVEncoderProgress { -1, 0, -1 };
}

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

namespace MediaFixtures {

QString h264AacClip()
{
    return TestMedia::ffmpegFixture(QStringLiteral("avencoder-h264-aac.mp4"),
        TestMedia::videoInput(2)
            + QStringList { "-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-c:v", "libx264", "-g", "5",
                "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", "-f", "mp4" });
}

QString twoAudioMp4()
{
    return TestMedia::ffmpegFixture(QStringLiteral("avencoder-two-audio.mp4"),
        TestMedia::videoInput(2)
            + QStringList { "-f", "lavfi", "-i", "sine=frequency=440:duration=2:sample_rate=44100", "-f", "lavfi", "-i",
                "sine=frequency=1000:duration=2:sample_rate=48000", "-map", "0:v", "-map", "1:a", "-map", "2:a", "-c:v",
                "libx264", "-g", "5", "-pix_fmt", "yuv420p", "-c:a", "aac", "-ac:a:0", "1", "-ac:a:1", "2",
                "-metadata:s:a:0", "language=eng", "-metadata:s:a:1", "language=fre", "-f", "mp4" });
}

QString twoAudioSubtitleMkv()
{
    // The subtitle file is input 3, after the picture and two tones; the last argument supplies
    // its two one-second cues.
    return TestMedia::ffmpegFixture(QStringLiteral("avencoder-two-audio-subtitle.mkv"),
        TestMedia::videoInput(2)
            + QStringList { "-f", "lavfi", "-i", "sine=frequency=440:duration=2:sample_rate=44100", "-f", "lavfi", "-i",
                "sine=frequency=1000:duration=2:sample_rate=48000", "-i", TestMedia::SubtitleFile, "-map", "0:v",
                "-map", "1:a", "-map", "2:a", "-map", "3:s", "-c:v", "libx264", "-g", "5", "-pix_fmt", "yuv420p",
                "-c:a", "aac", "-ac:a:0", "1", "-ac:a:1", "2", "-c:s", "srt", "-metadata:s:a:0", "language=eng",
                "-metadata:s:a:1", "language=ger", "-metadata:s:s:0", "language=eng", "-f", "matroska" },
        "1\n00:00:00,000 --> 00:00:01,000\nFirst line\n\n2\n00:00:01,000 --> 00:00:02,000\nSecond line\n");
}

QString mp3Tone()
{
    return TestMedia::ffmpegFixture(QStringLiteral("avencoder-tone.mp3"),
        { "-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-c:a", "libmp3lame", "-f", "mp3" });
}

} // namespace MediaFixtures
