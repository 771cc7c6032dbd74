#pragma once
// The two routines of the hand-over of the host's connection: the host's
// parameter rows, and the database server's clock.
#include <QDateTime>
#include <QString>
#include <functional>

namespace visits::common {

// The host's parameter lines ("NAME=value", each ended by CR LF, in the
// rows' order), read from korve.korve_session over the current connection and
// then deleted there. Rows whose name does not begin with "*BDE*" are left alone.
void LeParametrosSessao(QString &parametros);

// The database server's current date and time, as the server gives it.
QDateTime DataHoraServidor();

// Puts another clock in the server's place for DataHoraServidor (a test
// that runs the register on a given day); an empty one gives the server's
// back.
using ServerClock = std::function<QDateTime()>;
void setServerClock(ServerClock clock);

} // namespace visits::common
