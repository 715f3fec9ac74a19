#include "foundation/FolderOpener.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QUrl>

namespace {

QMutex openerMutex;
FolderOpener::Opener installedOpener;
FolderOpener::AddressOpener installedAddressOpener;

// A file URL, so that no path can be taken for an option of the launcher.
void launch(const QString& folder)
{
    QProcess::startDetached(QStringLiteral("xdg-open"), { QUrl::fromLocalFile(folder).toString() });
}

// File managers that select a file take the freedesktop ShowItems call; the others get the folder.
void desktopOpener(const QString& path, bool selectFile)
{
    if (!selectFile) {
        launch(path);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    call << QStringList { QUrl::fromLocalFile(path).toString() } << QString();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() != QDBusMessage::ReplyMessage)
        launch(QFileInfo(path).absolutePath());
}

// The launcher gets the address in its encoded form (blanks of a mail subject as %20); a relative or
// option-like text never reaches it.
void desktopAddressOpener(const QString& address)
{
    const QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return;
    QProcess::startDetached(QStringLiteral("xdg-open"), { url.toString(QUrl::FullyEncoded) });
}

} // namespace

namespace FolderOpener {

void setOpener(Opener opener)
{
    QMutexLocker lock(&openerMutex);
    installedOpener = std::move(opener);
}

void open(const QString& path, bool selectFile)
{
    Opener opener;
    {
        QMutexLocker lock(&openerMutex);
        opener = installedOpener;
    }
    if (opener)
        opener(path, selectFile);
    else
        desktopOpener(path, selectFile);
}

void setAddressOpener(AddressOpener opener)
{
    QMutexLocker lock(&openerMutex);
    installedAddressOpener = std::move(opener);
}

void openAddress(const QString& address)
{
    AddressOpener opener;
    {
        QMutexLocker lock(&openerMutex);
        opener = installedAddressOpener;
    }
    if (opener)
        opener(address);
    else
        desktopAddressOpener(address);
}

} // namespace FolderOpener
