#pragma once

#include "platform/WindowMessage.h"

#include <QCoreApplication>

#include <vector>

// Stands in for the main window: collects the messages the job rows post, in order.
class RowMessageRecorder : public MessageReceiver {
public:
    std::vector<unsigned> messages;
    std::vector<QVariant> wParams;
    // The wParams of the messages the last take() handed over.
    std::vector<QVariant> takenWParams;

    // Delivers what was posted so far and hands over the message numbers.
    std::vector<unsigned> take()
    {
        QCoreApplication::sendPostedEvents();
        std::vector<unsigned> result;
        result.swap(messages);
        takenWParams.clear();
        takenWParams.swap(wParams);
        return result;
    }

protected:
    void onWindowMessage(const WindowMessage& message) override
    {
        messages.push_back(message.message());
        wParams.push_back(message.wParam());
    }
};
