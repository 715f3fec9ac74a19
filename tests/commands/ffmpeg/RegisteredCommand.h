#pragma once

#include "CommandTestSupport.h"

#include "commands/ffmpeg/FfmpegCmdManager.h"

namespace CommandTest {

// The registry's command for the key, as the ffmpeg-style base.
inline ConverterCmd::TFFMPEGConverterCmd& registeredCommand(const char* key)
{
    auto* cmd = ConverterCmd::GetFfmpegCmdManager()->FindCmd(QString::fromLatin1(key));
    EXPECT_NE(cmd, nullptr) << key;
    return dynamic_cast<ConverterCmd::TFFMPEGConverterCmd&>(*cmd);
}

} // namespace CommandTest
