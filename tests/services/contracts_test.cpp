// The three contracts as the registry holds them after the module's
// registration: every interface, operation, parameter and type, in order.
#include "platform/soap/invoke_registry.h"
#include "services/contracts.h"
#include "support/qt_printers.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace visits;
using soap::Direction;
using soap::InvokeStyle;

namespace {

// Registration receives this URI as an argument, and the tests expect it back on WSTransacional
// and its three types. The other interfaces and types keep namespaces of their own.
const QString providerNamespace = QStringLiteral("http://provider.example/transacional");

// Writes an operation as one line, so that a difference in name, order, direction or type shows up
// as a readable text difference, such as "AS_GetProviderNames(): Variant".
QString signature(const soap::OperationInfo &operation)
{
    QStringList parameters;
    for (const soap::ParameterInfo &p : operation.parameters) {
        // A direction other than InOut or Out gets no prefix, so a bare "cep: string" in an
        // expected line also states that the parameter is neither var nor out.
        const QString direction = p.direction == Direction::InOut ? QStringLiteral("var ")
                                  : p.direction == Direction::Out ? QStringLiteral("out ")
                                                                  : QString();
        parameters << direction + p.name + QStringLiteral(": ") + p.type.displayName();
    }
    QString text = operation.name + u'(' + parameters.join(QStringLiteral(", ")) + u')';
    // An operation without a result ends at its closing parenthesis, as AS_Execute does.
    if (operation.result)
        text += QStringLiteral(": ") + operation.result->type.displayName();
    return text;
}

// Keeps the registry's order, so comparing two lists checks the order of the operations as well as
// their content.
QStringList signatures(const soap::InterfaceInfo &info)
{
    QStringList list;
    for (const soap::OperationInfo &operation : info.operations)
        list << signature(operation);
    return list;
}

// Adds a word for each attribute that is set, in a fixed order: other name, item name, optional,
// unqualified. A plain "cep: string" thus asserts that none of them is set, while requestTO's list
// reads "fields: responseTO items fields optional unqualified".
QString describe(const soap::MemberInfo &member)
{
    QString text = member.name + QStringLiteral(": ") + member.type.displayName();
    if (!member.externalName.isEmpty())
        text += QStringLiteral(" as ") + member.externalName;
    if (!member.arrayItemName.isEmpty())
        text += QStringLiteral(" items ") + member.arrayItemName;
    if (member.optional)
        text += QStringLiteral(" optional");
    if (member.unqualified)
        text += QStringLiteral(" unqualified");
    return text;
}

// The seven operations that IZDMCep and IZDMCad both begin with. Adjacent literals without a comma
// form one entry, so a comma added inside a wrapped signature would split it in two.
const QStringList providerOperations = {
    "AS_ApplyUpdates(ProviderName: string, Delta: Variant, MaxErrors: int, var OwnerData: Variant, "
    "out ErrorCount: int): Variant",
    "AS_GetRecords(ProviderName: string, Count: int, Options: int, CommandText: string, var Params: Variant, "
    "var OwnerData: Variant, out RecsOut: int): Variant",
    "AS_DataRequest(ProviderName: string, Data: Variant): Variant",
    "AS_GetProviderNames(): Variant",
    "AS_GetParams(ProviderName: string, var OwnerData: Variant): Variant",
    "AS_RowRequest(ProviderName: string, Row: Variant, RequestType: int, var OwnerData: Variant): Variant",
    "AS_Execute(ProviderName: string, CommandText: string, var Params: Variant, var OwnerData: Variant)",
};

// Google Test builds a new fixture object for each test, so every test starts from a registry
// filled once. A shared one would not do, because a second registration throws.
class Contracts : public ::testing::Test {
protected:
    void SetUp() override { services::registerServiceContracts(registry, providerNamespace); }
    soap::InvokeRegistry registry;
};

TEST_F(Contracts, InterfacesInTheUnitsOrderWithTheirNamespacesActionsAndStyles)
{
    const struct {
        const char *name;
        QString namespaceUri;
        const char *encoding;
        const char *defaultAction;
        InvokeStyle style;
    } expected[] = {
        {"IZDMCep", "urn:U_ZDM-IZDMCep", "utf-8", "urn:U_ZDM-IZDMCep#%operationName%", InvokeStyle::Rpc},
        {"WSTransacional", providerNamespace, "", "", InvokeStyle::DocumentLiteral},
        {"IZDMCad", "urn:U_ZDM-IZDMCad", "utf-8", "urn:U_ZDM-IZDMCad#%operationName%", InvokeStyle::Rpc},
    };
    // The sizes must agree before the loop indexes the registry by the table's positions; ASSERT
    // stops the test here, where EXPECT would go on and read past the end.
    ASSERT_EQ(registry.interfaces().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const soap::InterfaceInfo &info = registry.interfaces()[i];
        EXPECT_EQ(info.name, expected[i].name);
        EXPECT_EQ(info.namespaceUri, expected[i].namespaceUri) << expected[i].name;
        EXPECT_EQ(info.wsdlEncoding, expected[i].encoding) << expected[i].name;
        // The action is compared as stored, with %operationName% still in it as text.
        // WSTransacional has an empty one, which is why its calls carry an empty SOAPAction.
        EXPECT_EQ(info.defaultSoapAction, expected[i].defaultAction) << expected[i].name;
        EXPECT_EQ(info.style, expected[i].style) << expected[i].name;
    }
}

TEST_F(Contracts, OperationsWithTheirParametersDirectionsAndResultsInOrder)
{
    // Works on a copy of the common list and appends the interface's own operations, which fixes
    // their place: after the seven common ones.
    QStringList cep = providerOperations;
    cep << "ConsultaCep(pHashAut: string, cep: string, pInfo: string): CepStructArray"
        << "ConsultaEndereco(pHashAut: string, endereco: string, bairro: string, nome_munic: string, uf: string, "
           "limit: int, pInfo: string): CepStructArray";
    QStringList cad = providerOperations;
    cad << "ConsultaPessoa(pHashAut: string, pTipoDocumento: string, pCNPJ: string, pUF: string, pInfo: string): "
           "TPessoa";
    EXPECT_EQ(signatures(registry.interfaceInfo("IZDMCep")), cep);
    EXPECT_EQ(signatures(registry.interfaceInfo("IZDMCad")), cad);
    EXPECT_EQ(signatures(registry.interfaceInfo("WSTransacional")),
              QStringList{"execute(arg0: requestTO): responseTO"});
}

TEST_F(Contracts, ExecuteTakesAnUnqualifiedRequestAndAnswersInAnOptionalReturnOfFields)
{
    const soap::OperationInfo &execute = registry.interfaceInfo("WSTransacional").operation("execute");
    // Guards the index below; the ASSERT on the result does the same for the dereferences that
    // follow it.
    ASSERT_EQ(execute.parameters.size(), 1u);
    EXPECT_TRUE(execute.parameters[0].unqualified);
    EXPECT_FALSE(execute.parameters[0].optional);
    ASSERT_TRUE(execute.result);
    EXPECT_EQ(execute.result->elementName(), "return");
    // Together with the line above this gives the answer's shape: one "return" element whose
    // entries are "fields" elements, with no array element between them.
    EXPECT_EQ(execute.result->itemElementName(), "fields");
    EXPECT_TRUE(execute.result->optional);
    EXPECT_TRUE(execute.result->unqualified);
}

TEST_F(Contracts, RpcResultsComeInAReturnElement)
{
    for (const char *name : {"IZDMCep", "IZDMCad"}) {
        for (const soap::OperationInfo &operation : registry.interfaceInfo(name).operations) {
            // AS_Execute has no result in either interface, so there is no element name to check.
            if (!operation.result)
                continue;
            EXPECT_EQ(operation.result->elementName(), "return") << name << ' ' << operation.name.toStdString();
        }
    }
}

TEST_F(Contracts, TypesInTheUnitsOrderWithNamespacesNamesAndMembers)
{
    // The item type decides how a row is checked: with a name the type must be an array of that
    // type, with nullptr it must be a class. Arrays list no members, so they must have none
    // registered.
    const struct {
        const char *name;
        QString namespaceUri;
        const char *itemType; // arrays
        QStringList members;  // classes
    } expected[] = {
        {"CepStruct", "urn:ActionWebService", nullptr,
         {"cod_munic: string", "cep: string", "endereco: string", "uf: string", "nome_munic: string",
          "bairro: string"}},
        {"CepStructArray", "urn:ActionWebService", "CepStruct", {}},
        {"responseTO", providerNamespace, "fieldTO", {}},
        {"requestTO", providerNamespace, nullptr,
         {"context: string optional unqualified", "fields: responseTO items fields optional unqualified"}},
        {"fieldTO", providerNamespace, nullptr,
         {"key: string optional unqualified", "value: string optional unqualified"}},
        {"TPessoa", "urn:U_ZDM", nullptr,
         {"XML: string", "SituacaoRetorno: string", "MotivoRetorno: string", "SituacaoCadastro: string",
          "Nome: string", "CNPJ: string", "IE: string", "Endereco: string", "Numero: string", "Bairro: string",
          "Cidade: string", "CEP: string", "UF: string", "RegimeApuracao: string", "CNAE: string"}},
    };
    ASSERT_EQ(registry.types().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const soap::RemotableType &type = registry.types()[i];
        // Adds the type's name to every failure in this turn of the loop, as the checks below
        // print no name themselves.
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(type.name, expected[i].name);
        EXPECT_EQ(type.externalName, expected[i].name);
        EXPECT_EQ(type.namespaceUri, expected[i].namespaceUri);
        if (expected[i].itemType) {
            EXPECT_EQ(type.kind, soap::RemotableType::Kind::Array);
            // An array refers to its item type by name. responseTO is registered before the
            // fieldTO it names, so registration cannot require the item type to be there first.
            EXPECT_EQ(type.itemType, soap::TypeRef::remotable(expected[i].itemType));
        } else {
            EXPECT_EQ(type.kind, soap::RemotableType::Kind::Class);
        }
        QStringList members;
        for (const soap::MemberInfo &member : type.members)
            members << describe(member);
        EXPECT_EQ(members, expected[i].members);
    }
}

TEST_F(Contracts, EveryTypeAContractNamesIsRegistered)
{
    for (const soap::InterfaceInfo &info : registry.interfaces()) {
        for (const soap::OperationInfo &operation : info.operations) {
            // A copy, because the result is appended to it: results have to resolve just as
            // parameters do, as with the responseTO that execute returns.
            std::vector<soap::ParameterInfo> all = operation.parameters;
            if (operation.result)
                all.push_back(*operation.result);
            for (const soap::ParameterInfo &p : all) {
                // Types of another kind, such as string or int, are not looked up in the registry
                // by name.
                if (p.type.kind != soap::TypeRef::Kind::Remotable)
                    continue;
                EXPECT_TRUE(registry.findType(p.type.name)) << p.type.name.toStdString();
            }
        }
    }
}

TEST_F(Contracts, RegisteringThemAgainInTheSameRegistryIsRefused)
{
    // SetUp has already registered the contracts once, so this single call is the second
    // registration.
    EXPECT_THROW(services::registerServiceContracts(registry, providerNamespace), soap::SoapError);
}

} // namespace
