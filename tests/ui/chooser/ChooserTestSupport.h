#pragma once

#include "profiles/Profile.h"
#include "profiles/ProfileMenus.h"
#include "ui/chooser/ChooserMessages.h"

#include <QCoreApplication>
#include <QFont>
#include <QWidget>

#include <vector>

namespace ChooserTest {

// The chooser window as the lists see it: a window that records the chooser messages posted to it, with
// a panel on which a list lies (the tile list posts to its parent's parent).
class RecordingWindow : public QWidget {
public:
    struct Message {
        unsigned number;
        ChooserRowId row;
    };

    RecordingWindow()
    {
        QFont small = font();
        small.setPixelSize(11);
        setFont(small);
        resize(800, 480);
        panel = new QWidget(this);
        panel->setGeometry(10, 10, 540, 308);
        // Shown, so that rows lay themselves out as they are placed.
        show();
    }

    // Delivers what was posted so far and returns it; the record starts afresh.
    std::vector<Message> take()
    {
        QCoreApplication::sendPostedEvents(this);
        std::vector<Message> taken;
        taken.swap(messages);
        return taken;
    }

    QWidget* panel;
    std::vector<Message> messages;

protected:
    bool event(QEvent* event) override
    {
        if (const WindowMessage* message = WindowMessage::from(event)) {
            messages.push_back({ message->message(), chooserRowOf(*message) });
            return true;
        }
        return QWidget::event(event);
    }
};

// A category record; with a group it is a category whose press opens the group list.
inline TProfileMajorMenu major(const char* id, TProfileSecondaryMenu* group = nullptr)
{
    TProfileMajorMenu major;
    major.ID = id;
    major.Title = QByteArray("Category ") + id;
    if (group)
        major.Secondaries.append(group);
    return major;
}

} // namespace ChooserTest
