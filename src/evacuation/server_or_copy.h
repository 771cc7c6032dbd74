#pragma once
// Where a roll call's list comes from and where the finished roll call goes:
// the server when it answers, this workstation's copy when it does not.
#include "evacuation/person_on_site.h"

namespace visits::evacuation {

struct Abertura {
    EventoEvacuacao evento; // the list, the start, the user, where it came from
    QString motivo;         // why the copy was used: the server's error; empty when it answered
    QString identidade;     // the database it belongs to (database_identity.h)
    // Documents and plates masked on screen for this user (privacy/masking.h);
    // read from the server only, never in the way of the roll call.
    bool ocultaDocumentos = false;
};

// The list for a new roll call: read from the server (refreshing the copy
// on PostgreSQL and sending roll calls kept here), with the server's clock
// as its start; or, when the server cannot be read, this workstation's copy
// with its "as of" time and the workstation's clock. Throws when neither
// can be had.
Abertura abreChamada();

struct Guarda {
    bool noServidor = false; // false: kept on this workstation
    bool recusada = false;   // kept because the server refused it (not because it was away)
    qint64 numero = 0;       // the event's number on the server
    QString motivo;          // why it was kept here: the server's reason, or why it was not reached
};

// Stores a finished roll call: on the server with its audit row, or, when
// the server cannot be reached, on this workstation until it answers. One
// the server refuses is kept on this workstation too, marked with the
// server's reason, so that it is not lost and is tried again with the
// others. Throws only when neither works. `identidade` names the database
// the roll call belongs to.
Guarda guardaChamada(const EventoEvacuacao &evento, const QString &identidade);

} // namespace visits::evacuation
