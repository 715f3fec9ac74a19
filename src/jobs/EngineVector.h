#pragma once

#include <QByteArray>
#include <QSize>

namespace ConverterCmd {
class TCmdBase;
}

// The checks every engine run makes on a built argument vector before the engine is loaded.
namespace EngineVector {

// The most entries a vector may have.
constexpr int MaxArguments = 128;

// Points `arguments` at the vector's entries and joins them, each followed by a blank. False when an
// entry is empty. `arguments` has room for the vector's entries.
bool Join(const ConverterCmd::TCmdBase& vector, const char** arguments, QByteArray& joined);

// Checks the count (JobResult::BadArgumentCount outside 1..MaxArguments), fills `arguments` (room for
// MaxArguments + 1; JobResult::EmptyArgument for an empty entry) and sends the joined line to the
// diagnostic log; with `echo` it also goes to standard output between "\r\n" pairs. JobResult::Success
// when the vector may run.
int Read(const ConverterCmd::TCmdBase& vector, bool echo, const char** arguments);

// The display aspect a read vector gives its output with "-aspect" ("16:9", or a ratio such as "1.7778"), as
// width and height; empty when it names none or one that cannot be read, and the output's pixels are shown
// square.
QSize DisplayShape(const char* const* arguments);

} // namespace EngineVector
