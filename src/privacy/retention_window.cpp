/*
 * Shows what the retention period would anonymise and carries it out after a confirmation.
 * readFigures() works out the period and the cut-off and takes a preview; showFigures() stores it,
 * fills the table and calls translate(), which writes the labels from the stored state. A change
 * of language therefore rewrites the texts without a new query. The run uses the stored cut-off
 * and then reads the figures afresh. AbreRetencao() opens the window and turns away users without
 * the right to delete.
 */
#include "privacy/retention_window.h"

#include "common/routines.h"
#include "common/session.h"
#include "data/datamodule_library.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/i18n/translator.h"
#include "platform/ui/application.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/tool_buttons.h"
#include "templates/rights.h"

#include <QBoxLayout>
#include <QHeaderView>

namespace visits::privacy {

namespace {

// Used both as the window's object name and as the form name handed to anonymise() for the audit
// row.
const QString formName = QStringLiteral("F_Retencao");

QLabel *label(QWidget *parent, const char *name)
{
    auto *made = new QLabel(parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setWordWrap(true);
    return made;
}

QString date(const QDateTime &value) { return value.isValid() ? value.date().toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

TF_Retencao::TF_Retencao(QWidget *parent) : TemplateForm(parent)
{
    setObjectName(formName);
    setResizable(true);
    resize(760, 460);

    B_Anonimiza = addButton("B_Anonimiza", nullptr, "Anonimiza as visitas encerradas mais antigas que o prazo");
    addSeparator("Separator1", 8, true);
    B_Sair = addButton("B_Sair", nullptr, "Fechar a janela");
    connect(B_Anonimiza, &QToolButton::clicked, this, [this] { ui::guarded([this] { B_AnonimizaClick(B_Anonimiza); }); });
    connect(B_Sair, &QToolButton::clicked, this, [this] { ui::guarded([this] { B_SairClick(B_Sair); }); });
    PopupMenu1 = addMenu("PopupMenu1");
    // The caption is left empty here: the translator's caption list below names the menu items as
    // well as the buttons.
    Anonimiza1 = ui::makeMenuTwin(PopupMenu1, this, QStringLiteral("Anonimiza1"), QString(),
                                  QKeySequence(Qt::CTRL | Qt::Key_Return), B_Anonimiza);
    Sair1 = ui::makeMenuTwin(PopupMenu1, this, QStringLiteral("Sair1"), QString(), QKeySequence(Qt::Key_Escape), B_Sair);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(8, 6, 8, 6);
    L_Prazo = label(Panel1, "L_Prazo");
    L_Visitas = label(Panel1, "L_Visitas");
    L_Chamadas = label(Panel1, "L_Chamadas");
    L_MaisAntiga = label(Panel1, "L_MaisAntiga");
    L_Amostra = label(Panel1, "L_Amostra");
    L_Resultado = label(Panel1, "L_Resultado");
    L_Resultado->setStyleSheet(QStringLiteral("color: navy; font-weight: bold"));
    // The order on screen differs from the order of creation: the result goes above L_Amostra, so
    // that the sample's heading stands directly over the table.
    for (QLabel *shown : {L_Prazo, L_Visitas, L_Chamadas, L_MaisAntiga, L_Resultado, L_Amostra})
        panel->addWidget(shown);
    contentLayout()->addWidget(Panel1);
    // Four columns, matching the four texts that preview() puts in each sample row and the four
    // headings set in translate().
    T_Amostra = new QTableWidget(0, 4, this);
    T_Amostra->setObjectName(QStringLiteral("T_Amostra"));
    T_Amostra->setEditTriggers(QAbstractItemView::NoEditTriggers);
    T_Amostra->setSelectionBehavior(QAbstractItemView::SelectRows);
    T_Amostra->horizontalHeader()->setStretchLastSection(true);
    T_Amostra->verticalHeader()->hide();
    contentLayout()->addWidget(T_Amostra, 1);

    siLang_F_Retencao = new i18n::Translator(this, "TF_Retencao");
    siLang_F_Retencao->setObjectName(QStringLiteral("siLang_F_Retencao"));
    siLang_F_Retencao->title(QT_TRANSLATE_NOOP3("TF_Retencao", "Retenção de dados pessoais", "F_Retencao"));
    siLang_F_Retencao->captions({
        QT_TRANSLATE_NOOP3("TF_Retencao", "&Anonimizar", "B_Anonimiza"),
        QT_TRANSLATE_NOOP3("TF_Retencao", "&Anonimizar", "Anonimiza1"),
        QT_TRANSLATE_NOOP3("TF_Retencao", "Sai&r", "B_Sair"),
        QT_TRANSLATE_NOOP3("TF_Retencao", "Sai&r", "Sair1"),
    });
    siLang_F_Retencao->messages({
        QT_TRANSLATE_NOOP3("TF_Retencao",
                           "Nenhum prazo de retenção está configurado: nenhuma visita é anonimizada.", "IDS_0"),
        QT_TRANSLATE_NOOP3("TF_Retencao",
                           "Prazo de retenção: %1 meses. Visitas encerradas antes de %2 perdem nome, documento, "
                           "veículo, placa e observações; datas, horários, funcionário e empresas ficam.",
                           "IDS_1"),
        QT_TRANSLATE_NOOP3("TF_Retencao", "Visitas a anonimizar: %1", "IDS_2"),
        QT_TRANSLATE_NOOP3("TF_Retencao", "Pessoas de chamadas de evacuação a anonimizar: %1", "IDS_3"),
        QT_TRANSLATE_NOOP3("TF_Retencao", "Visita mais antiga: %1", "IDS_4"),
        QT_TRANSLATE_NOOP3("TF_Retencao", "As primeiras visitas a anonimizar:", "IDS_5"),
        QT_TRANSLATE_NOOP3("TF_Retencao", "Nada a anonimizar.", "IDS_6"),
        QT_TRANSLATE_NOOP3("TF_Retencao",
                           "Anonimizar %1 visitas e %2 pessoas de chamadas anteriores a %3? Não é possível desfazer.",
                           "IDS_7"),
        QT_TRANSLATE_NOOP3("TF_Retencao", "%1 visitas e %2 pessoas de chamadas foram anonimizadas.", "IDS_8"),
        QT_TRANSLATE_NOOP3("TF_Retencao", "Código", "IDS_9"),
        QT_TRANSLATE_NOOP3("TF_Retencao", "Data", "IDS_10"),
        QT_TRANSLATE_NOOP3("TF_Retencao", "Visitante", "IDS_11"),
        QT_TRANSLATE_NOOP3("TF_Retencao", "Empresa Visitante", "IDS_12"),
        QT_TRANSLATE_NOOP3("TF_Retencao", "Somente usuários com direito de excluir visitas podem anonimizá-las.", "IDS_13"),
    });
    // The labels and column headings contain texts put together in code, which the caption list
    // does not cover, so they are written again at each change of language. Without the data
    // module there is no dispatcher to listen to, and the call below fills them once.
    if (data::TDataModule_Library *module = data::DataModule_Library())
        connect(module->siLangDispatcher_Main, &i18n::LanguageDispatcher::activeLanguageChanged, this,
                [this] { translate(); });
    translate();
}

void TF_Retencao::FormCreate(QObject *)
{
    // The run writes its audit row, also when no list window was made.
    common::setLogHabilitado(true);
}

void TF_Retencao::FormShow(QObject *)
{
    // The figures are read on showing and not in the constructor, so a user refused by
    // AbreRetencao() causes no counting.
    readFigures();
    T_Amostra->setFocus();
}

void TF_Retencao::readFigures()
{
    months_ = retentionMonths();
    // Kept in a member so that the label, the question, the run and its audit text all use the
    // same day, even if midnight passes while the window is open.
    cutOff_ = months_ ? retentionCutOff(common::DataHoraServidor().date(), *months_) : QDate();
    // Without a period no visit is queried, and the empty Preview clears the table and the counts.
    showFigures(months_ ? preview(Selection::before(cutOff_)) : Preview{});
}

void TF_Retencao::showFigures(const Preview &figures)
{
    // Must be stored before translate() is called below, because that method reads the member and
    // not the parameter.
    figures_ = figures;
    // Emptying the table first removes the previous sample, which matters when the figures are
    // read again after a run. The table owns the items it is given and deletes them with their
    // rows.
    T_Amostra->setRowCount(0);
    for (const QStringList &row : figures.sample) {
        const int at = T_Amostra->rowCount();
        T_Amostra->insertRow(at);
        for (int column = 0; column < row.size(); ++column)
            T_Amostra->setItem(at, column, new QTableWidgetItem(row[column]));
    }
    translate();
    // Either count is enough: roll call people may still hold personal data when no visit of the
    // selection does.
    B_Anonimiza->setEnabled(months_ && (figures.visits > 0 || figures.rollCallPeople > 0));
}

void TF_Retencao::translate()
{
    const i18n::Translator &t = *siLang_F_Retencao;
    const bool some = figures_.visits > 0 || figures_.rollCallPeople > 0;
    L_Prazo->setText(months_ ? t.text("IDS_1").arg(*months_).arg(cutOff_.toString(QStringLiteral("dd/MM/yyyy")))
                             : t.text("IDS_0"));
    L_Visitas->setText(t.text("IDS_2").arg(figures_.visits));
    L_Chamadas->setText(t.text("IDS_3").arg(figures_.rollCallPeople));
    L_MaisAntiga->setText(t.text("IDS_4").arg(date(figures_.oldest)));
    // With no visit to anonymise there is no earliest date, and the line would end after its
    // colon.
    L_MaisAntiga->setVisible(figures_.oldest.isValid());
    L_Amostra->setText(some ? t.text("IDS_5") : t.text("IDS_6"));
    // Without a period the counts are zero because nothing was read, so they are hidden and not
    // shown as a result.
    for (QLabel *figure : {L_Visitas, L_Chamadas})
        figure->setVisible(bool(months_));
    T_Amostra->setHorizontalHeaderLabels({t.text("IDS_9"), t.text("IDS_10"), t.text("IDS_11"), t.text("IDS_12")});
}

void TF_Retencao::B_AnonimizaClick(QObject *)
{
    // The code below dereferences months_, so a period must exist; a disabled button means there
    // is nothing to anonymise, and the question is not asked.
    if (!months_ || !B_Anonimiza->isEnabled())
        return;
    const i18n::Translator &t = *siLang_F_Retencao;
    if (!ui::messages().question(t.text("IDS_7")
                                     .arg(figures_.visits)
                                     .arg(figures_.rollCallPeople)
                                     .arg(cutOff_.toString(QStringLiteral("dd/MM/yyyy")))))
        return;
    // The question showed the counts of the last reading, while the run selects again with the
    // same cut-off; the numbers reported afterwards come from the run and may differ.
    const Outcome done = anonymise(Selection::before(cutOff_), retentionAuditText(cutOff_, *months_), formName);
    readFigures();
    // Neither showFigures() nor translate() touches this label, so the message stays when the
    // figures are refreshed.
    L_Resultado->setText(t.text("IDS_8").arg(done.visits).arg(done.rollCallPeople));
}

void TF_Retencao::B_SairClick(QObject *) { close(); }

void AbreRetencao()
{
    // The window is made before the right is checked, because the text of the refusal comes from
    // its translator.
    TF_Retencao *window = common::createForm<TF_Retencao>();
    if (templates::readUserRights().NO_Delete) {
        ui::messages().warning(window->siLang_F_Retencao->text("IDS_13"));
        // A refused window is never shown, so it has to be deleted here; otherwise
        // showModalAndDestroy() takes it over.
        delete window;
        return;
    }
    ui::showModalAndDestroy(window);
}

} // namespace visits::privacy
