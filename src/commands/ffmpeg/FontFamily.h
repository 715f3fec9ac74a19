#pragma once

#include <QString>

namespace ConverterCmd {

// The family name of the first face in a font file, as a subtitle style names its font; "" when the file
// is missing or no font.
QString FontFamilyOfFile(const QString& path);

} // namespace ConverterCmd
