/*
 * Titles a report preview through a translator parented to it, so the caller has nothing to keep
 * or release.
 */
#include "printing/preview_texts.h"

#include "platform/i18n/translator.h"
#include "platform/report/preview_window.h"

namespace visits::printing {

void traduzVisualizacao(report::PreviewWindow &preview)
{
    auto *texts = new i18n::Translator(&preview, "TF_Relatorio_Default5"); // owned by the preview
    texts->setObjectName(QStringLiteral("siLang_Visualizacao"));
    texts->title(QT_TRANSLATE_NOOP3("TF_Relatorio_Default5", "Visualização", "ReportPreview"));
}

} // namespace visits::printing
