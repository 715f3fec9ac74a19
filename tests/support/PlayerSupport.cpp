#include "support/PlayerSupport.h"

#include "support/ChildPrograms.h"
#include "support/TestMedia.h"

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
    for (const TestSupport::ChildProgram& child : TestSupport::childProcesses()) {
        if (child.name == QStringLiteral("mplayer"))
            children.append(child.pid);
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
