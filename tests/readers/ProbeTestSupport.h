#pragma once

#include "FakeEngine.h"
#include "support/TestSupport.h"

#include <QString>
#include <QStringList>

// Helpers of the probe and media-information tests.

// Generated media, made once per test run.
namespace ProbeFixtures {
QString mp4Clip(); // 3 s, 320x240, 25 fps, H.264 and mono 44.1 kHz AAC in MP4
QString matroskaClip(); // 7 s, H.264, audio "eng" mono 44.1 kHz and "ger" stereo 48 kHz, SRT subtitle "fre"
QString mp3Tone(); // 2 s sine in MP3, no picture
QString oneSecondClip(); // 1 s, H.264 only, in MP4
QString notMedia(); // a text file
} // namespace ProbeFixtures

// The scripted engine as the program folder's AVEncoder.so, with a fresh script, for one test.
class FakeEngine {
public:
    FakeEngine();
    ~FakeEngine();
    FakeEngine(const FakeEngine&) = delete;
    FakeEngine& operator=(const FakeEngine&) = delete;

    FakeEngineScript& script() { return *m_script; }

private:
    TestSupport::ProgramFolderOverride m_folder;
    void* m_handle = nullptr;
    FakeEngineScript* m_script = nullptr;
};
