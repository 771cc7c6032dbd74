#include "printing/preview_texts.h"

#include "data/datamodule_library.h"
#include "platform/i18n/translator.h"
#include "platform/report/preview_window.h"

namespace visits::printing {

namespace {

i18n::LanguageDispatcher *dispatcher()
{
    data::TDataModule_Library *module = data::DataModule_Library();
    return module ? module->siLangDispatcher_Main : nullptr;
}

} // namespace

void traduzVisualizacao(report::PreviewWindow &preview)
{
    // Owned by the preview; registered with the dispatcher, it sets the
    // captions again at every change of language.
    auto *texts = new i18n::Translator(&preview, dispatcher());
    texts->setObjectName(QStringLiteral("siLang_Visualizacao"));
    texts->caption(QStringLiteral("FirstPage"), {QStringLiteral("Primeira"), QStringLiteral("Primera"), QStringLiteral("First")});
    texts->caption(QStringLiteral("PriorPage"), {QStringLiteral("Anterior"), QStringLiteral("Anterior"), QStringLiteral("Previous")});
    texts->caption(QStringLiteral("NextPage"), {QStringLiteral("Próxima"), QStringLiteral("Siguiente"), QStringLiteral("Next")});
    texts->caption(QStringLiteral("LastPage"), {QStringLiteral("Última"), QStringLiteral("Última"), QStringLiteral("Last")});
    texts->caption(QStringLiteral("ZoomFit"),
                   {QStringLiteral("Página inteira"), QStringLiteral("Página completa"), QStringLiteral("Whole page")});
    texts->caption(QStringLiteral("ZoomIn"), {QStringLiteral("Aumentar"), QStringLiteral("Ampliar"), QStringLiteral("Zoom in")});
    texts->caption(QStringLiteral("ZoomOut"), {QStringLiteral("Diminuir"), QStringLiteral("Reducir"), QStringLiteral("Zoom out")});
    texts->caption(QStringLiteral("Print"), {QStringLiteral("&Imprimir"), QStringLiteral("&Imprimir"), QStringLiteral("&Print")});
    texts->caption(QStringLiteral("Save"),
                   {QStringLiteral("&Salvar PDF"), QStringLiteral("&Guardar PDF"), QStringLiteral("&Save PDF")});
    texts->caption(QStringLiteral("Close"), {QStringLiteral("&Fechar"), QStringLiteral("&Cerrar"), QStringLiteral("&Close")});
    texts->apply(texts->language());
}

QString textoListagem()
{
    i18n::Translator texts(nullptr, dispatcher());
    texts.message(QStringLiteral("IDS_0"), {QStringLiteral("Listagem "), QStringLiteral("Listado"), QStringLiteral("Report")});
    return texts.text(QStringLiteral("IDS_0"));
}

} // namespace visits::printing
