/*
 * Walks the document once with a stream reader and writes a line for each start tag. Two stacks
 * follow the nesting: one holds the namespace declarations of the open elements, the other the
 * index of each one's line, so that text can be added when the element ends. Names go through a
 * common shortening step, which is also applied to the value of xsi:type.
 */
#include "support/xml_outline.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <vector>

namespace visits::test {

namespace {

QString shortName(const QString &namespaceUri, const QString &name)
{
    static const struct {
        const char *uri;
        const char *prefix;
    } known[] = {
        {"http://schemas.xmlsoap.org/soap/envelope/", "env:"},
        {"http://schemas.xmlsoap.org/soap/encoding/", "enc:"},
        {"http://www.w3.org/2001/XMLSchema", "xsd:"},
        {"http://www.w3.org/2001/XMLSchema-instance", "xsi:"},
    };
    if (namespaceUri.isEmpty())
        return name;
    for (const auto &k : known)
        if (namespaceUri == QLatin1String(k.uri))
            return QLatin1String(k.prefix) + name;
    return u'{' + namespaceUri + u'}' + name;
}

using Scope = std::vector<std::pair<QString, QString>>; // prefix, namespace

QString resolvedQName(const std::vector<Scope> &scopes, const QString &value)
{
    // With xs bound to the XML Schema namespace, "xs:int" splits into "xs" and "int" and comes
    // back as "xsd:int". A value without a colon is returned as it is.
    const QString prefix = value.section(u':', 0, 0);
    const QString local = value.section(u':', 1);
    if (local.isEmpty())
        return value;
    // From the innermost element outwards, since an inner declaration hides an outer one with the
    // same prefix.
    for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope)
        for (const auto &[declared, uri] : *scope)
            if (declared == prefix)
                return shortName(uri, local);
    return QStringLiteral("(undeclared)") + value;
}

} // namespace

QStringList xmlOutline(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QStringList lines;
    std::vector<Scope> scopes;
    std::vector<qsizetype> open; // line of each open element
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            Scope scope;
            for (const QXmlStreamNamespaceDeclaration &d : reader.namespaceDeclarations())
                scope.emplace_back(d.prefix().toString(), d.namespaceUri().toString());
            // Pushed before the attributes are read, because an element's own declarations already
            // apply to its xsi:type.
            scopes.push_back(scope);
            QString line = QString(2 * open.size(), u' ')
                + shortName(reader.namespaceUri().toString(), reader.name().toString());
            QStringList attributes;
            for (const QXmlStreamAttribute &a : reader.attributes()) {
                const QString name = shortName(a.namespaceUri().toString(), a.name().toString());
                const QString value = name == u"xsi:type" ? resolvedQName(scopes, a.value().toString())
                                                          : a.value().toString();
                attributes << name + u'=' + value;
            }
            // Attribute order has no meaning in XML, so sorting keeps it from making two outlines
            // differ.
            attributes.sort();
            if (!attributes.isEmpty())
                line += u' ' + attributes.join(u' ');
            open.push_back(lines.size());
            lines << line;
            // Cleared at each start and end tag, so in mixed content only the text directly before
            // the closing tag is kept.
            text.clear();
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            text += reader.text();
        } else if (reader.isEndElement()) {
            // The children's lines may already follow, so the text is added through the stored
            // index and not to the last line.
            if (!text.isEmpty())
                lines[open.back()] += QStringLiteral(" \"") + text + u'"';
            text.clear();
            open.pop_back();
            scopes.pop_back();
        }
    }
    // The lines gathered before the error are dropped, so a broken document cannot pass for a
    // shorter one.
    if (reader.hasError())
        return {QStringLiteral("error: ") + reader.errorString()};
    return lines;
}

} // namespace visits::test
