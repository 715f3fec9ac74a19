/*
 * Builds property lists as strings and writes them into temporary folders. The XML is nested from
 * the inside out: text, array and dict give single entries, group and category join them into
 * records, and document puts the whole into a root dictionary. Values are inserted as they are,
 * without escaping, so a caller must pass text that is valid inside XML.
 */
#include "ProfileFixtures.h"

#include "items/VideoData.h"
#include "support/TestMedia.h"

#include <gtest/gtest.h>

namespace ProfileFixtures {

namespace {

// `entries` must be whole key and value pairs, because they go straight into the root dictionary.
QByteArray document(const QByteArray& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + entries
        + "</dict>\n</plist>\n";
}

// Adds the dict tags around each record, so a record is passed as bare entries. An empty list
// gives an empty array, not a missing key.
QByteArray arrayOfDicts(const char* key, const QList<QByteArray>& records)
{
    QByteArray xml = QByteArray("<key>") + key + "</key><array>\n";
    for (const QByteArray& record : records)
        xml += "<dict>\n" + record + "</dict>\n";
    return xml + "</array>\n";
}

} // namespace

QByteArray text(const char* key, const QByteArray& value)
{
    return QByteArray("<key>") + key + "</key><string>" + value + "</string>\n";
}

QByteArray array(const char* key, const QStringList& values)
{
    QByteArray xml = QByteArray("<key>") + key + "</key><array>";
    for (const QString& value : values)
        xml += "<string>" + value.toUtf8() + "</string>";
    return xml + "</array>\n";
}

QByteArray dict(const char* key, const QByteArray& entries)
{
    return QByteArray("<key>") + key + "</key><dict>\n" + entries + "</dict>\n";
}

QByteArray option(const char* dictKey, const char* arrayKey, const QByteArray& defaultValue,
    const QByteArray& customizable, const QStringList& values)
{
    return dict(
        dictKey, text("DefaultValue", defaultValue) + text("Customizable", customizable) + array(arrayKey, values));
}

QByteArray profile(const QByteArray& id, const QByteArray& entries)
{
    // Some tests cut out or change one of these entries by replacing its exact text, so a new
    // value here has to be matched in those tests.
    QByteArray root = text("ArgvAssembler", "Video_To_H264_With_AVEncoder") + text("FileFormat", "mp4")
        + text("FileNameSuffix", "mp4") + text("ID", id) + text("IconID", "ICON_MP4") + text("Version", "1");
    for (const char* flag : { "CustomFormat", "KeepChapters", "ToiTunes", "TwoPassEncode", "UseVBR", "Recommend" })
        root += text(flag, "0");
    // `entries` are appended and replace nothing: a key that is already in `root` would then stand
    // in the file twice.
    return document(root + entries);
}

QByteArray groupFile(const QList<QByteArray>& groups)
{
    return document(arrayOfDicts("Secondaries", groups));
}

QByteArray categoryFile(const QList<QByteArray>& categories)
{
    return document(arrayOfDicts("Majors", categories));
}

// Without `titles` the group gets an English title made from its ID, such as "Group G1".
QByteArray group(const QByteArray& id, const QStringList& profileIds, const QByteArray& titles)
{
    return text("ID", id) + text("IconID", "ICON_" + id)
        + dict("Titles", titles.isEmpty() ? text("en", "Group " + id) : titles) + array("Profiles", profileIds);
}

QByteArray category(
    const QByteArray& id, const QByteArray& membership, const QStringList& contents, const QByteArray& titles)
{
    return text("ID", id) + text("IconID", "ICON_" + id)
        + dict("Titles", titles.isEmpty() ? text("en", "Category " + id) : titles) + array("Contents", contents)
        + text("Membership", membership);
}

std::unique_ptr<TVideoConverter::TVideoData> itemWithVideo(int width, int height)
{
    auto item = std::make_unique<TVideoConverter::TVideoData>();
    item->VideoFile = std::make_unique<MediaFileInfo>();
    // The array form of shared_ptr releases the block with delete[], which new Video[1] needs.
    item->VideoFile->m_Video = std::shared_ptr<Video[]>(new Video[1]);
    item->VideoFile->m_Video[0].m_Width = width;
    item->VideoFile->m_Video[0].m_Height = height;
    // The count is set by hand and has to match the length of the array above.
    item->VideoFile->m_VideoCount = 1;
    return item;
}

void Folder::write(const QString& name, const QByteArray& content) const
{
    // A failed ASSERT leaves only this function, so the calling test goes on with the failure
    // recorded. It also requires the function to return void.
    ASSERT_TRUE(TestMedia::writeFile(m_dir.filePath(name), content));
}

void Folder::writeProfile(const QByteArray& id, const QByteArray& entries) const
{
    // The file name and the ID inside are the same here; a test that needs them to differ calls
    // write with profile() itself.
    write(QString::fromUtf8(id) + QStringLiteral(".plist"), profile(id, entries));
}

} // namespace ProfileFixtures
