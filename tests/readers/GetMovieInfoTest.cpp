/*
 * Checks TGetMovieInfo::Fetch from the request for a disc to the stored texts and cover, against
 * local test servers. MovieService puts a server's address in the environment variable, and
 * fetch() runs one lookup in a fresh data folder and reports the result with the files left there.
 * The path a lookup asks for depends on the disc, so tests that serve an answer first make a
 * lookup just to read that path from the server's request list, then serve the answer under it and
 * look up again.
 */
#include "readers/GetMovieInfo.h"

#include "DiscTestSupport.h"
#include "items/CompactDiscInfo.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestDisc.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr char UrlVariable[] = "VELT_MOVIE_INFO_URL";

// Points the movie information at a service for the life of the object.
class MovieService {
public:
    // The service's base is the server's address with "/movies" behind it, which is why a recorded
    // request starts with "/movies/". The destructor removes the variable and does not bring an
    // earlier value back, so two of these objects must not overlap: the first to go would take the
    // address from the other.
    explicit MovieService(const QByteArray& address) { qputenv(UrlVariable, address + "/movies"); }
    ~MovieService() { qunsetenv(UrlVariable); }
};

// Gives a real JPEG of 40 by 30 pixels, the size the stored cover is checked against. The buffer
// writes straight into bytes and has to be open before the picture is saved to it.
QByteArray jpeg()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return bytes;
}

// Mixes spaces around values, a CRLF ending, an unknown key and an empty line, none of which may
// disturb the lookup. The cover line is server and cover joined, so a caller with a complete value
// of its own passes an empty server.
QByteArray answer(const QByteArray& server, const QByteArray& cover)
{
    return "title=  Holiday Trip \r\nstudio= Morning Films\nperformer=Ann Example\ndirector=Bo Example  \n"
           "unknown=ignored\n\ncover="
        + server + cover + "\n";
}

struct Fetched {
    bool ok = false;
    CompactDiscInfo disc;
    QStringList files; // of the data folder afterwards
};

// The temporary folder goes when this returns, so its files are listed before that. Hidden ones
// are listed too, or a leftover with a leading dot would go unnoticed.
Fetched fetch(const QString& dvdPath)
{
    QTemporaryDir data;
    Fetched result;
    result.ok = TGetMovieInfo::Fetch(dvdPath, data.path() + u'/', result.disc);
    result.files = QDir(data.path()).entryList(QDir::Files | QDir::Hidden);
    return result;
}

void expectNothingStored(const Fetched& result)
{
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.disc.m_MovieTitle.isEmpty());
    EXPECT_TRUE(result.disc.m_Director.isEmpty());
    EXPECT_TRUE(result.disc.m_Cover.isNull());
}

} // namespace

TEST(GetMovieInfo, StoresTheTrimmedTextsAndTheCover)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    LoopbackHttpServer server;
    MovieService service(server.address());
    // The cover is served from the start, but the first lookup gets no answer naming it. That
    // lookup therefore adds a single request, which the comparison at the end skips with mid(1).
    server.serve("/cover.JPG", jpeg());
    // The disc's address, learnt from a first lookup that the service does not know yet.
    expectNothingStored(fetch(fixture.folder));
    const QString asked = server.requests().value(0);
    ASSERT_TRUE(asked.startsWith("/movies/")) << asked.toStdString();
    server.serve(asked.toUtf8(), answer(server.address(), "/cover.JPG"));

    for (const QString& path : { fixture.folder, fixture.labelledImage }) {
        SCOPED_TRACE(path.toStdString());
        const Fetched result = fetch(path);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.disc.m_MovieTitle, "Holiday Trip");
        EXPECT_EQ(result.disc.m_Studio, "Morning Films");
        EXPECT_EQ(result.disc.m_LeadPerformer, "Ann Example");
        EXPECT_EQ(result.disc.m_Director, "Bo Example");
        EXPECT_EQ(result.disc.m_Cover.size(), QSize(40, 30));
        EXPECT_EQ(result.files, QStringList { "cover.JPG" }); // and no "amg.tmp"
    }
    // The folder and its image are one disc to the service.
    EXPECT_EQ(server.requests().mid(1), (QStringList { asked, "/cover.JPG", asked, "/cover.JPG" }));
}

TEST(GetMovieInfo, RefusedCoversStoreNothing)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    LoopbackHttpServer server;
    MovieService service(server.address());
    const QByteArray text = "not a picture";
    // 252 letters and ".jpg" make 256 bytes, one over the limit.
    const QByteArray longName = QByteArray(252, 'a') + ".jpg";
    // Where the name or the address is at fault the body is a real JPEG, so the refusal cannot
    // come from the picture.
    const struct {
        const char* name;
        QByteArray cover; // the cover line's value
        QByteArray body; // served at the cover's address
    } cases[] = {
        { "a picture that is no JPEG name", server.address() + "/cover.png", jpeg() },
        { "no JPEG although named so", server.address() + "/cover.jpg", text },
        { "a missing cover", server.address() + "/gone.jpg", {} },
        { "no slash", "cover.jpg", jpeg() },
        { "an empty name", server.address() + "/", jpeg() },
        { "a dot name", server.address() + "/..", jpeg() },
        { "a backslash", server.address() + "/..\\cover.jpg", jpeg() },
        { "a control character", server.address() + "/co\tver.jpg", jpeg() },
        { "a name over 255 bytes", server.address() + "/" + longName, jpeg() },
        { "a file scheme", "file:///etc/passwd.jpg", jpeg() },
    };
    // Learn the disc's address first.
    fetch(fixture.folder);
    const QByteArray asked = server.requests().value(0).toUtf8();
    ASSERT_FALSE(asked.isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.serve(asked, answer({}, c.cover));
        // Cutting the server's address off the value leaves the path to serve, such as
        // "/cover.png". An empty body marks the cover that is not served at all.
        if (!c.body.isEmpty())
            server.serve(c.cover.mid(server.address().size()), c.body);
        const Fetched result = fetch(fixture.folder);
        expectNothingStored(result);
        EXPECT_EQ(result.files, QStringList());
    }
}

// The answer is a few lines and the cover a picture: an endless body of either, its length announced or not,
// ends at its bound and leaves nothing in the data folder.
TEST(GetMovieInfo, EndlessAnswersAndCoversEndAtTheirBounds)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    QByteArray asked;
    {
        // The path is learnt from a server in a block of its own, so that its MovieService has
        // removed the variable before the one below sets it.
        LoopbackHttpServer learner;
        MovieService service(learner.address());
        fetch(fixture.folder);
        asked = learner.requests().value(0).toUtf8();
    }
    ASSERT_FALSE(asked.isEmpty());
    // 4 GiB is 4294967296 bytes, the length given in the announced header and one more than the
    // largest unsigned 32-bit number. The first factor is a qint64 because the product would
    // overflow an int.
    constexpr qint64 Endless = qint64(4) * 1024 * 1024 * 1024;
    // Without a Content-Length an HTTP/1.0 body ends when the connection closes, so the client
    // cannot know its length ahead.
    const QByteArray plain = "HTTP/1.0 200 OK\r\n\r\n";
    const QByteArray announced = "HTTP/1.0 200 OK\r\nContent-Length: 4294967296\r\n\r\n";
    ScriptedHttpServer server;
    MovieService service(server.address());
    const struct {
        const char* name;
        bool endlessAnswer;
        QByteArray header;
    } cases[] = {
        { "an endless answer", true, plain },
        { "an endless answer announced", true, announced },
        { "an endless cover", false, plain },
        { "an endless cover announced", false, announced },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.endlessAnswer) {
            server.serveGenerated(asked, c.header, Endless);
        } else {
            // The answer itself is short and valid here, so the lookup goes on to the cover, and
            // that is the body without an end.
            server.serveRaw(asked, plain + answer(server.address(), "/cover.jpg"));
            server.serveGenerated("/cover.jpg", c.header, Endless);
        }
        const TestSupport::Watchdog watchdog("an endless movie information");
        const Fetched result = fetch(fixture.folder);
        expectNothingStored(result);
        EXPECT_EQ(result.files, QStringList());
    }
}

TEST(GetMovieInfo, BadAnswersAndNoServiceFail)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    LoopbackHttpServer server;
    {
        // No service configured: nothing is asked.
        const Fetched result = fetch(fixture.folder);
        expectNothingStored(result);
        EXPECT_EQ(server.requests(), QStringList());
    }
    MovieService service(server.address());
    fetch(fixture.folder);
    const QByteArray asked = server.requests().value(0).toUtf8();
    // The first answer has a title and must still store nothing: a line without "=" refuses the
    // whole answer. The others lack a title, have one that is blank after trimming, or are empty.
    for (const QByteArray& bad : { QByteArray("title=Holiday\na line without a value\n"), QByteArray("studio=Only\n"),
             QByteArray("title=   \n"), QByteArray() }) {
        SCOPED_TRACE(bad.toStdString());
        server.serve(asked, bad);
        const Fetched result = fetch(fixture.folder);
        expectNothingStored(result);
        EXPECT_EQ(result.files, QStringList());
    }
    const Fetched notFound = fetch(QStringLiteral("/no/such/disc"));
    expectNothingStored(notFound);

    // Without a data folder nothing is fetched.
    server.serve(asked, answer(server.address(), "/cover.jpg"));
    // The unchanged request count shows that Fetch stopped before asking. It is called directly
    // because fetch() passes a folder each time.
    const qsizetype requests = server.requests().size();
    CompactDiscInfo disc;
    EXPECT_FALSE(TGetMovieInfo::Fetch(fixture.folder, QString(), disc));
    EXPECT_EQ(server.requests().size(), requests);
}

TEST(GetMovieInfo, ARefusedConnectionFails)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    RefusingPort port;
    MovieService service(port.address());
    const Fetched result = fetch(fixture.folder);
    expectNothingStored(result);
    EXPECT_EQ(result.files, QStringList());
}

TEST(GetMovieInfo, MissingModulesShowTheLoadFailure)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    LoopbackHttpServer server;
    MovieService service(server.address());
    // The failure must show whether none of the modules is there or just these two. The recorder
    // is made anew in each round, so the one box counted belongs to this lookup.
    for (const QStringList& present : { QStringList {}, QStringList { "MovieInfo", "Discid" } }) {
        PartialProgramFolder folder(present);
        TestSupport::MessageBoxRecorder boxes;
        expectNothingStored(fetch(fixture.folder));
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_TRUE(boxes.boxes()[0].startsWith("Error(126)|"));
    }
}
