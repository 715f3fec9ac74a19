#pragma once

#include "AVEncoder/AVEncoderApi.h"

#include <cstdint>
#include <string>

namespace AVEncoder {

// The engine state of one process: what init, the setters and the runs share. Runs are carried out by the
// system's ffmpeg program, except the builders' snapshot vectors, which are done in process when the
// module can (Snapshot.h); every entry of the table is served from here.
namespace Engine {

void init();
void uninit();
int32_t run(int32_t argc, const char* const* argv);
void stop();
const AVEncoderProgress* progress();
void fontInit();
void setLogCallback(AVEncoderLogCallback callback);
void setEnvironment(const char16_t* nameAndValue);
int32_t setPipe(const char* pipeText, const char* fifoPath);
void setWorkingFolder(const char* folder);
int32_t setPipeFrames(const char* pipeText, int32_t width, int32_t height);
int32_t pipeFrameRate(int32_t argc, const char* const* argv, int32_t* numerator, int32_t* denominator);

// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string utf8FromUtf16(const char16_t* text);

} // namespace Engine

} // namespace AVEncoder
