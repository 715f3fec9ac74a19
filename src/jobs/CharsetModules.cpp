#include "jobs/CharsetModules.h"

#include "charset/CharsetApi.h"
#include "charsetconv/CharsetConvApi.h"
#include "platform/EngineDiagnostics.h"
#include "platform/ModuleLoader.h"
#include "platform/ProgramFolders.h"

#include <QFile>
#include <QStringDecoder>

namespace CharsetModules {

namespace {

// One load of a module for the life of the object.
class LoadedModule {
public:
    explicit LoadedModule(const char* stem)
        : m_handle(ModuleLoader::load(ProgramFolders::modulePath(QString::fromLatin1(stem))))
    {
        if (!m_handle)
            ShowLastErrorBox();
    }
    ~LoadedModule() { ModuleLoader::free(m_handle); }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    bool loaded() const { return m_handle != nullptr; }
    template <typename Function> Function entry(const char* name) const
    {
        return ModuleLoader::symbolAs<Function>(m_handle, name);
    }

private:
    ModuleLoader::Handle m_handle;
};

const char16_t* moduleUtf16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

} // namespace

Outcome DetectFileCharset(const QString& path, QByteArray& charset)
{
    const LoadedModule module("charset");
    if (!module.loaded())
        return Outcome::NotLoaded;
    const auto detect = module.entry<GetFileCharsetFunction>("GetFileCharset");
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
    const LoadedModule module("charsetconv");
    if (!module.loaded())
        return Outcome::NotLoaded;
    const auto convert = module.entry<ConvertFileFunction>("convert_file");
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
