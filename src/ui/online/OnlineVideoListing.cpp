/*
 * Turns the downloader's JSON into a list of choosable formats, and one choice into an item ready
 * to download and convert. ReadOnlineVideoListing keeps every format in Description and points to
 * the offered ones from Choices; MakeOnlineVideoItem then moves Choices into the item's record and
 * Description into its download task. The record holds the task, so the pointers in Choices and
 * the entries they refer to stay together.
 */
#include "ui/online/OnlineVideoListing.h"

#include "foundation/GlobalOption.h"
#include "items/YoutubeData.h"
#include "online/DownloadTask.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPolygon>

using namespace TVideoConverter;

namespace {

const QString NoCodec = QStringLiteral("none");

// A codec the description does not name counts as present.
bool hasStream(const QJsonObject& format, const char* codecKey)
{
    return format.value(QLatin1String(codecKey)).toString() != NoCodec;
}

QString typeText(const QJsonObject& format, bool picture)
{
    const int width = format.value(QLatin1String("width")).toInt();
    const int height = format.value(QLatin1String("height")).toInt();
    if (!picture)
        return QStringLiteral("audio");
    return width > 0 && height > 0 ? QStringLiteral("%1x%2").arg(width).arg(height) : QString();
}

// The exact size wins, then the estimate; with neither the result is 0, shown as a blank.
double sizeOf(const QJsonObject& format)
{
    const double exact = format.value(QLatin1String("filesize")).toDouble();
    return exact > 0 ? exact : format.value(QLatin1String("filesize_approx")).toDouble();
}

// The row's thumbnail: drawn here, since nothing is fetched from the page but the video itself.
QImage placeholderPicture()
{
    QImage picture(160, 90, QImage::Format_RGB32);
    picture.fill(QColor(0x3a, 0x44, 0x52));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xe8, 0xec, 0xf1));
    painter.drawPolygon(QPolygon({ QPoint(68, 28), QPoint(68, 62), QPoint(98, 45) }));
    return picture;
}

} // namespace

OnlineVideoListing::OnlineVideoListing() = default;
OnlineVideoListing::~OnlineVideoListing() = default;
// Moving a listing keeps the Entry pointers in Choices valid: the entries are separate heap
// objects, and just their ownership moves.
OnlineVideoListing::OnlineVideoListing(OnlineVideoListing&&) noexcept = default;
OnlineVideoListing& OnlineVideoListing::operator=(OnlineVideoListing&&) noexcept = default;

OnlineVideoListing ReadOnlineVideoListing(const QByteArray& json)
{
    OnlineVideoListing listing;
    // Text that is not a JSON object yields an empty object here, hence no formats, and the
    // function returns early without a Description.
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    const QJsonArray formats = root.value(QLatin1String("formats")).toArray();
    if (formats.isEmpty())
        return listing;
    listing.Title = root.value(QLatin1String("title")).toString();
    // Clamped first, since converting a negative double to an unsigned type is undefined;
    // fractions are cut, 12.7 to 12.
    listing.Duration = uint32_t(std::max(0.0, root.value(QLatin1String("duration")).toDouble()));
    listing.Description = std::make_unique<BaseItem>();
    listing.Description->Site = root.value(QLatin1String("extractor_key")).toString().toLower();
    const bool pairsSplitVideo = listing.Description->Site == u"youtube";
    for (const QJsonValue& value : formats) {
        const QJsonObject format = value.toObject();
        const bool picture = hasStream(format, "vcodec");
        const bool sound = hasStream(format, "acodec");
        std::unique_ptr<FileItem> entry = picture ? std::make_unique<FileItem>() : std::make_unique<AudioItem>();
        entry->FormatId = format.value(QLatin1String("format_id")).toString();
        entry->Extension = format.value(QLatin1String("ext")).toString();
        entry->FormatNote = typeText(format, picture);
        const double rate = format.value(QLatin1String("abr")).toDouble();
        entry->Bitrate = uint32_t(std::max(0.0, rate > 0 ? rate : format.value(QLatin1String("tbr")).toDouble()));
        // A picture without sound is offered for youtube alone; sound without a picture is kept in
        // Formats but never offered.
        const bool offered = picture && (sound || pairsSplitVideo);
        // With a size this reads 1920x1080 DASH video; without one, trimming removes the leading
        // blank.
        if (picture && !sound)
            entry->FormatNote = (entry->FormatNote + QStringLiteral(" DASH video")).trimmed();
        if (offered && !entry->FormatId.isEmpty()) {
            listing.Choices.push_back({ entry->Extension.toUpper(), entry.get(), sizeOf(format),
                format.value(QLatin1String("url")).toString().toUtf8() });
        }
        // Comes after Choices took entry.get(), as the move leaves entry null.
        listing.Description->Formats.push_back(std::move(entry));
    }
    listing.Valid = !listing.Choices.empty();
    return listing;
}

std::unique_ptr<TYoutubeData> MakeOnlineVideoItem(OnlineVideoListing listing, int chosen, const QString& address,
    const TGlobalOption& options, const QString& downloaderPath)
{
    // Index -1, which the list gives for no current row, ends here too.
    if (!listing.Valid || chosen < 0 || size_t(chosen) >= listing.Choices.size())
        return nullptr;
    auto record = std::make_shared<TOnlineVideoInfo>();
    record->Formats = std::move(listing.Choices);
    record->FormatIndex = chosen;
    record->Title = listing.Title;
    record->Duration = listing.Duration;
    record->Picture = placeholderPicture();
    record->ConvertAfterDownload = true;
    auto task = std::make_shared<TDownloadTask>();
    task->Address = address;
    task->Description = std::move(listing.Description);
    task->DownloaderPath = downloaderPath;
    // Host and port are both needed: proxy and 8080 become proxy:8080, and otherwise the task
    // keeps its own defaults.
    if (options.UseProxy && !options.ProxyHost.isEmpty() && options.ProxyPort != 0) {
        task->Proxy = options.ProxyHost + u':' + QString::number(options.ProxyPort);
        task->ProxyUser = options.ProxyUser;
        task->ProxyPassword = options.ProxyPassword;
    }
    if (options.SpeedLimitOn && options.SpeedLimit > 0)
        task->RateLimit = options.SpeedLimit;
    record->Downloader = std::move(task);

    auto item = std::make_unique<TYoutubeData>();
    // Taken before the move below, which leaves record null; the object itself lives on in
    // item->Record.
    item->OnlineVideo = record.get();
    item->Record = std::move(record);
    return item;
}
