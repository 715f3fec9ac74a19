#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace TVideoConverter {
class TDataBase;
}

namespace ConverterCmd {

// Where a placeholder of an option text takes its value from; always a field of the item being built.
enum class OptionValue {
    VideoBitrate, // Target.VideoBitrate, as it stands
    AudioBitrates, // Target.AudioBitrates, as it stands
    ThreadNum, // Global.ThreadNum in decimal
};

// The options of one encoder or container: fixed arguments, then at most one option text whose "%s" and
// "%d" placeholders take the listed values in order. The texts are ours; item values are only ever
// inserted, never read as a format.
struct OptionText {
    std::vector<const char*> args;
    const char* format = nullptr; // null: no option text after the arguments
    std::vector<OptionValue> values = {};
};

// The option text of `options` with its placeholders filled from the item, as one 8-bit argument.
QByteArray FormatOptionText(const OptionText& options, const TVideoConverter::TDataBase& item);

} // namespace ConverterCmd
