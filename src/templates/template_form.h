#pragma once
// What the two window templates share of a form: the tool band with its
// flat buttons and dividers, a context menu, and the form's handlers run
// inside the event guard (creation and destruction through createForm, show,
// activation, close with its close action, key preview). A show handler,
// OnShow, runs FormShow unless code detaches it.
#include "common/global_form5.h"

#include <functional>

class QMenu;

namespace visits::ui {
class KeyPreview;
}

namespace visits::templates {

class TemplateForm : public common::TF_Global_Form5 {
    Q_OBJECT
public:
    // What closing the window does: nothing (it stays open), hide it, destroy it later, minimise it.
    enum class CloseAction { None, Hide, Free, Minimize };
    using ShowHandler = std::function<void(QObject *sender)>;

    explicit TemplateForm(QWidget *parent = nullptr);
    ~TemplateForm() override;

    // The window's show handler; runs FormShow until code replaces or detaches it.
    ShowHandler OnShow;

    virtual void FormCreate(QObject *sender);
    virtual void FormShow(QObject *sender);
    virtual void FormActivate(QObject *sender);
    virtual void FormClose(QObject *sender, CloseAction &action);
    virtual void FormDestroy(QObject *sender);
    // A key press the window sees first while key preview is on (Qt key
    // code; 0 keeps it from the control).
    virtual void FormKeyPress(QObject *sender, int &key);

    bool keyPreview() const;
    void setKeyPreview(bool on);

protected:
    void created() override;
    void destroying() override;
    // A flat 65 x 26 toolbar button with a bold navy caption and a hint, at
    // the end of ToolBar1. A null caption is left to the window's translator.
    QToolButton *addButton(const char *name, const char *caption, const char *hint);
    // An empty gap (divider false) or a divider line of the given width, at the end of ToolBar1.
    QFrame *addSeparator(const char *name, int width, bool divider);
    // A context menu named `name`; the first one made is the window's.
    QMenu *addMenu(const char *name);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    ui::KeyPreview *keyPreview_;
    QMenu *contextMenu_ = nullptr;
};

} // namespace visits::templates
