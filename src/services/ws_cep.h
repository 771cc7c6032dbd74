#pragma once
// The postal-code service: the interface IZDMCep and the address it answers with.
#include "platform/soap/remotable.h"

#include <QString>

namespace visits::soap {
class InvokeRegistry;
}

namespace visits::services {

// One address of the postal-code service.
class CepStruct : public soap::TRemotable {
public:
    QString cod_munic;  // code of the municipality
    QString cep;        // postal code
    QString endereco;   // street address
    QString uf;         // state abbreviation
    QString nome_munic; // name of the municipality
    QString bairro;     // district
};

using CepStructArray = soap::RemotableArray<CepStruct>;

// IZDMCep, then CepStruct and CepStructArray.
void registerWS_CEP(soap::InvokeRegistry &registry);

} // namespace visits::services
