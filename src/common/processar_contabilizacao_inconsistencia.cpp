#include "common/processar_contabilizacao_inconsistencia.h"

#include "common/routines.h"
#include "common/session.h"
#include "platform/db/textformat.h"

namespace visits::common {

namespace {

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
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(885, 560);

    Q_Inconsistencia = new db::Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setDatabaseName(QStringLiteral("Data_Base"));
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

    Q_Inconsistencia->open();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject *sender)
{
    TF_Single_Form5::FormCreate(sender);
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    const QString from = shortDate(DataHoraServidor());
    sPeriodoContabil = from + QStringLiteral(" a ") + shortDate(DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject *sender) { TF_Single_Form5::FormShow(sender); }

} // namespace visits::common
