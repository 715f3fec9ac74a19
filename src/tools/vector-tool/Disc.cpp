#include "tools/vector-tool/Disc.h"

#include "tools/item-json/ItemJson.h"

#include "itemlist/DataManager.h"
#include "items/DvdData.h"
#include "readers/GetDVDInfo.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonDocument>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace ArgvInspect {

namespace {

// Waits for the one item-added message of a disc read.
class DiscWindow : public MessageReceiver {
public:
    TVideoConverter::ItemId item = 0;
    bool arrived = false;
    QEventLoop loop;

protected:
    void onWindowMessage(const WindowMessage& message) override
    {
        if (message.message() != TVideoConverter::WM_ITEM_ADDED)
            return;
        item = message.wParam().toULongLong();
        arrived = true;
        loop.quit();
    }
};

// The movie information notes its progress on standard output, which here carries the description alone:
// while the disc is read, what goes to standard output goes to standard error.
class NotesOnStandardError {
public:
    NotesOnStandardError()
        : m_output(dup(STDOUT_FILENO))
    {
        if (m_output >= 0)
            dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    ~NotesOnStandardError()
    {
        if (m_output < 0)
            return;
        std::fflush(stdout);
        dup2(m_output, STDOUT_FILENO);
        close(m_output);
    }
    NotesOnStandardError(const NotesOnStandardError&) = delete;
    NotesOnStandardError& operator=(const NotesOnStandardError&) = delete;

private:
    int m_output;
};

int noDisc(const QString& message)
{
    std::fprintf(stderr, "argv-inspect: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int PrintDisc(const QString& path)
{
    DiscWindow window;
    TVideoConverter::TDataManager list;
    list.SetNotifyWindow(&window);
    {
        const NotesOnStandardError notes;
        bool started;
        if (IsOpticalDrive(path))
            started = list.AddDVD(path);
        else if (QFileInfo(path).isFile())
            started = list.AddISO(path);
        else
            started = list.AddDVDFolder(path);
        if (!started)
            return noDisc(QStringLiteral("%1 is no DVD image").arg(path));
        if (!window.arrived)
            window.loop.exec();
        // The finished reader thread frees itself through a deferred delete.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const auto* disc = dynamic_cast<const TVideoConverter::TDvdData*>(list.Find(window.item).get());
    if (!disc)
        return noDisc(QStringLiteral("no disc could be read at %1").arg(path));
    const QJsonDocument json(ItemJson::WriteCompactDiscInfo(*disc->DiscInfo));
    std::fputs(json.toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}

} // namespace ArgvInspect
