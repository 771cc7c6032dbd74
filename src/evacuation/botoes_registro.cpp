/*
 * Attaches a translator to the register's window with the captions and hints of the evacuation and
 * review buttons.
 */
#include "evacuation/botoes_registro.h"

#include "platform/i18n/translator.h"

namespace visits::evacuation {

void traduzBotoesRegistro(QWidget *window)
{
    auto *textos = new i18n::Translator(window, "BotoesRegistro");
    textos->setObjectName(QStringLiteral("siLang_BotoesRegistro"));
    // Texts are assigned by object name, so a button and its menu twin need an entry each even
    // though the caption is the same.
    textos->captions({
        QT_TRANSLATE_NOOP3("BotoesRegistro", "E&vacuação", "B_Evacuacao"),
        QT_TRANSLATE_NOOP3("BotoesRegistro", "E&vacuação", "Evacuacao1"),
        QT_TRANSLATE_NOOP3("BotoesRegistro", "&Revisão", "B_Revisao"),
        QT_TRANSLATE_NOOP3("BotoesRegistro", "&Revisão", "Revisao1"),
    });
    textos->hints({
        QT_TRANSLATE_NOOP3("BotoesRegistro", "Lista de quem está na planta", "B_Evacuacao"),
        QT_TRANSLATE_NOOP3("BotoesRegistro", "Revisa as visitas pendentes de dias anteriores", "B_Revisao"),
    });
}

} // namespace visits::evacuation
