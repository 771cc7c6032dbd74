/*
 * Sends the roll calls kept on this workstation to the server and refreshes the local list of
 * people on site. Both ways in end in envia, which writes one event at a time. AtualizaCopiaLocal
 * turns an exception into false and leaves its text in ultimaFalha, where ultimaFalhaCopiaLocal
 * reads it.
 */
#include "evacuation/synchronisation.h"

#include "common/routines.h"
#include "evacuation/connection.h"
#include "evacuation/database_identity.h"
#include "evacuation/local_copy.h"
#include "evacuation/server_write.h"
#include "evacuation/who_is_on_site.h"
#include "platform/db/database.h"
#include "platform/ui/event_guard.h"

namespace visits::evacuation {

namespace {

QString &ultimaFalha()
{
    static QString text;
    return text;
}

int envia(CopiaLocal &copia)
{
    int enviados = 0;
    for (const EventoEvacuacao &evento : copia.eventosPendentes()) {
        try {
            gravaEvento(evento);
        } catch (...) {
            if (servidorFora(std::current_exception()))
                throw;
            // Refused: noted with the server's reason, and the later ones still go.
            copia.marcaRecusa(evento.chave, ui::errorMessage(std::current_exception()));
            continue;
        }
        // Forgotten only after the write. If the program stops in between, the event is sent again
        // and gravaEvento recognises its key.
        copia.esqueceEvento(evento.chave);
        ++enviados;
    }
    return enviados;
}

} // namespace

QString ultimaFalhaCopiaLocal() { return ultimaFalha(); }

int EnviaEventosPendentes()
{
    db::Database *database = conectada();
    const QString identidade = database ? identidadeDaBase(*database) : QString();
    if (identidade.isEmpty() || !CopiaLocal::existe(identidade))
        return 0;
    CopiaLocal copia(identidade);
    return envia(copia);
}

bool AtualizaCopiaLocal()
{
    try {
        db::Database *database = conectada();
        // Having no connection is not a failure; the text of the last failure stays as it was.
        if (!database)
            return true;
        if (database->engine() == db::Engine::PostgreSQL) {
            // The list is read before the copy is opened, so a failed query leaves the stored list
            // alone. Sending comes last, when the new list is already kept.
            const std::vector<Presenca> pessoas = lePresentes();
            const QString usuario = common::UsuarioAtual();
            const QDateTime now = QDateTime::currentDateTime();
            CopiaLocal copia(identidadeDaBase(*database));
            copia.grava(pessoas, now.addMSecs(-now.time().msec()), usuario);
            envia(copia);
        } else {
            EnviaEventosPendentes();
        }
        ultimaFalha().clear();
        return true;
    } catch (...) {
        ultimaFalha() = ui::errorMessage(std::current_exception());
        return false;
    }
}

} // namespace visits::evacuation
