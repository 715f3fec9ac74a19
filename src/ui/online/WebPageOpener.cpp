/*
 * Passes an address to the installed opener, or to the desktop when there is none.
 */
#include "ui/online/WebPageOpener.h"

#include <QDesktopServices>
#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

namespace {
QMutex openerMutex;
WebPageOpener::Opener installedOpener;
} // namespace

namespace WebPageOpener {

void setOpener(Opener opener)
{
    QMutexLocker lock(&openerMutex);
    installedOpener = std::move(opener);
}

void open(const QString& address)
{
    Opener opener;
    {
        QMutexLocker lock(&openerMutex);
        // Copied so that the call runs without the mutex; an opener that calls setOpener would
        // otherwise deadlock.
        opener = installedOpener;
    }
    if (opener)
        opener(address);
    else
        QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

} // namespace WebPageOpener
