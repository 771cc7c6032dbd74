// The templates follow the module's language while they are open: a change
// of the active language re-captions the toolbar and the menu items at once
// (captions without a translation and the hints stay Portuguese), and the
// texts the windows show or print come in the new language.
#include "item_windows.h"
#include "template_fixture.h"

#include "printing/imprime_listagem.h"

using namespace visits;
using namespace visits::test;

namespace {

// Keeps a list window open during each test, so that a language change has live captions to act
// on. Languages are numbers: 1 is Portuguese, 2 Spanish and 3 English.
class Languages : public TemplateTest<SqliteEngine> {
protected:
    void SetUp() override
    {
        TemplateTest::SetUp();
        list.reset(common::createForm<TF_Itens>());
        list->show();
        activate(list.get());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Goes back to Portuguese while the module is still there, then destroys the window before
        // the base class takes down what it was built on.
        setLanguage(1);
        list.reset();
        TemplateTest::TearDown();
    }
    void setLanguage(int language) { module->siLangDispatcher_Main->setActiveLanguage(language); }
    // Looks the name up as a button first and then as a menu action, so one table can cover both.
    // A missing or unsuitable object is recorded as a failure and gives an empty text, and the
    // test carries on.
    QString caption(QWidget *window, const char *name)
    {
        QObject *o = window->findChild<QObject *>(QString::fromLatin1(name));
        if (auto *button = qobject_cast<QAbstractButton *>(o))
            return button->text();
        if (auto *action = qobject_cast<QAction *>(o))
            return action->text();
        ADD_FAILURE() << name;
        return {};
    }

    std::unique_ptr<TF_Itens> list;
};

} // namespace

// The cases run 3, 2, 1 so that the last one has to bring Portuguese back from another language,
// which starting with 1 would not show. Buttons that have a menu item are checked together with
// it, against the same text.
TEST_F(Languages, AnOpenListWindowIsReCaptionedAtOnce)
{
    const struct {
        int language;
        const char *novo, *altera, *exclui, *localiza, *filtro, *print, *sair;
    } cases[] = {
        {3, "&New", "&Edit", "&Delete", "&Find", "&Filter", "&Print", "E&xit"},
        {2, "&Nuevo", "&Edita", "&Borra", "En&contra", "&Filtro", "&Imprime", "&Salir"},
        {1, "&Novo", "&Altera", "&Exclui", "&Localiza", "&Filtro", "&Imprime", "&Sair"},
    };
    for (const auto &c : cases) {
        setLanguage(c.language);
        const std::pair<const char *, const char *> expected[] = {
            {"B_Novo", c.novo},     {"Novo1", c.novo},     {"B_Altera", c.altera}, {"Altera1", c.altera},
            {"B_Exclui", c.exclui}, {"Exclui1", c.exclui}, {"B_Localiza", c.localiza},
            {"B_Filtro", c.filtro}, {"Filtro1", c.filtro}, {"B_Print", c.print},   {"Imprime1", c.print},
            {"B_Sair", c.sair},     {"Sair1", c.sair},
        };
        for (const auto &[name, text] : expected)
            EXPECT_EQ(caption(list.get(), name), QString::fromUtf8(text)) << name << " in " << c.language;
        EXPECT_EQ(caption(list.get(), "B_Pesquisa_Principal"), "&Pesquisa");
        EXPECT_EQ(list->B_Novo->toolTip(), "Cria um novo registro");
    }
}

TEST_F(Languages, TheListingTitleFollowsTheLanguage)
{
    QStringList titles;
    // The handler is set up before the first click, and closes each preview after noting its
    // title. The three clicks should therefore leave three titles, in the order of the languages.
    WindowAnswer preview(QStringLiteral("ReportPreview"), [&](QWidget *p) {
        titles << printing::Listagem5()->QRLabel1->caption();
        p->close();
    });
    list->Grid = list->DBGrid1;
    for (int language : {1, 2, 3}) {
        setLanguage(language);
        list->B_Print->click();
    }
    // Only the prefix changes; the window title "Itens" is the same in each. The expected texts
    // have a space after the Portuguese prefix and none after the other two.
    EXPECT_EQ(titles, (QStringList{"Listagem Itens", "ListadoItens", "ReportItens"}));
}

TEST_F(Languages, AnOpenDetailWindowSwitchesAndAsksInTheNewLanguage)
{
    boxes.answers = {ui::mrNo};
    // Registered before the click that opens the window. The language changes inside the handler,
    // so the detail window is already open when its captions must switch.
    auto drive = onModal("F_ItemDetalhe", [&](QWidget *w) {
        setLanguage(3);
        EXPECT_EQ(caption(w, "B_Novo"), "&New");
        EXPECT_EQ(caption(w, "Novo1"), "&New");
        EXPECT_EQ(caption(w, "B_Grava"), "&Grava") << "no translation";
        EXPECT_EQ(caption(w, "Sair1"), "E&xit");
        EXPECT_EQ(caption(w, "Adiciona1"), "&Adds");
        EXPECT_EQ(caption(w, "Exclui1"), "&Delete");
        EXPECT_EQ(caption(w, "Modifica1"), "&Modifica");
        auto *nome = child<ui::DbEdit>(w, "Edit_Nome");
        nome->setFocus();
        // The typed letter changes the record, so that Escape has something to ask about. The
        // queued mrNo answers that question.
        QTest::keyClicks(nome, QStringLiteral("x"));
        QTest::keyClick(nome, Qt::Key_Escape);
    });
    list->MainTable->first();
    list->B_Altera->click();
    // Proves that the handler ran; otherwise its expectations would be skipped without a failure.
    EXPECT_EQ(drive->times(), 1);
    EXPECT_EQ(boxes.questions, QStringList{"Do you save record?"});
}
