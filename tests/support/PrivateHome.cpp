/*
 * Builds a folder tree inside one temporary directory and an environment that points a child
 * program at it. The constructor makes the folders and gathers the results in m_valid;
 * environment() only composes paths, so check isValid() before starting a program with it.
 */
#include "support/PrivateHome.h"

#include <QDir>
#include <QFile>

PrivateHome::PrivateHome()
{
    m_valid = m_home.isValid();
    QDir home(m_home.path());
    // mkpath stands before && so that the remaining folders are still made after one has failed,
    // while m_valid stays false.
    for (const char* folder : { ".local/share", ".config", ".cache", "runtime", "tmp" })
        m_valid = home.mkpath(QString::fromLatin1(folder)) && m_valid;
    m_valid = QFile::setPermissions(
                  runtimeFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
        && m_valid;
}

QString PrivateHome::runtimeFolder() const
{
    return QDir(m_home.path()).filePath(QStringLiteral("runtime"));
}

QString PrivateHome::temporaryFolder() const
{
    return QDir(m_home.path()).filePath(QStringLiteral("tmp"));
}

QProcessEnvironment PrivateHome::environment(const QString& display) const
{
    // Starting from the system environment keeps PATH and the like; insert replaces a variable
    // that is already set.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QDir home(m_home.path());
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
    environment.insert(QStringLiteral("TMPDIR"), temporaryFolder());
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Qt looks at both variables when it picks a platform theme.
    environment.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
    environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    return environment;
}
