// Calls of the postal-code and taxpayer-registry interfaces: the SOAP action
// the registry gives and the RPC envelope with the arguments in order.
#include "platform/soap/invoke_registry.h"
#include "platform/soap/rpc_call.h"
#include "services/contracts.h"
#include "support/qt_printers.h"
#include "support/xml_outline.h"

#include <gtest/gtest.h>

using namespace visits;

namespace {

class RpcCalls : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the contracts are registered into
    // an empty registry every time and no test sees what another one added.
    void SetUp() override { services::registerServiceContracts(registry, QStringLiteral("urn:provider")); }
    soap::InvokeRegistry registry;
};

TEST_F(RpcCalls, TheSoapActionIsTheDefaultWithTheOperationsName)
{
    // The expected actions are written out in full, so a change to the naming pattern shows here.
    // For the two IZDM interfaces the pattern is the prefix urn:U_ZDM-, the interface, a # and the
    // operation. The AS_ operations take the name of the interface they are asked through.
    // WSTransacional has an empty action, so a caller can't assume there is one.
    const struct {
        const char *interfaceName;
        const char *operation;
        const char *action;
    } cases[] = {
        {"IZDMCep", "ConsultaCep", "urn:U_ZDM-IZDMCep#ConsultaCep"},
        {"IZDMCep", "ConsultaEndereco", "urn:U_ZDM-IZDMCep#ConsultaEndereco"},
        {"IZDMCep", "AS_GetProviderNames", "urn:U_ZDM-IZDMCep#AS_GetProviderNames"},
        {"IZDMCad", "ConsultaPessoa", "urn:U_ZDM-IZDMCad#ConsultaPessoa"},
        {"IZDMCad", "AS_Execute", "urn:U_ZDM-IZDMCad#AS_Execute"},
        {"WSTransacional", "execute", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(registry.interfaceInfo(c.interfaceName).soapAction(c.operation), c.action) << c.operation;
}

TEST_F(RpcCalls, EnvelopesCarryTheSentArgumentsInOrderWithTheirTypes)
{
    // Starts with a space because the outline writes attributes after the element's name on the
    // same line. Only the operation element carries it, not the arguments below it.
    const QString encoded = QStringLiteral(" env:encodingStyle=http://schemas.xmlsoap.org/soap/encoding/");
    const struct {
        const char *interfaceName;
        const char *operation;
        // Holds values only, matched to parameters by position. A null string and an empty one are
        // both expected as a typed element without text, while an invalid QVariant becomes xsi:nil
        // without a type.
        QVariantList arguments;
        const char *action;
        // The outline indents two spaces per level: the operation sits at four, under Envelope and
        // Body, and its arguments at six.
        QStringList body; // lines below env:Body
    } cases[] = {
        {"IZDMCep",
         "ConsultaCep",
         {QStringLiteral("hash-1"), QStringLiteral("01001000"), QString()},
         "urn:U_ZDM-IZDMCep#ConsultaCep",
         {"    {urn:U_ZDM-IZDMCep}ConsultaCep" + encoded, "      pHashAut xsi:type=xsd:string \"hash-1\"",
          "      cep xsi:type=xsd:string \"01001000\"", "      pInfo xsi:type=xsd:string"}},
        {"IZDMCep",
         "ConsultaEndereco",
         {QStringLiteral("h"), QStringLiteral("Rua São João"), QStringLiteral("Centro"), QStringLiteral("Goiânia"),
          QStringLiteral("GO"), 25, QStringLiteral("")},
         "urn:U_ZDM-IZDMCep#ConsultaEndereco",
         {"    {urn:U_ZDM-IZDMCep}ConsultaEndereco" + encoded, "      pHashAut xsi:type=xsd:string \"h\"",
          "      endereco xsi:type=xsd:string \"Rua São João\"", "      bairro xsi:type=xsd:string \"Centro\"",
          "      nome_munic xsi:type=xsd:string \"Goiânia\"", "      uf xsi:type=xsd:string \"GO\"",
          "      limit xsi:type=xsd:int \"25\"", "      pInfo xsi:type=xsd:string"}},
        {"IZDMCad",
         "ConsultaPessoa",
         {QStringLiteral("h"), QStringLiteral("CNPJ"), QStringLiteral("12.345.678/0001-90"), QStringLiteral("MS"),
          QStringLiteral("<info/>")},
         "urn:U_ZDM-IZDMCad#ConsultaPessoa",
         {"    {urn:U_ZDM-IZDMCad}ConsultaPessoa" + encoded, "      pHashAut xsi:type=xsd:string \"h\"",
          "      pTipoDocumento xsi:type=xsd:string \"CNPJ\"",
          "      pCNPJ xsi:type=xsd:string \"12.345.678/0001-90\"", "      pUF xsi:type=xsd:string \"MS\"",
          "      pInfo xsi:type=xsd:string \"<info/>\""}},
        // Out parameters (RecsOut) are not sent; in-and-out ones are.
        {"IZDMCad",
         "AS_GetRecords",
         {QStringLiteral("DSP"), -1, 0, QStringLiteral("select 1"), QVariant(), 7.5},
         "urn:U_ZDM-IZDMCad#AS_GetRecords",
         {"    {urn:U_ZDM-IZDMCad}AS_GetRecords" + encoded, "      ProviderName xsi:type=xsd:string \"DSP\"",
          "      Count xsi:type=xsd:int \"-1\"", "      Options xsi:type=xsd:int \"0\"",
          "      CommandText xsi:type=xsd:string \"select 1\"", "      Params xsi:nil=true",
          "      OwnerData xsi:type=xsd:double \"7.5\""}},
        {"IZDMCep", "AS_GetProviderNames", {}, "urn:U_ZDM-IZDMCep#AS_GetProviderNames",
         {"    {urn:U_ZDM-IZDMCep}AS_GetProviderNames" + encoded}},
    };
    for (const auto &c : cases) {
        // The call passes no parameter names, so pHashAut, cep and the rest must come from the
        // registered contract; reordering parameters there breaks these cases. The list has no
        // slot for an out parameter: the six values given to AS_GetRecords make six elements, with
        // 7.5 landing in OwnerData.
        const soap::SoapCall call = soap::rpcCall(registry, c.interfaceName, c.operation, c.arguments);
        EXPECT_EQ(call.soapAction, c.action);
        // Compares the whole outline, so an extra, missing or reordered element fails too. Without
        // arguments just three lines are left: Envelope, Body and the operation.
        EXPECT_EQ(test::xmlOutline(call.envelope), QStringList({"env:Envelope", "  env:Body"}) + c.body)
            << c.operation;
    }
}

TEST_F(RpcCalls, TheEnvelopeIsUtf8WithItsDeclaration)
{
    const soap::SoapCall call = soap::rpcCall(registry, "IZDMCep", "ConsultaCep",
                                              {QStringLiteral("h"), QStringLiteral("São"), QStringLiteral("")});
    // The declaration has to be the very first bytes, with no byte order mark or blank before it.
    EXPECT_TRUE(call.envelope.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))
        << call.envelope.left(60).data();
    // The letter ã is U+00E3, in UTF-8 the two bytes C3 A3; a character reference such as &#227;
    // would not match. The escape ends before the o because o is no hexadecimal digit.
    EXPECT_TRUE(call.envelope.contains("S\xc3\xa3o"));
}

} // namespace
