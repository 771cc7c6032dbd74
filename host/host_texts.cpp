/*
 * Looks up the host's menu titles and messages in a fixed table, with one row for each HostText
 * and one column for each language.
 */
#include "host/host_texts.h"

namespace visits::host {

QString hostText(HostText text, int language)
{
    struct Texts {
        const char *portuguese, *spanish, *english;
    };
    // The enum value is the row index, with no range check, so rows must stay in the order of
    // HostText and a new value needs its row at the same place. Quit is 4, so with language 3 it
    // gives the fifth row's "E&xit".
    static const Texts table[] = {
        {"Portaria: Registro ▸ Visitas (Ctrl+R)", "Portería: Registro ▸ Visitas (Ctrl+R)", "Gatehouse: Register ▸ Visits (Ctrl+R)"},
        {"&Registro", "&Registro", "&Register"},
        {"&Visitas...", "&Visitas...", "&Visits..."},
        {"&Evacuação...", "&Evacuación...", "&Evacuation..."},
        {"&Sair", "&Salir", "E&xit"},
        {"&Idioma", "&Idioma", "&Language"},
        {"&Ajuda", "A&yuda", "&Help"},
        {"&Conexão...", "&Conexión...", "&Connection..."},
        {"O registro de visitas não pôde ser aberto.", "No se pudo abrir el registro de visitas.",
         "The visitor register could not be opened."},
        {"A chamada de evacuação não pôde ser aberta.", "No se pudo abrir la lista de evacuación.",
         "The evacuation roll call could not be opened."},
        {"A conexão não pôde ser entregue ao módulo de visitas.", "No se pudo entregar la conexión al módulo de visitas.",
         "The connection could not be handed over to the visits module."},
    };
    const Texts &texts = table[int(text)];
    switch (language) {
    case 2: return QString::fromUtf8(texts.spanish);
    case 3: return QString::fromUtf8(texts.english);
    default: return QString::fromUtf8(texts.portuguese);
    }
}

} // namespace visits::host
