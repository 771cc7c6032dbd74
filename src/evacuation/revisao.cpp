/*
 * Runs the modal review of visits still open from earlier days. lePendentes takes the server's
 * date and fills Q_Pendentes, whose current row is the visit both decision handlers act on. A
 * handler checks that row, writes to the database and the audit log, and only then records the
 * decision in decisoes_. The grid's painter, proximaPendente and the counter all read decisoes_. A
 * decided row stays in the grid, showing its decision, until the list is read again.
 */
#include "evacuation/revisao.h"

#include "common/global_form5.h"
#include "common/routines.h"
#include "common/session.h"
#include "data/data_base.h"
#include "data/datamodule_library.h"
#include "evacuation/connection.h"
#include "evacuation/list_keys.h"
#include "evacuation/roll_call_model.h"
#include "evacuation/synchronisation.h"
#include "gate/gate_visits.h"
#include "gate/listed_twice.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/textformat.h"
#include "platform/db/transaction.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/i18n/translator.h"
#include "platform/ui/application.h"
#include "platform/ui/db_date_edits.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/edit_mask.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/tool_buttons.h"
#include "visits/earlier_day.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <stdexcept>

namespace visits::evacuation {

namespace {

// One pattern serves the input mask, the grid column and the messages, so they cannot drift apart.
// Minutes are "nn" because "mm" is already the month.
const QString padrao = QStringLiteral("dd/mm/yyyy hh:nn");

// Oldest first: the visits pending from an earlier day.
QStringList pendingStatement()
{
    // The (+) is an outer join: a visit whose employee code matches nobody is still listed. A
    // plain join would hide that visitor from the review.
    QStringList lines{
        QStringLiteral("SELECT V.ID_VISITANTE,"),
        QStringLiteral("       V.DATA,"),
        QStringLiteral("       V.NOME_VISITANTE,"),
        QStringLiteral("       V.RG_CPF,"),
        QStringLiteral("       V.EMPRESA,"),
        QStringLiteral("       V.PLACA,"),
        QStringLiteral("       F.NOME NOME_FUNCIONARIO,"),
        QStringLiteral("       V.HORA_ENTRADA,"),
        QStringLiteral("       V.HORA_SAIDA"),
        QStringLiteral("  FROM KORVE_PEC.VISITANTE V,"),
        QStringLiteral("       KORVE_RH.FUNCIONARIO F"),
        QStringLiteral(" WHERE V.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO(+)"),
    };
    // The shared condition continues the WHERE, so it must come after the join line and before the
    // ORDER BY. lePendentes gives it its day through bindToday before each opening.
    lines << visitas::pendingFromEarlierDaySql();
    // A visit without an entry time takes its place by its date, and the visit number settles ties
    // so the order is the same at each reading.
    lines << QStringLiteral(" ORDER BY NVL(V.HORA_ENTRADA, V.DATA), V.ID_VISITANTE");
    return lines;
}

// The conditions are tested again inside the UPDATE because the list may be stale. If another
// workstation has stored an exit, or has moved the entry from 08:00 to 10:00 while 09:00 was typed
// here, no row matches and nothing is overwritten.
const QStringList gravaSaida{
    QStringLiteral("UPDATE KORVE_PEC.VISITANTE"),
    QStringLiteral("   SET HORA_SAIDA = :HORA_SAIDA"),
    QStringLiteral(" WHERE ID_VISITANTE = :ID_VISITANTE"),
    QStringLiteral("   AND HORA_SAIDA IS NULL"),
    QStringLiteral("   AND NVL(HORA_ENTRADA, DATA) <= :HORA_SAIDA"),
};

// Tells apart the reasons why gravaSaida may have matched no row: 1 means the visit is still open,
// 0 that it has an exit or is gone.
const QStringList aindaPendente{
    QStringLiteral("SELECT count(*) N FROM KORVE_PEC.VISITANTE"),
    QStringLiteral(" WHERE ID_VISITANTE = :ID_VISITANTE"),
    QStringLiteral("   AND HORA_SAIDA IS NULL"),
};

// Positions of the grid's columns, in the order of setColumns and of the titles in traduz; a
// change to one needs the others. Revisao must stay last because traduz loops up to it. It is the
// HORA_SAIDA column, which the painter fills with the decision.
enum Coluna { Codigo, Entrada, Visitante, Documento, Empresa, Placa, Funcionario, Revisao };

// Whether the visit is still there without an exit.
bool aindaAberta(qint64 id)
{
    // A separate query is used because Q_Pendentes holds the rows as they were at its last
    // reading. A count returns one row even when nothing matches, so the field can be read without
    // an empty check.
    db::Query pendente;
    pendente.setDatabaseName(data::dataBaseAlias());
    pendente.setSql(aindaPendente);
    pendente.setParam(QStringLiteral("ID_VISITANTE"), id, db::DataType::Integer);
    pendente.open();
    return pendente.field(0).asInteger() == 1;
}

// Used both to set up the field and to read it back, so that typing and parsing follow the same
// mask.
ui::EditMask mascara() { return ui::EditMask(ui::maskOfPattern(padrao)); }

QString formatado(const QDateTime &value)
{
    return value.isValid() ? db::formatValue(value, db::DataType::DateTime, padrao) : QString();
}

} // namespace

TF_Revisao::TF_Revisao(QWidget *parent) : TemplateForm(parent)
{
    setObjectName(QStringLiteral("F_Revisao"));
    setResizable(true);
    resize(1000, 560);

    B_GravaSaida = addButton("B_GravaSaida", nullptr, "Registra a saída digitada para a visita selecionada");
    B_Confirma = addButton("B_Confirma", nullptr, "Confirma que o visitante ainda está na planta");
    addSeparator("Separator1", 8, true);
    B_Sair = addButton("B_Sair", nullptr, "Fechar a janela");
    ui::onClick(B_GravaSaida, this, &TF_Revisao::B_GravaSaidaClick);
    ui::onClick(B_Confirma, this, &TF_Revisao::B_ConfirmaClick);
    ui::onClick(B_Sair, this, &TF_Revisao::B_SairClick);
    PopupMenu1 = addMenu("PopupMenu1");
    // The menu items get their shortcuts here but no captions; those come from the translator's
    // list below, as the buttons' do.
    GravaSaida1 = ui::makeMenuTwin(PopupMenu1, this, QStringLiteral("GravaSaida1"), QString(),
                                   QKeySequence(Qt::CTRL | Qt::Key_S), B_GravaSaida);
    Confirma1 = ui::makeMenuTwin(PopupMenu1, this, QStringLiteral("Confirma1"), QString(), QKeySequence(Qt::Key_F8),
                                 B_Confirma);
    Sair1 = ui::makeMenuTwin(PopupMenu1, this, QStringLiteral("Sair1"), QString(), QKeySequence(Qt::Key_Escape), B_Sair);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *painel = new QVBoxLayout(Panel1);
    painel->setContentsMargins(8, 6, 8, 6);
    L_Explica = new QLabel(Panel1);
    L_Explica->setObjectName(QStringLiteral("L_Explica"));
    L_Explica->setWordWrap(true);
    painel->addWidget(L_Explica);
    auto *linha = new QHBoxLayout;
    L_Saida = new QLabel(Panel1);
    L_Saida->setObjectName(QStringLiteral("L_Saida"));
    E_Saida = new QLineEdit(Panel1);
    E_Saida->setObjectName(QStringLiteral("E_Saida"));
    E_Saida->setInputMask(mascara().qtMask());
    E_Saida->setFixedWidth(140);
    L_Saida->setBuddy(E_Saida);
    L_Situacao = new QLabel(Panel1);
    L_Situacao->setObjectName(QStringLiteral("L_Situacao"));
    linha->addWidget(L_Saida);
    linha->addWidget(E_Saida);
    linha->addSpacing(24);
    linha->addWidget(L_Situacao, 1);
    painel->addLayout(linha);
    painel->addWidget(visitas::makeEarlierDayLegend(Panel1));
    contentLayout()->addWidget(Panel1);

    Q_Pendentes = new db::Query(this);
    Q_Pendentes->setObjectName(QStringLiteral("Q_Pendentes"));
    Q_Pendentes->setDatabaseName(data::dataBaseAlias());
    Q_Pendentes->setSql(pendingStatement());
    Q_Pendentes->fieldStyle(QStringLiteral("HORA_ENTRADA")).displayFormat = padrao;
    DBGrid1 = new ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(Q_Pendentes);
    // Keep this order in step with Coluna. The titles are empty because traduz sets them for the
    // active language.
    DBGrid1->setColumns({
        ui::GridColumn(QStringLiteral("ID_VISITANTE"), QString(), 50),
        ui::GridColumn(QStringLiteral("HORA_ENTRADA"), QString(), 110),
        ui::GridColumn(QStringLiteral("NOME_VISITANTE"), QString(), 212),
        ui::GridColumn(QStringLiteral("RG_CPF"), QString(), 100),
        ui::GridColumn(QStringLiteral("EMPRESA"), QString(), 100),
        ui::GridColumn(QStringLiteral("PLACA"), QString(), 60),
        ui::GridColumn(QStringLiteral("NOME_FUNCIONARIO"), QString(), 100),
        ui::GridColumn(QStringLiteral("HORA_SAIDA"), QString(), 260),
    });
    // Runs for each painted cell. It reads the id with valueAt for the cell's own row, so painting
    // does not move the current record that the handlers depend on.
    DBGrid1->setCellPainter([this](ui::CellDraw &cell) {
        const db::Field *id = Q_Pendentes->findField(QStringLiteral("ID_VISITANTE"));
        if (!id)
            return;
        const Decisao *feita = decisao(Q_Pendentes->valueAt(cell.row, id->index()).toLongLong());
        // The current row keeps the grid's own selection colour. The others show their state:
        // undecided, exit stored (the roll call's colour for safe), or confirmed on site in light
        // blue.
        if (!cell.current)
            cell.background = !feita                                 ? visitas::earlierDayColour()
                              : feita->tipo == Decisao::Tipo::Saida ? ModeloChamada::corSeguro()
                                                                     : QColor(200, 220, 255);
        // The lookup uses the digits, so documents punctuated differently still count as the same
        // one. It must come before markedDocument changes the cell's text. A document not in the
        // table gives 0 and is left unmarked.
        if (const int vezes = documentosNaPlanta_.value(gate::digitsOf(cell.option.text)); cell.column == Documento && vezes > 1) {
            cell.option.text = gate::markedDocument(cell.option.text, vezes);
            cell.textColor = Qt::red;
        }
        // The query still holds the row as it was read, without an exit, so the decision has to be
        // drawn over the cell from decisoes_.
        if (feita && cell.column == Revisao)
            cell.option.text = siLang_F_Revisao->text(feita->tipo == Decisao::Tipo::Saida ? "IDS_6" : "IDS_7")
                                   .arg(formatado(feita->quando));
    });
    contentLayout()->addWidget(DBGrid1, 1);
    // Lets eventFilter see the keys typed in the exit field before the field handles them.
    E_Saida->installEventFilter(this);
    setTabOrder(E_Saida, DBGrid1->view());

    siLang_F_Revisao = new i18n::Translator(this, "TF_Revisao");
    siLang_F_Revisao->setObjectName(QStringLiteral("siLang_F_Revisao"));
    siLang_F_Revisao->title(QT_TRANSLATE_NOOP3("TF_Revisao", "Revisão de visitas pendentes de dias anteriores", "F_Revisao"));
    // The last argument of each caption is the object name of the widget or action it belongs to,
    // so renaming one means changing it here too.
    siLang_F_Revisao->captions({
        QT_TRANSLATE_NOOP3("TF_Revisao", "&Saída", "B_GravaSaida"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "Registrar &saída", "GravaSaida1"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "&Na planta", "B_Confirma"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "Ainda &na planta", "Confirma1"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "Sai&r", "B_Sair"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "Sai&r", "Sair1"),
        QT_TRANSLATE_NOOP3("TF_Revisao",
                           "Visitas sem saída que entraram antes de hoje. Para cada uma, digite a data e a hora reais da "
                           "saída e tecle Enter, ou tecle F8 se o visitante ainda está na planta. Nenhuma visita é "
                           "encerrada sem que a saída seja digitada.",
                           "L_Explica"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "Saída (dd/mm/aaaa hh:mm):", "L_Saida"),
    });
    siLang_F_Revisao->messages({
        QT_TRANSLATE_NOOP3("TF_Revisao", "Digite a data e a hora da saída (dd/mm/aaaa hh:mm).", "IDS_0"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "A Saída não pode ser menor que a Entrada !", "IDS_1"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "A saída não pode ser depois de agora (%1).", "IDS_2"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "Esta visita já tem saída ou foi excluída em outra estação. A lista foi lida de novo.",
                           "IDS_3"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "Pendentes de dias anteriores: %1    Revisadas: %2", "IDS_4"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "Nenhuma visita pendente de dias anteriores.", "IDS_5"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "Saída registrada: %1", "IDS_6"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "Ainda na planta (confirmado em %1)", "IDS_7"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "Código", "IDS_8"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "Entrada", "IDS_9"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "Visitante", "IDS_10"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "RG / CPF", "IDS_11"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "Empresa", "IDS_12"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "Placa", "IDS_13"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "Funcionário", "IDS_14"),
        QT_TRANSLATE_NOOP3("TF_Revisao", "Revisão", "IDS_15"),
    });
    // Column titles and the counter are set by code, so they have to be written again when the
    // language changes. Passing this as the context drops the connection when the form is
    // destroyed.
    if (data::TDataModule_Library *module = data::DataModule_Library())
        connect(module->siLangDispatcher_Main, &i18n::LanguageDispatcher::activeLanguageChanged, this,
                [this] { traduz(); });
    // The query is not open yet, so the counter shows the "none pending" text until FormShow reads
    // the list.
    traduz();
}

// The pointer leads into decisoes_ and is good only until the next insert, which may move the
// entries. Use it at once and do not keep it.
const TF_Revisao::Decisao *TF_Revisao::decisao(qint64 idVisitante) const
{
    const auto found = decisoes_.constFind(idVisitante);
    return found == decisoes_.constEnd() ? nullptr : &found.value();
}

void TF_Revisao::FormCreate(QObject *)
{
    // Each decision writes an audit row, also when no list window was made.
    common::setLogHabilitado(true);
}

void TF_Revisao::FormShow(QObject *)
{
    // The list is read at each showing. The focus then goes to the exit field, from which
    // eventFilter lets the guard also move through the grid.
    lePendentes();
    E_Saida->setFocus();
}

// The day comes from the server, so a wrong workstation clock cannot change which visits are
// listed. decisoes_ is not cleared: a visit confirmed on site keeps its mark, and one closed here
// still counts as reviewed. With 5 pending and one exit stored, a new reading shows 4 pending and
// 1 reviewed.
void TF_Revisao::lePendentes()
{
    hoje_ = common::DataHoraServidor().date();
    Q_Pendentes->close();
    visitas::bindToday(*Q_Pendentes, hoje_);
    Q_Pendentes->open();
    documentosNaPlanta_ = gate::documentsOnSite();
    mostraSituacao();
}

QDateTime TF_Revisao::saidaDigitada() const
{
    const QString typed = mascara().stored(E_Saida->displayText());
    // A date takes 10 characters and the space one more, so fewer than 12 cannot hold any part of
    // a time. The result is then an invalid moment, and the caller asks for the exit again. From
    // 12 on, textToDateTime decides.
    return typed.size() < 12 ? QDateTime() : db::textToDateTime(typed);
}

// Describes the current row of Q_Pendentes, so it must be called before the cursor moves or the
// list is read again.
QString TF_Revisao::textoAuditoria(const QString &decisao) const
{
    const auto campo = [this](const char *name) { return Q_Pendentes->fieldByName(QString::fromLatin1(name)); };
    // campo returns a copy of the field; binding that temporary to a const reference keeps it
    // alive until the function ends.
    const db::Field &entrada = campo("HORA_ENTRADA").isNull() ? campo("DATA") : campo("HORA_ENTRADA");
    return QStringLiteral("(Revisão) - Código: ") + campo("ID_VISITANTE").asString()
        + QStringLiteral(" - Visitante: ") + campo("NOME_VISITANTE").asString()
        + QStringLiteral(" - Entrada: ") + entrada.asString() + QStringLiteral(" - ") + decisao
        + QStringLiteral(" - Usuário: ") + common::UsuarioAtual()
        + QStringLiteral(" - Data: ") + db::formatValue(common::DataHoraServidor(), db::DataType::DateTime,
                                                         db::formatSettings().shortDateFormat);
}

void TF_Revisao::B_GravaSaidaClick(QObject *)
{
    if (!Q_Pendentes->isActive() || Q_Pendentes->isEmpty())
        return;
    const QDateTime saida = saidaDigitada();
    if (!saida.isValid()) {
        ui::messages().warning(siLang_F_Revisao->text("IDS_0"));
        E_Saida->setFocus();
        return;
    }
    const db::Field &horaEntrada = Q_Pendentes->fieldByName(QStringLiteral("HORA_ENTRADA"));
    // Falls back to the visit's date as the NVL in gravaSaida does, so the check here and the one
    // in the database compare with the same moment. An exit equal to the entry is accepted by
    // both.
    const QDateTime entrada = horaEntrada.isNull() ? Q_Pendentes->fieldByName(QStringLiteral("DATA")).asDateTime()
                                                   : horaEntrada.asDateTime();
    if (entrada.isValid() && saida < entrada) {
        ui::messages().warning(siLang_F_Revisao->text("IDS_1"));
        E_Saida->setFocus();
        return;
    }
    // The server's clock sets the limit, and the same reading goes into the message, so the time
    // shown is the one that was compared.
    const QDateTime agora = common::DataHoraServidor();
    if (saida > agora) {
        ui::messages().warning(siLang_F_Revisao->text("IDS_2").arg(formatado(agora)));
        E_Saida->setFocus();
        return;
    }
    const qint64 id = Q_Pendentes->fieldByName(QStringLiteral("ID_VISITANTE")).asInteger();
    const QString auditoria = textoAuditoria(QStringLiteral("Saída informada: ") + db::dateTimeToText(saida));
    {
        // The audit block commits the session: inside a transaction the host
        // began, nothing is written and the host's work stays as it was.
        db::Transaction transaction(dataBase(), db::Transaction::JoinWith::Refusal);
        db::Query update;
        update.setDatabaseName(data::dataBaseAlias());
        update.setSql(gravaSaida);
        // The statement names this parameter twice, for the value stored and for the comparison
        // with the entry.
        update.setParam(QStringLiteral("HORA_SAIDA"), saida, db::DataType::DateTime);
        update.setParam(QStringLiteral("ID_VISITANTE"), id, db::DataType::Integer);
        update.execSql();
        // Anything but one row means the conditions of gravaSaida failed since the list was read.
        if (update.rowsAffected() != 1) {
            // Ends the transaction before the warning, so it is not held open while the guard
            // reads it. The typed exit stays in the field for correction.
            transaction.rollback();
            // Still open: another workstation moved the entry past the exit typed.
            ui::messages().warning(siLang_F_Revisao->text(aindaAberta(id) ? "IDS_1" : "IDS_3"));
            lePendentes();
            E_Saida->setFocus();
            return;
        }
        // Reached only when one row was updated, so no audit row tells of an exit that was
        // refused.
        common::GravaLogAuditoria(auditoria, QStringLiteral("update"), QStringLiteral("F_Revisao"));
        transaction.commit();
    }
    // Recorded after the commit: an error thrown earlier leaves the visit undecided on screen. It
    // must also precede proximaPendente and mostraSituacao, which read it.
    decisoes_.insert(id, {Decisao::Tipo::Saida, saida});
    E_Saida->clear();
    AtualizaCopiaLocal(); // who is on site changed
    proximaPendente();
    mostraSituacao();
    E_Saida->setFocus();
}

void TF_Revisao::B_ConfirmaClick(QObject *)
{
    if (!Q_Pendentes->isActive() || Q_Pendentes->isEmpty())
        return;
    const qint64 id = Q_Pendentes->fieldByName(QStringLiteral("ID_VISITANTE")).asInteger();
    // Another workstation may have closed or deleted the visit since the list was read, so the
    // database is asked again before the confirmation is logged.
    if (!aindaAberta(id)) {
        ui::messages().warning(siLang_F_Revisao->text("IDS_3"));
        lePendentes();
        return;
    }
    common::GravaLogAuditoria(textoAuditoria(QStringLiteral("Ainda na planta")), QStringLiteral("confirm"),
                              QStringLiteral("F_Revisao"));
    // The visit's own row is not changed; outside the audit log the confirmation lasts only as
    // long as this form. Storing an exit later replaces this entry, so the visit still counts once
    // as reviewed.
    decisoes_.insert(id, {Decisao::Tipo::NaPlanta, common::DataHoraServidor()});
    E_Saida->clear();
    proximaPendente();
    mostraSituacao();
    E_Saida->setFocus();
}

void TF_Revisao::B_SairClick(QObject *) { close(); }

// Moves to the next undecided row, going round past the end. With 4 rows and the cursor on row 2
// it tries 3, 0, 1 and lastly 2 itself. When all are decided the cursor stays where it is.
void TF_Revisao::proximaPendente()
{
    const int total = Q_Pendentes->recordCount();
    if (total == 0)
        return;
    const db::Field &id = Q_Pendentes->fieldByName(QStringLiteral("ID_VISITANTE"));
    const int from = Q_Pendentes->recNo();
    for (int step = 1; step <= total; ++step) {
        const int row = (from + step) % total;
        if (!decisao(Q_Pendentes->valueAt(row, id.index()).toLongLong())) {
            Q_Pendentes->setRecNo(row);
            break;
        }
    }
    // A decision changes colours and text without changing the query, so the repaint is asked for
    // even when the cursor did not move.
    DBGrid1->view()->viewport()->update();
}

void TF_Revisao::mostraSituacao()
{
    const int total = Q_Pendentes->isActive() ? Q_Pendentes->recordCount() : 0;
    L_Situacao->setText(total == 0 ? siLang_F_Revisao->text("IDS_5")
                                   : siLang_F_Revisao->text("IDS_4").arg(total).arg(revisadas()));
}

void TF_Revisao::traduz()
{
    static const char *const titulos[] = {"IDS_8", "IDS_9", "IDS_10", "IDS_11", "IDS_12", "IDS_13", "IDS_14", "IDS_15"};
    for (int coluna = 0; coluna <= Revisao; ++coluna) {
        // Changes only the title in a copy of the column's settings, so the field and width given
        // in the constructor are kept.
        ui::GridColumn settings = DBGrid1->column(coluna);
        settings.title = siLang_F_Revisao->text(titulos[coluna]);
        DBGrid1->setColumn(coluna, settings);
    }
    mostraSituacao();
}

bool TF_Revisao::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == E_Saida && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (movimento(key)) {
            // The grid gets a copy of the key, and returning true keeps the original from the
            // field. The guard can thus change rows without leaving the exit field.
            QKeyEvent copia(key->type(), key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(DBGrid1->view(), &copia);
            return true;
        }
        if (ehEnter(key) && semModificador(key)) {
            // Going through the button keeps Enter subject to its state: click does nothing on a
            // disabled button.
            B_GravaSaida->click();
            return true;
        }
    }
    return TemplateForm::eventFilter(watched, event);
}

// The form is destroyed on closing and its decisions go with it, so each review starts with none.
void AbreRevisao() { ui::showModalAndDestroy(common::createForm<TF_Revisao>()); }

} // namespace visits::evacuation
