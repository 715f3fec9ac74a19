#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <utility>

// A private home for one test: HOME and the XDG folders point into a temporary folder until the object
// goes, and the diagnostic log is captured in a file of its own.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();

    QString home() const { return m_dir.path(); }
    // "<home>/<relative>", made with its parents.
    QString makeFolder(const QString& relative) const;
    // Writes a file at "<home>/<relative>" (parents made) and returns its path.
    QString writeFile(const QString& relative, const QByteArray& content) const;
    // Names the user's folders in the XDG user-dirs file, for example { "VIDEOS", "Filme" }.
    void setUserDirs(const QList<std::pair<QString, QString>>& dirs) const;
    QByteArray debugLog() const;

private:
    QTemporaryDir m_dir;
    QList<std::pair<QByteArray, QByteArray>> m_saved;
};

QByteArray readAll(const QString& path);
