#pragma once
// The roll call in progress: everyone on site when it started, who has been
// marked safe and when, the counters, and the order of the printed list
// (missing persons first). The drill flag may change only until the roll
// call starts, that is until the first mark or the first print.
#include "evacuation/person_on_site.h"

#include <QElapsedTimer>

namespace visits::evacuation {

class Chamada {
public:
    // `evento` holds the start, the list and where it came from; its marks
    // are taken as they are.
    explicit Chamada(EventoEvacuacao evento);

    const EventoEvacuacao &evento() const { return evento_; }
    int tamanho() const { return int(evento_.pessoas.size()); }
    const Presenca &pessoa(int index) const { return evento_.pessoas.at(size_t(index)); }

    int naPlanta() const { return tamanho(); }
    int seguros() const { return seguros_; }
    int faltando() const { return tamanho() - seguros_; }

    // Marks the person safe, or again missing; returns the new state. The
    // first mark starts the roll call.
    bool alterna(int index, const QDateTime &quando);
    bool alterna(int index) { return alterna(index, agora()); }

    bool simulado() const { return evento_.simulado; }
    // False (and nothing changes) once the roll call has started.
    bool setSimulado(bool simulado);
    bool iniciada() const { return iniciada_; }
    void inicia() { iniciada_ = true; }

    // How many people of the list have this person's document (0 without one).
    int vezesListado(int index) const { return vezes_.at(size_t(index)); }

    // Entered on a day before the roll call's start.
    bool antesDeHoje(int index) const;
    // How long the person had been on site when the roll call started, as
    // hours and minutes ("26:05"); empty without an entry.
    QString tempoNaPlanta(int index) const;

    // The people in the order the list prints them: missing first, then
    // safe; each group by name, then by visit number.
    std::vector<int> ordemImpressao() const;

    // The start's clock moved on by the time since the roll call opened:
    // the server's clock when the list came from it.
    QDateTime agora() const;
    // Sets the end and returns the event as it is stored.
    const EventoEvacuacao &encerra(const QDateTime &fim);

private:
    EventoEvacuacao evento_;
    std::vector<int> vezes_;
    int seguros_ = 0;
    bool iniciada_ = false;
    QElapsedTimer relogio_;
};

// "26:05": hours (as many as there are) and minutes between two moments;
// "0:00" when the second is not after the first.
QString horasEMinutos(const QDateTime &de, const QDateTime &ate);

} // namespace visits::evacuation
