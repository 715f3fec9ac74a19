/*
 * Points HOME and two XDG variables at a temporary folder, sends the debug log to a file there,
 * and undoes both when the object goes. The file helpers work below the same folder.
 */
#include "TestEnvironment.h"

#include "platform/DebugLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestEnvironment::TestEnvironment()
{
    const QString base = m_dir.path();
    const QList<std::pair<const char*, QString>> variables
        = { { "HOME", base }, { "XDG_DATA_HOME", base + QStringLiteral("/.local/share") },
              { "XDG_CONFIG_HOME", base + QStringLiteral("/.config") } };
    for (const auto& [name, value] : variables) {
        // The old value is read before it is overwritten; the destructor puts it back.
        m_saved.append({ name, qgetenv(name) });
        qputenv(name, QFile::encodeName(value));
    }
    // The path is set before logging is enabled, so that the first line already lands in the
    // private file.
    DebugLog::setFilePath(base + QStringLiteral("/debug.log"));
    DebugLog::setEnabled(true);
}

TestEnvironment::~TestEnvironment()
{
    DebugLog::setEnabled(false);
    DebugLog::setFilePath(QString());
    // Runs before m_dir, a member, removes the folder.
    for (const auto& [name, value] : m_saved)
        qputenv(name.constData(), value);
}

QString TestEnvironment::makeFolder(const QString& relative) const
{
    const QString path = m_dir.filePath(relative);
    QDir().mkpath(path);
    return path;
}

QString TestEnvironment::writeFile(const QString& relative, const QByteArray& content) const
{
    const QString path = m_dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

void TestEnvironment::setUserDirs(const QList<std::pair<QString, QString>>& dirs) const
{
    QByteArray text;
    // The pair VIDEOS and Filme becomes XDG_VIDEOS_DIR="$HOME/Filme", with $HOME left for the
    // reader of the file to expand.
    for (const auto& [kind, folder] : dirs)
        text += "XDG_" + kind.toUtf8() + "_DIR=\"$HOME/" + folder.toUtf8() + "\"\n";
    writeFile(QStringLiteral(".config/user-dirs.dirs"), text);
}

QByteArray TestEnvironment::debugLog() const
{
    return readAll(m_dir.filePath(QStringLiteral("debug.log")));
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A missing file reads as empty, so a log never written simply contains no message.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
