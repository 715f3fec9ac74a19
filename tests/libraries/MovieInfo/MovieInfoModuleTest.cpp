/*
 * Checks the MovieInfo module's two halves separately: building a lookup address for a disc, and
 * turning a downloaded answer into a fixed-size record. The address half depends on an environment
 * variable for the service and on the path of the Discid library, both of which the tests vary.
 * The answer half is fed text files written by the fixture, so no service has to answer.
 */
#include "Discid/DiscidApi.h"
#include "MovieInfo/MovieInfoApi.h"
#include "platform/ModuleLoader.h"
#include "support/TestDisc.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class MovieInfoModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_module = ModuleLoader::load(TestSupport::programFolder() + QStringLiteral("MovieInfo.so"));
        m_getUrl = ModuleLoader::symbolAs<GetAMGUrlFunction>(m_module, "GetAMGUrl");
        m_getInfo = ModuleLoader::symbolAs<GetAMGMovieInfoFunction>(m_module, "GetAMGMovieInfo");
        ASSERT_NE(m_getUrl, nullptr);
        ASSERT_NE(m_getInfo, nullptr);
    }
    void TearDown() override
    {
        // The variable belongs to the whole process; left set, it would give a later test a
        // configured service.
        qunsetenv(MOVIEINFO_URL_VARIABLE);
        ModuleLoader::free(m_module);
    }

    QByteArray url(const QString& dvdPath, bool* ok = nullptr)
    {
        char address[MOVIEINFO_URL_SIZE] = {};
        const bool got = m_getUrl(m_discid.constData(), QFile::encodeName(dvdPath).constData(), address) != 0;
        if (ok)
            *ok = got;
        // A refused address comes back as an empty array, whatever the module left in the buffer.
        return got ? QByteArray(address) : QByteArray();
    }

    bool readAnswer(const QByteArray& answer, MovieInfoRecord& record)
    {
        const QString path = m_folder.filePath(QStringLiteral("amg.tmp"));
        EXPECT_TRUE(TestMedia::writeFile(path, answer));
        // Cleared before each read, so that a title from an earlier answer cannot pass for a new
        // one.
        std::memset(&record, 0, sizeof record);
        return m_getInfo(QFile::encodeName(path).constData(), "", &record) != 0;
    }

    QByteArray m_discid = QFile::encodeName(TestSupport::programFolder() + QStringLiteral("Discid.so"));

private:
    QTemporaryDir m_folder;
    void* m_module = nullptr;
    GetAMGUrlFunction m_getUrl = nullptr;
    GetAMGMovieInfoFunction m_getInfo = nullptr;
};

} // namespace

TEST_F(MovieInfoModule, OneAddressForADiscItsFolderAndItsImages)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    // Starts as true so that the check below proves the call reported failure.
    bool ok = true;
    EXPECT_TRUE(url(fixture.folder, &ok).isEmpty());
    EXPECT_FALSE(ok); // no service configured

    qputenv(MOVIEINFO_URL_VARIABLE, "http://127.0.0.1:9/movies/");
    const QByteArray address = url(fixture.folder);
    EXPECT_TRUE(QRegularExpression("^http://127\\.0\\.0\\.1:9/movies/[0-9a-f]{32}$")
                    .match(QString::fromUtf8(address))
                    .hasMatch())
        << address.toStdString();
    // The same disc must give the same address whether it is read from its folder, its VIDEO_TS
    // folder or an image, with or without a label.
    for (const QString& path : { fixture.videoTs, fixture.labelledImage, fixture.unlabelledImage })
        EXPECT_EQ(url(path), address) << path.toStdString();

    QTemporaryDir empty;
    url(empty.path(), &ok);
    EXPECT_FALSE(ok);
    m_discid = "/no/such/Discid.so";
    url(fixture.folder, &ok);
    EXPECT_FALSE(ok);
    // The working path is restored first, so that the next failure can come only from the long
    // address.
    m_discid = QFile::encodeName(TestSupport::programFolder() + QStringLiteral("Discid.so"));
    // The base alone has 17 + 1000 = 1017 characters before 32 digits are added; an address that
    // does not fit is refused, not cut.
    qputenv(MOVIEINFO_URL_VARIABLE, "http://127.0.0.1/" + QByteArray(1000, 'x'));
    url(fixture.folder, &ok);
    EXPECT_FALSE(ok);
}

TEST_F(MovieInfoModule, AnswersFillTheRecordWithinItsFields)
{
    auto record = std::make_unique<MovieInfoRecord>();
    // The performer line ends in CR LF, and the CR must not reach the field.
    ASSERT_TRUE(
        readAnswer("title=Ferien am Meer\nstudio=S\nperformer=P\r\ndirector=D\ncover=http://x/c.jpg\n", *record));
    EXPECT_STREQ(record->movieTitle, "Ferien am Meer");
    EXPECT_STREQ(record->studio, "S");
    EXPECT_STREQ(record->leadPerformer, "P");
    EXPECT_STREQ(record->director, "D");
    EXPECT_STREQ(record->coverUrl, "http://x/c.jpg");

    // A long text is cut before a character that does not fit whole.
    const QByteArray longTitle = QByteArray(126, 'a') + "\xc3\xa9" + "b";
    // 126 letters and the two-byte é need 128 bytes, but the field takes 127 and a terminator; the
    // é is dropped whole, leaving 126.
    ASSERT_TRUE(readAnswer("title=" + longTitle + "\n", *record));
    EXPECT_EQ(QByteArray(record->movieTitle), QByteArray(126, 'a'));
    const QByteArray longDirector(400, 'd');
    ASSERT_TRUE(readAnswer("title=T\ndirector=" + longDirector + "\n", *record));
    EXPECT_EQ(QByteArray(record->director), QByteArray(127, 'd'));

    // Refused are text without a key, a missing title, an empty title, a line with an empty key
    // even when a title follows, and an oversized answer.
    for (const QByteArray& bad : { QByteArray("no title\n"), QByteArray("studio=S\n"), QByteArray("title=\n"),
             QByteArray("=value\ntitle=T\n"), QByteArray(70000, 'x') }) {
        EXPECT_FALSE(readAnswer(bad, *record)) << bad.left(40).toStdString();
    }
}
