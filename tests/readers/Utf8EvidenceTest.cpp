/*
 * Pins how bytes are weighed for and against being UTF-8. Of counts the bytes inside well-formed
 * multi-byte sequences and those that stand alone; Valid, Outweighs and ReadsAsUtf8 draw on that
 * evidence, and Repaired makes valid UTF-8 of a damaged text. ReadsOneByteALetter asks a different
 * question, whether a named set decodes the text with one byte for each letter. The sample texts
 * are shared by the tests, so a change to one shifts several expectations.
 */
#include "readers/Utf8Evidence.h"

#include <QString>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

QByteArray encodedAs(const QString& text, const char* set)
{
    QStringEncoder encoder(set);
    return encoder(text);
}

// Every accented letter here is 0xC0 or above in Latin-1, and UTF-8 continuation bytes lie in 0x80
// to 0xBF. The Latin-1 form therefore cannot contain a sequence by accident.
const QString French = QStringLiteral("Café crème, déjà vu à la façon de Noël. Élève naïve: où est le garçon?");
// In Windows-1251 the only letter in the range of continuation bytes is 0xB8, and it follows 0xF9,
// which cannot start a UTF-8 sequence.
const QString Russian = QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю.");
// Hiragana whose second bytes in EUC-JP pair with the next letter's first into UTF-8 sequences.
const QString Kana = QStringLiteral("のにはとてもなにぬねのはひふへほ");
// Four bytes stand in sequences (C3 A9 and C3 BC) against three strays (E9, E9, FF), so UTF-8
// outweighs by one. The literal is split before "ber" because b is a hex digit and would be taken
// into the escape.
const QByteArray MixedUtf8("Caf\xc3\xa9 \xe9t\xe9 \xff\n\xc3\xbc"
                           "ber\n");

} // namespace

// ASCII counts nothing on either side, so it is valid without outweighing. The EUC-JP row shows
// that outweighing is no proof: 0xCE, the second byte of the first letter, pairs with the 0xA4
// that starts the next.
TEST(Utf8Evidence, WeighsTheBytesInUtf8SequencesAgainstThoseThatStandAlone)
{
    const struct {
        const char* name;
        QByteArray text;
        bool valid;
        bool outweighs;
    } cases[] = {
        { "ASCII", "Hello\n", true, false },
        { "UTF-8", French.toUtf8(), true, true },
        { "UTF-8 with a few stray bytes", MixedUtf8, false, true },
        { "overlong and surrogate forms", "\xc0\xaf \xe0\x80\xaf \xed\xa0\x80", false, false },
        { "cut short in a letter", QStringLiteral("Café").toUtf8().chopped(1), false, false },
        { "ISO-8859-1", French.toLatin1(), false, false },
        { "Windows-1251", encodedAs(Russian, "windows-1251"), false, false },
        { "EUC-JP by chance", encodedAs(Kana, "EUC-JP"), false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Utf8Evidence evidence = Utf8Evidence::Of(c.text);
        EXPECT_EQ(evidence.Valid(), c.valid);
        EXPECT_EQ(evidence.Outweighs(), c.outweighs) << evidence.inSequences << " against " << evidence.stray;
        EXPECT_EQ(evidence.ReadsAsUtf8(), c.valid || c.outweighs);
    }
}

// Each byte that stands alone becomes one replacement mark; every letter of a sequence stays.
TEST(Utf8Evidence, RepairedTextShowsEachStrayByteAsAReplacementMark)
{
    const struct {
        const char* name;
        QByteArray text;
        QString repaired;
    } cases[] = {
        { "valid UTF-8", French.toUtf8(), French },
        { "UTF-8 with a few stray bytes", MixedUtf8, QStringLiteral("Caf\u00e9 \ufffdt\ufffd \ufffd\n\u00fcber\n") },
        { "a letter cut short at the end", "D\xc3", QStringLiteral("D\ufffd") },
        { "overlong and surrogate forms", "\xc0\xaf\xed\xa0\x80", QString(5, QChar(0xfffd)) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray repaired = Utf8Evidence::Repaired(c.text);
        // Checked on the bytes themselves, because QString::fromUtf8 puts in replacement marks of
        // its own and the comparison below could pass on text left unrepaired.
        EXPECT_TRUE(Utf8Evidence::Of(repaired).Valid());
        EXPECT_EQ(QString::fromUtf8(repaired), c.repaired);
    }
}

// A failed decoding also answers false: 0x81 has no letter in WINDOWS-1252, and an unknown set
// fails even on plain ASCII.
TEST(Utf8Evidence, OnlyASingleByteSetReadsATextOneByteALetter)
{
    const struct {
        const char* set;
        QByteArray text;
        bool oneByteALetter;
    } cases[] = {
        { "IBM852", MixedUtf8, true },
        { "ISO-8859-1", French.toLatin1(), true },
        { "WINDOWS-1251", encodedAs(Russian, "windows-1251"), true },
        { "EUC-JP", encodedAs(Kana, "EUC-JP"), false },
        { "UTF-8", French.toUtf8(), false },
        // Bytes the set does not hold, and a set iconv does not know.
        { "WINDOWS-1252", "caf\x81", false },
        { "NO-SUCH-SET", "cafe", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(ReadsOneByteALetter(c.set, c.text), c.oneByteALetter);
    }
}
