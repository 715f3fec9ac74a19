#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace TVideoConverter {
class TVideoData;
}

// Profile folders written by the tests, in the property-list shapes the profile reader reads.
namespace ProfileFixtures {

// XML of a dictionary entry; the builders below nest them.
QByteArray text(const char* key, const QByteArray& value);
QByteArray array(const char* key, const QStringList& values);
QByteArray dict(const char* key, const QByteArray& entries);
// An option dictionary with a default, a Customizable text and a value array.
QByteArray option(const char* dictKey, const char* arrayKey, const QByteArray& defaultValue,
    const QByteArray& customizable, const QStringList& values);

// A whole profile file: every root entry a profile carries (ID `id`, flags "0") and then `entries`.
QByteArray profile(const QByteArray& id, const QByteArray& entries = QByteArray());
// The group and category files; each record is the XML of one dictionary's entries.
QByteArray groupFile(const QList<QByteArray>& groups);
QByteArray categoryFile(const QList<QByteArray>& categories);
QByteArray group(const QByteArray& id, const QStringList& profileIds, const QByteArray& titles = QByteArray());
QByteArray category(const QByteArray& id, const QByteArray& membership, const QStringList& contents,
    const QByteArray& titles = QByteArray());

// A video file item whose source has one video stream of the given size.
std::unique_ptr<TVideoConverter::TVideoData> itemWithVideo(int width, int height);

// A temporary profile folder.
class Folder {
public:
    QString path() const { return m_dir.path(); }
    void write(const QString& name, const QByteArray& content) const;
    void writeProfile(const QByteArray& id, const QByteArray& entries = QByteArray()) const;

private:
    QTemporaryDir m_dir;
};

} // namespace ProfileFixtures
