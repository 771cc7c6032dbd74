#pragma once
// Message boxes go through one service so that tests can answer a question
// or see a warning without a real modal loop.
#include <QString>

namespace visits::ui {

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual void warning(const QString &text) = 0;     // one OK button
    virtual void error(const QString &text) = 0;       // the platform's plain error box
    virtual bool question(const QString &text) = 0;    // Yes / No; true for Yes
};

// The service in force: the one set last, or boxes on screen.
MessageService &messages();
// Replaces the service (nullptr restores the boxes on screen). Not owned.
void setMessageService(MessageService *service);

} // namespace visits::ui
