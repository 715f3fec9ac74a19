#pragma once

#include <QApplication>
#include <QImage>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <ostream>

class TMsgForm;
class TVariableForm;

// Readable test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Driving the skinned windows as a user would.
namespace DialogTest {

// A left click in the middle of the control.
void click(QWidget* control);
// A mouse event with explicit positions, sent to the widget.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint globalPos, Qt::MouseButton button);

// Answers the program's boxes as they come up: each message box is recorded by its first line and answered
// by `answer` (its result: clicks OK for ModalResult::Ok, else Cancel or the close button); the error list
// is recorded by its class name and closed with its Close button.
class ModalAnswerer {
public:
    using Answer = std::function<int(TMsgForm& box)>;
    explicit ModalAnswerer(Answer answer = {});

    QStringList seen() const { return m_seen; }
    // The lines of the last error list closed.
    QString errorList() const { return m_errorList; }
    // Called with each window before it is answered.
    std::function<void(TVariableForm& window)> onWindow;

private:
    void poll();

    Answer m_answer;
    QStringList m_seen;
    QString m_errorList;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

// Records what the program would open (folders and files, web pages and mails) instead of starting
// anything, for the object's lifetime.
class OpenedRecorder {
public:
    OpenedRecorder();
    ~OpenedRecorder();

    QStringList folders;
    QStringList addresses;
};

// Calls the action with the first visible modal window of the class, once it is up.
template <class Window> void whenModal(std::function<void(Window&)> action);

// The bytes of each file (empty for a missing one), to show that a window left them alone.
QList<QByteArray> fileContents(const QStringList& paths);

// The window as it shows: rendered at its own size, with its see-through pixels left transparent.
QImage renderWindow(QWidget* window);
// The see-through mask of a skinned window composed whole: every picture as it shows, bottom to top over the
// fill colour, with each pixel of the key colour fuchsia cut out. A shown window's own mask equals it.
QRegion wholeCompositionMask(const QWidget& window);
// Writes the picture to the gallery folder under the name; true when written.
bool saveToGallery(const QImage& picture, const QString& name);

template <class Window> void whenModal(std::function<void(Window&)> action)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget()); window && window->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(*window);
        }
    });
    timer->start(10);
}

} // namespace DialogTest
