// The common windows in the module's three languages: the error window, a
// window of the single-window template and the accounting inconsistency
// window follow every change of the language while open, found by
// objectName; a title a derived window sets in code stays.
#include "host_database_fixture.h"

#include "common/erro.h"
#include "common/processar_contabilizacao_inconsistencia.h"
#include "common/single_form5.h"
#include "platform/i18n/language_dispatcher.h"

#include <gtest/gtest.h>
#include <memory>

using namespace visits;
using namespace visits::test;

namespace {

// Selects what shown() reads: Hint the tool tip, Caption the text. Title goes with a null object,
// and it is that null which leads to the window title.
enum class Shows { Title, Caption, Hint };

struct Text {
    const char *window;
    const char *object; // nullptr: the window itself
    Shows shows;
    QString portuguese, spanish, english;
};

// One row for each text, checked again after every language change. The three equal titles of
// F_Teclas state that a change of language must not overwrite a title set in code.
const Text commonTexts[] = {
    {"F_Erro", nullptr, Shows::Title, "Mensagem", "Mensaje", "Message"},
    {"F_Erro", "Copiarinformaestcnicas1", Shows::Caption, "Copiar informações técnicas", "Copiar información técnica",
     "Copy technical information"},
    {"F_Erro", "Fechar1", Shows::Caption, "Fechar", "Cerrar", "Close"},
    {"F_Erro", "SpeedButton1", Shows::Caption, "&OK", "&OK", "&OK"},
    {"F_Teclas", nullptr, Shows::Title, "Teclas", "Teclas", "Teclas"}, // set in code by the derived window
    {"F_Teclas", "B_Sair", Shows::Caption, "&Sair", "&Salir", "E&xit"},
    {"F_Teclas", "B_Sair", Shows::Hint, "Fechar a tela", "Cerrar la pantalla", "Close the window"},
    {"F_Teclas", "Sair1", Shows::Caption, "&Sair", "&Salir", "E&xit"},
    {"F_ProcessarContabilizacaoInconsistencia", nullptr, Shows::Title, "Inconsistências Contábeis",
     "Inconsistencias Contables", "Accounting Inconsistencies"},
    {"F_ProcessarContabilizacaoInconsistencia", "B_Sair", Shows::Caption, "&Sair", "&Salir", "E&xit"},
    {"F_ProcessarContabilizacaoInconsistencia", "B_Imprime", Shows::Caption, "&Imprime", "&Imprimir", "&Print"},
    {"F_ProcessarContabilizacaoInconsistencia", "B_Imprime", Shows::Hint, "Imprimir o relatório",
     "Imprimir el informe", "Print the report"},
};

QString shown(QWidget *window, const Text &text)
{
    if (!text.object)
        return window->windowTitle();
    QObject *object = window->findChild<QObject *>(QString::fromLatin1(text.object));
    // Returns a marker instead of using a null pointer, so that a renamed or lost object fails the
    // comparison with its name in the message.
    if (!object)
        return QStringLiteral("<no %1>").arg(QString::fromLatin1(text.object));
    // Reading by property name lets the same line serve buttons and menu actions, which share no
    // class that has these texts.
    return object->property(text.shows == Shows::Hint ? "toolTip" : "text").toString();
}

class CommonWindowTexts : public HostDatabaseTest<SqliteEngine> {
protected:
    // Runs even when the test stopped at a failed assertion, so the language is back to Portuguese
    // in any case before the base fixture is taken down.
    void TearDown() override
    {
        dispatcher.setActiveLanguage(i18n::Portuguese);
        HostDatabaseTest<SqliteEngine>::TearDown();
    }

    i18n::LanguageDispatcher dispatcher;
};

TEST_F(CommonWindowTexts, EachWindowFollowsTheLanguageWhileOpen)
{
    common::TF_Erro erro;
    std::unique_ptr<common::TF_Single_Form5> keys(common::createForm<common::TF_Single_Form5>());
    keys->setObjectName(QStringLiteral("F_Teclas"));
    keys->setWindowTitle(QStringLiteral("Teclas"));
    std::unique_ptr<common::TF_ProcessarContabilizacaoInconsistencia> inconsistencies(
        common::createForm<common::TF_ProcessarContabilizacaoInconsistencia>());
    // Pairs the names used in commonTexts with the open windows. The pointers are borrowed; the
    // locals above own the windows.
    const std::pair<const char *, QWidget *> windows[] = {
        {"F_Erro", &erro}, {"F_Teclas", keys.get()}, {"F_ProcessarContabilizacaoInconsistencia", inconsistencies.get()}};
    for (const auto &[name, window] : windows) {
        // Checks the names first, as a wrong one would make later failures point to the wrong
        // window.
        ASSERT_EQ(window->objectName(), name);
        window->show();
    }

    // Goes back and forth between the languages, because a text may change once and then fail to
    // change back. A number that is neither Spanish nor English, such as 7, is expected to give
    // Portuguese.
    for (const int language : {2, 3, 1, 3, 2, 7, 1}) {
        dispatcher.setActiveLanguage(language);
        for (const Text &text : commonTexts) {
            QWidget *window = nullptr;
            // Compares the characters and not the pointers. A new row in commonTexts needs its
            // window in this list too, since shown() uses the pointer found here without a check.
            for (const auto &[name, w] : windows)
                if (qstrcmp(name, text.window) == 0)
                    window = w;
            const QString expected = language == i18n::Spanish   ? text.spanish
                                     : language == i18n::English ? text.english
                                                                 : text.portuguese;
            EXPECT_EQ(shown(window, text), expected)
                << text.window << '.' << (text.object ? text.object : "title")
                << (text.shows == Shows::Hint ? " hint" : "") << " in language " << language;
        }
    }
}

} // namespace
