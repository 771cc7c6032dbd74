#pragma once
// The layout template of the module's single windows: a white tool band along
// the top (a thin strip, the button bar ToolBar1 and a rule under it), a
// fixed border and a window centred on the screen, and the calls that run a
// template's creation and destruction handlers.
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace visits::common {

class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

    QFrame *Panel_ToolBar;    // the white tool band, 37 high
    QFrame *Panel_TopToolBar; // white strip at its top, 5 high
    QWidget *ToolBar1;        // the button bar, 30 high
    QFrame *Bevel_Panel;      // the rule under the band

    // Adds a flat 70 x 26 button at the end of ToolBar1.
    void addToolButton(QToolButton *button);
    // Adds a divider after the buttons so far.
    void addToolDivider();
    // Where a window puts its own controls, below the tool band.
    QVBoxLayout *contentLayout() const { return content_; }

    // A window made by createForm gets these calls once it is whole and just
    // before it starts coming apart: they run the template's creation and
    // destruction handlers inside the event guard, the destruction one once
    // (a template's destructor calls beforeDestruction too, for a window made
    // without createForm).
    void afterConstruction();
    void beforeDestruction();

protected:
    // A template's creation and destruction handlers (FormCreate, FormDestroy).
    virtual void created() {}
    virtual void destroying() {}

    // False keeps the size the window first shows with (a fixed border).
    void setResizable(bool on) { resizable_ = on; }
    void showEvent(QShowEvent *event) override;

private:
    QHBoxLayout *buttons_;
    QVBoxLayout *content_;
    bool resizable_ = false;
    bool centred_ = false;
    bool destroyed_ = false;
};

namespace detail {
template <typename W>
class Form final : public W {
public:
    template <typename... Args>
    explicit Form(Args &&...args) : W(std::forward<Args>(args)...)
    {
        this->afterConstruction();
    }
    ~Form() override { this->beforeDestruction(); }
};
} // namespace detail

// Makes a template window so that its FormCreate and FormDestroy handlers,
// overridden or not, run with the whole window in place.
template <typename W, typename... Args>
W *createForm(Args &&...args)
{
    return new detail::Form<W>(std::forward<Args>(args)...);
}

} // namespace visits::common
