#pragma once
// The texts of the report preview in the module's language.
namespace visits::report {
class PreviewWindow;
}

namespace visits::printing {

// Gives the preview its captions in the module's language; they follow a
// change of language while it shows.
void traduzVisualizacao(report::PreviewWindow &preview);

} // namespace visits::printing
