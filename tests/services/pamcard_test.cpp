// The freight-payment contract made real: a request written
// document-literal with only the members that were assigned, the fields a
// request owns, the answer's fields read from its "return" element, and the
// provider's namespace taken from the module's settings.
#include "platform/soap/invoke_registry.h"
#include "services/contracts.h"
#include "services/ws_pamcard.h"
#include "support/qt_printers.h"
#include "support/xml_outline.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace visits;
using services::fieldTO;
using services::requestTO;
using services::responseTO;

namespace {

// The same URI is written out in the expected envelope and in the answers below, so a change here
// has to be made there too.
const QString providerNamespace = QStringLiteral("http://provider.example/transacional");

// A null argument leaves the member unassigned, which is not the same as assigning an empty text:
// field("viagem.cartao", nullptr) is written with a key element and no value element.
std::unique_ptr<fieldTO> field(const char *key, const char *value)
{
    auto f = std::make_unique<fieldTO>();
    if (key)
        f->setKey(QString::fromUtf8(key));
    if (value)
        f->setValue(QString::fromUtf8(value));
    return f;
}

// Both executeCall and readExecuteAnswer take their element names and types from the registry, so
// the contracts must be registered before either is used.
class PamCard : public ::testing::Test {
protected:
    void SetUp() override { services::registerServiceContracts(registry, providerNamespace); }
    soap::InvokeRegistry registry;
};

TEST_F(PamCard, OnlyAssignedMembersAreWrittenUnqualifiedWithEachFieldAsAFieldsElement)
{
    // The lines that open every outline. The namespace in braces appears on execute and not on
    // arg0, which is how the outline shows that arg0 is unqualified.
    const QStringList head = {
        "env:Envelope",
        "  env:Body",
        "    {http://provider.example/transacional}execute",
        "      arg0",
    };
    // Assigning makes the difference for the context: an empty one still writes its element, while
    // one never assigned writes nothing. An empty list of fields writes nothing either way, since
    // there is one element per field and none around them.
    const struct {
        const char *what;
        std::function<void(requestTO &)> fill;
        QStringList inside; // lines below arg0
    } cases[] = {
        {"nothing assigned", [](requestTO &) {}, {}},
        {"context only", [](requestTO &r) { r.setContext("viagem"); }, {"        context \"viagem\""}},
        {"empty context assigned", [](requestTO &r) { r.setContext(""); }, {"        context"}},
        {"no fields assigned, an empty list assigned",
         [](requestTO &r) { r.setFields({}); },
         {}},
        {"fields with some members never assigned",
         [](requestTO &r) {
             // The four fields cover both members, key alone, value alone and neither. The last
             // still writes an empty "fields" element, so the number of elements equals the number
             // of fields.
             responseTO fields;
             fields.push_back(field("viagem.id", "42"));
             fields.push_back(field("viagem.cartao", nullptr));
             fields.push_back(field(nullptr, "sem chave"));
             fields.push_back(field(nullptr, nullptr));
             r.setFields(std::move(fields));
         },
         {"        fields", "          key \"viagem.id\"", "          value \"42\"", "        fields",
          "          key \"viagem.cartao\"", "        fields", "          value \"sem chave\"", "        fields"}},
        {"context and fields, markup and accents kept as text",
         [](requestTO &r) {
             // The outline must give back the very characters assigned. If "<ida>" went into the
             // envelope unescaped, it would be read as an element and not as part of the text.
             r.setContext("frete <ida> & volta");
             responseTO fields;
             fields.push_back(field("favorecido", "João D'Ávila"));
             r.setFields(std::move(fields));
         },
         {"        context \"frete <ida> & volta\"", "        fields", "          key \"favorecido\"",
          "          value \"João D'Ávila\""}},
    };
    for (const auto &c : cases) {
        // A new request for each case, so that members assigned by one case do not count as
        // assigned in the next.
        requestTO request;
        c.fill(request);
        const soap::SoapCall call = services::executeCall(registry, request);
        EXPECT_EQ(call.soapAction, "") << c.what;
        EXPECT_EQ(test::xmlOutline(call.envelope), head + c.inside) << c.what;
    }
}

TEST_F(PamCard, ReplacingOrDestroyingARequestDestroysItsFields)
{
    // The fields are deleted through pointers to fieldTO, so the count works only with a virtual
    // destructor in the base; the override here would not compile without one.
    struct WatchedField : fieldTO {
        explicit WatchedField(int &destroyed) : destroyed(destroyed) {}
        ~WatchedField() override { ++destroyed; }
        int &destroyed;
    };
    // Declared outside the block because the destructors still write to it when the request goes
    // out of scope at the block's end.
    int destroyed = 0;
    {
        requestTO request;
        responseTO first;
        for (int i = 0; i < 3; ++i)
            first.push_back(std::make_unique<WatchedField>(destroyed));
        request.setFields(std::move(first));
        // Moving the list in hands over ownership without destroying a field.
        EXPECT_EQ(destroyed, 0);
        responseTO second;
        second.push_back(std::make_unique<WatchedField>(destroyed));
        request.setFields(std::move(second));
        // The second call destroys the three fields it replaces, while the new one lives on in the
        // request. The end of the block then destroys that one, which makes four.
        EXPECT_EQ(destroyed, 3);
    }
    EXPECT_EQ(destroyed, 4);
}

// Each answer's fields as "key=value", a member the answer left out as "-".
QStringList fieldsOf(const responseTO &fields)
{
    QStringList list;
    // The flags, not the texts, decide what is shown: a field with an empty value gives "k=", one
    // without a value element gives "mensagem=-".
    for (const std::unique_ptr<fieldTO> &f : fields)
        list << (f->key_Specified() ? f->key() : QStringLiteral("-")) + u'='
                    + (f->value_Specified() ? f->value() : QStringLiteral("-"));
    return list;
}

// Puts the body into a SOAP envelope without checking or escaping it, so the error cases can pass
// in broken XML and the faults stay where they were put.
QByteArray answer(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<S:Body>"
        + body + "</S:Body></S:Envelope>";
}

TEST_F(PamCard, TheAnswersFieldsComeFromItsReturnElement)
{
    // The wrapper is bound to the provider's namespace through a prefix, while "return" and
    // "fields" carry none, matching the unqualified members of the contract.
    const QByteArray open = "<ns2:executeResponse xmlns:ns2=\"http://provider.example/transacional\">";
    const QByteArray close = "</ns2:executeResponse>";
    // A missing return and a nil one both give an empty list and no error, as the contract's
    // result is optional. In the row with unknown elements, the "fields" under "extra" and the
    // "item" inside "return" must not be taken for fields, though both hold a key.
    const struct {
        const char *what;
        QByteArray answer;
        QStringList fields;
    } cases[] = {
        {"two fields, one without a value",
         answer(open
                + "<return><fields><key>viagem.id</key><value>42</value></fields>"
                  "<fields><key>mensagem</key></fields></return>"
                + close),
         {"viagem.id=42", "mensagem=-"}},
        {"escaped text, CDATA and accents",
         answer(open
                + "<return><fields><key>obs</key><value>R&amp;D &lt;1&gt;</value></fields>"
                  "<fields><key><![CDATA[a<b]]></key><value>São Paulo</value></fields></return>"
                + close),
         {"obs=R&D <1>", "a<b=São Paulo"}},
        {"an empty value is a value", answer(open + "<return><fields><key>k</key><value/></fields></return>" + close),
         {"k="}},
        {"no return element", answer(open + close), {}},
        {"a nil return",
         answer(open
                + "<return xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\"/>"
                + close),
         {}},
        {"elements the contract does not know are passed over",
         answer(open
                + "<extra><fields><key>no</key></fields></extra>"
                  "<return><note>x</note><fields><key>k</key><other><deep/></other><value>v</value></fields>"
                  "<item><key>no</key></item></return>"
                + close),
         {"k=v"}},
        {"a header before the body",
         "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Header><t>1</t></S:Header>"
         "<S:Body>"
             + open + "<return><fields><key>k</key><value>v</value></fields></return>" + close
             + "</S:Body></S:Envelope>",
         {"k=v"}},
    };
    for (const auto &c : cases) {
        responseTO fields;
        try {
            // A thrown error is recorded under the case's name and the loop goes on, so one bad
            // answer does not hide the results of the others.
            fields = services::readExecuteAnswer(registry, c.answer);
        } catch (const std::exception &e) {
            ADD_FAILURE() << c.what << ": " << e.what();
            // Without this the list, still empty, would be compared as well, giving a second
            // failure or a match with a case that expects no fields.
            continue;
        }
        EXPECT_EQ(fieldsOf(fields), c.fields) << c.what;
    }
}

TEST_F(PamCard, AnAnswerThatIsNotTheContractsGivesAClearError)
{
    const QByteArray open = "<ns2:executeResponse xmlns:ns2=\"http://provider.example/transacional\">";
    const QByteArray close = "</ns2:executeResponse>";
    // Each message is the beginning of the expected text; where it ends in a colon, detail of
    // varying content follows. The row cut short after the result shows that the answer is read to
    // its end: the fields were complete, yet the unclosed body and envelope still make it an
    // error.
    const struct {
        const char *what;
        QByteArray answer;
        const char *message;
    } cases[] = {
        {"empty", "", "The answer to execute is empty"},
        {"unclosed element", answer(open + "<return><fields><key>k</key></return>" + close),
         "The answer is not well-formed XML: "},
        {"cut short after the result",
         "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>" + open
             + "<return><fields><key>k</key></fields></return>" + close,
         "The answer is not well-formed XML: "},
        {"text, not XML", "Service Unavailable", "The answer is not well-formed XML: "},
        {"blanks only", " \r\n", "The answer to execute is empty"},
        {"something after the envelope",
         answer(open + "<return><fields><key>k</key></fields></return>" + close) + "<S:Envelope/>",
         "The answer is not well-formed XML: "},
        {"an undeclared prefix", answer("<x:executeResponse/>"), "The answer is not well-formed XML: "},
        {"markup inside a text member",
         answer(open + "<return><fields><key>k<b>bold</b></key></fields></return>" + close),
         "The answer does not fit the contract: "},
        {"a web page", "<html><body>502</body></html>", "The answer to execute is not a SOAP envelope"},
        {"an envelope of another namespace",
         "<Envelope xmlns=\"http://www.w3.org/2003/05/soap-envelope\"><Body/></Envelope>",
         "The answer to execute is not a SOAP envelope"},
        {"no body", "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"/>",
         "The answer to execute has no SOAP body"},
        {"a fault",
         answer("<S:Fault><faultcode>S:Server</faultcode><faultstring>Contexto inválido</faultstring></S:Fault>"),
         "The service answered with a fault: Contexto inválido (S:Server)"},
    };
    for (const auto &c : cases) {
        try {
            services::readExecuteAnswer(registry, c.answer);
            // Reached only if the call returned, which is itself the failure. An exception other
            // than SoapError is not caught here and fails the whole test, so the type of the error
            // is part of what is checked.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const soap::SoapError &e) {
            // Both sides are read as UTF-8 because the fault text carries an accent.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(c.message)))
                << c.what << ": " << e.what();
        }
    }
}

TEST_F(PamCard, AMalformedAnswerSaysWhereTheFaultIs)
{
    // Two line breaks come before the wrong closing tag: "return" is open and "fields" is closed,
    // on the third line. The check stops at the word "column", so the exact column is left free.
    const QByteArray broken = "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
                              "<S:Body>\n"
                              "<return></fields>\n";
    try {
        services::readExecuteAnswer(registry, broken);
        ADD_FAILURE() << "no error";
    } catch (const soap::SoapError &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("(line 3, column"))) << e.what();
    }
}

// ---- The provider's namespace -------------------------------------------------

class ProviderNamespace : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("visits.conf"));
        // Kept so that TearDown can put the variable back; the tests after this one run in the
        // same process and would otherwise see a path that no longer exists.
        previous = qgetenv("VISITS_SETTINGS");
        qputenv("VISITS_SETTINGS", path.toUtf8());
    }
    void TearDown() override
    {
        // qgetenv gives a null array for a variable that is not set and an empty one for a
        // variable set to nothing, so isNull restores both states exactly.
        if (previous.isNull())
            qunsetenv("VISITS_SETTINGS");
        else
            qputenv("VISITS_SETTINGS", previous);
    }
    void writeSettings(const QByteArray &text, QFile::Permissions permissions)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // Set explicitly after writing, so the permissions do not depend on the umask of whoever
        // runs the tests.
        file.setPermissions(permissions);
    }

    // Removes the directory and the settings file in it when the fixture is destroyed.
    QTemporaryDir dir;
    QString path;
    QByteArray previous;
};

TEST_F(ProviderNamespace, ComesFromTheModuleSettings)
{
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
    // The last row holds a namespace that another row accepts, so its empty result can come only
    // from the permissions. Refusal, a missing key and a missing file look alike to the caller: an
    // empty text and no exception.
    const struct {
        const char *what;
        const char *file; // nullptr: no settings file
        QFile::Permissions permissions;
        const char *expected;
    } cases[] = {
        {"set", "[services]\npamcard_namespace=http://provider.example/ns\n", owner, "http://provider.example/ns"},
        {"set with blanks around", "[services]\npamcard_namespace=  urn:provider:ws  \n", owner, "urn:provider:ws"},
        {"not set", "[role]\npassword=x\n", owner, ""},
        {"no settings file", nullptr, owner, ""},
        {"a file others may read is refused", "[services]\npamcard_namespace=urn:provider:ws\n",
         owner | QFile::ReadGroup | QFile::ReadOther, ""},
    };
    for (const auto &c : cases) {
        // Clears the file of the case before; without it the row with no settings file would read
        // the settings of the row above.
        QFile::remove(path);
        if (c.file)
            writeSettings(c.file, c.permissions);
        EXPECT_EQ(services::providerNamespaceSetting(), QString::fromUtf8(c.expected)) << c.what;
    }
}

TEST_F(ProviderNamespace, WithoutItTheModuleLoadsButACallToTheProviderNamesTheSetting)
{
    soap::InvokeRegistry registry;
    // No settings file exists here, so the namespace passed is empty. Registration must accept
    // that, because the two other interfaces have fixed namespaces and stay usable.
    services::registerServiceContracts(registry, services::providerNamespaceSetting());
    EXPECT_TRUE(registry.findInterface("IZDMCep"));
    EXPECT_TRUE(registry.findInterface("IZDMCad"));
    requestTO request;
    request.setContext("x");
    try {
        // The missing setting comes to light here, when the call is built, and not at
        // registration.
        services::executeCall(registry, request);
        ADD_FAILURE() << "no error";
    } catch (const soap::SoapError &e) {
        // The message must name both the key and the file's full path, which is the one SetUp put
        // into the environment variable.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("services/pamcard_namespace in ") + path))
            << e.what();
    }
}

} // namespace
