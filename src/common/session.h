#pragma once
// The two routines of the hand-over of the host's connection: the host's
// parameter rows, and the database server's clock.
#include <QDateTime>
#include <QString>

namespace visits::common {

// The host's parameter lines ("NAME=value", each ended by CR LF, in the
// rows' order), read from korve.korve_session over the current connection and
// then deleted there. Rows whose name does not begin with "*BDE*" are left alone.
void LeParametrosSessao(QString &parametros);

// The database server's current date and time, as the server gives it.
QDateTime DataHoraServidor();

} // namespace visits::common
