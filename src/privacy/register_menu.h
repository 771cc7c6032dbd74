#pragma once
// The register's way to the personal-data windows: the menu items
// Retencao1 ("Retenção de dados pessoais...", Ctrl+Shift+R) and, when the
// subject's report exists, Titular1, put in the register's context menu
// before `before`, with their shortcuts on `window`; the windows are shown
// through `showModal`.
#include "privacy/retention_window.h"

class QAction;
class QMenu;
class QWidget;

namespace visits::privacy {

struct RegisterItems {
    QAction *retention;
};

RegisterItems addRegisterItems(QMenu *menu, QWidget *window, QAction *before, ShowModal showModal);

} // namespace visits::privacy
