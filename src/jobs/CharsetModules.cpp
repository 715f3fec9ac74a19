/*
 * Finds a file's character set and converts files between sets, through modules loaded for the
 * length of one call. Detection looks at the bytes first and asks its module only when they are
 * not valid UTF-8 or could not be read. Both functions tell a failed load from a missing entry.
 */
#include "jobs/CharsetModules.h"

#include "charset/CharsetApi.h"
#include "charsetconv/CharsetConvApi.h"
#include "platform/DllInterface.h"
#include "platform/RegularFile.h"
#include "readers/Utf8Evidence.h"

#include <QFile>

#include <optional>

namespace CharsetModules {

namespace {

// The pointer borrows the string's buffer, so `text` must stay alive and unchanged while it is
// used.
const char16_t* moduleUtf16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// The bytes of a regular file; nothing when it cannot be read whole.
std::optional<QByteArray> contentOf(const QString& path)
{
    QFile file(path);
    // The type is checked before opening, because opening a pipe can block until a writer appears.
    if (!RegularFile::isRegular(QFile::encodeName(path).constData()) || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll() returns what it got even after an error, so only error() tells a partial read from
    // a short file.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

Outcome DetectFileCharset(const QString& path, QByteArray& charset)
{
    const std::optional<QByteArray> bytes = contentOf(path);
    const Utf8Evidence evidence = bytes ? Utf8Evidence::Of(*bytes) : Utf8Evidence();
    if (bytes && evidence.Valid()) {
        charset = "UTF-8";
        return Outcome::Done;
    }
    TDllInterface module;
    if (!module.LoadProgramModule(QStringLiteral("charset")))
        return Outcome::NotLoaded;
    const auto detect = ModuleLoader::symbolAs<GetFileCharsetFunction>(module.Handle(), "GetFileCharset");
    if (!detect)
        return Outcome::NoEntry;
    // The name is copied into `charset` while the module is still loaded; a null name becomes an
    // empty one.
    const char* name = detect(moduleUtf16(path));
    charset = QByteArray(name ? name : "");
    // When the file could not be read there is no evidence to weigh, and the module's answer
    // stands.
    if (bytes && evidence.Outweighs() && (charset.isEmpty() || ReadsOneByteALetter(charset, *bytes)))
        charset = "UTF-8";
    return Outcome::Done;
}

Outcome ConvertFile(
    const QByteArray& from, const QByteArray& to, const QString& inputPath, const QString& outputPath, bool& converted)
{
    converted = false;
    TDllInterface module;
    if (!module.LoadProgramModule(QStringLiteral("charsetconv")))
        return Outcome::NotLoaded;
    const auto convert = ModuleLoader::symbolAs<ConvertFileFunction>(module.Handle(), "convert_file");
    if (!convert)
        return Outcome::NoEntry;
    converted = convert(from.constData(), to.constData(), moduleUtf16(inputPath), moduleUtf16(outputPath)) != 0;
    return Outcome::Done;
}

} // namespace CharsetModules
