#pragma once
// Where a roll call's list comes from and where the finished roll call goes:
// the server when it answers, this workstation's copy when it does not.
#include "evacuation/presenca.h"

namespace visits::evacuation {

struct Abertura {
    EventoEvacuacao evento; // the list, the start, the user, where it came from
    QString motivo;         // why the copy was used: the server's error; empty when it answered
    QString identidade;     // the database it belongs to (identidade_base.h)
};

// The list for a new roll call: read from the server (refreshing the copy
// on PostgreSQL and sending roll calls kept here), with the server's clock
// as its start; or, when the server cannot be read, this workstation's copy
// with its "as of" time and the workstation's clock. Throws when neither
// can be had.
Abertura abreChamada();

struct Guarda {
    bool noServidor = false; // false: kept on this workstation until the server answers
    qint64 numero = 0;       // the event's number on the server
    QString motivo;          // why it was kept here
};

// Stores a finished roll call: on the server with its audit row, or, when
// the server does not take it, on this workstation. Throws only when
// neither works. `identidade` names the database the roll call belongs to.
Guarda guardaChamada(const EventoEvacuacao &evento, const QString &identidade);

} // namespace visits::evacuation
