/*
 * Holds the gate's Portuguese texts and turns them into the module's current language. Messages
 * are looked up by key at each call, while captions and hints are handed to a translator made for
 * one window, which matches them to controls by objectName. Dates for messages go through one
 * formatter so that they look alike.
 */
#include "gate/gate_texts.h"

#include "platform/db/textformat.h"
#include "platform/i18n/catalogue.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/i18n/translator.h"

#include <cstring>

namespace visits::gate {

namespace {

// Each entry pairs the source text with its key. The placeholders are filled by position in the
// caller's arg(), so a change of their meaning must be made at the callers too: JA_SAIU takes the
// number, the name and the exit time, in that order.
const i18n::Text messages[] = {
    QT_TRANSLATE_NOOP3("Portaria", "Registrar a saída de %1 (visita %2) agora, %3?", "CONFIRMA_SAIDA"),
    QT_TRANSLATE_NOOP3("Portaria", "A visita %1 (%2) já tem saída: %3.", "JA_SAIU"),
    QT_TRANSLATE_NOOP3("Portaria", "A visita %1 não existe mais: foi excluída em outra estação.", "NAO_EXISTE"),
    QT_TRANSLATE_NOOP3("Portaria", "A saída não foi registrada: a entrada da visita %1 é depois de agora (%2).",
                       "ENTRADA_DEPOIS"),
    QT_TRANSLATE_NOOP3("Portaria", "Nenhuma visita sem saída para \"%1\".", "NENHUMA"),
    QT_TRANSLATE_NOOP3("Portaria", "Escolha a visita", "ESCOLHA"),
    QT_TRANSLATE_NOOP3("Portaria", "(%2x) %1", "REPETIDO"),
    QT_TRANSLATE_NOOP3("Portaria",
                       "%1 já está na planta desde %2 (visita %3), sem saída. Registrar agora a saída dessa visita?",
                       "NA_PLANTA"),
    QT_TRANSLATE_NOOP3("Portaria", "Código", "CODIGO"),
    QT_TRANSLATE_NOOP3("Portaria", "Visitante", "VISITANTE"),
    QT_TRANSLATE_NOOP3("Portaria", "RG / CPF", "DOCUMENTO"),
    QT_TRANSLATE_NOOP3("Portaria", "Placa", "PLACA"),
    QT_TRANSLATE_NOOP3("Portaria", "Entrada", "ENTRADA"),
    QT_TRANSLATE_NOOP3("Portaria", "Empresa", "EMPRESA_VISITANTE"),
    QT_TRANSLATE_NOOP3("Portaria", "Visitando", "VISITANDO"),
    QT_TRANSLATE_NOOP3("Portaria", "Visita %1", "NUMERO_VISITA"),
    QT_TRANSLATE_NOOP3("Portaria", "Crachá da visita %1", "CRACHA"),
    QT_TRANSLATE_NOOP3("Portaria", "A etiqueta de %1 x %2 mm é pequena demais para o crachá.", "ETIQUETA_PEQUENA"),
    QT_TRANSLATE_NOOP3("Portaria", "A visita foi gravada, mas o crachá não foi impresso:\n%1", "CRACHA_FALHOU"),
};

} // namespace

QString gateText(const char *id)
{
    // Keys are compared by content, as equal literals in two source files may have different
    // addresses. The language is asked for at each call, so messages follow a change of language
    // from the next call on.
    for (const i18n::Text &text : messages)
        if (std::strcmp(text.key, id) == 0)
            return i18n::translate(i18n::LanguageDispatcher::current(), "Portaria", text.source, text.key);
    return QString::fromLatin1(id);
}

QString whenText(const QDateTime &value)
{
    // In this format mm is the month and nn the minutes. An invalid value gives empty text.
    return value.isValid() ? db::formatValue(value, db::DataType::DateTime, QStringLiteral("dd/mm/yyyy hh:nn"))
                           : QString();
}

void translateGateControls(QWidget *window)
{
    auto *texts = new i18n::Translator(window, "Portaria");
    texts->setObjectName(QStringLiteral("siLang_Portaria"));
    // The last text of each entry is the control's objectName, so renaming a control needs the
    // same change here. The letter after & is the mnemonic used with Alt: G in "Saída a&gora".
    texts->captions({
        QT_TRANSLATE_NOOP3("Portaria", "Saída a&gora", "B_SaidaAgora"),
        QT_TRANSLATE_NOOP3("Portaria", "Saída a&gora", "SaidaAgora1"),
        QT_TRANSLATE_NOOP3("Portaria", "Saída rápi&da:", "L_SaidaRapida"),
        QT_TRANSLATE_NOOP3("Portaria", "Saída rápida", "SaidaRapida1"),
        QT_TRANSLATE_NOOP3("Portaria", "&Crachá", "B_Cracha"),
        QT_TRANSLATE_NOOP3("Portaria", "&Crachá", "Cracha1"),
        QT_TRANSLATE_NOOP3("Portaria", "Crachá em PDF", "CrachaPdf1"),
    });
    // The keys named in the hints are text alone; nothing is bound to them here.
    texts->hints({
        QT_TRANSLATE_NOOP3("Portaria", "Registra a saída da visita selecionada com a hora atual do servidor (F9)",
                           "B_SaidaAgora"),
        QT_TRANSLATE_NOOP3("Portaria", "Documento, placa ou número da visita (crachá); Enter registra a saída (F6)",
                           "E_SaidaRapida"),
        QT_TRANSLATE_NOOP3("Portaria", "Imprime o crachá do visitante, com o código QR da visita (F8)", "B_Cracha"),
    });
}

} // namespace visits::gate
