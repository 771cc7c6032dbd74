#include "printing/preview_texts.h"

#include "platform/i18n/translator.h"
#include "platform/report/preview_window.h"

namespace visits::printing {

void traduzVisualizacao(report::PreviewWindow &preview)
{
    auto *texts = new i18n::Translator(&preview, "TF_Relatorio_Default5"); // owned by the preview
    texts->setObjectName(QStringLiteral("siLang_Visualizacao"));
    texts->title(QT_TRANSLATE_NOOP3("TF_Relatorio_Default5", "Visualização", "ReportPreview"));
    texts->captions({
        QT_TRANSLATE_NOOP3("TF_Relatorio_Default5", "&Imprimir", "Print"),
        QT_TRANSLATE_NOOP3("TF_Relatorio_Default5", "&Salvar PDF", "Save"),
        QT_TRANSLATE_NOOP3("TF_Relatorio_Default5", "Primeira", "FirstPage"),
        QT_TRANSLATE_NOOP3("TF_Relatorio_Default5", "Anterior", "PriorPage"),
        QT_TRANSLATE_NOOP3("TF_Relatorio_Default5", "Próxima", "NextPage"),
        QT_TRANSLATE_NOOP3("TF_Relatorio_Default5", "Última", "LastPage"),
        QT_TRANSLATE_NOOP3("TF_Relatorio_Default5", "Página inteira", "ZoomFit"),
        QT_TRANSLATE_NOOP3("TF_Relatorio_Default5", "Aumentar", "ZoomIn"),
        QT_TRANSLATE_NOOP3("TF_Relatorio_Default5", "Diminuir", "ZoomOut"),
        QT_TRANSLATE_NOOP3("TF_Relatorio_Default5", "&Fechar", "Close"),
    });
}

} // namespace visits::printing
