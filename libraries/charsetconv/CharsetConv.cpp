#include "charsetconv/CharsetConvApi.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <array>
#include <cerrno>
#include <iconv.h>
#include <optional>

namespace {

class Converter {
public:
    Converter(const char* from, const char* to)
        : m_descriptor(iconv_open(to, from))
    {
    }
    ~Converter()
    {
        if (isOpen())
            iconv_close(m_descriptor);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool isOpen() const { return m_descriptor != iconv_t(-1); }

    // The whole text converted, or nothing when the input holds an invalid or incomplete sequence or a
    // character that the target set lacks.
    std::optional<QByteArray> convert(QByteArray input)
    {
        QByteArray output;
        char* in = input.data();
        std::size_t inLeft = std::size_t(input.size());
        std::array<char, 16384> buffer;
        for (bool done = false; !done;) {
            char* out = buffer.data();
            std::size_t outLeft = buffer.size();
            // Once the text is consumed, a null input writes the closing sequence of stateful sets.
            const bool closing = inLeft == 0;
            const std::size_t status = closing ? iconv(m_descriptor, nullptr, nullptr, &out, &outLeft)
                                               : iconv(m_descriptor, &in, &inLeft, &out, &outLeft);
            if (status == std::size_t(-1) && errno != E2BIG)
                return std::nullopt;
            output.append(buffer.data(), out - buffer.data());
            done = closing && status != std::size_t(-1);
        }
        return output;
    }

private:
    iconv_t m_descriptor;
};

} // namespace

int convert_file(const char* fromCharset, const char* toCharset, const char16_t* inputPath, const char16_t* outputPath)
{
    // iconv reads an empty name as the locale's set; a caller that names no set means none.
    if (!fromCharset || !*fromCharset || !toCharset || !*toCharset || !inputPath || !outputPath)
        return 0;
    Converter converter(fromCharset, toCharset);
    if (!converter.isOpen())
        return 0;

    QFile input(QString::fromUtf16(inputPath));
    // A FIFO or a device may never end (or never open): only regular files are read.
    if (!QFileInfo(input).isFile() || !input.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray content = input.readAll();
    if (input.error() != QFileDevice::NoError)
        return 0;
    const std::optional<QByteArray> text = converter.convert(content);
    if (!text)
        return 0;

    // Written under a private name and renamed into place, so a failed write leaves the old file.
    QSaveFile output(QString::fromUtf16(outputPath));
    if (!output.open(QIODevice::WriteOnly) || output.write(*text) != text->size())
        return 0;
    return output.commit() ? 1 : 0;
}
