/*
 * Runs argv-inspect with --disc in a child process and checks the description it prints for a DVD
 * folder or image, and how it refuses what is no readable disc. The discs come from the TestDisc
 * fixtures, some of them damaged on purpose in a temporary folder that has to live until the
 * program is done. Each test goes over a table of cases through inspectDisc, which returns exit
 * code, parsed object and messages together.
 */
#include "support/TestDisc.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct InspectedDisc {
    int exitCode = -1;
    QJsonObject disc;
    QString err;
};

// A timeout is recorded as a failure without leaving the function, and output that is no JSON
// object gives an empty disc.
InspectedDisc inspectDisc(const QStringList& arguments)
{
    QProcess process;
    process.start(TestSupport::programFolder() + QStringLiteral("argv-inspect"), arguments);
    EXPECT_TRUE(process.waitForFinished(TestSupport::hangTimeout()));
    return { process.exitCode(), QJsonDocument::fromJson(process.readAllStandardOutput()).object(),
        QString::fromUtf8(process.readAllStandardError()) };
}

} // namespace

TEST(ArgvInspectDisc, PrintsTheDiscOfAFolderOrImageUnderTheDiscInfoNames)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    // The expected names show where each comes from: an image with a label is known by that label,
    // and the one without is known as "unlabelled.iso".
    const std::pair<QString, QString> cases[] = {
        { fixture.folder, "Holiday" },
        { fixture.labelledImage, "HOLIDAY TRIP" },
        { fixture.unlabelledImage, "unlabelled.iso" },
    };
    for (const auto& [path, name] : cases) {
        SCOPED_TRACE(path.toStdString());
        const InspectedDisc inspected = inspectDisc({ "--disc", path });
        ASSERT_EQ(inspected.exitCode, 0) << inspected.err.toStdString();
        const QJsonObject& disc = inspected.disc;
        // The path is printed just as it was given on the command line.
        EXPECT_EQ(disc.value("m_DiscPath").toString(), path);
        EXPECT_EQ(disc.value("m_VolumeName").toString(), name);
        EXPECT_EQ(disc.value("m_MainTitle").toInt(), 1);
        EXPECT_TRUE(disc.value("m_Cover").isNull());
        EXPECT_EQ(disc.value("m_MovieTitle").toString(), "");
        const QJsonArray titles = disc.value("m_Titles").toArray();
        ASSERT_EQ(titles.size(), 3);
        // The list counts from 0 and the titles from 1, so on this intact disc entry 1 is title 2.
        // The size asserted above makes the access valid.
        const QJsonObject second = titles.at(1).toObject();
        EXPECT_EQ(second.value("m_TitleNo").toInt(), 2);
        EXPECT_EQ(second.value("m_Duration").toInt(), 4);
        EXPECT_TRUE(second.value("m_Checked").toBool());
        EXPECT_EQ(second.value("m_Video").toArray().at(0).toObject().value("m_AspectRatio").toString(), "16:9");
        const QJsonObject english = second.value("m_Audio").toArray().at(0).toObject();
        EXPECT_EQ(english.value("m_ID").toInt(), 128);
        EXPECT_EQ(english.value("m_Language").toString(), "English");
        EXPECT_TRUE(english.value("m_Default").toBool());
        EXPECT_EQ(second.value("m_Subtitle").toArray().at(0).toObject().value("m_Language").toString(), "French");
    }
}

// A disc with one damaged title set is read: its other titles are printed with their numbers on the disc,
// and the lost one is named under "m_UnreadableTitles" (empty on an intact disc).
TEST(ArgvInspectDisc, ADamagedTitleSetIsNamedAndTheOtherTitlesPrinted)
{
    // The damaged disc is made inside this folder, which is deleted with the object, so it has to
    // outlive the loop.
    QTemporaryDir work;
    const QString damaged = TestDisc::damagedDisc(TestDisc::Damage::SecondTitleSetCut, false, work.path());
    ASSERT_FALSE(damaged.isEmpty());
    // In the damaged case the second entry printed is title 3: numbers are not closed up after a
    // loss, so a position in the list cannot stand in for a title number.
    const struct {
        QString path;
        QList<int> numbers;
        QList<int> unreadable;
    } cases[] = {
        { TestDisc::ntscDisc(), { 1, 2, 3, 4 }, {} },
        { damaged, { 1, 3, 4 }, { 2 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const InspectedDisc inspected = inspectDisc({ "--disc", c.path });
        // A lost title set does not make the run fail, as long as other titles can be printed.
        ASSERT_EQ(inspected.exitCode, 0) << inspected.err.toStdString();
        QList<int> numbers;
        for (const QJsonValue& title : inspected.disc.value("m_Titles").toArray())
            numbers.append(title.toObject().value("m_TitleNo").toInt());
        EXPECT_EQ(numbers, c.numbers);
        QList<int> unreadable;
        for (const QJsonValue& number : inspected.disc.value("m_UnreadableTitles").toArray())
            unreadable.append(number.toInt());
        EXPECT_EQ(unreadable, c.unreadable);
    }
}

TEST(ArgvInspectDisc, NoDiscOrAWrongCallFails)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    // One folder stays empty as a case of its own; the other two each take one damaged disc, so
    // the discs cannot mix.
    QTemporaryDir empty, cut, counted;
    // Damaged discs on which the structure library faults.
    const QString cutFolder = TestDisc::damagedDisc(TestDisc::Damage::ManagerCutTo2048, false, cut.path());
    const QString countedImage = TestDisc::damagedDisc(TestDisc::Damage::ChainCount999, true, counted.path());
    ASSERT_FALSE(cutFolder.isEmpty());
    ASSERT_FALSE(countedImage.isEmpty());
    // Exit code 1 means that the call was right but gave no disc, 2 that the call itself was
    // wrong. The two damaged discs must end like the empty folder, with code 1 and a message, even
    // though the library faults on them.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        { { "--disc", fixture.dataImage }, 1, "is no DVD image" },
        { { "--disc", empty.path() }, 1, "no disc could be read" },
        { { "--disc", cutFolder }, 1, "no disc could be read" },
        { { "--disc", countedImage }, 1, "no disc could be read" },
        { { "--disc", fixture.folder, "--probe", fixture.textImage }, 2, "--disc goes alone" },
        { { "--disc", fixture.folder, "item.json" }, 2, "--disc goes alone" },
        { { "--disc" }, 2, "Missing value" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const InspectedDisc inspected = inspectDisc(c.arguments);
        EXPECT_EQ(inspected.exitCode, c.exitCode);
        // Only part of the message is looked for, so the text around it may differ.
        EXPECT_TRUE(inspected.err.contains(c.message)) << inspected.err.toStdString();
    }
}
