#pragma once

#include "AVEncoder/AVEncoderApi.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// The built AVEncoder.so, loaded for one test and freed after it.
class EngineModule {
public:
    EngineModule();
    ~EngineModule();
    EngineModule(const EngineModule&) = delete;
    EngineModule& operator=(const EngineModule&) = delete;

    const AVEncoderTable* operator->() const { return m_table; }
    const AVEncoderTable* table() const { return m_table; }

    // Runs a vector through the module on the calling thread.
    int run(const std::vector<std::string>& vector) const;

private:
    void* m_handle = nullptr;
    const AVEncoderTable* m_table = nullptr;
};

// Collects the lines the module hands to its log callback (one collector per process).
namespace EngineLog {
void install(const EngineModule& module);
QStringList lines();
void clear();
bool contains(const QString& text);
} // namespace EngineLog

// The module's progress record, or frame -1 and seconds -1 when no run is under way.
AVEncoderProgress pollProgress(const EngineModule& module);

// The head every builder vector starts with.
std::vector<std::string> vectorHead();

// Generated media, made once per test run.
namespace MediaFixtures {
QString h264AacClip(); // 2 s, 320x240, 25 fps, H.264 and AAC in MP4
QString twoAudioMp4(); // 2 s video, audio "eng" mono 44.1 kHz, audio "fre" stereo 48 kHz
QString twoAudioSubtitleMkv(); // the same streams in Matroska ("eng", "ger") and an SRT subtitle ("eng")
QString mp3Tone(); // 3 s sine, MP3, no picture
} // namespace MediaFixtures

std::string utf8(const QString& text);
