/*
 * Classifies and reads the setting texts in layers. ReadSize sorts a text by its characters first,
 * then splits it at the first "x" and reads each side; AspectValue relies on the same sorting. The
 * proportion readers split at a colon instead, one through the lenient ParseDecimalText, the other
 * through strict whole-number conversion.
 */
#include "items/TargetText.h"

#include "items/ParseDecimalText.h"

#include <algorithm>
#include <limits>

namespace TargetText {

namespace {

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isSizeCharacter(QChar c)
{
    return isDigit(c) || c == u'x';
}

// A run of digits within the 32-bit range; none for an empty run, any other character or a larger number.
std::optional<int32_t> readSide(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    int64_t value = 0;
    for (const QChar c : digits) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Testing after each digit stops a long run before the 64-bit value can overflow.
        if (value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
    }
    return int32_t(value);
}

} // namespace

SizeText ReadSize(const QString& text)
{
    SizeText size;
    // An empty text passes this test too, so it needs its own check below.
    if (!std::all_of(text.begin(), text.end(), isSizeCharacter)) {
        size.kind = SizeText::Kind::KeepSource;
        return size;
    }
    if (text.isEmpty())
        return size;
    const std::optional<SizeSides> sides = SplitSize(text);
    if (!sides) {
        size.kind = SizeText::Kind::NoSeparator;
        return size;
    }
    size.kind = SizeText::Kind::Pair;
    size.width = readSide(sides->width);
    // For "640x360x2" this side is "360x2", whose "x" makes it none, so the size is a Pair but not
    // complete.
    size.height = readSide(sides->height);
    return size;
}

std::optional<SizeSides> SplitSize(const QString& text)
{
    const qsizetype x = text.indexOf(u'x');
    if (x < 0)
        return std::nullopt;
    return SizeSides { text.left(x), text.mid(x + 1) };
}

bool IsNtscSize(const QString& text)
{
    return text == u"720x480";
}

bool IsKeepOrigin(const QString& text)
{
    return text.toUpper() == u"KEEP ORIGIN";
}

bool IsNumber(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return isDigit(c) || c == u'.'; });
}

bool ParseWholeNumber(const QByteArray& text, int32_t& value)
{
    const qsizetype start = (text.startsWith('-') || text.startsWith('+')) ? 1 : 0;
    if (text.size() <= start)
        return false;
    // The digits are checked here because toLongLong alone would accept surrounding blanks.
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    // A number too long for 64 bits clears ok; one that fits 64 bits but not 32 is caught by the
    // limits.
    if (!ok || number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        return false;
    value = int32_t(number);
    return true;
}

std::optional<QString> AspectValue(const QString& text)
{
    // A colon is no size character, so "16:9" gives none while "16x9" gives "16:9".
    if (ReadSize(text).kind == SizeText::Kind::KeepSource)
        return std::nullopt;
    QString value = text;
    const qsizetype x = value.indexOf(u'x');
    if (x >= 0)
        value[x] = u':';
    return value;
}

std::optional<Proportions> ReadProportions(const QString& text)
{
    Proportions proportions;
    const qsizetype colon = text.indexOf(u':');
    if (colon >= 0) {
        double num = 0;
        double den = 0;
        // The return values can be ignored, since a failed read leaves 0 and the test below then
        // keeps 16 and 9.
        ParseDecimalText(text.left(colon), num);
        ParseDecimalText(text.mid(colon + 1), den);
        if (num != 0 && den != 0)
            proportions = { num, den };
        return proportions;
    }
    if (!IsNumber(text))
        return std::nullopt;
    double value = 0;
    // "1.85" gives 1.85 to 1; "" and "." pass IsNumber but fail here and keep 16 and 9.
    if (ParseDecimalText(text, value))
        proportions = { value, 1 };
    return proportions;
}

std::optional<WholeProportions> ReadWholeProportions(const QString& text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return WholeProportions {};
    bool numRead = false;
    bool denRead = false;
    const WholeProportions proportions { QStringView(text).left(colon).toInt(&numRead, 10),
        QStringView(text).mid(colon + 1).toInt(&denRead, 10) };
    if (!numRead || !denRead)
        return std::nullopt;
    return proportions;
}

} // namespace TargetText
