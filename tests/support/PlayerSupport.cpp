#include "support/PlayerSupport.h"

#include "support/TestMedia.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace PlayerSupport {

QString tenSecondClip()
{
    return TestMedia::ffmpegFixture(QStringLiteral("player-clip-10s.avi"),
        TestMedia::videoInput(10) + TestMedia::toneInput(10)
            + QStringList { QStringLiteral("-g"), QStringLiteral("5"), QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
                QStringLiteral("-q:v"), QStringLiteral("5"), QStringLiteral("-c:a"), QStringLiteral("mp2") });
}

QList<qint64> playerChildren()
{
    QList<qint64> children;
    const QByteArray parent = QByteArray::number(QCoreApplication::applicationPid());
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "<pid> (<name>) <state> <parent> ..."; the name may hold blanks, so split after its ")".
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        const qsizetype open = line.indexOf('(');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() > 1 && fields[1] == parent && line.mid(open + 1, close - open - 1) == "mplayer")
            children.append(entry.toLongLong());
    }
    return children;
}

FakePlayer::FakePlayer(const QByteArray& script)
    : m_savedPath(qgetenv("PATH"))
{
    if (script.isEmpty()) {
        qputenv("PATH", m_folder.path().toUtf8());
        return;
    }
    QFile file(m_folder.filePath(QStringLiteral("mplayer")));
    if (file.open(QIODevice::WriteOnly)) {
        file.write("#!/bin/sh\n" + script);
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    qputenv("PATH", m_folder.path().toUtf8() + ':' + m_savedPath);
}

FakePlayer::~FakePlayer()
{
    qputenv("PATH", m_savedPath);
}

} // namespace PlayerSupport
