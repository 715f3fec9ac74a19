/*
 * Expands an option text in a single pass from left to right, fetching one item value for each
 * placeholder it replaces.
 */
#include "commands/kocore/OptionText.h"

#include "items/DataBase.h"

namespace ConverterCmd {

namespace {

QByteArray valueOf(OptionValue value, const TVideoConverter::TDataBase& item)
{
    switch (value) {
    case OptionValue::VideoBitrate:
        return item.Target.VideoBitrate.toUtf8();
    case OptionValue::AudioBitrates:
        return item.Target.AudioBitrates.toUtf8();
    case OptionValue::ThreadNum:
        return QByteArray::number(item.Global.ThreadNum);
    }
    return QByteArray();
}

} // namespace

QByteArray FormatOptionText(const OptionText& options, const TVideoConverter::TDataBase& item)
{
    // A null format becomes an empty array, so the result is empty.
    const QByteArray format(options.format);
    QByteArray text;
    size_t next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // Once the values run out, placeholders are copied as they stand: "%s:%d" with the single
        // value 800 gives "800:%d".
        const bool placeholder = format.at(i) == '%' && i + 1 < format.size()
            && (format.at(i + 1) == 's' || format.at(i + 1) == 'd') && next < options.values.size();
        if (placeholder) {
            // Inserted text is not scanned again, so a '%' inside a value stays literal.
            text += valueOf(options.values[next++], item);
            ++i;
        } else {
            text += format.at(i);
        }
    }
    return text;
}

} // namespace ConverterCmd
