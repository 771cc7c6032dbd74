#pragma once
// Writing a finished roll call to the host's database: the event in
// KORVE_PEC.EVACUACAO, everyone who was on site with their marks in
// KORVE_PEC.EVACUACAO_PESSOA, and its audit row, all in one transaction of
// its own (never inside one the host began: db::Transaction refuses).
#include "evacuation/person_on_site.h"

#include <exception>

namespace visits::evacuation {

// Writes the roll call over the module's connection and returns its number
// (from the sequence KORVE_PEC.SQ_EVACUACAO). A roll call whose key is
// stored already is not written again: its number is returned. On any error
// the transaction is rolled back and the error propagates.
qint64 gravaEvento(const EventoEvacuacao &evento);

// Whether an error of gravaEvento means that the server could not be
// reached (or the roll call could not be written now, inside a transaction
// the host began): the roll call waits for the next try. Any other error is
// the server's refusal.
bool servidorFora(std::exception_ptr error);

// The audit text of a stored roll call.
QString textoAuditoria(const EventoEvacuacao &evento, qint64 numero);

// A new key for a roll call.
QString novaChave();

} // namespace visits::evacuation
