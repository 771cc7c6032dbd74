/*
 * Holds the state of a roll call in progress: the event with its people, a running count of the
 * safe and a timer that moves the starting clock on. alterna keeps mark, time and count in step,
 * and the first mark locks the drill flag. An index refers to the list's original order;
 * ordemImpressao sorts indexes and leaves the list as it is.
 */
#include "evacuation/roll_call.h"

#include "visits/earlier_day.h"
#include "gate/listed_twice.h"

#include <algorithm>

namespace visits::evacuation {

int EventoEvacuacao::seguros() const
{
    return int(std::count_if(pessoas.begin(), pessoas.end(), [](const Presenca &p) { return p.seguro; }));
}

// evento_ is declared before seguros_, so the count reads the stored list and not the argument
// already moved from.
Chamada::Chamada(EventoEvacuacao evento) : evento_(std::move(evento)), seguros_(evento_.seguros())
{
    QStringList documentos;
    for (const Presenca &pessoa : evento_.pessoas)
        documentos << pessoa.documento;
    vezes_ = gate::timesListed(documentos);
    relogio_.start();
}

bool Chamada::alterna(int index, const QDateTime &quando)
{
    Presenca &pessoa = evento_.pessoas.at(size_t(index));
    pessoa.seguro = !pessoa.seguro;
    pessoa.seguroEm = pessoa.seguro ? quando : QDateTime();
    seguros_ += pessoa.seguro ? 1 : -1;
    iniciada_ = true;
    return pessoa.seguro;
}

bool Chamada::setSimulado(bool simulado)
{
    if (iniciada_)
        return false;
    evento_.simulado = simulado;
    return true;
}

bool Chamada::antesDeHoje(int index) const { return visitas::enteredBefore(pessoa(index).entrada, evento_.inicio.date()); }

QString Chamada::tempoNaPlanta(int index) const
{
    const QDateTime &entrada = pessoa(index).entrada;
    return entrada.isValid() ? horasEMinutos(entrada, evento_.inicio) : QString();
}

std::vector<int> Chamada::ordemImpressao() const
{
    std::vector<int> ordem(evento_.pessoas.size());
    for (size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = int(i);
    std::stable_sort(ordem.begin(), ordem.end(), [this](int a, int b) {
        const Presenca &x = pessoa(a);
        const Presenca &y = pessoa(b);
        if (x.seguro != y.seguro)
            return !x.seguro;
        if (const int nomes = QString::localeAwareCompare(x.nome, y.nome))
            return nomes < 0;
        return x.idVisitante < y.idVisitante;
    });
    return ordem;
}

// With a start of 14:00:00 and 90 seconds elapsed this gives 14:01:30, without reading the
// workstation's clock.
QDateTime Chamada::agora() const { return evento_.inicio.addMSecs(relogio_.elapsed()); }

const EventoEvacuacao &Chamada::encerra(const QDateTime &fim)
{
    evento_.fim = fim;
    return evento_;
}

QString horasEMinutos(const QDateTime &de, const QDateTime &ate)
{
    // Seconds short of a minute are dropped: 93959 s gives 1565 minutes, shown as "26:05".
    const qint64 minutos = std::max<qint64>(0, de.secsTo(ate) / 60);
    return QStringLiteral("%1:%2").arg(minutos / 60).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

} // namespace visits::evacuation
