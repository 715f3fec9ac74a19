/*
 * Watches the kernel's mount table and tells subscribed windows which volumes came or went. One
 * Watcher, made on first use as a child of the application object, keeps the table open and holds
 * the roots last seen. When the notifier fires, the table is read again, the new roots are
 * compared with the stored ones and the differences are posted. The free functions pass their
 * calls on to that Watcher and do nothing while there is no application object.
 */
#include "platform/DeviceWatcher.h"

#include "platform/WindowMessage.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>

#include <algorithm>
#include <memory>

namespace {

const QString MountTablePath = QStringLiteral("/proc/self/mounts");

QByteArray readMountTable(QFile& table)
{
    // The kernel reports a change until the table has been read again from its start.
    if (!table.isOpen() || !table.seek(0))
        return {};
    return table.readAll();
}

// Turns each backslash with three octal digits into one byte: in "My\040Disc" the digits 040 are
// 32, a blank, giving "My Disc". An escape cut short by the end of the field is copied as it
// stands.
QString decodeField(const QByteArray& field)
{
    QByteArray decoded;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const bool octal = field[i] == '\\' && i + 3 < field.size()
            && std::all_of(field.begin() + i + 1, field.begin() + i + 4, [](char c) { return c >= '0' && c <= '7'; });
        if (octal) {
            decoded.append(char(field.mid(i + 1, 3).toInt(nullptr, 8)));
            // Skips the three digits; the loop's own step skips the backslash.
            i += 3;
        } else {
            decoded.append(field[i]);
        }
    }
    return QString::fromUtf8(decoded);
}

class Watcher : public QObject {
public:
    explicit Watcher(QObject* application)
        : QObject(application)
        , m_table(MountTablePath)
    {
        // Unbuffered, so that reading again after the seek asks the kernel and not a buffer of old
        // text.
        if (m_table.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            // The roots mounted now are the baseline: they are stored without being posted as
            // arrivals.
            m_roots = DeviceWatcher::deviceRoots(readMountTable(m_table));
            m_notifier = std::make_unique<QSocketNotifier>(m_table.handle(), QSocketNotifier::Exception);
            connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { tableChanged(); });
        }
    }

    void add(QObject* window)
    {
        // A window subscribed twice is held once and so gets each message once.
        if (window && !m_windows.contains(window))
            m_windows.append(window);
    }

    void remove(QObject* window) { m_windows.removeAll(window); }

    void post(const QStringList& before, const QStringList& after)
    {
        // A destroyed window has left a null pointer in the list.
        m_windows.removeAll(nullptr);
        const auto postEach = [this](const QStringList& roots, const QStringList& others, int event) {
            for (const QString& root : roots) {
                if (others.contains(root))
                    continue;
                for (const QPointer<QObject>& window : m_windows)
                    postWindowMessage(window, WM_DEVICECHANGE, event, root);
            }
        };
        // With "/a/" and "/b/" before and "/b/" and "/c/" after, this posts the removal of "/a/",
        // then the next line the arrival of "/c/".
        postEach(before, after, DBT_DEVICEREMOVECOMPLETE);
        postEach(after, before, DBT_DEVICEARRIVAL);
    }

private:
    void tableChanged()
    {
        QStringList roots = DeviceWatcher::deviceRoots(readMountTable(m_table));
        post(m_roots, roots);
        // Replaced only after posting, which still needs the old list.
        m_roots = std::move(roots);
    }

    QFile m_table;
    QStringList m_roots;
    // Declared after the table, so it is destroyed before the file closes the descriptor it
    // watches.
    std::unique_ptr<QSocketNotifier> m_notifier;
    QList<QPointer<QObject>> m_windows;
};

// Lives as long as the application object, on its thread; none without one.
Watcher* watcher()
{
    // Becomes null when the application object deletes its child, so a later application object
    // gets a new Watcher.
    static QPointer<Watcher> instance;
    if (!instance && QCoreApplication::instance())
        instance = new Watcher(QCoreApplication::instance());
    return instance;
}

} // namespace

namespace DeviceWatcher {

void subscribe(QObject* window)
{
    if (Watcher* current = watcher())
        current->add(window);
}

void unsubscribe(QObject* window)
{
    if (Watcher* current = watcher())
        current->remove(window);
}

void postChanges(const QStringList& rootsBefore, const QStringList& rootsAfter)
{
    if (Watcher* current = watcher())
        current->post(rootsBefore, rootsAfter);
}

QStringList deviceRoots(const QByteArray& mountTable)
{
    QStringList roots;
    for (const QByteArray& line : mountTable.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The empty piece after the last line feed has a single field and is dropped here too.
        if (fields.size() < 2 || !fields[0].startsWith("/dev/"))
            continue;
        QString root = decodeField(fields[1]);
        if (!root.endsWith(u'/'))
            root += u'/';
        roots.append(root);
    }
    return roots;
}

} // namespace DeviceWatcher
