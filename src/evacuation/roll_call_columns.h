#pragma once
// The columns of a roll call, on screen and on paper, and the texts a
// person's row shows, in the module's language.
#include "evacuation/roll_call.h"

#include <QString>
#include <Qt>

namespace visits::evacuation {

enum ColunaChamada {
    Situacao,
    Nome,
    Documento,
    Empresa,
    Veiculo,
    Placa,
    Funcionario,
    Entrada,
    Tempo,
    AntesDeHoje,
    SeguroEm,
    TotalColunas
};

// The field name of a column ("NOME_VISITANTE"), as the printed list names it.
QString campoColuna(int coluna);
// Its title in the module's language.
QString tituloColuna(int coluna);
// Its width on the printed list, in report pixels.
int larguraImpressa(int coluna);
Qt::Alignment alinhamentoColuna(int coluna);

// What a person's row hides from a user who may not see documents
// (privacy/masking.h): nothing, the document, or the document and the plate.
enum class Ocultacao { Nada, Documento, DocumentoEPlaca };

// The text of a person's column, in the module's language.
QString textoColuna(const Chamada &chamada, int pessoa, int coluna, Ocultacao oculta = Ocultacao::Nada);

// Fixed texts of the roll call (key: "SEGURO", "FALTANDO", "SIM", "SIMULADO",
// "REAL", "TITULO", "LISTA_SERVIDOR", "LISTA_COPIA", "CONTADORES",
// "PLACAS_COMPLETAS"), in the module's language.
QString textoChamada(const char *key);

} // namespace visits::evacuation
