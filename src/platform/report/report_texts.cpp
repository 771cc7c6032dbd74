/*
 * Finds the report engine's messages by key and translates them. The table pairs each Portuguese
 * text with its key, and reportText() passes both to the translator; placeholders such as %1 are
 * left for the caller to fill in.
 */
#include "platform/report/report_texts.h"

#include "platform/i18n/catalogue.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/i18n/translator.h"

#include <cstring>

namespace visits::report {

namespace {

// The macro drops the context and leaves the pair of text and key, while marking the literals for
// Qt's lupdate. The context written here must match the one given to translate().
const i18n::Text texts[] = {
    QT_TRANSLATE_NOOP3("Report", "Não foi possível imprimir: a impressora ou o arquivo não aceita gravação.",
                       "CANNOT_START"),
    QT_TRANSLATE_NOOP3("Report", "A impressora não aceitou uma nova página.", "NEW_PAGE"),
    QT_TRANSLATE_NOOP3("Report", "A impressora não concluiu o trabalho de impressão.", "NOT_FINISHED"),
    QT_TRANSLATE_NOOP3("Report", "A impressão falhou e foi cancelada: %1", "ABORTED"),
    QT_TRANSLATE_NOOP3("Report",
                       "A impressão falhou e a impressora não permitiu cancelá-la; confira o que foi impresso: %1",
                       "NOT_ABORTED"),
    QT_TRANSLATE_NOOP3("Report", "Não foi possível gravar o arquivo %1: %2", "CANNOT_WRITE"),
    QT_TRANSLATE_NOOP3("Report", "Não foi possível guardar as páginas do relatório em %1: %2", "SPOOL"),
    QT_TRANSLATE_NOOP3("Report", "O relatório tem %1 página(s); as páginas escolhidas (%2 a %3) não existem.",
                       "NO_SUCH_PAGES"),
    QT_TRANSLATE_NOOP3("Report", "O cabeçalho e o rodapé não deixam espaço na página para as linhas do relatório.",
                       "NO_ROOM"),
};

} // namespace

QString reportText(const char *key)
{
    // Translated at each call, so a message follows the language that is current when it is asked
    // for.
    for (const i18n::Text &text : texts)
        if (std::strcmp(text.key, key) == 0)
            return i18n::translate(i18n::LanguageDispatcher::current(), "Report", text.source, text.key);
    return QString::fromLatin1(key);
}

} // namespace visits::report
