#pragma once
// This workstation's copy of who is on site, for the day the server cannot
// be reached: a SQLite file in the module's data folder, one per database
// (named after the database's identity), holding the last list read from the
// server with its "as of" time and the database user, and the roll calls
// that could not be written to the server yet. Every statement goes through
// the module's data layer over a connection of its own.
#include "evacuation/person_on_site.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

namespace visits::db {
class Database;
}

namespace visits::evacuation {

class CopiaLocal {
public:
    // Opens (making it when missing) the copy of the database named by
    // `identidade`. Throws db::DbError or std::runtime_error.
    explicit CopiaLocal(const QString &identidade);
    ~CopiaLocal();
    CopiaLocal(const CopiaLocal &) = delete;
    CopiaLocal &operator=(const CopiaLocal &) = delete;

    // The file of that database's copy in the data folder.
    static QString arquivo(const QString &identidade);
    // Whether that file exists (nothing is made).
    static bool existe(const QString &identidade);

    QString caminho() const { return caminho_; }

    struct Lista {
        std::vector<Presenca> pessoas;
        QDateTime de;    // when it was read from the server (this workstation's clock)
        QString usuario; // the database user then
    };
    // Replaces the list, in one transaction.
    void grava(const std::vector<Presenca> &pessoas, const QDateTime &de, const QString &usuario);
    // The list kept last; none before the first grava().
    std::optional<Lista> le();

    // Keeps a roll call until it reaches the server (a second one with the
    // same key replaces the first, and forgets its refusal).
    void guardaEvento(const EventoEvacuacao &evento);
    // Those kept, oldest start first: the ones the server refused too, which
    // are tried again at every sending.
    std::vector<EventoEvacuacao> eventosPendentes();
    void esqueceEvento(const QString &chave);
    // Notes that the server refused a kept roll call, with its reason.
    void marcaRecusa(const QString &chave, const QString &motivo);

    struct Situacao {
        int aguardando = 0; // kept, not refused: the server was not reached
        int recusados = 0;  // kept, refused by the server when last tried
        QString motivo;     // the server's reason for the latest refusal
    };
    Situacao situacao();

private:
    void cria();

    QString caminho_;
    std::unique_ptr<db::Database> db_;
};

} // namespace visits::evacuation
