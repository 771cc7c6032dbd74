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

MessageService *&current()
{
    static MessageService *service = nullptr;
    return service;
}

} // namespace

MessageService &messages()
{
    static ScreenMessages screen;
    return current() ? *current() : screen;
}

void setMessageService(MessageService *service) { current() = service; }

} // namespace visits::ui
