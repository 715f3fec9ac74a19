// What argv-inspect prints is its own input as it stands: a printed description, put where an item takes
// it, reads back and prints again to the same text.

#include "tools/item-json/ItemJson.h"

#include "items/DvdData.h"
#include "items/VideoData.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestDisc.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The environment has to be set before start(), since the child takes its copy at launch. The
// expectations do not stop the caller: after a failed run it still gets whatever was printed.
QByteArray print(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(TestSupport::programFolder() + QStringLiteral("argv-inspect"), arguments);
    EXPECT_TRUE(process.waitForFinished(TestSupport::hangTimeout()));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    return process.readAllStandardOutput();
}

QByteArray indented(const QJsonObject& json)
{
    return QJsonDocument(json).toJson(QJsonDocument::Indented);
}

// A really encoded JPEG, 40x30 in one colour, so that the program receives picture data it can
// decode. The buffer writes straight into bytes, which is why returning bytes is enough.
QByteArray coverJpeg()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return bytes;
}

// A movie information service that knows the disc and gives it a cover, for the runs of one environment.
class CoverService {
public:
    // The order matters: the environment must point at the server and the data folder before the
    // first run, and that run must be over before its request can be read back and given an
    // answer. Later runs that ask for the same address then get the title and the cover.
    explicit CoverService(const QString& disc)
    {
        // A data folder of its own keeps what these runs store under XDG_DATA_HOME apart from the
        // user's data.
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), m_data.path());
        m_environment.insert(QStringLiteral("VELT_MOVIE_INFO_URL"), QString::fromUtf8(m_server.address() + "/movies"));
        m_server.serve("/cover.jpg", coverJpeg());
        // The service learns the disc's address from the first lookup, which it does not know yet.
        print({ "--disc", disc }, m_environment);
        // The first recorded request is taken as the key for the answer. value(0) gives an empty
        // string when no request arrived, where at(0) would be out of range.
        const QByteArray asked = m_server.requests().value(0).toUtf8();
        m_server.serve(asked, "title=Holiday Trip\ncover=" + m_server.address() + "/cover.jpg\n");
    }
    const QProcessEnvironment& environment() const { return m_environment; }

private:
    // The environment holds the addresses of the server and the data folder, so this object has to
    // live as long as runs use its environment.
    LoopbackHttpServer m_server;
    QTemporaryDir m_data;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
};

} // namespace

TEST(ArgvInspectPrintedForms, ReadBackAsTheyArePrinted)
{
    const QString clip = TestMedia::ffmpegFixture(QStringLiteral("argv-inspect-printed.mp4"),
        TestMedia::videoInput(1) + TestMedia::toneInput(1) + TestMedia::h264Options()
            + QStringList { "-c:a", "aac", "-shortest", "-f", "mp4" });
    ASSERT_FALSE(clip.isEmpty());
    const TestDisc::HolidayDisc& disc = TestDisc::holidayDisc();
    ASSERT_TRUE(disc.isValid());
    QTemporaryDir thumbnails;
    const CoverService covers(disc.folder);
    const QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();

    using Reprint = std::function<QJsonObject(const TVideoConverter::TDataBase&)>;
    // The cast to a reference throws std::bad_cast for another kind of item, so each case has to
    // pair its type with the matching reprint function.
    const Reprint file = [](const TVideoConverter::TDataBase& item) {
        return ItemJson::WriteMediaFileInfo(*dynamic_cast<const TVideoConverter::TVideoData&>(item).VideoFile);
    };
    const Reprint discInfo = [](const TVideoConverter::TDataBase& item) {
        return ItemJson::WriteCompactDiscInfo(*dynamic_cast<const TVideoConverter::TDvdData&>(item).DiscInfo);
    };
    // The environment is held by reference: plain and covers are declared before the table and
    // outlive it. A temporary environment here would rely on lifetime extension, so keep them as
    // named locals.
    const struct {
        const char* name;
        QStringList arguments;
        const QProcessEnvironment& environment;
        const char* picture; // the picture member the case is about
        bool hasPicture;
        const char* type; // the item kind that takes the description
        const char* member; // and the member it takes it under
        Reprint reprint;
    } cases[] = {
        { "a file", { "--probe", clip }, plain, "m_Thumbnail", false, "Video", "VideoFile", file },
        { "a file with its thumbnail", { "--probe", clip, "--thumbnails", thumbnails.path() }, plain, "m_Thumbnail",
            true, "Video", "VideoFile", file },
        { "a disc with titles", { "--disc", disc.folder }, plain, "m_Cover", false, "DVD", "DiscInfo", discInfo },
        { "a disc image with titles and a cover", { "--disc", disc.labelledImage }, covers.environment(), "m_Cover",
            true, "DVD", "DiscInfo", discInfo },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray printed = print(c.arguments, c.environment);
        const QJsonObject description = QJsonDocument::fromJson(printed).object();
        // Makes sure that the case really exercises the picture it is about: isObject() is false
        // both for a null and for an absent member.
        EXPECT_EQ(description.value(c.picture).isObject(), c.hasPicture) << printed.constData();

        ItemJson::ReadContext context;
        const std::unique_ptr<TVideoConverter::TDataBase> item
            = ItemJson::ReadItem(context, QJsonObject { { "Type", c.type }, { c.member, description } });
        // A description that cannot be read fails this case alone; continue keeps the null item
        // from being dereferenced and lets the remaining cases run.
        if (!item) {
            ADD_FAILURE() << context.error().toStdString();
            continue;
        }
        // The comparison is of text, byte for byte, so the program's indentation counts too.
        // Member order cannot differ by insertion, because QJsonObject keeps its keys sorted.
        EXPECT_EQ(indented(c.reprint(*item)), printed);
    }
}
