/*
 * Shows the rows of korve_fis.inconsistencia_contabilizacao in a grid and prints them as a list.
 * One query, Q_Inconsistencia, feeds both the grid and the report, so they share its rows and
 * order. The constructor wires everything and opens the query last; FormCreate then fetches the
 * company and period texts, which RelatorioBeforePrint copies to the report's labels when printing
 * starts. FormCreate must therefore run before the first print, or both labels come out empty.
 */
#include "common/processar_contabilizacao_inconsistencia.h"

#include "common/routines.h"
#include "common/session.h"
#include "data/data_base.h"
#include "platform/db/textformat.h"
#include "platform/report/print_dialogs.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/tool_buttons.h"

namespace visits::common {

namespace {

// Keeps only the date part, in the short date pattern of the format settings translated to Qt's
// notation; an invalid value gives an empty text.
QString shortDate(const QDateTime &value)
{
    return value.date().toString(db::toQtDateTimePattern(db::formatSettings().shortDateFormat, false));
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    siLang_F_ProcessarContabilizacaoInconsistencia =
        new i18n::Translator(this, "TF_ProcessarContabilizacaoInconsistencia");
    siLang_F_ProcessarContabilizacaoInconsistencia->setObjectName(
        QStringLiteral("siLang_F_ProcessarContabilizacaoInconsistencia"));
    siLang_F_ProcessarContabilizacaoInconsistencia->title(QT_TRANSLATE_NOOP3(
        "TF_ProcessarContabilizacaoInconsistencia", "Inconsistências Contábeis", "F_ProcessarContabilizacaoInconsistencia"));
    // The base class sets its flags without a maximize button, so the button is added to the
    // existing flags instead of replacing them.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(885, 560);

    Q_Inconsistencia = new db::Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setDatabaseName(data::dataBaseAlias());
    // i.* carries the full descricao_erro that the report prints, while descricao is a copy cut to
    // 250 characters for the grid column. Dropping either one leaves the grid or the report
    // without its field.
    Q_Inconsistencia->setSql(QStringList{
        QStringLiteral("select i.*,"),
        QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
        QStringLiteral("  from korve_fis.inconsistencia_contabilizacao i"),
        QStringLiteral("order by i.data,"),
        QStringLiteral("         i.especie"),
        QStringLiteral(" "),
    });

    cxGrid1 = new ui::DbGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setSuiteGrid(true);
    const Qt::Alignment centred = Qt::AlignCenter;
    cxGrid1->setColumns({
        {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 76, centred},
        {QStringLiteral("DATA"), QStringLiteral("Data"), 74, centred},
        {QStringLiteral("CHAVE"), QStringLiteral("Chave"), 69, centred},
        {QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 126, centred},
        {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 146, centred},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), -1, centred},
    });
    cxGrid1->setQuery(Q_Inconsistencia);
    cxGrid1->setRowCountFooter(QStringLiteral("Total:,0"));
    contentLayout()->addWidget(cxGrid1);

    addToolDivider();
    B_Imprime = new QToolButton(this);
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    B_Imprime->setFont(B_Sair->font()); // bold navy, as the close button
    B_Imprime->setPalette(B_Sair->palette());
    addToolButton(B_Imprime);
    siLang_F_ProcessarContabilizacaoInconsistencia->captions(
        {QT_TRANSLATE_NOOP3("TF_ProcessarContabilizacaoInconsistencia", "&Imprime", "B_Imprime")});
    siLang_F_ProcessarContabilizacaoInconsistencia->hints(
        {QT_TRANSLATE_NOOP3("TF_ProcessarContabilizacaoInconsistencia", "Imprimir o relatório", "B_Imprime")});
    ui::onClick(B_Imprime, this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);

    Relatorio = new TRelatorioInconsistencia(Q_Inconsistencia, this);
    Relatorio->beforePrint.connect([this](report::Report &sender) { RelatorioBeforePrint(sender); });

    // Opened last, when the grid and the report are already attached. An error here leaves the
    // constructor, and the children made so far are freed with the QWidget base.
    Q_Inconsistencia->open();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject *sender)
{
    TF_Single_Form5::FormCreate(sender);
    // EmpresaAtual gives the session's company code. A code of 0 or less comes back from
    // NomeEmpresa as "<Todas>", and an unknown one as an empty name.
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    const QString from = shortDate(DataHoraServidor());
    sPeriodoContabil = from + QStringLiteral(" a ") + shortDate(DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject *sender) { TF_Single_Form5::FormShow(sender); }

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject *) { report::printWithDialog(*Relatorio, this); }

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::Report &)
{
    Relatorio->pplbEmpresa->setCaption(sEmpresaContabil);
    Relatorio->pplbPeriodo->setCaption(sPeriodoContabil);
}

} // namespace visits::common
