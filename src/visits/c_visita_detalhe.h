#pragma once
// The visit detail window's layout layer: the detail template with every
// field of a visit, bound to the visit list's data source, labels right-
// aligned to the left of their fields, in the guard's typing order (date,
// name, document, firm, vehicle, plate, employee, entry, exit, company,
// remarks). The visit date is the first field. The three lookup buttons are
// flat picture buttons that never take the focus.
#include "templates/detail_grid5.h"

class QLabel;

namespace visits::ui {
class DataSource;
class DbDateEdit;
class DbDateTimeEdit;
class DbEdit;
class DbMemo;
class DbText;
class DbTimeEdit;
}

namespace visits::visitas {

class TCF_VisitaDetalhe : public templates::TF_DetailGrid5 {
    Q_OBJECT
public:
    TCF_VisitaDetalhe(ui::DataSource *visits, QWidget *parent = nullptr);

    QLabel *Label7, *Label1, *Label2, *Label8, *Label9, *Label10, *Label11, *Label3, *Label4, *Label5, *Label12,
        *Label6;
    ui::DbText *DBText2;                     // ID_VISITANTE
    ui::DbDateEdit *TavrinDBDateTimeEdit1;   // DATA
    ui::DbEdit *DBEdit1;                     // NOME_VISITANTE
    QToolButton *btnVisitante;
    ui::DbEdit *DBEdit3;                     // RG_CPF
    ui::DbEdit *DBEdit4;                     // EMPRESA
    ui::DbEdit *DBEdit5;                     // VEICULO
    ui::DbEdit *DBEdit6;                     // PLACA
    ui::DbEdit *DBEdit2;                     // CODIGO_FUNCIONARIO
    QToolButton *b_funcionario;
    ui::DbText *DBText1;                     // NOME_FUNCIONARIO
    ui::DbTimeEdit *TavrinDBDateTimeEdit2;   // HORA_ENTRADA, hours and minutes
    ui::DbDateTimeEdit *cxDBDateEdit1;       // HORA_SAIDA
    ui::DbEdit *DBEdit7;                     // CODIGO_EMPRESA
    QToolButton *b_empresa;
    ui::DbText *DBText3;                     // RAZAO_SOCIAL
    ui::DbMemo *DBMemo1;                     // OBSERVACAO
};

} // namespace visits::visitas
