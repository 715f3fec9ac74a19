/*
 * Keeps the installed presenter under a mutex and runs it on the application object's thread,
 * queueing the call there when show comes from another one.
 */
#include "platform/MessageBoxPresenter.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

#include <cstdio>

namespace {

QMutex presenterMutex;
MessageBoxPresenter::Presenter currentPresenter;

void presentHere(const QString& text, const QString& caption)
{
    MessageBoxPresenter::Presenter presenter;
    {
        QMutexLocker lock(&presenterMutex);
        // Copied so that the presenter runs without the mutex: a modal box may stay open long, and
        // the presenter may itself call show or install.
        presenter = currentPresenter;
    }
    if (presenter)
        presenter(text, caption);
    else
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
}

} // namespace

namespace MessageBoxPresenter {

void install(Presenter presenter)
{
    QMutexLocker lock(&presenterMutex);
    currentPresenter = std::move(presenter);
}

void show(const QString& text, const QString& caption)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        presentHere(text, caption);
        return;
    }
    // The texts are captured by value, since the caller has gone on by the time this runs.
    QMetaObject::invokeMethod(
        app, [text, caption] { presentHere(text, caption); }, Qt::QueuedConnection);
}

} // namespace MessageBoxPresenter
