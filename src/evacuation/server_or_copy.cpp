/*
 * Opens and stores a roll call with the server as first choice and the workstation's copy as
 * fallback. abreChamada reads the list and the clock from the server, and a standard exception on
 * the way sends it to daCopia; guardaChamada tries gravaEvento and keeps the event locally when
 * that throws. The identity found at the opening names the copy to use, and guardaChamada needs it
 * again when storing.
 */
#include "evacuation/server_or_copy.h"

#include "common/routines.h"
#include "common/session.h"
#include "evacuation/connection.h"
#include "evacuation/database_identity.h"
#include "evacuation/local_copy.h"
#include "evacuation/server_write.h"
#include "evacuation/synchronisation.h"
#include "evacuation/who_is_on_site.h"
#include "platform/db/database.h"
#include "platform/ui/event_guard.h"
#include "privacy/masking.h"

#include <stdexcept>

namespace visits::evacuation {

namespace {

QDateTime agoraNaEstacao()
{
    // Cuts the time to whole seconds: 10:15:30.457 becomes 10:15:30.000.
    const QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

Abertura daCopia(const QString &identidade, const QString &motivo)
{
    const auto semCopia = [&] {
        return std::runtime_error(
            QStringLiteral("O servidor não respondeu e não há cópia local da lista de presentes neste computador.\n%1")
                .arg(motivo)
                .toStdString());
    };
    // No identity, no copy and a copy without a list all end in the same error, which carries the
    // server's own message after its first line.
    if (identidade.isEmpty() || !CopiaLocal::existe(identidade))
        throw semCopia();
    CopiaLocal copia(identidade);
    std::optional<CopiaLocal::Lista> lista = copia.le();
    if (!lista)
        throw semCopia();
    Abertura abertura;
    abertura.evento.chave = novaChave();
    abertura.evento.pessoas = std::move(lista->pessoas);
    abertura.evento.inicio = agoraNaEstacao();
    abertura.evento.listaDe = lista->de;
    abertura.evento.usuario = lista->usuario;
    abertura.evento.copiaLocal = true;
    abertura.motivo = motivo;
    abertura.identidade = identidade;
    return abertura;
}

} // namespace

Abertura abreChamada()
{
    db::Database &database = dataBase();
    // Read before the try, so that the fallback knows which copy to open when the server fails.
    QString identidade = identidadeDaBase(database);
    Abertura abertura;
    abertura.evento.chave = novaChave();
    try {
        exigeResposta(database);
        abertura.evento.pessoas = lePresentes();
        identidade = identidadeDaBase(database); // the connection may have opened just now
        abertura.evento.inicio = common::DataHoraServidor();
        abertura.evento.usuario = common::UsuarioAtual();
    } catch (const std::exception &) {
        return daCopia(identidade, ui::errorMessage(std::current_exception()));
    }
    abertura.evento.listaDe = abertura.evento.inicio;
    abertura.identidade = identidade;
    try {
        abertura.ocultaDocumentos = privacy::documentsMasked();
    } catch (...) {
        // Without the setting the list shows as it always did.
    }
    if (database.engine() == db::Engine::PostgreSQL) {
        try {
            CopiaLocal(identidade).grava(abertura.evento.pessoas, agoraNaEstacao(), abertura.evento.usuario);
        } catch (...) {
            // The roll call goes on from the server's list; the next search tries again.
        }
    }
    // Sending older roll calls is a side job: a failure is swallowed here so that the list already
    // read is still returned.
    try {
        EnviaEventosPendentes();
    } catch (...) {
    }
    return abertura;
}

Guarda guardaChamada(const EventoEvacuacao &evento, const QString &identidade)
{
    Guarda guarda;
    try {
        guarda.numero = gravaEvento(evento);
        guarda.noServidor = true;
        return guarda;
    } catch (...) {
        guarda.motivo = ui::errorMessage(std::current_exception());
        guarda.recusada = !servidorFora(std::current_exception());
    }
    // The event keeps its key. If the server did store it and only the answer was lost, the later
    // sending finds that key in gravaEvento and adds no second event.
    CopiaLocal copia(identidade);
    copia.guardaEvento(evento);
    if (guarda.recusada)
        copia.marcaRecusa(evento.chave, guarda.motivo);
    return guarda;
}

} // namespace visits::evacuation
