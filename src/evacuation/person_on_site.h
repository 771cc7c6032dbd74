#pragma once
// One person on site in a roll call: the visit that brought them in, as the
// register holds it, and whether (and when) they were marked safe.
#include <QDateTime>
#include <QString>
#include <vector>

namespace visits::evacuation {

struct Presenca {
    qint64 idVisitante = 0;
    QString nome;
    QString documento;
    QString empresa;     // the visitor's own company
    QString veiculo;
    QString placa;
    QString funcionario; // the employee visited
    QDateTime entrada;   // the visit's entry, or its date when the entry was emptied; may be invalid
    bool seguro = false;
    QDateTime seguroEm;  // when the person was marked safe
};

// A roll call as it is stored: when it ran, drill or real, by whom, where the
// list came from, and everyone who was on site with their marks.
struct EventoEvacuacao {
    QString chave;       // unique per roll call; a roll call written twice is stored once
    QDateTime inicio;
    QDateTime fim;
    bool simulado = false;
    QString usuario;     // the database user of the gatehouse
    bool copiaLocal = false; // the list came from this workstation's copy (server unreachable)
    QDateTime listaDe;   // when the list was read: the copy's "as of" time, or the start
    std::vector<Presenca> pessoas;

    int seguros() const;
    int faltando() const { return int(pessoas.size()) - seguros(); }
};

} // namespace visits::evacuation
