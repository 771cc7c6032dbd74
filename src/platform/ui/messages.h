#pragma once
// Message boxes go through one service so that tests can answer a question
// or see a warning without a real modal loop.
#include <QString>

namespace visits::ui {

// The answers of a confirmation box, numbered as the module's windows have
// always numbered them (a window may be handed one as a number: 6 is Yes).
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual void warning(const QString &text) = 0;     // one OK button
    virtual void error(const QString &text) = 0;       // the platform's plain error box
    virtual bool question(const QString &text) = 0;    // Yes / No; true for Yes
    // Yes / No / Cancel: mrYes, mrNo or mrCancel (also when the box is
    // closed without a choice). The default shows the box on screen.
    virtual ModalResult questionWithCancel(const QString &text);
    // An information icon and one OK button. The default shows the box on screen.
    virtual void information(const QString &text);
};

// The service in force: the one set last, or boxes on screen.
MessageService &messages();
// Replaces the service (nullptr restores the boxes on screen). Not owned.
void setMessageService(MessageService *service);

} // namespace visits::ui
