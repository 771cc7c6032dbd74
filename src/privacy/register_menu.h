#pragma once
// The register's way to the personal-data windows: the menu items
// Retencao1 ("Retenção de dados pessoais...", Ctrl+Shift+R) and Titular1
// ("Dados pessoais do titular...", Ctrl+Shift+T), put in the register's context menu
// before `before`, with their shortcuts on `window`; each opens its window
// modally (AbreRetencao, AbreDadosTitular).
class QAction;
class QMenu;
class QWidget;

namespace visits::privacy {

struct RegisterItems {
    QAction *retention;
    QAction *subject;
};

RegisterItems addRegisterItems(QMenu *menu, QWidget *window, QAction *before);

} // namespace visits::privacy
