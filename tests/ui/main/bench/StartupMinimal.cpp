// The yardstick of the start-up benchmark: a Qt widgets program with one window and nothing else, built
// on its own so that it loads only what any widgets program loads. Prints "shown" once its window shows
// (the first turn of its event loop), then its peak resident memory in KiB, and ends.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(980, 666);
    window.show();
    QTimer::singleShot(0, [] {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("shown\n%ld\n", usage.ru_maxrss);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return app.exec();
}
