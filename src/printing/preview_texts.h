#pragma once
// The title of the module's report previews in the module's language (the
// preview's own captions follow the language by themselves).
namespace visits::report {
class PreviewWindow;
}

namespace visits::printing {

// Gives the preview its title ("Visualização") in the module's language; it
// follows a change of language while the preview shows.
void traduzVisualizacao(report::PreviewWindow &preview);

} // namespace visits::printing
