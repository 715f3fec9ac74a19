// The captions drawn into skin pictures: each language's caption fits its picture whole.
#include "skin/SkinCaption.h"

#include "LanguageTable.h"
#include "platform/ProgramFolders.h"
#include "skin/SkinManifest.h"

#include <QDir>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// The program folder's fonts, which the captions are drawn with.
testing::AssertionResult addShippedFonts()
{
    const QDir folder(ProgramFolders::programFolder() + QStringLiteral("Fonts"));
    QStringList files;
    for (const QString& name : folder.entryList({ QStringLiteral("*.ttf"), QStringLiteral("*.ttc") }, QDir::Files))
        files.append(folder.filePath(name));
    if (files.size() < 2 || !SkinCaption::addFonts(files))
        return testing::AssertionFailure() << "the shipped fonts in " << folder.path().toStdString();
    return testing::AssertionSuccess();
}

int widthOf(const QString& text, const QFont& font)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace

TEST(SkinCaption, TheFontIsTheLargestThatFitsAndNoneWhenTheSmallestIsTooWide)
{
    ASSERT_TRUE(addShippedFonts());
    const SkinCaption::Room room = SkinCaption::textButtonRoom(QSize(53, 21));
    const int free = room.area.width() - room.margin;

    const auto roomy = SkinCaption::fittingFont(room, QStringLiteral("Edit"));
    ASSERT_TRUE(roomy.has_value());
    EXPECT_EQ(roomy->pixelSize(), room.largest);

    // Too wide at the largest size, narrow enough at a smaller one: the first size that fits.
    QString shrunk = QStringLiteral("Edit");
    while (widthOf(shrunk + u'i', SkinCaption::font(room.largest, room.bold)) <= free)
        shrunk += u'i';
    shrunk += u'i';
    const auto smaller = SkinCaption::fittingFont(room, shrunk);
    ASSERT_TRUE(smaller.has_value());
    EXPECT_LT(smaller->pixelSize(), room.largest);
    EXPECT_LE(widthOf(shrunk, *smaller), free);
    EXPECT_GT(widthOf(shrunk, SkinCaption::font(smaller->pixelSize() + 1, room.bold)), free);

    EXPECT_FALSE(SkinCaption::fittingFont(room, QStringLiteral("Bearbeitungsfenster")).has_value());
}

// Each language's caption must fit at a size that still reads; a caption that does not is shortened in
// that language's table, since the picture would cut it.
TEST(SkinCaption, EveryLanguagesCaptionFitsItsPicture)
{
    ASSERT_TRUE(addShippedFonts());
    QList<SkinImageRow> rows;
    QString error;
    ASSERT_TRUE(readSkinManifest(QStringLiteral(VELT_SKIN_MANIFEST), rows, error)) << error.toStdString();
    const QDir tables(QStringLiteral(VELT_LANGUAGE_TABLES));
    const QStringList files = tables.entryList({ QStringLiteral("*.tsv") }, QDir::Files);
    ASSERT_EQ(files.size(), 12);
    for (const QString& file : files) {
        QList<LanguageTable::Text> table;
        ASSERT_TRUE(LanguageTable::read(tables.filePath(file), table, error)) << error.toStdString();
        QHash<QString, QString> texts;
        for (const LanguageTable::Text& text : table)
            texts.insert(text.key, text.text);
        for (const SkinImageRow& row : rows) {
            if (!row.hasText())
                continue;
            const QString caption = texts.value(row.textKey);
            const auto room = SkinCaption::roomOf(row);
            ASSERT_TRUE(room.has_value()) << row.name.toStdString();
            EXPECT_FALSE(caption.isEmpty()) << file.toStdString() << " " << row.textKey.toStdString();
            EXPECT_TRUE(SkinCaption::fittingFont(*room, caption).has_value())
                << file.toStdString() << ": \"" << caption.toStdString() << "\" on " << row.name.toStdString()
                << " needs " << widthOf(caption, SkinCaption::font(room->smallest, room->bold)) << " of "
                << room->area.width() - room->margin << " pixels";
        }
    }
}
