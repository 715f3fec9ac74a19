/*
 * Gives the preview tests a clip, a look at the running players and two guards that swap something
 * shared: ProgressTicks the progress handler, FakePlayer the process's PATH. Each guard saves the
 * old value when built and writes it back when destroyed, so guards of one kind that overlap have
 * to go in reverse order of creation.
 */
#include "support/PlayerSupport.h"

#include "support/ChildPrograms.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QFile>

#include <algorithm>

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

ProgressTicks::ProgressTicks(std::function<void(int, int)>& handler)
    : m_handler(handler)
    , m_wrapped(handler)
{
    // The lambda keeps this object's address, so it must not be called once the object is gone;
    // the destructor takes it out again.
    m_handler = [this](int position, int cacheStatus) {
        m_positions.append(position);
        if (m_wrapped)
            m_wrapped(position, cacheStatus);
    };
}

ProgressTicks::~ProgressTicks()
{
    m_handler = m_wrapped;
}

bool positionHeld(const QList<int>& positions)
{
    constexpr qsizetype HeldTicks = 3;
    if (positions.size() < HeldTicks)
        return false;
    // Ticks 4, 5, 5, 5 count as held; 4, 5, 5 do not.
    const QList<int> last = positions.last(HeldTicks);
    return std::all_of(last.begin(), last.end(), [&](int position) { return position == last.first(); });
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
        // Without the execute bit a search of PATH would pass the script over.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The old PATH stays behind the folder so that the script itself can call ordinary programs.
    qputenv("PATH", m_folder.path().toUtf8() + ':' + m_savedPath);
}

FakePlayer::~FakePlayer()
{
    qputenv("PATH", m_savedPath);
}

} // namespace PlayerSupport
