#pragma once

// Answering the windows that the main window opens modally, as a user would.

#include <QApplication>
#include <QTimer>

#include <functional>

namespace MainWindowDialogs {

// Runs `answer` on the first modal window of class Window once it is up.
template <typename Window> class AnswerWindow {
public:
    explicit AnswerWindow(std::function<void(Window&)> answer)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible())
                return;
            m_timer.stop();
            shown = true;
            answer(*window);
        });
        m_timer.start(10);
    }
    bool shown = false;

private:
    QTimer m_timer;
};

} // namespace MainWindowDialogs
