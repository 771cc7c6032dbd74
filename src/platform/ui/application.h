#pragma once
// The module's application object: a QObject child of the host's
// QApplication named "Application". It owns the module's shared objects and
// every window the module creates; destroying it destroys them.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace visits::ui {

class ModuleApplication : public QObject {
    Q_OBJECT
public:
    explicit ModuleApplication(QObject *parent);
    ~ModuleApplication() override; // destroys the windows it owns, newest first

    // Takes ownership of a top-level window (widgets cannot have a plain
    // QObject as parent).
    template <typename W>
    W *adopt(W *window)
    {
        windows_.push_back(window);
        return window;
    }
    // Destroys one owned window now.
    void destroy(QWidget *window);

private:
    std::vector<QPointer<QWidget>> windows_;
};

// The module's application object while the module runs: set by the start-up,
// cleared by LibExit (and null once the host's application object took it
// along). Every layer of the module reaches it here.
ModuleApplication *moduleApplication();
void setModuleApplication(ModuleApplication *application);

// Shows a window of the module modally for one action: owned by the
// application object while it shows (so it goes with the module if the
// module goes first), destroyed when the action ends, however it ends.
void showModalAndDestroy(QWidget *window);

} // namespace visits::ui
