#pragma once

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

// Helpers of the online windows' tests.
namespace OnlineWindowTest {

// An update description with the version, build date and extra dictionary text inside the root.
QByteArray upgradePlist(
    const QString& version, const QString& buildDate = QStringLiteral("2026-11-30"), const QString& extra = QString());

// Writes the bytes to the local copy of the update description.
bool writeLocalPlist(const QByteArray& bytes);

// Calls `handle` with each modal window that comes up while it lives (once per window).
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(QWidget* window)> handle);

private:
    std::function<void(QWidget*)> m_handle;
    QWidget* m_last = nullptr;
    QTimer m_timer;
};

} // namespace OnlineWindowTest
