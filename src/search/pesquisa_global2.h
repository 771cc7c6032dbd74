#pragma once
// The classic twin of the search dialog: the same call without the order
// field and the same search, but every field shows (ROWID included), the
// operator list starts with "Contendo", the search button "&Pesquisar"
// stands in the panel and is always enabled, Enter anywhere in the panel
// searches, and a search never closes the dialog by itself. One shared
// instance, F_PesquisaGlobal2, lives from start-up to LibExit.
#include "search/panel_search_form.h"

#include <QPushButton>
#include <QVariant>

namespace visits::search {

class TF_PesquisaGlobal2 : public PanelSearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);

    QPushButton *B_Pesquisa;
    i18n::Translator *siLang_F_PesquisaGlobal2;

    // DefaultOperator counts in this dialog's list ("Contendo" = 1,
    // "Iniciado" = 2, "Finalizado" = 3 ...); DefaultField counts every field.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    void B_PesquisaClick(QObject *sender);

protected:
    void search() override;
    bool searchesOnEnter(const QWidget *control) const override;
};

TF_PesquisaGlobal2 *F_PesquisaGlobal2();
void setF_PesquisaGlobal2(TF_PesquisaGlobal2 *window);

} // namespace visits::search
