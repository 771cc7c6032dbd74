/*
 * Runs a search window over one person's records: a search fills the list, which can then be
 * printed or anonymised. What was asked, the entries as read and the entries as shown are kept
 * together, and later actions work from these instead of the edit field. The table is redrawn by a
 * single method, which also sets the buttons, so search, erasure, language change and opening
 * share one path. Audit texts use the entries as read; the table and the report use the copy from
 * shownEntries().
 */
#include "privacy/subject_window.h"

#include "common/routines.h"
#include "data/datamodule_library.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/i18n/translator.h"
#include "platform/report/preview_window.h"
#include "platform/ui/application.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/tool_buttons.h"
#include "printing/preview_texts.h"
#include "templates/rights.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>

namespace visits::privacy {

TF_DadosTitular::TF_DadosTitular(QWidget *parent) : TemplateForm(parent)
{
    setObjectName(QStringLiteral("F_DadosTitular"));
    setResizable(true);
    resize(1000, 520);

    B_Localiza = addButton("B_Localiza", nullptr, "Lista as visitas e chamadas do titular");
    B_Imprime = addButton("B_Imprime", nullptr, "Relatório dos dados do titular");
    B_Anonimiza = addButton("B_Anonimiza", nullptr, "Anonimiza agora as visitas encerradas do titular");
    addSeparator("Separator1", 8, true);
    B_Sair = addButton("B_Sair", nullptr, "Fechar a janela");
    connect(B_Localiza, &QToolButton::clicked, this, [this] { ui::guarded([this] { B_LocalizaClick(B_Localiza); }); });
    connect(B_Imprime, &QToolButton::clicked, this, [this] { ui::guarded([this] { B_ImprimeClick(B_Imprime); }); });
    connect(B_Anonimiza, &QToolButton::clicked, this, [this] { ui::guarded([this] { B_AnonimizaClick(B_Anonimiza); }); });
    connect(B_Sair, &QToolButton::clicked, this, [this] { ui::guarded([this] { B_SairClick(B_Sair); }); });
    PopupMenu1 = addMenu("PopupMenu1");
    // Captions stay empty here; the translator's list below has an entry for each menu item, under
    // its object name.
    Localiza1 = ui::makeMenuTwin(PopupMenu1, this, QStringLiteral("Localiza1"), QString(),
                                 QKeySequence(Qt::ALT | Qt::Key_L), B_Localiza);
    Imprime1 = ui::makeMenuTwin(PopupMenu1, this, QStringLiteral("Imprime1"), QString(), QKeySequence(Qt::CTRL | Qt::Key_P),
                                B_Imprime);
    Anonimiza1 = ui::makeMenuTwin(PopupMenu1, this, QStringLiteral("Anonimiza1"), QString(),
                                  QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Anonimiza);
    Sair1 = ui::makeMenuTwin(PopupMenu1, this, QStringLiteral("Sair1"), QString(), QKeySequence(Qt::Key_Escape), B_Sair);

    auto *row = new QHBoxLayout;
    L_Titular = new QLabel(this);
    L_Titular->setObjectName(QStringLiteral("L_Titular"));
    E_Titular = new QLineEdit(this);
    E_Titular->setObjectName(QStringLiteral("E_Titular"));
    E_Titular->setMaxLength(100);
    E_Titular->installEventFilter(this);
    L_Titular->setBuddy(E_Titular);
    L_Situacao = new QLabel(this);
    L_Situacao->setObjectName(QStringLiteral("L_Situacao"));
    row->addWidget(L_Titular);
    row->addWidget(E_Titular, 1);
    row->addSpacing(16);
    row->addWidget(L_Situacao, 1);
    contentLayout()->addLayout(row);
    // Ten columns, as many as subjectCells() returns for a line.
    T_Registros = new QTableWidget(0, 10, this);
    T_Registros->setObjectName(QStringLiteral("T_Registros"));
    T_Registros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    T_Registros->setSelectionBehavior(QAbstractItemView::SelectRows);
    T_Registros->verticalHeader()->hide();
    T_Registros->horizontalHeader()->setStretchLastSection(true);
    contentLayout()->addWidget(T_Registros, 1);

    siLang_F_DadosTitular = new i18n::Translator(this, "TF_DadosTitular");
    siLang_F_DadosTitular->setObjectName(QStringLiteral("siLang_F_DadosTitular"));
    siLang_F_DadosTitular->title(QT_TRANSLATE_NOOP3("TF_DadosTitular", "Dados pessoais do titular", "F_DadosTitular"));
    siLang_F_DadosTitular->captions({
        QT_TRANSLATE_NOOP3("TF_DadosTitular", "&Localizar", "B_Localiza"),
        QT_TRANSLATE_NOOP3("TF_DadosTitular", "&Localizar", "Localiza1"),
        QT_TRANSLATE_NOOP3("TF_DadosTitular", "&Imprimir", "B_Imprime"),
        QT_TRANSLATE_NOOP3("TF_DadosTitular", "&Imprimir", "Imprime1"),
        QT_TRANSLATE_NOOP3("TF_DadosTitular", "&Anonimizar", "B_Anonimiza"),
        QT_TRANSLATE_NOOP3("TF_DadosTitular", "&Anonimizar", "Anonimiza1"),
        QT_TRANSLATE_NOOP3("TF_DadosTitular", "Sai&r", "B_Sair"),
        QT_TRANSLATE_NOOP3("TF_DadosTitular", "Sai&r", "Sair1"),
        QT_TRANSLATE_NOOP3("TF_DadosTitular", "&Documento ou nome:", "L_Titular"),
    });
    siLang_F_DadosTitular->messages({
        QT_TRANSLATE_NOOP3("TF_DadosTitular", "Registros encontrados: %1", "IDS_0"),
        QT_TRANSLATE_NOOP3("TF_DadosTitular", "Digite o documento ou o nome completo do titular.", "IDS_1"),
        QT_TRANSLATE_NOOP3("TF_DadosTitular",
                           "Anonimizar agora as visitas encerradas e as chamadas de \"%1\"? Não é possível desfazer.", "IDS_2"),
        QT_TRANSLATE_NOOP3("TF_DadosTitular", "%1 visitas e %2 pessoas de chamadas foram anonimizadas.", "IDS_3"),
    });
    // Titles and origins are translated when the table is filled, so a new language needs a refill
    // but no new query. With this window as context, the connection ends when it is destroyed.
    // Without a data module nothing is connected.
    if (data::TDataModule_Library *module = data::DataModule_Library())
        connect(module->siLangDispatcher_Main, &i18n::LanguageDispatcher::activeLanguageChanged, this,
                [this] { showEntries(); });
}

void TF_DadosTitular::FormCreate(QObject *)
{
    // Reports and erasures write their audit rows, also when no list window was made.
    common::setLogHabilitado(true);
}

void TF_DadosTitular::FormShow(QObject *)
{
    // The right is stored as a denial, hence the negation. It has to be read before showEntries(),
    // which uses it to enable the erase button.
    mayDelete_ = !templates::readUserRights().NO_Delete;
    showEntries();
    E_Titular->setFocus();
}

// Enter in the field presses the search button, so it takes the same guarded path as the mouse.
// Returning true stops the key there; other keys go on to the base class.
bool TF_DadosTitular::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == E_Titular && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            B_Localiza->click();
            return true;
        }
    }
    return TemplateForm::eventFilter(watched, event);
}

void TF_DadosTitular::B_LocalizaClick(QObject *)
{
    const QString asked = E_Titular->text().trimmed();
    // Selection::person() throws on empty text, so blanks are caught here with a message, and the
    // earlier listing stays.
    if (asked.isEmpty()) {
        ui::messages().warning(siLang_F_DadosTitular->text("IDS_1"));
        return;
    }
    // The members change only after the query has succeeded: if it throws, the old list still
    // belongs to the old asked_.
    entries_ = subjectEntries(Selection::person(asked));
    shown_ = shownEntries(entries_);
    asked_ = asked;
    showEntries();
    T_Registros->setFocus();
}

// Rebuilds the whole table from shown_ without reading the database. Removing the rows first
// deletes their old items; the table owns the new ones.
void TF_DadosTitular::showEntries()
{
    T_Registros->setHorizontalHeaderLabels(subjectColumnTitles());
    T_Registros->setRowCount(0);
    for (const SubjectEntry &e : shown_) {
        const int at = T_Registros->rowCount();
        T_Registros->insertRow(at);
        const QStringList cells = subjectCells(e);
        for (int column = 0; column < cells.size(); ++column)
            T_Registros->setItem(at, column, new QTableWidgetItem(cells[column]));
    }
    // An empty asked_ means no search yet. A search that found nothing still shows a count of 0
    // and leaves printing enabled, so an empty result can be reported too.
    L_Situacao->setText(asked_.isEmpty() ? QString() : siLang_F_DadosTitular->text("IDS_0").arg(entries_.size()));
    B_Imprime->setEnabled(!asked_.isEmpty());
    B_Anonimiza->setEnabled(!asked_.isEmpty() && mayDelete_);
}

void TF_DadosTitular::B_ImprimeClick(QObject *)
{
    if (asked_.isEmpty())
        return;
    TRelatorioTitular report(asked_, shown_);
    // The audit call comes before the preview opens, so the request is recorded even if nothing is
    // printed.
    common::GravaLogAuditoria(subjectAuditText("Relatório do titular", entries_), QStringLiteral("print"), objectName());
    report::PreviewWindow::showAndWait(report, this, [](report::PreviewWindow &preview) { printing::traduzVisualizacao(preview); });
}

void TF_DadosTitular::B_AnonimizaClick(QObject *)
{
    // The erasure uses asked_, the person listed and named in the question, even when the field
    // has been edited since. The right is checked again here, besides the disabled button.
    if (asked_.isEmpty() || !mayDelete_)
        return;
    if (!ui::messages().question(siLang_F_DadosTitular->text("IDS_2").arg(asked_)))
        return;
    const Outcome done = erasePerson(asked_);
    // Reads again, since the erasure may have changed which records still match.
    entries_ = subjectEntries(Selection::person(asked_));
    shown_ = shownEntries(entries_);
    showEntries();
    // Set after showEntries(), which would replace this result with the record count.
    L_Situacao->setText(siLang_F_DadosTitular->text("IDS_3").arg(done.visits).arg(done.rollCallPeople));
}

void TF_DadosTitular::B_SairClick(QObject *) { close(); }

void AbreDadosTitular() { ui::showModalAndDestroy(common::createForm<TF_DadosTitular>()); }

} // namespace visits::privacy
