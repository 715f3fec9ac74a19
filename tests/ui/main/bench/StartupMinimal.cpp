// The yardstick of the start-up benchmark: a Qt widgets program with one window of the main window's size
// and one button where the main window has its add button, which opens a file dialog for several files as
// that button does. It is built on its own so that it loads only what any widgets program loads, and runs
// until it is ended.

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(980, 666);
    QPushButton add(QStringLiteral("Add"), &window);
    add.setGeometry(19, 30, 110, 48);
    QObject::connect(&add, &QPushButton::clicked, &window, [&window] {
        QFileDialog dialog(&window);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
        dialog.setNameFilter(QStringLiteral("video files (*.avi *.mp4 *.mkv)"));
        dialog.setSizeGripEnabled(true);
        dialog.exec();
    });
    window.show();
    return app.exec();
}
