#pragma once
// The printed roll call: the page template (logo, title, issue date and time,
// page number) on A4 landscape, with what the list is (a drill or a real
// emergency), when it was taken and from where (the server, or this
// workstation's copy when the server was unreachable), the counters, and one
// line per person: missing persons first, then those marked safe. The lines
// are those of the moment the report is made. For a user who may not see
// documents (`ocultaDocumentos`) they are masked, but the plates are printed
// in full, for people's safety, and the page says so (QRPlacas).
#include "evacuation/roll_call.h"
#include "printing/relatorio_default5.h"

namespace visits::evacuation {

class TRelatorioChamada : public printing::TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TRelatorioChamada(const Chamada &chamada, bool ocultaDocumentos = false, QObject *parent = nullptr);

    report::Label *QRModo;       // "SIMULADO" or "EMERGÊNCIA REAL"
    report::Label *QRLista;      // when the list was taken, and from where
    report::Label *QRContadores; // on site, safe, missing
    report::Label *QRPlacas = nullptr; // documents masked, plates in full; null when nothing is masked
    report::Band *ColumnHeaderBand1;
    report::Band *DetailBand1;
};

} // namespace visits::evacuation
