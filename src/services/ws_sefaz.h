#pragma once
// The taxpayer-registry service: the interface IZDMCad and the person it answers with.
#include "platform/soap/remotable.h"

#include <QString>

namespace visits::soap {
class InvokeRegistry;
}

namespace visits::services {

// A taxpayer as the registry service returns it.
class TPessoa : public soap::TRemotable {
public:
    QString XML;              // the raw answer
    QString SituacaoRetorno;  // return status
    QString MotivoRetorno;    // its reason
    QString SituacaoCadastro; // registration status
    QString Nome;
    QString CNPJ;             // company tax number
    QString IE;               // state registration
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString CEP;
    QString UF;
    QString RegimeApuracao; // tax regime
    QString CNAE;           // activity code
};

// IZDMCad, then TPessoa.
void registerWS_SEFAZ(soap::InvokeRegistry &registry);

} // namespace visits::services
