#pragma once

#include "commands/ffmpeg/FFMPEGConverterCmd.h"

#include <QString>

#include <vector>

namespace ConverterCmd {

// One of the fixed encoder option groups of TFFMPEGConverterCmd (AddAacAudioCodec and the like).
using EncoderStep = bool (TFFMPEGConverterCmd::*)(TVideoConverter::TDataBase&);

// What a format command with fixed choices names. The commands declared from such a row differ only in
// it, so the row is their whole definition.
struct FormatRow {
    const char* key = nullptr; // the name key that profiles put into ArgvAssembler
    EncoderStep video = nullptr; // null: the vector names no video encoder
    EncoderStep audio = nullptr; // null: the vector names no audio encoder
    std::vector<const char*> container = {}; // empty: the base's step
    bool expand = false; // letterbox every picture into the target frame, whatever the user chose
    bool stereo = false; // "-ac" "2" whatever the target's channel setting
};

// Runs the row's encoder group; a row without one appends nothing and succeeds.
inline bool RunEncoderStep(TFFMPEGConverterCmd& cmd, EncoderStep step, TVideoConverter::TDataBase& item)
{
    return step ? (cmd.*step)(item) : true;
}

// Sets the AutoExpand edit of an item with streams; other items have no edits to change.
void ForceAutoExpand(TVideoConverter::TDataBase& item);

} // namespace ConverterCmd

// Declares a format command of fixed choices below `Base`; its row `Class::Row` is defined with the rows
// of its family. Steps the row leaves open are the base's.
#define VELT_FORMAT_COMMAND(Class, Base)                                                                               \
    class Class : public Base {                                                                                        \
    public:                                                                                                            \
        QString GetName() const override { return QString::fromLatin1(Row.key); }                                      \
        bool AddVideoCodec(TVideoConverter::TDataBase& item) override                                                  \
        {                                                                                                              \
            return ConverterCmd::RunEncoderStep(*this, Row.video, item);                                               \
        }                                                                                                              \
        bool AddAudioCodec(TVideoConverter::TDataBase& item) override                                                  \
        {                                                                                                              \
            return ConverterCmd::RunEncoderStep(*this, Row.audio, item);                                               \
        }                                                                                                              \
        bool AddChannels(TVideoConverter::TDataBase& item) override                                                    \
        {                                                                                                              \
            if (!Row.stereo)                                                                                           \
                return Base::AddChannels(item);                                                                        \
            AddArg(QStringLiteral("-ac"));                                                                             \
            return AddArg(QStringLiteral("2"));                                                                        \
        }                                                                                                              \
        bool AddOutputFormat(TVideoConverter::TDataBase& item) override                                                \
        {                                                                                                              \
            return Row.container.empty() ? Base::AddOutputFormat(item)                                                 \
                                         : AddArgs(Row.container.data(), int(Row.container.size()));                   \
        }                                                                                                              \
        /* The aspect step comes first and shows the frame's shape when bars fill it. */                               \
        bool AddAspect(TVideoConverter::TDataBase& item) override                                                      \
        {                                                                                                              \
            if (Row.expand)                                                                                            \
                ConverterCmd::ForceAutoExpand(item);                                                                   \
            return Base::AddAspect(item);                                                                              \
        }                                                                                                              \
        bool AddVideoFilter(TVideoConverter::TDataBase& item) override                                                 \
        {                                                                                                              \
            if (Row.expand)                                                                                            \
                ConverterCmd::ForceAutoExpand(item);                                                                   \
            return Base::AddVideoFilter(item);                                                                         \
        }                                                                                                              \
                                                                                                                       \
    private:                                                                                                           \
        static const ConverterCmd::FormatRow Row;                                                                      \
    };
