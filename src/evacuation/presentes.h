#pragma once
// Who is on site according to the register: every visit without an exit,
// whatever its date (the register's pending view covers only its period).
#include "evacuation/presenca.h"

namespace visits::db {
class Query;
}

namespace visits::evacuation {

// Read over the module's connection ("Data_Base"), by name. Errors propagate.
std::vector<Presenca> lePresentes();

// The people of an open query whose columns are named as the register's
// (ID_VISITANTE, NOME_VISITANTE, RG_CPF, EMPRESA, VEICULO, PLACA,
// NOME_FUNCIONARIO, HORA_ENTRADA), read to its end.
std::vector<Presenca> presentesDe(db::Query &query);

} // namespace visits::evacuation
