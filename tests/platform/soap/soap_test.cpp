// The SOAP layer over a small contract of its own: the registry, the values
// an RPC call carries and the ones it refuses, and a document-literal call
// and answer whose objects hold arrays of objects.
#include "platform/soap/document_answer.h"
#include "platform/soap/document_call.h"
#include "platform/soap/invoke_registry.h"
#include "platform/soap/rpc_call.h"
#include "support/qt_printers.h"
#include "support/xml_outline.h"

#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace visits;
using namespace visits::soap;

namespace {

// The smallest object that can be sent: one text member. It is the item type of an Order's lines
// and, in one test, the wrong object for a parameter.
class Line : public TRemotable {
public:
    QString code;
};

// Number and note are registered as plain member pointers, the lines through a getter and a
// setter. The array holds unique_ptr items and cannot be copied, so the setter takes it by value
// and moves it in.
class Order : public TRemotable {
public:
    QString number;
    QString note;
    const RemotableArray<Line> &lines() const { return lines_; }
    void setLines(RemotableArray<Line> lines) { lines_ = std::move(lines); }

private:
    RemotableArray<Line> lines_;
};

// Orders (RPC): Send(text: string, count: int, any: Variant, var state: Variant, out total: int): Variant
// OrderDocs (document-literal): put(order: Order): OrderList in "orders", items "order"
class SmallContract : public ::testing::Test {
protected:
    // Runs before each test on a fresh fixture, so every test starts with its own registry and can
    // add to it or provoke a clash without touching the others.
    void SetUp() override
    {
        InterfaceInfo orders;
        orders.name = QStringLiteral("Orders");
        orders.namespaceUri = QStringLiteral("urn:orders");
        // The placeholder is replaced by the operation's name when the action is asked for: Send
        // gives "urn:orders#Send/v1".
        orders.defaultSoapAction = QStringLiteral("urn:orders#%operationName%/v1");
        orders.operations.push_back({QStringLiteral("Send"),
                                     {ParameterInfo::in(QStringLiteral("text"), TypeRef::text()),
                                      ParameterInfo::in(QStringLiteral("count"), TypeRef::integer()),
                                      ParameterInfo::in(QStringLiteral("any"), TypeRef::variant()),
                                      ParameterInfo::inOut(QStringLiteral("state"), TypeRef::variant()),
                                      ParameterInfo::out(QStringLiteral("total"), TypeRef::integer())},
                                     ParameterInfo::result(defaultReturnName(), TypeRef::variant())});
        registry.registerInterface(orders);

        InterfaceInfo docs;
        docs.name = QStringLiteral("OrderDocs");
        docs.namespaceUri = QStringLiteral("urn:orders:doc");
        docs.style = InvokeStyle::DocumentLiteral;
        // Interfaces refer to types by name. "OrderList" is registered only further down, so
        // registering an interface must not require its types to be known yet.
        ParameterInfo result = ParameterInfo::result(QStringLiteral("orders"), TypeRef::remotable("OrderList"));
        // The item name belongs to this result, not to the list type: the answer's items are
        // elements called "order" inside "orders".
        result.arrayItemName = QStringLiteral("order");
        docs.operations.push_back(
            {QStringLiteral("put"), {ParameterInfo::in(QStringLiteral("order"), TypeRef::remotable("Order"))}, result});
        registry.registerInterface(docs);

        // The builder ties an element name to a member pointer. The registered name "Line" is what
        // array types and type references use to find the class.
        registry.registerType(RemotableClass<Line>(QStringLiteral("Line"), QStringLiteral("urn:orders"),
                                                   QStringLiteral("Line"))
                                  .text(QStringLiteral("code"), &Line::code)
                                  .build());
        // The calls externalName and unqualified apply to the member added just before them, here
        // note, which is therefore written as "remark" without a namespace. Moving them in the
        // chain would rename another member. The order of the members is also the order in which
        // they are written.
        registry.registerType(RemotableClass<Order>(QStringLiteral("Order"), QStringLiteral("urn:orders"),
                                                    QStringLiteral("Order"))
                                  .text(QStringLiteral("number"), &Order::number)
                                  .text(QStringLiteral("note"), &Order::note)
                                  .externalName(QStringLiteral("remark"))
                                  .unqualified()
                                  .array(QStringLiteral("lines"), QStringLiteral("LineList"), &Order::lines,
                                         &Order::setLines)
                                  .arrayItemName(QStringLiteral("line"))
                                  .build());
        // Both lists need a registered type of their own that names the item type. The Order's
        // lines member refers to "LineList" by name, just as the put result refers to "OrderList".
        registry.registerType(RemotableType::array(QStringLiteral("LineList"), QStringLiteral("urn:orders"),
                                                   QStringLiteral("LineList"), QStringLiteral("Line")));
        registry.registerType(RemotableType::array(QStringLiteral("OrderList"), QStringLiteral("urn:orders"),
                                                   QStringLiteral("OrderList"), QStringLiteral("Order")));
    }

    // The lines of the Send element's arguments.
    QStringList sent(const QVariantList &arguments)
    {
        // The outline has one line per element, indented two blanks per level. The first three are
        // the Envelope, the Body and the Send element, so what is left are the arguments, still
        // indented by six blanks.
        const QStringList lines = test::xmlOutline(rpcCall(registry, "Orders", "Send", arguments).envelope);
        return lines.mid(3);
    }

    // An accepted call returns a text that matches no expected message, so the comparison in the
    // test shows it plainly. Only SoapError is caught; another exception fails the test by itself.
    QString refusal(const QVariantList &arguments)
    {
        try {
            rpcCall(registry, "Orders", "Send", arguments);
        } catch (const SoapError &e) {
            return QString::fromUtf8(e.what());
        }
        return QStringLiteral("(accepted)");
    }

    InvokeRegistry registry;
};

TEST_F(SmallContract, NamesAreRegisteredOnceAndLookupsNameWhatIsMissing)
{
    // Registering the very same interface a second time is refused as well, not only one that
    // differs. The next line tries a taken type name with another namespace.
    EXPECT_THROW(registry.registerInterface(registry.interfaceInfo("Orders")), SoapError);
    EXPECT_THROW(registry.registerType(RemotableType::array("LineList", "urn:x", "LineList", "Line")), SoapError);
    // Each lookup is wrapped in a function so that one loop can run them all. The last two reach
    // the same missing operation, once directly and once through a call, and must give the same
    // message.
    const struct {
        std::function<void()> lookup;
        const char *message;
    } cases[] = {
        {[&] { registry.interfaceInfo("Nothing"); }, "The interface Nothing is not registered"},
        {[&] { registry.type("Nothing"); }, "The type Nothing is not registered"},
        {[&] { registry.interfaceInfo("Orders").soapAction("Receive"); },
         "The interface Orders has no operation Receive"},
        {[&] { rpcCall(registry, "Orders", "Receive", {}); }, "The interface Orders has no operation Receive"},
    };
    for (const auto &c : cases) {
        try {
            c.lookup();
            // Reached only if the lookup returned. ADD_FAILURE lets the loop go on, so the
            // remaining cases are still tried.
            ADD_FAILURE() << c.message << ": no error";
        } catch (const SoapError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_EQ(registry.interfaceInfo("Orders").soapAction("Send"), "urn:orders#Send/v1");
}

TEST_F(SmallContract, EachParameterTypeTakesItsValues)
{
    // The zone is a fixed offset of -10800 seconds, so the expected "-03:00" does not depend on
    // the machine's own zone or on daylight saving time.
    const QDateTime moment(QDate(2026, 3, 1), QTime(14, 5, 6, 789), QTimeZone(-3 * 3600));
    // A typed parameter keeps its declared type whatever the QVariant holds: "-12" given as text
    // for count goes out as xsd:int. The variant parameter takes its type from the value, so 1
    // shifted by 40 bits goes out as xsd:long 1099511627776, and the bytes 00 FF as base64 "AP8=".
    const struct {
        const char *what;
        QVariant text, count, any;
        QStringList lines;
    } cases[] = {
        {"plain values", QStringLiteral("a & b"), 7, QStringLiteral("x"),
         {"text xsi:type=xsd:string \"a & b\"", "count xsi:type=xsd:int \"7\"", "any xsi:type=xsd:string \"x\""}},
        {"null text is empty text, a whole number as text, a null variant is nil", QVariant(),
         QStringLiteral("-12"), QVariant(),
         {"text xsi:type=xsd:string", "count xsi:type=xsd:int \"-12\"", "any xsi:nil=true"}},
        {"the 32-bit range's ends", QString(), std::numeric_limits<qint32>::max(), qlonglong(1) << 40,
         {"text xsi:type=xsd:string", "count xsi:type=xsd:int \"2147483647\"",
          "any xsi:type=xsd:long \"1099511627776\""}},
        {"the lowest 32-bit number, a Boolean", QString(), qlonglong(std::numeric_limits<qint32>::min()), true,
         {"text xsi:type=xsd:string", "count xsi:type=xsd:int \"-2147483648\"", "any xsi:type=xsd:boolean \"true\""}},
        {"a date", QString(), 0, QDate(2026, 12, 31),
         {"text xsi:type=xsd:string", "count xsi:type=xsd:int \"0\"", "any xsi:type=xsd:date \"2026-12-31\""}},
        {"a date-time", QString(), 0, moment,
         {"text xsi:type=xsd:string", "count xsi:type=xsd:int \"0\"",
          "any xsi:type=xsd:dateTime \"2026-03-01T14:05:06.789-03:00\""}},
        {"bytes", QString(), 0, QByteArray("\x00\xff", 2),
         {"text xsi:type=xsd:string", "count xsi:type=xsd:int \"0\"", "any xsi:type=xsd:base64Binary \"AP8=\""}},
        {"numbers", QString(), 0, 0.1,
         {"text xsi:type=xsd:string", "count xsi:type=xsd:int \"0\"",
          "any xsi:type=xsd:double \"0.10000000000000001\""}},
        {"no number", QString(), 0, std::nan(""),
         {"text xsi:type=xsd:string", "count xsi:type=xsd:int \"0\"", "any xsi:type=xsd:double \"NaN\""}},
        {"infinity", QString(), 0, -std::numeric_limits<double>::infinity(),
         {"text xsi:type=xsd:string", "count xsi:type=xsd:int \"0\"", "any xsi:type=xsd:double \"-INF\""}},
        {"tabs and line ends are text", QStringLiteral("a\tb\nc"), 0, 1u,
         {"text xsi:type=xsd:string \"a\tb\nc\"", "count xsi:type=xsd:int \"0\"",
          "any xsi:type=xsd:unsignedInt \"1\""}},
    };
    for (const auto &c : cases) {
        QStringList expected = c.lines;
        // The state is an in-out parameter, so it is sent too, here as nil. The out parameter
        // total is not sent, and the comparison of the whole list would show it if it were.
        expected << "state xsi:nil=true";
        // Brings the expected lines to the depth at which the arguments stand in the envelope,
        // three levels of two blanks, which sent leaves in place.
        for (QString &line : expected)
            line.prepend(QStringLiteral("      "));
        EXPECT_EQ(sent({c.text, c.count, c.any, QVariant()}), expected) << c.what;
    }
}

TEST_F(SmallContract, ArgumentsACallCannotCarryAreRefusedWithoutQuotingThem)
{
    // Used as the value in several refused calls, so that the loop below can check that no message
    // repeats what the caller passed in.
    const QString secret = QStringLiteral("s3gr3d0");
    // The expected count of 4 leaves out the out parameter: text, count, any and state are given,
    // total is not. Positions in messages count from 1: the value has seven characters, so the
    // control character appended to it is at position 8. 1 shifted by 31 bits is 2147483648, one
    // more than the highest 32-bit number.
    const struct {
        const char *what;
        QVariantList arguments;
        const char *message;
    } cases[] = {
        {"too few", {secret, 1, 2},
         "The operation Send of Orders takes 4 argument(s) (text, count, any, state), not 3"},
        {"the out parameter given too", {secret, 1, 2, 3, 4},
         "The operation Send of Orders takes 4 argument(s) (text, count, any, state), not 5"},
        {"a number for text", {12345, 1, 2, 3}, "The parameter text of Send takes text"},
        {"a date for text", {QDate(2026, 1, 2), 1, 2, 3}, "The parameter text of Send takes text"},
        {"text that is no number", {QString(), secret, 2, 3},
         "The parameter count of Send takes a whole number in the 32-bit range"},
        {"a fraction", {QString(), 1.5, 2, 3}, "The parameter count of Send takes a whole number in the 32-bit range"},
        {"past the 32-bit range", {QString(), qlonglong(1) << 31, 2, 3},
         "The parameter count of Send takes a whole number in the 32-bit range"},
        {"a null count", {QString(), QVariant(), 2, 3},
         "The parameter count of Send takes a whole number in the 32-bit range"},
        {"a value of no simple type", {QString(), 1, QPoint(1, 2), 3},
         "The parameter any of Send takes a simple value"},
        {"an invalid date", {QString(), 1, QDate(), 3}, "The parameter any of Send takes a simple value"},
        {"a control character", {secret + QChar(0x01), 1, 2, 3},
         "The parameter text of Send holds a character that XML cannot carry (position 8)"},
        {"an unpaired surrogate", {QString(), 1, QString(QChar(0xD800)), 3},
         "The parameter any of Send holds a character that XML cannot carry (position 1)"},
    };
    for (const auto &c : cases) {
        const QString message = refusal(c.arguments);
        EXPECT_EQ(message, c.message) << c.what;
        // Checked apart from the full comparison, so that this rule still holds if someone changes
        // a message and its expected text together.
        EXPECT_FALSE(message.contains(secret)) << c.what;
    }
}

TEST_F(SmallContract, EachStyleHasItsOwnKindOfCall)
{
    Order order;
    // An RPC call to a document-literal interface is refused, and the two lines below try the
    // reverse: an RPC operation used as a document call and as a document answer.
    EXPECT_THROW(rpcCall(registry, "OrderDocs", "put", {}), SoapError);
    EXPECT_THROW(documentCall(registry, "Orders", "Send", order), SoapError);
    EXPECT_THROW(readArrayResult(registry, "Orders", "Send", "<x/>"), SoapError);
    Line line;
    try {
        // Every TRemotable compiles as the argument, so only the check at run time against the
        // registered type "Order" can stop a wrong object from being sent.
        documentCall(registry, "OrderDocs", "put", line);
        ADD_FAILURE() << "a Line was sent as an Order";
    } catch (const SoapError &e) {
        EXPECT_STREQ(e.what(), "The object written as order is not a Order");
    }
}

TEST_F(SmallContract, AnInterfaceWithoutANamespaceCannotBeCalled)
{
    InvokeRegistry bare;
    // Works on a copy, so the fixture's own registry keeps its namespace. Registering the copy
    // must succeed; only the call is expected to throw.
    InterfaceInfo info = registry.interfaceInfo("Orders");
    info.namespaceUri.clear();
    bare.registerInterface(info);
    EXPECT_THROW(rpcCall(bare, "Orders", "Send", {QString(), 1, 2, 3}), SoapError);
}

TEST_F(SmallContract, ADocumentCallWritesMembersInOrderAndArrayItemsUnderTheirItemName)
{
    Order order;
    order.number = QStringLiteral("7");
    order.note = QStringLiteral("urgente");
    RemotableArray<Line> lines;
    lines.push_back(std::make_unique<Line>());
    lines.back()->code = QStringLiteral("a");
    // A null item is skipped and not written as an empty or nil element: three items go in, and
    // the outline below has two line elements.
    lines.push_back(nullptr); // nothing to send
    lines.push_back(std::make_unique<Line>());
    lines.back()->code = QStringLiteral("b");
    order.setLines(std::move(lines));
    const SoapCall call = documentCall(registry, "OrderDocs", "put", order);
    // The OrderDocs interface sets no default action, so the call carries an empty one.
    EXPECT_EQ(call.soapAction, "");
    // The parameter element takes the interface's namespace, the members that of the Order type.
    // The lines have no element around them: each item stands directly in the order, at the place
    // where the lines member was registered.
    EXPECT_EQ(test::xmlOutline(call.envelope), QStringList({
                                                   "env:Envelope",
                                                   "  env:Body",
                                                   "    {urn:orders:doc}put",
                                                   "      {urn:orders:doc}order",
                                                   "        {urn:orders}number \"7\"",
                                                   "        remark \"urgente\"",
                                                   "        {urn:orders}line",
                                                   "          {urn:orders}code \"a\"",
                                                   "        {urn:orders}line",
                                                   "          {urn:orders}code \"b\"",
                                               }));
}

TEST_F(SmallContract, AnAnswersObjectsCollectTheirArrayItems)
{
    // The answer is looser than what documentCall writes: elements come without a namespace or
    // with the interface's one, the remark stands between two lines, and nil items appear both
    // among the lines and among the orders. Reading must accept all of this.
    const QByteArray answer =
        "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><e:Body><o:putResponse xmlns:o=\"urn:orders:doc\">"
        "<orders>"
        "<order><number>1</number><line><code>x</code></line><remark>r</remark><line i:nil=\"true\"/>"
        "<line><code>y</code></line></order>"
        "<order i:nil=\"true\"/>"
        "<order><o:number>2</o:number></order>"
        "</orders></o:putResponse></e:Body></e:Envelope>";
    // The items come back as the base type and are cast to Order as a whole; the name passed along
    // is that of the result element.
    const RemotableArray<Order> orders =
        downcast<Order>(readArrayResult(registry, "OrderDocs", "put", answer), QStringLiteral("orders"));
    // Of the three order elements the nil one is dropped, so the order with number 2 is at index
    // 1. The size is asserted because the lines below index into the array.
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0]->number, "1");
    EXPECT_EQ(orders[0]->note, "r");
    // The lines are collected across the remark between them and keep their order, and the nil
    // line leaves no null entry behind.
    ASSERT_EQ(orders[0]->lines().size(), 2u);
    EXPECT_EQ(orders[0]->lines()[0]->code, "x");
    EXPECT_EQ(orders[0]->lines()[1]->code, "y");
    EXPECT_EQ(orders[1]->number, "2");
    // An order without line elements has an empty array, so callers can loop over it without a
    // special case.
    EXPECT_TRUE(orders[1]->lines().empty());
}

// SOAP forbids a document type declaration: an answer with one is refused
// before any of its entities is expanded (a few kilobytes of nested entities
// would otherwise grow into hundreds of megabytes).
TEST_F(SmallContract, AnAnswerWithADocumentTypeDeclarationIsRefused)
{
    QByteArray entities = "<!ENTITY a0 \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\">";
    // Each entity from a1 to a9 holds ten references to the one before it, so a single &a9; stands
    // for ten to the ninth copies of a0.
    for (int i = 1; i < 10; ++i)
        entities += "<!ENTITY a" + QByteArray::number(i) + " \"" + QByteArray("&a").append(QByteArray::number(i - 1)).append(';').repeated(10) + "\">";
    // The second declaration has no entities of its own and only points to an external one, so the
    // refusal has to rest on the declaration itself. The .invalid domain is reserved and does not
    // resolve.
    for (const QByteArray &doctype : {QByteArray("<!DOCTYPE e:Envelope [") + entities + "]>",
                                      QByteArray("<!DOCTYPE e:Envelope SYSTEM \"http://example.invalid/soap.dtd\">")}) {
        // Apart from the declaration and the entity reference, the answer has the shape the reader
        // accepts.
        const QByteArray answer = "<?xml version=\"1.0\"?>" + doctype +
            "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><o:putResponse "
            "xmlns:o=\"urn:orders:doc\"><orders><order><number>&a9;</number></order></orders></o:putResponse>"
            "</e:Body></e:Envelope>";
        try {
            readArrayResult(registry, "OrderDocs", "put", answer);
            ADD_FAILURE() << "the answer was read";
        } catch (const SoapError &e) {
            // The exact message matters: with the second declaration a9 is undefined, so a parser
            // that went on would fail too, but for another reason.
            EXPECT_STREQ(e.what(), "The answer to put carries a document type declaration, which SOAP forbids");
        }
    }
}

} // namespace
