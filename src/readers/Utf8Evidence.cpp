#include "readers/Utf8Evidence.h"

#include <cerrno>
#include <iconv.h>

namespace {

// The length of the well-formed UTF-8 sequence of two to four bytes that starts at `at`; 0 when none does.
int sequenceAt(const QByteArray& bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return uchar(bytes[i]); };
    const uchar lead = byte(at);
    // The second byte's range is narrower after some leads: no overlong forms, no surrogates, nothing
    // beyond U+10FFFF.
    int length = 0;
    uchar low = 0x80;
    uchar high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : low;
        high = lead == 0xed ? 0x9f : high;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : low;
        high = lead == 0xf4 ? 0x8f : high;
    }
    if (length == 0 || at + length > bytes.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (qsizetype i = at + 2; i < at + length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf)
            return 0;
    }
    return length;
}

} // namespace

Utf8Evidence Utf8Evidence::Of(const QByteArray& bytes)
{
    Utf8Evidence evidence;
    for (qsizetype at = 0; at < bytes.size();) {
        if (uchar(bytes[at]) < 0x80) {
            ++at;
        } else if (const int length = sequenceAt(bytes, at)) {
            evidence.inSequences += length;
            at += length;
        } else {
            ++evidence.stray;
            ++at;
        }
    }
    return evidence;
}

QByteArray Utf8Evidence::Repaired(const QByteArray& bytes)
{
    static const QByteArray mark = QByteArrayLiteral("\xef\xbf\xbd");
    QByteArray repaired;
    repaired.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        if (uchar(bytes[at]) < 0x80) {
            repaired += bytes[at++];
        } else if (const int length = sequenceAt(bytes, at)) {
            repaired += bytes.mid(at, length);
            at += length;
        } else {
            repaired += mark;
            ++at;
        }
    }
    return repaired;
}

bool ReadsOneByteALetter(const QByteArray& set, const QByteArray& bytes)
{
    const iconv_t converter = ::iconv_open("UTF-32LE", set.constData());
    if (converter == iconv_t(-1))
        return false;
    // Four bytes a letter, and a letter takes at least one byte of the text.
    QByteArray letters(bytes.size() * 4, '\0');
    QByteArray text = bytes;
    char* in = text.data();
    size_t inLeft = size_t(text.size());
    char* out = letters.data();
    size_t outLeft = size_t(letters.size());
    const bool read = ::iconv(converter, &in, &inLeft, &out, &outLeft) != size_t(-1) && inLeft == 0;
    ::iconv_close(converter);
    return read && (letters.size() - qsizetype(outLeft)) == bytes.size() * 4;
}
