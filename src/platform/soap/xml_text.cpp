/*
 * Refuses text that XML cannot represent before it is written, and on the reading side turns a
 * stream reader's error into a SoapError and recognises nil elements. The functions share no
 * state.
 */
#include "platform/soap/xml_text.h"

#include "platform/soap/envelope.h"
#include "platform/soap/soap_error.h"

#include <QXmlStreamReader>

namespace visits::soap {

namespace {

// The gap from 0xD800 to 0xDFFF is the surrogate range, so a surrogate left without its partner
// fails here.
bool isXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

void checkXmlText(const QString &text, const QString &what)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        char32_t code = c.unicode();
        // A proper pair is judged as one code point and skips both units. The reported position
        // counts UTF-16 units from 1.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text.at(++i));
        if (!isXmlCharacter(code))
            throw SoapError(QStringLiteral("%1 holds a character that XML cannot carry (position %2)")
                                .arg(what)
                                .arg(i + 1));
    }
}

void throwReadError(const QXmlStreamReader &reader)
{
    const QString what = reader.error() == QXmlStreamReader::UnexpectedElementError
        ? QStringLiteral("The answer does not fit the contract")
        : QStringLiteral("The answer is not well-formed XML");
    throw SoapError(QStringLiteral("%1: %2 (line %3, column %4)")
                        .arg(what, reader.errorString())
                        .arg(reader.lineNumber())
                        .arg(reader.columnNumber()));
}

bool isNil(const QXmlStreamReader &reader)
{
    const QStringView nil = reader.attributes().value(instanceNamespace(), QStringLiteral("nil"));
    // An XML Schema Boolean may be written as 1 too; a missing attribute compares as false.
    return nil == u"true" || nil == u"1";
}

} // namespace visits::soap
