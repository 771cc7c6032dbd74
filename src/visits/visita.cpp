/*
 * Drives the visit register window: criteria, list, buttons and menu. Searches go through
 * B_LocalizaClick, which sets the pending condition and the period, reopens MainTable and reports
 * that who is on site may have changed; changed criteria, recorded exits and the review lead back
 * to it through searchKeepingTheFocus. Insert, change and delete write an audit entry and then go
 * to the detail window, which FormCreate must have made first. The new row's defaults and the exit
 * check hang on MainTable's events, so they apply whichever window inserts or posts.
 */
#include "visits/visita.h"

#include "common/routines.h"
#include "common/session.h"
#include "gate/gate_texts.h"
#include "gate/quick_exit.h"
#include "platform/db/query.h"
#include "platform/db/textformat.h"
#include "platform/db/updatesql.h"
#include "platform/i18n/translator.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/tool_buttons.h"
#include "statistics/estatisticas.h"
#include "privacy/masking.h"
#include "privacy/register_menu.h"
#include "visits/audit_texts.h"
#include "visits/earlier_day.h"
#include "visits/on_site.h"
#include "visits/visit_records.h"
#include "visits/visit_statements.h"
#include "visits/visita_detalhe.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <stdexcept>
#include <string>

namespace visits::visitas {

namespace {

constexpr QStringView formName = u"F_Visita";

QDate serverToday() { return common::DataHoraServidor().date(); }

// An empty date becomes a null parameter, and with a null bound the list comes back empty.
QVariant startOf(const QDate &day) { return day.isValid() ? QVariant(db::dateAt(day)) : QVariant(); }

// Puts a widget of the tool band just before `before`.
void moveBefore(QWidget *widget, QWidget *before)
{
    // The cast is unchecked: the parent of `before` must be laid out by a QBoxLayout.
    auto *row = static_cast<QBoxLayout *>(before->parentWidget()->layout());
    row->removeWidget(widget);
    // The position is looked up after the removal, which may have shifted it: with the widget at 2
    // and `before` at 5, `before` is now at 4 and the widget goes in there.
    row->insertWidget(row->indexOf(before), widget);
}

// Puts a menu item just before `before`.
void moveBefore(QMenu *menu, QAction *item, QAction *before)
{
    menu->removeAction(item);
    menu->insertAction(before, item);
}

// Who is on site changed or was read again: whoever keeps a copy of it is told.
void onSiteChanged()
{
    // An empty hook is accepted here, because a search must work with nobody listening; run(),
    // behind a button the user pressed, throws instead.
    if (const auto &changed = onSiteHooks().onSiteChanged)
        changed();
}

// Runs a hook of the register's way to who is on site.
void run(const std::function<void()> &hook, const char *what)
{
    if (!hook)
        throw std::runtime_error(std::string("The register has no ") + what);
    hook();
}

} // namespace

TF_Visita::TF_Visita(QWidget *parent) : TCF_Visita(parent)
{
    setObjectName(formName.toString());
    setWindowTitle(QStringLiteral("Visitas"));
    resize(949, 659);
    setKeyPreview(true);
    // Set before QuickExit1 is built from it; B_SaidaAgora records its exits through this same
    // object.
    exits_ = {&changeAuditText, formName.toString()};

    // The criteria, under the toolbar and above the grid.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setFixedHeight(78);
    auto *criteria = new QVBoxLayout(Panel1);
    auto *period = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Periodo"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    TavrinDateTimeEdit1 = new ui::DateEdit(Panel1);
    TavrinDateTimeEdit1->setObjectName(QStringLiteral("TavrinDateTimeEdit1"));
    TavrinDateTimeEdit1->setFixedWidth(124);
    TavrinDateTimeEdit2 = new ui::DateEdit(Panel1);
    TavrinDateTimeEdit2->setObjectName(QStringLiteral("TavrinDateTimeEdit2"));
    TavrinDateTimeEdit2->setFixedWidth(124);
    TavrinDateTimeEdit2->setExitHandler([this](QObject *sender) { TavrinDateTimeEdit2Exit(sender); });
    Label1->setBuddy(TavrinDateTimeEdit1);
    period->addWidget(Label1);
    period->addWidget(TavrinDateTimeEdit1);
    period->addWidget(TavrinDateTimeEdit2);
    period->addStretch(1);
    QuickExit1 = new gate::QuickExit(exits_, Panel1);
    period->addWidget(QuickExit1);
    criteria->addLayout(period);
    ckbxVisitaPendente = new QCheckBox(QStringLiteral("Listar somente as visitas pendentes"), Panel1);
    ckbxVisitaPendente->setObjectName(QStringLiteral("ckbxVisitaPendente"));
    ckbxVisitaPendente->setFixedWidth(280);
    // Ticked before the signal is connected, so this starts no search while the window is still
    // being built.
    ckbxVisitaPendente->setChecked(true);
    connect(ckbxVisitaPendente, &QCheckBox::toggled, this,
            [this] { ui::guarded([this] { ckbxVisitaPendenteClick(ckbxVisitaPendente); }); });
    auto *pending = new QHBoxLayout;
    pending->addWidget(ckbxVisitaPendente);
    L_Legenda = makeEarlierDayLegend(Panel1);
    pending->addWidget(L_Legenda);
    pending->addStretch(1);
    criteria->addLayout(pending);
    contentLayout()->insertWidget(0, Panel1);
    setTabOrder(TavrinDateTimeEdit1, TavrinDateTimeEdit2);
    setTabOrder(TavrinDateTimeEdit2, ckbxVisitaPendente);
    setTabOrder(ckbxVisitaPendente, DBGrid1->view());

    MainTable->setSql(visitListSql());
    // Null but typed as date-times, so the list can be opened before a period is chosen and then
    // holds no rows.
    MainTable->setParam(QStringLiteral("DATA_INICIAL"), QVariant(), db::DataType::DateTime);
    MainTable->setParam(QStringLiteral("DATA_FINAL"), QVariant(), db::DataType::DateTime);
    UPD_MainTable->modifySql = visitModifySql();
    UPD_MainTable->insertSql = visitInsertSql();
    UPD_MainTable->deleteSql = visitDeleteSql();
    MainTable->afterInsert.connect([this](db::Query &q) { MainTableAfterInsert(q); });
    MainTable->beforePost.connect([this](db::Query &q) { MainTableBeforePost(q); });
    ui::onClick(B_Novo, this, &TF_Visita::B_NovoClick);

    // The roll call and the shift-change review, before the close button.
    B_Evacuacao = addButton("B_Evacuacao", nullptr, "Lista de quem está na planta");
    B_Revisao = addButton("B_Revisao", nullptr, "Revisa as visitas pendentes de dias anteriores");
    // Moving one after another to just before the same separator keeps the order of the calls:
    // roll call, review and, further down, statistics.
    moveBefore(B_Evacuacao, Template_Separator3);
    moveBefore(B_Revisao, Template_Separator3);
    ui::onClick(B_Evacuacao, this, &TF_Visita::B_EvacuacaoClick);
    ui::onClick(B_Revisao, this, &TF_Visita::B_RevisaoClick);
    Evacuacao1 = ui::makeMenuTwin(PopupMenu1, this, QStringLiteral("Evacuacao1"), QString(),
                                  QKeySequence(Qt::CTRL | Qt::Key_E), B_Evacuacao);
    Revisao1 = ui::makeMenuTwin(PopupMenu1, this, QStringLiteral("Revisao1"), QString(), QKeySequence(), B_Revisao);
    moveBefore(PopupMenu1, Evacuacao1, N2);
    moveBefore(PopupMenu1, Revisao1, N2);
    B_Estatisticas = addButton("B_Estatisticas", nullptr, "Números e gráficos das visitas do período");
    moveBefore(B_Estatisticas, Template_Separator3);
    ui::onClick(B_Estatisticas, this, &TF_Visita::B_EstatisticasClick);
    Estatisticas1 = ui::makeMenuTwin(PopupMenu1, this, QStringLiteral("Estatisticas1"), QString(),
                                     QKeySequence(Qt::CTRL | Qt::Key_T), B_Estatisticas);
    moveBefore(PopupMenu1, Estatisticas1, N2);
    earlierDays_ = EarlierDayRule::install(DBGrid1);

    siLang_F_Visita = new i18n::Translator(this, "TF_Visita");
    siLang_F_Visita->setObjectName(QStringLiteral("siLang_F_Visita"));
    // The last argument of each entry names the control it is for; a button and its menu twin need
    // an entry each, with the same caption.
    siLang_F_Visita->captions({
        QT_TRANSLATE_NOOP3("TF_Visita", "E&vacuação", "B_Evacuacao"),
        QT_TRANSLATE_NOOP3("TF_Visita", "E&vacuação", "Evacuacao1"),
        QT_TRANSLATE_NOOP3("TF_Visita", "&Revisão", "B_Revisao"),
        QT_TRANSLATE_NOOP3("TF_Visita", "&Revisão", "Revisao1"),
        QT_TRANSLATE_NOOP3("TF_Visita", "Estatís&ticas", "B_Estatisticas"),
        QT_TRANSLATE_NOOP3("TF_Visita", "Estatís&ticas", "Estatisticas1"),
    });
    siLang_F_Visita->hints({
        QT_TRANSLATE_NOOP3("TF_Visita", "Lista de quem está na planta", "B_Evacuacao"),
        QT_TRANSLATE_NOOP3("TF_Visita", "Revisa as visitas pendentes de dias anteriores", "B_Revisao"),
        QT_TRANSLATE_NOOP3("TF_Visita", "Números e gráficos das visitas do período", "B_Estatisticas"),
    });

    // The exit now, beside the visit's own actions.
    B_SaidaAgora = addButton("B_SaidaAgora", nullptr, nullptr);
    B_SaidaAgora->setFixedWidth(85);
    moveBefore(B_SaidaAgora, Template_Separator1);
    ui::onClick(B_SaidaAgora, this, &TF_Visita::B_SaidaAgoraClick);
    SaidaAgora1 = ui::makeMenuTwin(PopupMenu1, this, QStringLiteral("SaidaAgora1"), QString(),
                                   QKeySequence(Qt::Key_F9), B_SaidaAgora);
    moveBefore(PopupMenu1, SaidaAgora1, N1);
    // This item has no button to follow (nullptr), so it brings its own action: it goes to the
    // quick exit field and selects what is there, and the next typing replaces it.
    SaidaRapida1 = ui::makeMenuTwin(PopupMenu1, this, QStringLiteral("SaidaRapida1"), QString(),
                                    QKeySequence(Qt::Key_F6), nullptr, [this](QAction *) {
                                        QuickExit1->E_SaidaRapida->setFocus(Qt::ShortcutFocusReason);
                                        QuickExit1->E_SaidaRapida->selectAll();
                                    });
    moveBefore(PopupMenu1, SaidaRapida1, N1);
    // A recorded exit changes the list and who is on site, so the search is run again; that also
    // tells the onSiteChanged hook.
    connect(QuickExit1, &gate::QuickExit::exitRecorded, this, [this] { searchKeepingTheFocus(); });
    gate::translateGateControls(this);
    privacy::addRegisterItems(PopupMenu1, this, N2); // retention, the data subject's report
}

void TF_Visita::FormCreate(QObject *sender)
{
    TCF_Visita::FormCreate(sender); // audit writing from now on
    // Grid, detail and listing show the documents and plates masked where the plant wants it.
    privacy::concealDocuments(*MainTable);
    detail_ = common::createForm<TF_VisitaDetalhe>(DS_MainTable, this);
    // The flag is ignored: a committed save and a committed delete both change who may be on site.
    detail_->AfterCommit = [](bool) { onSiteChanged(); };
    setF_VisitaDetalhe(detail_);
}

void TF_Visita::FormShow(QObject *sender)
{
    TCF_Visita::FormShow(sender); // rights, and the list opened without a period: no rows yet
    // Each showing starts with today as both ends of the period. The dates must be in place before
    // the search, which reads them from these two fields.
    TavrinDateTimeEdit1->setDate(serverToday());
    TavrinDateTimeEdit2->setDate(serverToday());
    B_LocalizaClick(B_Localiza);
}

void TF_Visita::FormDestroy(QObject *sender)
{
    TCF_Visita::FormDestroy(sender); // closes the list, dropping what was never applied
    if (detail_) {
        // Cleared only while it still points to this window's detail, so one set by another
        // register window is left alone.
        if (F_VisitaDetalhe() == detail_)
            setF_VisitaDetalhe(nullptr);
        // Deleted once control is back in the event loop, so a handler of the detail window that
        // is still running can finish first.
        detail_->deleteLater();
    }
}

// Common way to the detail window for insert, change and delete; called before FormCreate it
// throws rather than follow a null pointer.
TF_VisitaDetalhe &TF_Visita::detailWindow()
{
    if (!detail_)
        throw std::runtime_error("The visit detail window was not created");
    return *detail_;
}

void TF_Visita::B_LocalizaClick(QObject *sender)
{
    TCF_Visita::B_LocalizaClick(sender); // a date being typed is finished
    // The two texts replace each other in the SQL, so the box can be ticked and cleared any number
    // of times. A repeated search with the box unchanged finds nothing to replace and leaves the
    // statement as it is.
    if (ckbxVisitaPendente->isChecked())
        common::SubstituiSQL(*MainTable, pendingMarker.toString(), pendingCondition.toString());
    else
        common::SubstituiSQL(*MainTable, pendingCondition.toString(), pendingMarker.toString());
    MainTable->close();
    MainTable->setParam(QStringLiteral("DATA_INICIAL"), startOf(TavrinDateTimeEdit1->date()), db::DataType::DateTime);
    // Given as the day at 00:00; the statement itself extends it to the day's last second.
    MainTable->setParam(QStringLiteral("DATA_FINAL"), startOf(TavrinDateTimeEdit2->date()), db::DataType::DateTime);
    // The server's day is read anew at each search, so a window left open past midnight goes by
    // the new day from its next search on.
    earlierDays_->setToday(serverToday());
    MainTable->open();
    onSiteChanged();
    // Goes to the grid only when no control of this window has the keyboard; searchKeepingTheFocus
    // may still move it back afterwards.
    if (!focusWidget() || !focusWidget()->hasFocus())
        DBGrid1->view()->setFocus(Qt::OtherFocusReason); // the guard goes on in the list just found
}

void TF_Visita::TavrinDateTimeEdit2Exit(QObject *) { searchKeepingTheFocus(); }

void TF_Visita::ckbxVisitaPendenteClick(QObject *) { searchKeepingTheFocus(); }

void TF_Visita::searchKeepingTheFocus()
{
    // The search takes the focus from every control (so that a date being
    // typed is finished); the guard goes on from where the keyboard went.
    const QPointer<QWidget> next = focusWidget();
    B_Localiza->click();
    if (next && next->isVisible() && next->isEnabled())
        next->setFocus(Qt::OtherFocusReason);
}

void TF_Visita::MainTableAfterOpen(db::Query &dataSet)
{
    TCF_Visita::MainTableAfterOpen(dataSet);
    // NN stands for minutes, as MM is the month. The entry shows its time alone, while the exit
    // shows its date too, since a visit may end on a later day.
    dataSet.fieldByName(QStringLiteral("HORA_ENTRADA")).setDisplayFormat(QStringLiteral("HH:NN"));
    dataSet.fieldByName(QStringLiteral("HORA_SAIDA")).setDisplayFormat(QStringLiteral("DD/MM/YYYY HH:NN"));
    // The review writes exits: only for those who may change visits.
    B_Revisao->setEnabled(!noUpdate());
    B_SaidaAgora->setEnabled(!noUpdate());
    QuickExit1->setEnabled(!noUpdate());
    SaidaRapida1->setEnabled(!noUpdate());
}

void TF_Visita::B_NovoClick(QObject *)
{
    // The entry is written at the click, before the window opens, whether or not the visit is then
    // saved.
    Log_Korve = insertAuditText();
    common::GravaLogAuditoria(Log_Korve, QStringLiteral("insert"), formName.toString());
    detailWindow().NovoRegistro(*MainTable);
}

void TF_Visita::B_AlteraClick(QObject *sender)
{
    // The text is taken from the current row before editing begins, so it describes the visit as
    // it was.
    Log_Korve = changeAuditText(*MainTable);
    common::GravaLogAuditoria(Log_Korve, QStringLiteral("update"), formName.toString());
    TCF_Visita::B_AlteraClick(sender);
    detailWindow().AlteraRegistro(*MainTable);
}

void TF_Visita::B_ExcluiClick(QObject *sender)
{
    // Must come before the delete, while the row to be described is still the current one.
    Log_Korve = deleteAuditText(*MainTable);
    common::GravaLogAuditoria(Log_Korve, QStringLiteral("delete"), formName.toString());
    TCF_Visita::B_ExcluiClick(sender);
    detailWindow().ExcluiRegistro(*MainTable, true, 0);
}

void TF_Visita::DBGrid1DblClick(QObject *)
{
    // A double click goes through the button, so it does no more than the button's rights allow.
    if (B_Altera->isEnabled())
        B_Altera->click();
}

void TF_Visita::B_PrintClick(QObject *sender)
{
    Grid = DBGrid1;
    TCF_Visita::B_PrintClick(sender);
}

void TF_Visita::B_EvacuacaoClick(QObject *) { run(onSiteHooks().openRollCall, "roll call"); }

void TF_Visita::B_EstatisticasClick(QObject *)
{
    // Takes the dates as they stand in the fields, which may differ from those of the last search.
    statistics::AbreEstatisticas(TavrinDateTimeEdit1->date(), TavrinDateTimeEdit2->date(), this);
}

void TF_Visita::B_RevisaoClick(QObject *)
{
    run(onSiteHooks().openReview, "shift-change review");
    // Exits typed in the review show in the list at once.
    searchKeepingTheFocus();
}

void TF_Visita::B_SaidaAgoraClick(QObject *)
{
    if (!B_SaidaAgora->isEnabled() || !MainTable->isActive() || MainTable->isEmpty())
        return;
    // Noted before the exit is recorded, because the new search reloads the list and loses the
    // position.
    const int row = MainTable->recNo();
    if (exits_.confirmAndRecord(MainTable->fieldByName(QStringLiteral("ID_VISITANTE")).asInteger()))
        searchKeepingTheRow(row);
}

void TF_Visita::searchKeepingTheRow(int row)
{
    searchKeepingTheFocus();
    if (MainTable->isActive() && !MainTable->isEmpty())
        MainTable->setRecNo(std::min(row, MainTable->recordCount() - 1));
}

void TF_Visita::MainTableAfterInsert(db::Query &dataSet)
{
    try {
        // The number is drawn from the sequence now and not at the post, so a visit given up later
        // leaves a gap in the numbering.
        applyNewVisitDefaults(dataSet);
    } catch (...) {
        dataSet.cancel(); // no half-made visit stays in the list
        throw;
    }
}

void TF_Visita::MainTableBeforePost(db::Query &dataSet)
{
    // A visit still without an exit passes, as does an exit equal to the entry.
    if (!exitBeforeEntry(dataSet.fieldByName(QStringLiteral("HORA_ENTRADA")).value(),
                         dataSet.fieldByName(QStringLiteral("HORA_SAIDA")).value()))
        return;
    ui::messages().warning(QStringLiteral("A Saída não pode ser menor que a Entrada !"));
    // The throw is what stops the post; returning after the warning would let the row through. The
    // user has already been told, hence the silent kind.
    throw ui::SilentAbort();
}

} // namespace visits::visitas
