/*
 * Runs the evacuation roll call: lists who is on site, lets the guard mark people, prints the list
 * and stores the event at the end. The list goes from chamada_ through modelo_ and filtro_ to the
 * grid, while the counters read chamada_ directly. Keys pressed in the search field or the grid
 * pass through eventFilter, and marking from either ends in MarcaAtual. The first mark or print
 * starts the call; from then on, closing or destroying the window stores it through guarda, and
 * encerrada_ keeps that from happening twice.
 */
#include "evacuation/evacuacao.h"

#include "common/routines.h"
#include "data/datamodule_library.h"
#include "evacuation/data_folder.h"
#include "evacuation/list_keys.h"
#include "evacuation/local_copy.h"
#include "evacuation/roll_call_columns.h"
#include "evacuation/roll_call_model.h"
#include "evacuation/roll_call_report.h"
#include "platform/db/textformat.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/i18n/translator.h"
#include "platform/report/preview_window.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/tool_buttons.h"
#include "printing/preview_texts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>

namespace visits::evacuation {

namespace {

// Makes the label without a text; mostraContadores fills it in.
QLabel *contador(QWidget *parent, const char *name, const QColor &color)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPointSize(14);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; padding: 2px 12px 2px 0; }").arg(color.name()));
    return label;
}


} // namespace

// The event is moved out of abertura_ into chamada_, so abertura_ has to be initialised first.
// From here on the event is read from chamada_, and abertura_ serves only for its other fields.
TF_Evacuacao::TF_Evacuacao(Abertura abertura, QWidget *parent)
    : TemplateForm(parent), abertura_(std::move(abertura)), chamada_(std::move(abertura_.evento))
{
    setObjectName(QStringLiteral("F_Evacuacao"));
    setResizable(true);
    resize(1100, 660);

    B_Imprime = addButton("B_Imprime", nullptr, "Imprime a lista agora (PDF e visualização)");
    addSeparator("Separator1", 8, true);
    B_Encerra = addButton("B_Encerra", nullptr, "Encerra a chamada e grava o evento");
    ui::onClick(B_Imprime, this, &TF_Evacuacao::B_ImprimeClick);
    ui::onClick(B_Encerra, this, &TF_Evacuacao::B_EncerraClick);
    PopupMenu1 = addMenu("PopupMenu1");
    // The captions are left empty here; siLang_F_Evacuacao supplies them below by the names
    // Imprime1 and Encerra1.
    Imprime1 = ui::makeMenuTwin(PopupMenu1, this, QStringLiteral("Imprime1"), QString(), QKeySequence(Qt::CTRL | Qt::Key_P),
                                B_Imprime);
    Encerra1 = ui::makeMenuTwin(PopupMenu1, this, QStringLiteral("Encerra1"), QString(), QKeySequence(Qt::CTRL | Qt::Key_F4),
                                B_Encerra);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *painel = new QVBoxLayout(Panel1);
    painel->setContentsMargins(8, 6, 8, 6);
    auto *linha1 = new QHBoxLayout;
    ckbxSimulado = new QCheckBox(Panel1);
    ckbxSimulado->setObjectName(QStringLiteral("ckbxSimulado"));
    ckbxSimulado->setChecked(chamada_.simulado());
    ui::onClick(ckbxSimulado, this, &TF_Evacuacao::ckbxSimuladoClick);
    L_Origem = new QLabel(Panel1);
    L_Origem->setObjectName(QStringLiteral("L_Origem"));
    linha1->addWidget(ckbxSimulado);
    linha1->addSpacing(24);
    linha1->addWidget(L_Origem, 1);
    painel->addLayout(linha1);

    auto *linha2 = new QHBoxLayout;
    L_NaPlanta = contador(Panel1, "L_NaPlanta", Qt::black);
    L_Seguros = contador(Panel1, "L_Seguros", QColor(0, 110, 0));
    L_Faltando = contador(Panel1, "L_Faltando", QColor(180, 0, 0));
    linha2->addWidget(L_NaPlanta);
    linha2->addWidget(L_Seguros);
    linha2->addWidget(L_Faltando);
    linha2->addStretch(1);
    painel->addLayout(linha2);

    auto *linha3 = new QHBoxLayout;
    L_Busca = new QLabel(Panel1);
    L_Busca->setObjectName(QStringLiteral("L_Busca"));
    E_Busca = new QLineEdit(Panel1);
    E_Busca->setObjectName(QStringLiteral("E_Busca"));
    E_Busca->setClearButtonEnabled(true);
    L_Busca->setBuddy(E_Busca);
    L_Arquivo = new QLabel(Panel1);
    L_Arquivo->setObjectName(QStringLiteral("L_Arquivo"));
    L_Arquivo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    linha3->addWidget(L_Busca);
    linha3->addWidget(E_Busca, 1);
    linha3->addSpacing(16);
    linha3->addWidget(L_Arquivo, 1);
    painel->addLayout(linha3);
    L_Pendentes = new QLabel(Panel1);
    L_Pendentes->setObjectName(QStringLiteral("L_Pendentes"));
    L_Pendentes->setWordWrap(true);
    L_Pendentes->setStyleSheet(QStringLiteral("QLabel { color: #b40000; font-weight: bold; }"));
    painel->addWidget(L_Pendentes);
    contentLayout()->addWidget(Panel1);

    modelo_ = new ModeloChamada(chamada_, this);
    // The same flag goes to the report in B_ImprimeClick, so the screen and the paper hide the
    // same way.
    if (abertura_.ocultaDocumentos)
        modelo_->setOcultacao(Ocultacao::DocumentoEPlaca);
    filtro_ = new FiltroChamada(chamada_, this);
    filtro_->setSourceModel(modelo_);
    GridPresentes = new QTableView(this);
    GridPresentes->setObjectName(QStringLiteral("GridPresentes"));
    GridPresentes->setModel(filtro_);
    GridPresentes->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridPresentes->setSelectionMode(QAbstractItemView::SingleSelection);
    GridPresentes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of walking through its cells, which the tab order set below
    // depends on.
    GridPresentes->setTabKeyNavigation(false);
    GridPresentes->verticalHeader()->hide();
    GridPresentes->verticalHeader()->setDefaultSectionSize(22);
    // Widths can only be set on columns that exist, so this comes after setModel.
    for (int coluna = 0; coluna < TotalColunas; ++coluna)
        GridPresentes->setColumnWidth(coluna, larguraImpressa(coluna) + 8);
    contentLayout()->addWidget(GridPresentes, 1);

    connect(E_Busca, &QLineEdit::textChanged, this, [this](const QString &text) {
        // A new text moves the cursor to the first match, which is not a row the guard picked. The
        // flag records that difference for marcaPelaBusca.
        cursorEscolhido_ = false;
        filtro_->setBusca(text);
        if (filtro_->rowCount() > 0)
            GridPresentes->setCurrentIndex(filtro_->index(0, 0));
    });
    // Installed on both controls so that eventFilter sees their keys first; otherwise Enter and
    // Space would not mark anyone.
    E_Busca->installEventFilter(this);
    GridPresentes->installEventFilter(this);
    setTabOrder(E_Busca, GridPresentes);
    setTabOrder(GridPresentes, ckbxSimulado);

    // Made after the controls, which by now carry the object names that the entries below refer
    // to.
    siLang_F_Evacuacao = new i18n::Translator(this, "TF_Evacuacao");
    siLang_F_Evacuacao->setObjectName(QStringLiteral("siLang_F_Evacuacao"));
    siLang_F_Evacuacao->title(QT_TRANSLATE_NOOP3("TF_Evacuacao", "Evacuação - quem está na planta", "F_Evacuacao"));
    siLang_F_Evacuacao->captions({
        QT_TRANSLATE_NOOP3("TF_Evacuacao", "&Imprime", "B_Imprime"),
        QT_TRANSLATE_NOOP3("TF_Evacuacao", "&Imprime", "Imprime1"),
        QT_TRANSLATE_NOOP3("TF_Evacuacao", "&Encerra", "B_Encerra"),
        QT_TRANSLATE_NOOP3("TF_Evacuacao", "&Encerra", "Encerra1"),
        QT_TRANSLATE_NOOP3("TF_Evacuacao", "&Simulado", "ckbxSimulado"),
        QT_TRANSLATE_NOOP3("TF_Evacuacao", "&Procurar (nome, documento ou placa):", "L_Busca"),
    });
    siLang_F_Evacuacao->messages({
        QT_TRANSLATE_NOOP3("TF_Evacuacao", "Na planta: %1", "IDS_0"),
        QT_TRANSLATE_NOOP3("TF_Evacuacao", "Em segurança: %1", "IDS_1"),
        QT_TRANSLATE_NOOP3("TF_Evacuacao", "Faltando: %1", "IDS_2"),
        QT_TRANSLATE_NOOP3("TF_Evacuacao", "Encerrar a chamada e gravar o evento? Faltando: %1.", "IDS_3"),
        QT_TRANSLATE_NOOP3("TF_Evacuacao",
                           "O servidor não gravou a chamada: ela ficou guardada neste computador e será gravada no "
                           "servidor quando ele voltar.\n%1",
                           "IDS_4"),
        QT_TRANSLATE_NOOP3("TF_Evacuacao", "PDF: %1", "IDS_5"),
        QT_TRANSLATE_NOOP3("TF_Evacuacao", "O PDF não foi gravado: %1", "IDS_6"),
        QT_TRANSLATE_NOOP3("TF_Evacuacao",
                           "O servidor recusou a chamada:\n%1\nEla ficou guardada neste computador, marcada como "
                           "recusada, e será enviada de novo com as outras.",
                           "IDS_7"),
        QT_TRANSLATE_NOOP3("TF_Evacuacao", "Chamadas guardadas neste computador: %1 aguardando o servidor, %2 recusadas.",
                           "IDS_8"),
        QT_TRANSLATE_NOOP3("TF_Evacuacao", "Última recusa: %1", "IDS_9"),
    });
    // Texts that contain a number, a date or a path are composed in code, so they are rebuilt when
    // the language changes. Without a data module there is no dispatcher to listen to, and the
    // call below still fills them once.
    if (data::TDataModule_Library *module = data::DataModule_Library())
        connect(module->siLangDispatcher_Main, &i18n::LanguageDispatcher::activeLanguageChanged, this,
                [this] { traduz(); });
    traduz();
    garanteAtual();
    E_Busca->setFocus();
}

TF_Evacuacao::~TF_Evacuacao() = default;

void TF_Evacuacao::FormCreate(QObject *)
{
    // Like a list window, the roll call puts the audit trail in force.
    common::setLogHabilitado(true);
}

void TF_Evacuacao::FormShow(QObject *)
{
    garanteAtual();
    E_Busca->setFocus();
}

// Answering no keeps the window open through CloseAction::None. After a yes the call is stored
// here, so FormDestroy finds encerrada_ set and does nothing.
void TF_Evacuacao::FormClose(QObject *, CloseAction &action)
{
    // A roll call nobody started (no mark, no print) is no event: nothing is stored.
    if (encerrada_ || !chamada_.iniciada())
        return;
    if (!ui::messages().question(siLang_F_Evacuacao->text("IDS_3").arg(chamada_.faltando()))) {
        action = CloseAction::None;
        return;
    }
    guarda();
}

// Asks nothing, unlike FormClose, because at this point the window can no longer be kept open.
void TF_Evacuacao::FormDestroy(QObject *)
{
    // A roll call is never lost: one still open when its window goes is stored.
    if (!encerrada_ && chamada_.iniciada())
        guarda();
}

// Ends the call at the present time and passes the finished event on to be stored. recusada is
// tested first, so a refused call gets its own message whatever noServidor says.
bool TF_Evacuacao::guarda()
{
    const Guarda guardada = guardaChamada(chamada_.encerra(chamada_.agora()), abertura_.identidade);
    // Set only once guardaChamada has returned; if that throws, the call does not count as stored.
    encerrada_ = true;
    mostraPendentes();
    if (guardada.recusada)
        ui::messages().warning(siLang_F_Evacuacao->text("IDS_7").arg(guardada.motivo));
    else if (!guardada.noServidor)
        ui::messages().warning(siLang_F_Evacuacao->text("IDS_4").arg(guardada.motivo));
    return true;
}

// Goes through close() so that the question and the storing in FormClose apply here as well.
void TF_Evacuacao::B_EncerraClick(QObject *) { close(); }

void TF_Evacuacao::ckbxSimuladoClick(QObject *)
{
    // The call may turn the change down; the box then goes back to the value the call holds, so
    // that the two do not differ.
    if (!chamada_.setSimulado(ckbxSimulado->isChecked()))
        ckbxSimulado->setChecked(chamada_.simulado());
}

// Runs on each mark and each print, not just the first, so inicia has to bear repeated calls.
// Disabling the box fixes whether this is a drill for the rest of the call.
void TF_Evacuacao::iniciou()
{
    chamada_.inicia();
    ckbxSimulado->setEnabled(false);
}

QString TF_Evacuacao::proximoPdf() const
{
    const QString pasta = subpasta(QStringLiteral("evacuacao"));
    const QString base = pasta + QStringLiteral("/chamada-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))
        + (chamada_.simulado() ? QStringLiteral("-simulado") : QString());
    QString caminho = base + QStringLiteral(".pdf");
    // Two prints within one second would share a name. If chamada-X.pdf exists, the next one is
    // chamada-X-2.pdf, then chamada-X-3.pdf, so an earlier list is not overwritten.
    for (int n = 2; QFile::exists(caminho); ++n)
        caminho = base + QStringLiteral("-%1.pdf").arg(n);
    return caminho;
}

void TF_Evacuacao::B_ImprimeClick(QObject *)
{
    // Comes before the report is made, so a print alone, without any mark, already makes this an
    // event that will be stored.
    iniciou();
    TRelatorioChamada relatorio(chamada_, abertura_.ocultaDocumentos);
    // The paper matters more than the file: a PDF that cannot be written is
    // said in red, and the preview shows all the same.
    try {
        const QString pdf = proximoPdf();
        relatorio.exportPdf(pdf);
        // Recorded only after the export has worked. traduz rebuilds the label from this path, so
        // it must not name a file that was not written.
        ultimoPdf_ = pdf;
        L_Arquivo->setText(siLang_F_Evacuacao->text("IDS_5").arg(pdf));
        L_Arquivo->setStyleSheet(QString());
    } catch (const std::exception &) {
        ultimoPdf_.clear();
        L_Arquivo->setText(siLang_F_Evacuacao->text("IDS_6").arg(ui::errorMessage(std::current_exception())));
        L_Arquivo->setStyleSheet(QStringLiteral("QLabel { color: #b40000; font-weight: bold; }"));
    }
    // The preview shows relatorio, a local object, so this call has to last until the preview is
    // closed.
    report::PreviewWindow::showAndWait(relatorio, this,
                                       [](report::PreviewWindow &preview) { printing::traduzVisualizacao(preview); });
    E_Busca->setFocus();
}

// With no current row, nothing is marked and the call does not start.
void TF_Evacuacao::MarcaAtual()
{
    const QModelIndex atual = GridPresentes->currentIndex();
    if (!atual.isValid())
        return;
    // The grid's index counts filtered rows and has to be mapped back. If a search leaves only row
    // 7 of modelo_, the grid shows it as row 0, and without the mapping the wrong person would be
    // marked.
    modelo_->alterna(filtro_->mapToSource(atual).row());
    iniciou();
    mostraContadores();
}

// Leaves cursorEscolhido_ alone: a row selected here does not count as the guard's choice.
void TF_Evacuacao::garanteAtual()
{
    if (!GridPresentes->currentIndex().isValid() && filtro_->rowCount() > 0)
        GridPresentes->setCurrentIndex(filtro_->index(0, 0));
}

void TF_Evacuacao::mostraContadores()
{
    L_NaPlanta->setText(siLang_F_Evacuacao->text("IDS_0").arg(chamada_.naPlanta()));
    L_Seguros->setText(siLang_F_Evacuacao->text("IDS_1").arg(chamada_.seguros()));
    L_Faltando->setText(siLang_F_Evacuacao->text("IDS_2").arg(chamada_.faltando()));
}

// Both branches set text, style and tooltip, so a repeated call leaves nothing over from the one
// before. The red label marks a list taken from the local copy, and its tooltip gives the reason.
void TF_Evacuacao::mostraOrigem()
{
    const EventoEvacuacao &evento = chamada_.evento();
    const QString quando = db::dateTimeToText(evento.listaDe);
    if (evento.copiaLocal) {
        L_Origem->setText(textoChamada("LISTA_COPIA").arg(quando));
        L_Origem->setStyleSheet(QStringLiteral("QLabel { color: white; background-color: #b40000; font-weight: bold; "
                                               "padding: 2px 6px; }"));
        L_Origem->setToolTip(abertura_.motivo);
    } else {
        L_Origem->setText(textoChamada("LISTA_SERVIDOR").arg(quando));
        L_Origem->setStyleSheet(QString());
        L_Origem->setToolTip(QString());
    }
}

void TF_Evacuacao::mostraPendentes()
{
    CopiaLocal::Situacao situacao;
    try {
        // The copy is opened only when there is an identity and a copy exists for it. Otherwise
        // situacao keeps its initial value and the label is hidden.
        if (!abertura_.identidade.isEmpty() && CopiaLocal::existe(abertura_.identidade))
            situacao = CopiaLocal(abertura_.identidade).situacao();
    } catch (...) {
        // The copy cannot be read: nothing to show; the roll call goes on.
    }
    if (situacao.aguardando == 0 && situacao.recusados == 0) {
        L_Pendentes->clear();
        L_Pendentes->hide();
        return;
    }
    // The first arg fills %1 and the second %2, so a translation may change their order but not
    // their meaning.
    QString text = siLang_F_Evacuacao->text("IDS_8").arg(situacao.aguardando).arg(situacao.recusados);
    if (!situacao.motivo.isEmpty())
        text += u'\n' + siLang_F_Evacuacao->text("IDS_9").arg(situacao.motivo);
    L_Pendentes->setText(text);
    L_Pendentes->show();
}

void TF_Evacuacao::traduz()
{
    mostraContadores();
    mostraOrigem();
    mostraPendentes();
    modelo_->traduz();
    // After a failed export ultimoPdf_ is empty, so the error message stays as it is and is not
    // replaced by a path.
    if (!ultimoPdf_.isEmpty())
        L_Arquivo->setText(siLang_F_Evacuacao->text("IDS_5").arg(ultimoPdf_));
}

// Moves the grid's cursor while the focus stays in the search field, so the guard can go on
// typing. The copy passes through eventFilter again, this time as a key of the grid; arrow keys
// carry no text, so teclaNaGrade leaves them to the grid.
void TF_Evacuacao::moveAtual(QKeyEvent *key)
{
    QKeyEvent copia(key->type(), key->key(), key->modifiers(), key->text());
    QCoreApplication::sendEvent(GridPresentes, &copia);
}

// With three matches and an untouched cursor it beeps and marks nobody; after a movement key it
// marks the row under the cursor, and a single match is marked at once.
bool TF_Evacuacao::marcaPelaBusca()
{
    // Several people match what was typed: the first of them is nobody the
    // guard chose. Only one left, or the one the guard moved the cursor to.
    if (filtro_->rowCount() != 1 && !cursorEscolhido_) {
        QApplication::beep();
        return false;
    }
    MarcaAtual();
    return true;
}

// Returns true when the key is used up and false when the field should handle it. Movement keys
// are tested before the modifier check, so that check does not turn them away.
bool TF_Evacuacao::teclaNaBusca(QKeyEvent *key)
{
    if (movimento(key)) {
        moveAtual(key);
        cursorEscolhido_ = true;
        return true;
    }
    if (!semModificador(key))
        return false;
    if (ehEnter(key)) {
        if (marcaPelaBusca())
            E_Busca->selectAll(); // the next name typed replaces this one
        return true;
    }
    if (key->key() == Qt::Key_Space) {
        // A blank inside a name being typed is a blank; otherwise Space marks.
        const bool digitando = !E_Busca->text().isEmpty() && E_Busca->selectedText() != E_Busca->text();
        if (digitando)
            return false;
        marcaPelaBusca();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        // Clearing the text fires textChanged, which brings the full list back. Esc is used up
        // even in an empty field, so it goes no further.
        E_Busca->clear();
        return true;
    }
    return false;
}

// Enter and Space mark without the test in marcaPelaBusca, because in the grid the guard acts
// directly on the row under the cursor.
bool TF_Evacuacao::teclaNaGrade(QKeyEvent *key)
{
    if (!semModificador(key))
        return false;
    if (ehEnter(key) || key->key() == Qt::Key_Space) {
        MarcaAtual();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        E_Busca->clear();
        return true;
    }
    const QString text = key->text();
    // Backspace is named separately because its text is not a printable character. The copy sent
    // below passes through eventFilter once more, now as a key of the search field.
    if (key->key() == Qt::Key_Backspace || (!text.isEmpty() && text.at(0).isPrint())) {
        // Typing in the list goes on in the search field.
        E_Busca->setFocus();
        QKeyEvent copia(key->type(), key->key(), key->modifiers(), text);
        QCoreApplication::sendEvent(E_Busca, &copia);
        return true;
    }
    return false;
}

bool TF_Evacuacao::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        bool handled = false;
        // Qt does not support exceptions that leave an event handler, so both key handlers run
        // inside the guard.
        ui::guarded([&] {
            if (watched == E_Busca)
                handled = teclaNaBusca(key);
            else if (watched == GridPresentes)
                handled = teclaNaGrade(key);
        });
        if (handled)
            return true;
    }
    // Other events, and keys that neither handler used, still go to the template's own filter.
    return TemplateForm::eventFilter(watched, event);
}

} // namespace visits::evacuation
