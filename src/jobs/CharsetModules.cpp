#include "jobs/CharsetModules.h"

#include "charset/CharsetApi.h"
#include "charsetconv/CharsetConvApi.h"
#include "platform/DllInterface.h"

#include <QFile>
#include <QStringDecoder>

namespace CharsetModules {

namespace {

const char16_t* moduleUtf16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

} // namespace

Outcome DetectFileCharset(const QString& path, QByteArray& charset)
{
    TDllInterface module;
    if (!module.LoadProgramModule(QStringLiteral("charset")))
        return Outcome::NotLoaded;
    const auto detect = ModuleLoader::symbolAs<GetFileCharsetFunction>(module.Handle(), "GetFileCharset");
    if (!detect)
        return Outcome::NoEntry;
    const char* name = detect(moduleUtf16(path));
    charset = QByteArray(name ? name : "");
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

bool IsUtf8File(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = decoder(bytes);
    return !decoder.hasError();
}

} // namespace CharsetModules
