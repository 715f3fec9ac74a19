// The yardstick of the start-up benchmark: a Qt widgets program with one window of the main window's size
// and nothing else, built on its own so that it loads only what any widgets program loads. It runs until it
// is ended.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(980, 666);
    window.show();
    return app.exec();
}
