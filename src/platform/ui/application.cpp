#include "platform/ui/application.h"

namespace visits::ui {

ModuleApplication::ModuleApplication(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Application"));
}

ModuleApplication::~ModuleApplication()
{
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        delete it->data();
}

void ModuleApplication::destroy(QWidget *window)
{
    std::erase_if(windows_, [window](const QPointer<QWidget> &w) { return w.isNull() || w.data() == window; });
    delete window;
}

} // namespace visits::ui
