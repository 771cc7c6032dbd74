#pragma once
// Where one visit is typed in or changed ("Detalhes Visita"), opened modally
// by the visit list on its current row. Adds to the detail template:
//   - the plate mask of the company's country, chosen at each show;
//   - the visitor fill-in: leaving the document of a visit without name and
//     employee, or picking a visitor (F3 in the name, or its button), copies
//     name, document, firm, vehicle, plate, employee and company from the
//     visitor's newest earlier visit, else from a registered person;
//   - the employee and company lookups (F3 in the code, or its button) and
//     the names shown beside the codes, refreshed whenever a code is left.
// In read-only viewing the lookup buttons are disabled and F3 does nothing.
//
// A new visit whose document or plate, once left, matches a visit still
// without an exit says so and offers to record that visit's exit now. F9 in
// the entry or the exit puts the server's current time in it.
//
// F8 ("Crachá", its button or the menu item) prints the visitor's badge
// through the print dialog, Shift+F8 saves it as a PDF file; a visit with
// unsaved changes is saved first and stays open for editing. With the
// setting to print a badge on every save, saving a new visit prints its badge.
#include "gate/already_on_site.h"
#include "visits/c_visita_detalhe.h"

namespace visits::visitas {

class TF_VisitaDetalhe : public TCF_VisitaDetalhe {
    Q_OBJECT
public:
    // Make it with common::createForm; `visits` is the list's DS_MainTable.
    explicit TF_VisitaDetalhe(ui::DataSource *visits, QWidget *parent = nullptr);

    void FormShow(QObject *sender) override;
    virtual void DBEdit1KeyDown(QObject *sender, int &Key, Qt::KeyboardModifiers Shift);
    virtual void DBEdit2KeyDown(QObject *sender, int &Key, Qt::KeyboardModifiers Shift);
    virtual void DBEdit7KeyDown(QObject *sender, int &Key, Qt::KeyboardModifiers Shift);
    virtual void btnVisitanteClick(QObject *sender);
    virtual void localizaVisitante(const QString &rg_cpf);
    virtual void DBEdit3Exit(QObject *sender);
    virtual void b_empresaClick(QObject *sender); // the employee lookup (b_funcionario)
    virtual void DBEdit2Exit(QObject *sender);
    virtual void SpeedButton8Click(QObject *sender); // the company lookup (b_empresa)
    virtual void DBEdit7Exit(QObject *sender);
    virtual void DBEdit6Exit(QObject *sender); // the plate
    virtual void B_CrachaClick(QObject *sender);
    void Grava() override;

    QToolButton *B_Cracha;
    QAction *Cracha1, *CrachaPdf1;

private:
    // F3 (with or without Shift) presses the field's lookup button.
    static void pressOnF3(QToolButton *button, int key);
    void setVisitValue(const char *column, const QVariant &value);
    // The employee's or company's lookup: with its button enabled, the focus
    // in the code field, the search (by the start of the name); a picked code
    // goes into `column`. False when nothing was picked.
    bool lookUpCode(QToolButton *button, ui::DbEdit *field, const QString &sql, const char *column);
    // The visit on screen saved (when it has changes) and back in editing;
    // returns its number.
    qint64 savedVisitNumber();

    gate::AlreadyOnSite onSite_;
};

// The visit detail window of the visit list made last (not owned).
TF_VisitaDetalhe *F_VisitaDetalhe();
void setF_VisitaDetalhe(TF_VisitaDetalhe *window);

} // namespace visits::visitas
