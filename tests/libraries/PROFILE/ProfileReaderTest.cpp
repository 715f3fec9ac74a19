// The property-list reader: one current document per kind, null for what is absent.
#include "PROFILE/ProfileApi.h"

#include "support/TestMedia.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Opens the plist element but does not close it; whoever uses it must append the closing tag.
const QByteArray Head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";

// Writes property lists into a folder of its own and unloads the reader's documents after each
// test.
class ProfileReader : public testing::Test {
protected:
    // Wraps the body in the plist element and returns the encoded path. Used directly in a call,
    // the returned array lives until that call has ended, so its constData() stays valid there.
    QByteArray write(const char* name, const QByteArray& body)
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        EXPECT_TRUE(TestMedia::writeFile(path, Head + body + "</plist>\n"));
        return QFile::encodeName(path);
    }

    void TearDown() override
    {
        // The getters take no document handle: what is loaded stays with the reader between calls.
        // Each kind is unloaded so that the next test starts without one.
        unloadProfile();
        unloadSecondaryProfile();
        unloadMajorProfile();
    }

    QTemporaryDir m_dir;
};

// Holds one entry for each depth the getters reach: a text in the root, a dictionary of texts, an
// array one dictionary down and another two down. The integer among the SupportModels gives an
// array item that is no text.
const QByteArray ProfileBody = "<dict><key>ID</key><string>P1</string>"
                               "<key>Titles</key><dict><key>en</key><string>One</string>"
                               "<key>fr</key><string>Un</string></dict>"
                               "<key>VideoQuality</key><dict><key>DefaultValue</key><string>2500</string>"
                               "<key>BitrateModel</key><dict><key>SupportModels</key>"
                               "<array><string>VBR</string><integer>7</integer></array></dict>"
                               "<key>VideoBitratePhases</key><array><string>1</string><string>2</string></array>"
                               "</dict></dict>";

} // namespace

TEST_F(ProfileReader, AnswersEntriesAtEachDepthAndNullForAbsentOnes)
{
    ASSERT_EQ(loadProfile(write("p.plist", ProfileBody).constData()), 1);
    EXPECT_STREQ(getRootValue("ID"), "P1");
    EXPECT_EQ(getRootValue("Missing"), nullptr);
    EXPECT_EQ(getRootValue("Titles"), nullptr); // a dictionary is no text
    EXPECT_STREQ(getSubValue("VideoQuality", "DefaultValue"), "2500");
    EXPECT_EQ(getSubValue("VideoQuality", "Customizable"), nullptr);
    EXPECT_EQ(getSubValue("NoSuchDict", "DefaultValue"), nullptr);
    EXPECT_EQ(getArraySize("VideoQuality", "VideoBitratePhases"), 2);
    EXPECT_STREQ(getArrayValue("VideoQuality", "VideoBitratePhases", 1), "2");
    // The array has two items, so 2 is the first index past its end; that and a negative index
    // give null.
    EXPECT_EQ(getArrayValue("VideoQuality", "VideoBitratePhases", 2), nullptr);
    EXPECT_EQ(getArrayValue("VideoQuality", "VideoBitratePhases", -1), nullptr);
    // The size counts the integer as well, though asking for that item as text gives null below. A
    // caller that loops up to the size must therefore expect null items.
    EXPECT_EQ(getGrandsonArraySize("VideoQuality", "BitrateModel", "SupportModels"), 2);
    EXPECT_STREQ(getGrandsonArrayValue("VideoQuality", "BitrateModel", "SupportModels", 0), "VBR");
    EXPECT_EQ(getGrandsonArrayValue("VideoQuality", "BitrateModel", "SupportModels", 1), nullptr);
    EXPECT_EQ(getGrandsonValue("VideoQuality", "BitrateModel", "DefaultValue"), nullptr);

    EXPECT_EQ(getDictSize("Titles"), 2);
    const char* key = nullptr;
    EXPECT_STREQ(getDictValueByIndex("Titles", 1, &key), "Un");
    EXPECT_STREQ(key, "fr");
    // Past the end the key is set to null too, so the "fr" of the call before does not linger.
    EXPECT_EQ(getDictValueByIndex("Titles", 2, &key), nullptr);
    EXPECT_EQ(key, nullptr);
}

TEST_F(ProfileReader, KeepsOneDocumentPerKind)
{
    // A group names its profiles by ID and a category names its groups by ID. The three documents
    // are linked by these texts alone, and the tests compare the texts without following them.
    const QByteArray groups = write("g.plist",
        "<dict><key>Secondaries</key><array><dict><key>ID</key><string>G1</string>"
        "<key>Titles</key><dict><key>en</key><string>Group</string></dict>"
        "<key>Profiles</key><array><string>P1</string><string>P2</string></array></dict></array></dict>");
    const QByteArray categories = write("c.plist",
        "<dict><key>Majors</key><array><dict><key>ID</key><string>C1</string>"
        "<key>Contents</key><array><string>G1</string></array>"
        "<key>Membership</key><string>Device_Profile_Class</string></dict></array></dict>");
    ASSERT_EQ(loadSecondaryProfile(groups.constData()), 1);
    ASSERT_EQ(loadMajorProfile(categories.constData()), 1);
    ASSERT_EQ(loadProfile(write("p.plist", ProfileBody).constData()), 1);

    EXPECT_EQ(getSecondaryCount(), 1);
    EXPECT_STREQ(getSecondaryID(0), "G1");
    EXPECT_STREQ(getSecondaryTitle(0, "en"), "Group");
    // A title missing in the language asked for is null; the English one does not stand in for it.
    EXPECT_EQ(getSecondaryTitle(0, "de"), nullptr);
    EXPECT_EQ(getSecondaryIconID(0), nullptr);
    EXPECT_EQ(getSecondaryContentProfileCount(0), 2);
    EXPECT_STREQ(getSecondaryContent(0, 1), "P2");
    EXPECT_EQ(getSecondaryID(1), nullptr);
    EXPECT_EQ(getMajorCount(), 1);
    EXPECT_STREQ(getMajorMembership(0), "Device_Profile_Class");
    EXPECT_STREQ(getMajorContent(0, 0), "G1");
    EXPECT_STREQ(getRootValue("ID"), "P1");

    // Replacing one kind leaves the others.
    unloadSecondaryProfile();
    // With no document of its kind loaded, a count is 0.
    EXPECT_EQ(getSecondaryCount(), 0);
    EXPECT_EQ(getMajorCount(), 1);
    EXPECT_STREQ(getRootValue("ID"), "P1");
}

TEST_F(ProfileReader, AFailedLoadLeavesNoDocument)
{
    // A good document is loaded first, so the null ID after the broken load shows that a failed
    // load also drops the earlier document.
    ASSERT_EQ(loadProfile(write("p.plist", ProfileBody).constData()), 1);
    // The dictionary is never closed before the closing plist tag that write() appends, so the XML
    // is malformed.
    EXPECT_EQ(loadProfile(write("broken.plist", "<dict><key>ID</key>").constData()), 0);
    EXPECT_EQ(getRootValue("ID"), nullptr);
    // This list is well formed, but its root is an array, where a dictionary is needed.
    EXPECT_EQ(loadProfile(write("array.plist", "<array><string>x</string></array>").constData()), 0);
    EXPECT_EQ(loadProfile(m_dir.filePath(QStringLiteral("missing.plist")).toUtf8().constData()), 0);
    EXPECT_EQ(loadProfile(nullptr), 0);
}

namespace {

// Most significant byte first: 0x01020304 becomes the bytes 01 02 03 04.
QByteArray bigEndian32(quint32 value)
{
    const char bytes[4] = { char(value >> 24), char(value >> 16), char(value >> 8), char(value) };
    // The length is given because the bytes may contain zeros, which would otherwise end the array
    // early.
    return QByteArray(bytes, 4);
}

QByteArray bigEndian64(quint64 value)
{
    return bigEndian32(quint32(value >> 32)) + bigEndian32(quint32(value));
}

// {"Deep": [[...]]}: `depth` levels of containers in all, the root dictionary included.
QByteArray xmlList(int depth)
{
    // The root dictionary is level 1, so a depth of 64 takes 63 arrays.
    return Head + "<dict><key>ID</key><string>P1</string><key>Deep</key>" + QByteArray("<array>").repeated(depth - 1)
        + QByteArray("</array>").repeated(depth - 1) + "</dict></plist>\n";
}

// Builds a binary property list by hand: header, objects, offset table, trailer. Objects refer to
// each other by index, with four-byte references throughout.
QByteArray binaryList(int depth)
{
    // A dictionary of one entry (key 1, value 2), its key, then one array inside the next.
    QList<QByteArray> objects { "\xD1" + bigEndian32(1) + bigEndian32(2),
        QByteArray("TDeep") /* 0x54: an ASCII text of 4 */ };
    // Each array holds one reference, to the object appended after it; the last array is empty.
    // For a depth of 3, object 2 is an array that refers to object 3, the empty one.
    for (int level = 2; level <= depth; ++level)
        objects.append(level < depth ? "\xA1" + bigEndian32(quint32(objects.size() + 1)) : QByteArray("\xA0"));
    QByteArray bytes = "bplist00";
    QByteArray offsets;
    for (const QByteArray& object : objects) {
        // The offset is taken before the object is appended and counts from the start of the file.
        // After the 8-byte header the dictionary lies at 8, and its 9 bytes put the key at 17.
        offsets += bigEndian32(quint32(bytes.size()));
        bytes += object;
    }
    const quint64 table = quint64(bytes.size());
    // The trailer has 32 bytes: six zeros, the sizes of an offset and of a reference (4 each,
    // matching bigEndian32), then the object count, the root's index 0 and the position of the
    // offset table.
    return bytes + offsets + QByteArray(6, '\0') + "\x04\x04" + bigEndian64(quint64(objects.size())) + bigEndian64(0)
        + bigEndian64(table);
}

} // namespace

TEST_F(ProfileReader, RefusesListsNestedDeeperThan64LevelsWithItsReason)
{
    // 64 and 65 levels pin the limit from both sides in both formats. At 200000 levels, a reader
    // that recursed once per level could run out of stack before it refused.
    const struct {
        const char* name;
        QByteArray bytes;
        bool loads;
    } cases[] = {
        { "xml-64", xmlList(64), true },
        { "xml-65", xmlList(65), false },
        { "xml-200000", xmlList(200000), false },
        { "binary-64", binaryList(64), true },
        { "binary-65", binaryList(65), false },
        { "binary-200000", binaryList(200000), false },
        // Markup inside comments and texts is no nesting.
        { "xml-commented",
            Head + "<!-- " + QByteArray("<dict>").repeated(100) + " --><dict><key>ID</key><string>"
                + QByteArray("&lt;array&gt;").repeated(100) + "</string><key>E</key><dict/></dict></plist>\n",
            true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(TestMedia::writeFile(path, c.bytes));
        EXPECT_EQ(loadProfile(QFile::encodeName(path).constData()), c.loads ? 1 : 0);
        // A successful load has no failure reason, even right after a refused one: binary-64
        // follows two refusals.
        if (c.loads)
            EXPECT_EQ(getLoadFailure(), nullptr);
        else
            EXPECT_STREQ(getLoadFailure(), "nests deeper than 64 levels");
    }
}

TEST_F(ProfileReader, RefusesAFifoWithoutWaitingForAWriter)
{
    const QString fifo = m_dir.filePath(QStringLiteral("fifo.plist"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer opens it, and here none ever does,
    // so a plain open would hang the test.
    EXPECT_EQ(loadProfile(QFile::encodeName(fifo).constData()), 0);
    EXPECT_EQ(loadSecondaryProfile(QFile::encodeName(fifo).constData()), 0);
}
