/*
 * Makes the media files the probe tests read and puts the scripted engine in the real one's place.
 * The fixture functions describe a file by its ffmpeg arguments or its text and return its path.
 * FakeEngine points the program folder at the scripted module, loads it and holds the handle while
 * a test lives, so the script inside outlasts the loads and frees that Probe makes.
 */
#include "ProbeTestSupport.h"

#include "platform/ModuleLoader.h"
#include "platform/ProgramFolders.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <stdexcept>

namespace ProbeFixtures {

QString mp4Clip()
{
    return TestMedia::ffmpegFixture(QStringLiteral("probe-h264-aac.mp4"),
        TestMedia::videoInput(3) + TestMedia::toneInput(3) + TestMedia::h264Options()
            + QStringList { "-c:a", "aac", "-shortest", "-f", "mp4" });
}

QString matroskaClip()
{
    // Inputs are numbered as listed: video 0, tones 1 and 2, subtitle 3. The maps fix the stream
    // order the test expects.
    return TestMedia::ffmpegFixture(QStringLiteral("probe-two-audio-subtitle.mkv"),
        TestMedia::videoInput(7) + TestMedia::toneInput(7) + TestMedia::toneInput(7, 440, 48000)
            + QStringList { "-i", TestMedia::SubtitleFile }
            + QStringList { "-map", "0:v", "-map", "1:a", "-map", "2:a", "-map", "3:s" } + TestMedia::h264Options()
            + QStringList { "-c:a", "aac", "-ac:a:0", "1", "-ac:a:1", "2", "-c:s", "srt", "-metadata:s:a:0",
                "language=eng", "-metadata:s:a:1", "language=ger", "-metadata:s:s:0", "language=fre", "-f",
                "matroska" },
        "1\n00:00:00,000 --> 00:00:02,000\nPremier\n\n2\n00:00:02,000 --> 00:00:04,000\nSecond\n");
}

QString mp3Tone()
{
    return TestMedia::ffmpegFixture(
        QStringLiteral("probe-tone.mp3"), TestMedia::toneInput(2) + QStringList { "-c:a", "libmp3lame", "-f", "mp3" });
}

QString oneSecondClip()
{
    return TestMedia::ffmpegFixture(QStringLiteral("probe-one-second.mp4"),
        TestMedia::videoInput(1) + TestMedia::h264Options() + QStringList { "-f", "mp4" });
}

QString notMedia()
{
    const QByteArray text = "These are notes, not a video.\n";
    return TestSupport::sharedFixture(QStringLiteral("probe-notes.txt"), { QString::fromUtf8(text) },
        [&text](const QString& path) { return TestMedia::writeFile(path, text); });
}

} // namespace ProbeFixtures

// m_folder has to be declared before m_handle in the class, as the module path depends on it.
FakeEngine::FakeEngine()
    : m_folder(QStringLiteral(VELT_FAKE_ENGINE_DIR))
    , m_handle(ModuleLoader::load(ProgramFolders::modulePath(QStringLiteral("AVEncoder"))))
{
    const auto instance = ModuleLoader::symbolAs<FakeEngineScriptFunction>(m_handle, "FakeEngineScriptInstance");
    if (!instance)
        throw std::runtime_error("the scripted engine module cannot be loaded");
    // The script lives in the module, so it is reset in case an earlier test left values there.
    m_script = instance();
    *m_script = FakeEngineScript();
}

FakeEngine::~FakeEngine()
{
    ModuleLoader::free(m_handle);
}
