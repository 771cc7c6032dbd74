/*
 * Turns the data layer's English messages into the active language, and gives controls their own
 * texts the same way. layerMessage tries the message against each pattern in layerTexts, passes
 * the text of the matching entry to controlText for translation, and then fills the captured parts
 * into its placeholders. A message that fits no pattern is returned untouched.
 */
#include "platform/ui/layer_texts.h"

#include "platform/i18n/catalogue.h"
#include "platform/i18n/language_dispatcher.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace visits::ui {

namespace {

struct LayerText {
    const char *pattern;  // the data layer's English message; its groups fill %1, %2
    LayerTextSource text; // the text a guard reads
};

// Texts the data layer (and the controls' own errors) raise for things a guard did or met.
const LayerText layerTexts[] = {
    {R"(^Update failed: the row was changed or deleted by another user$)",
     QT_TRANSLATE_NOOP3("LayerTexts", "A gravação falhou: o registro foi alterado ou excluído por outro usuário.",
                        "UPDATE_CONFLICT")},
    {R"(^Update failed: (-?\d+) rows affected instead of one$)",
     QT_TRANSLATE_NOOP3("LayerTexts", "A gravação falhou: %1 registros foram afetados em vez de um.", "UPDATE_COUNT")},
    {R"(^'(.*)' is not a valid time value$)",
     QT_TRANSLATE_NOOP3("LayerTexts", "'%1' não é uma hora válida.", "INVALID_TIME")},
    {R"(^'(.*)' is not a valid (?:integer|float) value$)",
     QT_TRANSLATE_NOOP3("LayerTexts", "'%1' não é um número válido.", "INVALID_NUMBER")},
    {R"(^'(.*)' is not a valid datetime value$)",
     QT_TRANSLATE_NOOP3("LayerTexts", "'%1' não é uma data válida.", "INVALID_DATETIME")},
    {R"(^'(.*)' is not a valid \w+ value$)", QT_TRANSLATE_NOOP3("LayerTexts", "'%1' não é um valor válido.", "INVALID_VALUE")},
    {R"(^A transaction begun outside the module is open; the module does not end it$)",
     QT_TRANSLATE_NOOP3("LayerTexts",
                        "Há uma transação aberta fora do módulo: nada foi gravado, e a transação continua aberta "
                        "como estava.",
                        "FOREIGN_TRANSACTION")},
    {R"(^The connection is closed$)",
     QT_TRANSLATE_NOOP3("LayerTexts", "A conexão com o banco de dados está fechada.", "CONNECTION_CLOSED")},
};

} // namespace

QString controlText(LayerTextSource text)
{
    // The language is asked for at each call, so a text requested after a language change comes
    // out in the new one.
    return i18n::translate(i18n::LanguageDispatcher::current(), "LayerTexts", text.source, text.key);
}

QString layerMessage(const QString &message)
{
    // The first match wins. The pattern for any "\w+ value" also fits the time and datetime
    // messages, so it has to stay after them in the table.
    for (const LayerText &text : layerTexts) {
        // Few texts, matched only when an error is shown.
        const QRegularExpressionMatch match = QRegularExpression(QString::fromLatin1(text.pattern)).match(message);
        if (!match.hasMatch())
            continue;
        QString readable = controlText(text.text);
        // Group i fills the i-th placeholder: "Update failed: 3 rows affected instead of one"
        // captures "3", which replaces %1. A pattern without groups skips the loop.
        for (int i = 1; i <= match.lastCapturedIndex(); ++i)
            readable = readable.arg(match.captured(i));
        return readable;
    }
    return message;
}

} // namespace visits::ui
