/*
 * Specializes the shared panel dialog with the classic operator list and a search button inside
 * the panel. Open wraps the caller's statement and leaves the rest to pick. The button, the menu
 * entry and Enter all end in B_PesquisaClick, which runs the WHERE search and does not look at the
 * number of rows.
 */
#include "search/pesquisa_global2.h"

#include "platform/db/query.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/shared_window.h"
#include "platform/ui/tool_buttons.h"

namespace visits::search {

TF_PesquisaGlobal2 *F_PesquisaGlobal2() { return ui::sharedWindow<TF_PesquisaGlobal2>(); }
void setF_PesquisaGlobal2(TF_PesquisaGlobal2 *window) { ui::sharedWindow<TF_PesquisaGlobal2>() = window; }

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent) : PanelSearchForm(classicOperators(), 51, parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    resize(705, 440);

    B_Pesquisa = new QPushButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setAutoDefault(false);
    // The second row already ends in a stretch, so the button lands at its right edge.
    secondRow()->addWidget(B_Pesquisa);
    ui::onClick(B_Pesquisa, this, &TF_PesquisaGlobal2::B_PesquisaClick);
    useContextMenu(Panel1, PopupMenu2);

    siLang_F_PesquisaGlobal2 = new i18n::Translator(this, "TF_PesquisaGlobal2");
    siLang_F_PesquisaGlobal2->setObjectName(QStringLiteral("siLang_F_PesquisaGlobal2"));
    siLang_F_PesquisaGlobal2->captions({
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal2", "&Pesquisar", "B_Pesquisa"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal2", "&Pesquisar", "Localizar1"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal2", "&Localizar", "Localizar2"),
    });
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    // The wrapping supplies the marker that runWhere needs for its condition. The order of the
    // arguments differs from Open's, and a swap among the int positions would still compile.
    return pick(wrappedStatement(SQL), Style, DefaultField, DefaultOperator, ResultField);
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject *) { runWhere(); }

void TF_PesquisaGlobal2::search() { B_PesquisaClick(Localizar1); }

// Enter counts while the panel shows and the focus is in one of its controls; in single mode the
// panel is hidden and the answer is false.
bool TF_PesquisaGlobal2::searchesOnEnter(const QWidget *control) const
{
    return control && Panel1->isVisible() && Panel1->isAncestorOf(control);
}

} // namespace visits::search
