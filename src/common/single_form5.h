#pragma once
// The single-window template: the layout template plus a close button B_Sair
// (and its menu twin Sair1 on Esc) and keyboard handling: the window sees
// every key before its controls do, and Enter moves on to the next control,
// or to the next column in a plain data grid. Make windows of it with
// createForm so that FormCreate and FormDestroy run.
#include "common/global_form5.h"
#include "platform/i18n/translator.h"

#include <QAction>
#include <QMenu>

namespace visits::common {

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);
    ~TF_Single_Form5() override;

    QToolButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;
    i18n::Translator *siLang_F_Single_Form5; // the template's texts in the module's language

    // Handlers. Each runs inside the event guard when the window calls it.
    virtual void FormCreate(QObject *sender);
    virtual void FormShow(QObject *sender);
    virtual void FormDestroy(QObject *sender);
    // Enter only; setting key to 0 keeps it from the focused control.
    virtual void FormKeyPress(QObject *sender, int &key);
    virtual void B_SairClick(QObject *sender);
    virtual void Sair1Click(QObject *sender);


    // A focused control that is a plain data grid: a table view that is not
    // marked as a grid of the grid suite (property "suiteGrid" on it or on a
    // parent).
    static bool isPlainGrid(const QWidget *control);
    static bool isMultiLineText(const QWidget *control);
    // The editor a grid opened in one of its cells.
    static bool isGridCellEditor(const QWidget *control);

protected:
    void created() override;
    void destroying() override;
    void showEvent(QShowEvent *event) override;
};

} // namespace visits::common
