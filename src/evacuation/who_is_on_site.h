#pragma once
// Who is on site according to the register: every visit without an exit,
// whatever its date (the register's pending view covers only its period).
#include "evacuation/person_on_site.h"

#include <QVariant>

#include <QStringList>

namespace visits::db {
class Query;
}

namespace visits::evacuation {

// Read over the module's connection ("Data_Base"), by name. Errors propagate.
std::vector<Presenca> lePresentes();
// The statement lePresentes runs, in the module's dialect.
const QStringList &sqlPresentes();

// The people of an open query whose columns are named as the register's
// (ID_VISITANTE, NOME_VISITANTE, RG_CPF, EMPRESA, VEICULO, PLACA,
// NOME_FUNCIONARIO, HORA_ENTRADA), read to its end.
std::vector<Presenca> presentesDe(db::Query &query);

// A value as a parameter: an invalid time and an empty text as NULL, a flag as 0 or 1.
QVariant dataHora(const QDateTime &value);
QVariant texto(const QString &value);
QVariant numero(bool value);

// Binds a person's columns to the parameters named after them
// (ID_VISITANTE ... HORA_ENTRADA; with the marks, SEGURO and HORA_SEGURO
// too), an empty text or time as NULL.
void parametrosPessoa(db::Query &query, const Presenca &pessoa, bool comMarcas);
// The same for a roll call's own columns: CHAVE, INICIO, FIM, SIMULADO,
// USUARIO, COPIA_LOCAL and LISTA_DE.
void parametrosEvento(db::Query &query, const EventoEvacuacao &evento);

} // namespace visits::evacuation
