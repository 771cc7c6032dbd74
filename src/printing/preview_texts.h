#pragma once
// The texts of the report preview and of the listing's title in the
// module's three languages, following the active language.
#include <QString>

namespace visits::report {
class PreviewWindow;
}

namespace visits::printing {

// Gives the preview its captions in the active language; they follow a change of language.
void traduzVisualizacao(report::PreviewWindow &preview);

// The listing title's start in the active language ("IDS_0": "Listagem ").
QString textoListagem();

} // namespace visits::printing
