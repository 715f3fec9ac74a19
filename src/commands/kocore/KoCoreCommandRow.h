#pragma once

#include "commands/kocore/KoCoreOptions.h"

#include <QString>

namespace ConverterCmd {

// What a keyed koCore command adds to its parent: its key and at most the container, audio encoder and
// video encoder options. Null entries keep the parent's step.
struct KoCoreRow {
    const char* key; // the name key that profiles put into ArgvAssembler
    const OptionText* container = nullptr;
    const OptionText* audio = nullptr;
    const OptionText* video = nullptr;
};

} // namespace ConverterCmd

// Declares a keyed command below `Base`; its row `Class::Row` is defined with the rows of its family.
// Further member declarations (a step the class replaces by code) follow the base.
#define VELT_KOCORE_COMMAND(Class, Base, ...)                                                                          \
    class Class : public Base {                                                                                        \
    public:                                                                                                            \
        QString GetName() const override { return QString::fromLatin1(Row.key); }                                      \
        bool AddOutputFormat(TVideoConverter::TDataBase& item) override                                                \
        {                                                                                                              \
            return Row.container ? AddOptions(item, *Row.container) : Base::AddOutputFormat(item);                     \
        }                                                                                                              \
        bool AddAudioCodec(TVideoConverter::TDataBase& item) override                                                  \
        {                                                                                                              \
            return Row.audio ? AddOptions(item, *Row.audio) : Base::AddAudioCodec(item);                               \
        }                                                                                                              \
        bool AddVideoCodec(TVideoConverter::TDataBase& item) override                                                  \
        {                                                                                                              \
            return Row.video ? AddOptions(item, *Row.video) : Base::AddVideoCodec(item);                               \
        }                                                                                                              \
        __VA_ARGS__                                                                                                    \
                                                                                                                       \
    private:                                                                                                           \
        static const ConverterCmd::KoCoreRow Row;                                                                      \
    };
