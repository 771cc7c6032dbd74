#pragma once
// Keeping this workstation's copy in step with the server. The register
// calls AtualizaCopiaLocal after every search and every save: on PostgreSQL
// the copy of who is on site is refreshed, and on either engine the roll
// calls kept here while the server was away are written to it.
#include <QString>

namespace visits::evacuation {

// Never throws: the register's work goes on whatever happens here. False
// when something failed; ultimaFalhaCopiaLocal() then says what.
bool AtualizaCopiaLocal();
QString ultimaFalhaCopiaLocal();

// Writes the roll calls kept on this workstation for the module's database,
// oldest first, and forgets each one written. One the server refuses is kept
// with the server's reason (CopiaLocal::marcaRecusa) and the next one is
// tried; when the server cannot be reached the sending stops there and the
// error propagates, the rest kept. Returns how many were written.
int EnviaEventosPendentes();

} // namespace visits::evacuation
