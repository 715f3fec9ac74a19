/*
 * Builds and stores the update descriptions the tests feed to the online windows, and handles
 * modal windows from a timer, since the code that opened such a window is blocked until it closes.
 */
#include "OnlineWindowSupport.h"

#include "ui/online/UpgradeThread.h"

#include <QFile>

namespace OnlineWindowTest {

// The texts are inserted without XML escaping, which is what lets `extra` bring its own keys and
// dictionaries.
QByteArray upgradePlist(const QString& version, const QString& buildDate, const QString& extra)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<plist version=\"1.0\"><dict>\n"
                          "<key>Upgrade</key><dict>"
                          "<key>LastestVersion</key><string>%1</string>"
                          "<key>BuildDate</key><string>%2</string></dict>\n%3"
                          "</dict></plist>\n")
        .arg(version, buildDate, extra)
        .toUtf8();
}

bool writeLocalPlist(const QByteArray& bytes)
{
    QFile file(UpgradeFile::LocalPath());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

ModalWatcher::ModalWatcher(std::function<void(QWidget*)> handle)
    : m_handle(std::move(handle))
{
    // The timer also fires inside a modal window's own event loop.
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QWidget* window = QApplication::activeModalWidget();
        if (window && window != m_last) {
            // Set before the call: a handler may wait and so run the event loop, and the timer
            // would otherwise call it again for the same window.
            m_last = window;
            m_handle(window);
        }
    });
    m_timer.start();
}

} // namespace OnlineWindowTest
