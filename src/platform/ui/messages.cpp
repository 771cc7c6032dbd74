/*
 * Routes each message box to the service set last, or to QMessageBox when none is set. The two
 * methods with a body in MessageService go straight to the screen, so a replacement that overrides
 * just the pure ones still opens real boxes for them.
 */
#include "platform/ui/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace visits::ui {

namespace {

class ScreenMessages final : public MessageService {
public:
    void warning(const QString &text) override
    {
        QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
    }
    void error(const QString &text) override
    {
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
    }
    bool question(const QString &text) override
    {
        return QMessageBox::question(QApplication::activeWindow(), QApplication::applicationDisplayName(), text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
};

QMessageBox::StandardButton askWithCancel(const QString &text)
{
    return QMessageBox::question(QApplication::activeWindow(), QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

// Returned by reference so that setMessageService can assign to the static pointer; null stands
// for the boxes on screen.
MessageService *&current()
{
    static MessageService *service = nullptr;
    return service;
}

} // namespace

ModalResult MessageService::questionWithCancel(const QString &text)
{
    switch (askWithCancel(text)) {
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    default: return mrCancel;
    }
}

void MessageService::information(const QString &text)
{
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
}

MessageService &messages()
{
    static ScreenMessages screen;
    return current() ? *current() : screen;
}

// The pointer is kept as given, so a service must be replaced, or reset with nullptr, before it is
// destroyed.
void setMessageService(MessageService *service) { current() = service; }

} // namespace visits::ui
