#pragma once
// The evacuation roll call: everyone on site (every visit without an exit,
// whatever its date) with the people who entered before today marked as
// such. Keyboard first: what the guard types narrows the list by name,
// document or plate; Space or Enter marks the current person safe, and again
// missing; the counters of people on site, safe and missing are always in
// view. "Simulado" (a drill) can be ticked until the roll call starts, at the
// first mark or print. Print (Ctrl+P) writes the list at once as a PDF in the
// module's data folder and shows it in the preview: missing persons first,
// with the list's date and time and whether it is a drill. Closing ends the
// roll call and stores it (on the server with its audit row, or on this
// workstation until the server answers). When the server cannot be reached
// the list comes from this workstation's copy and says "as of" when.
#include "evacuation/roll_call.h"
#include "evacuation/server_or_copy.h"
#include "templates/template_form.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

namespace visits::i18n {
class Translator;
}

namespace visits::evacuation {

class ModeloChamada;
class FiltroChamada;

class TF_Evacuacao : public templates::TemplateForm {
    Q_OBJECT
public:
    // Make it with common::createForm.
    explicit TF_Evacuacao(Abertura abertura, QWidget *parent = nullptr);
    ~TF_Evacuacao() override;

    QToolButton *B_Imprime, *B_Encerra;
    QMenu *PopupMenu1;
    QAction *Imprime1, *Encerra1;
    QFrame *Panel1;
    QCheckBox *ckbxSimulado;
    QLabel *L_Origem;   // where the list came from and when
    QLabel *L_NaPlanta, *L_Seguros, *L_Faltando;
    QLabel *L_Busca;
    QLineEdit *E_Busca; // what the guard types to narrow the list
    QLabel *L_Arquivo;  // the PDF printed last
    QLabel *L_Pendentes; // roll calls kept on this workstation: waiting for the server, refused by it
    QTableView *GridPresentes;
    i18n::Translator *siLang_F_Evacuacao;

    Chamada &chamada() { return chamada_; }
    const Abertura &abertura() const { return abertura_; }
    // The PDF written by the last print; empty before.
    QString ultimoPdf() const { return ultimoPdf_; }
    // True once the roll call has been stored.
    bool encerrada() const { return encerrada_; }

    // Handlers.
    void FormCreate(QObject *sender) override;
    void FormShow(QObject *sender) override;
    void FormClose(QObject *sender, CloseAction &action) override;
    void FormDestroy(QObject *sender) override;
    virtual void B_ImprimeClick(QObject *sender);
    virtual void B_EncerraClick(QObject *sender);
    virtual void ckbxSimuladoClick(QObject *sender);
    // Marks the current person safe, or missing again.
    virtual void MarcaAtual();

    // Where the next print goes: a new file in the data folder's "evacuacao".
    QString proximoPdf() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool teclaNaBusca(QKeyEvent *key);
    bool marcaPelaBusca();
    bool teclaNaGrade(QKeyEvent *key);
    void moveAtual(QKeyEvent *key);
    void garanteAtual();
    void mostraContadores();
    void mostraOrigem();
    void mostraPendentes();
    void iniciou();
    void traduz();
    bool guarda();

    Abertura abertura_;
    Chamada chamada_;
    ModeloChamada *modelo_;
    FiltroChamada *filtro_;
    QString ultimoPdf_;
    bool encerrada_ = false;
    bool cursorEscolhido_ = false; // the guard moved the cursor since the search last changed
};

// The roll call open now (made by AbreEvacuacao), or null.
TF_Evacuacao *F_Evacuacao();

// Opens the roll call and returns when it is closed: reads the list, shows
// the window modally, stores the roll call when it closes, destroys the
// window. One roll call at a time: while one is open, it is brought to the
// front instead. Errors reading the list propagate.
void AbreEvacuacao();

// The export: the same, once the module has started.
void EX_F_Evacuacao();

} // namespace visits::evacuation
