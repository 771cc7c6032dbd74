#pragma once
// The texts one window class puts on its window, in the module's language.
// A window declares them once, in Portuguese, in its constructor after its
// controls exist; Spanish and English come from the .ts files of its folder
// (context: the class name; disambiguation: the key). For example:
//
//   siLang_F_Erro = new i18n::Translator(this, "TF_Erro");
//   siLang_F_Erro->title(QT_TRANSLATE_NOOP3("TF_Erro", "Mensagem", "F_Erro"));
//   siLang_F_Erro->captions({
//       QT_TRANSLATE_NOOP3("TF_Erro", "Copiar informações técnicas", "Copiarinformaestcnicas1"),
//       QT_TRANSLATE_NOOP3("TF_Erro", "Fechar", "Fechar1"),
//   });
//   siLang_F_Erro->messages({QT_TRANSLATE_NOOP3("TF_Erro", "Deseja sair?", "IDS_0")});
//   ...
//   ui::messages().question(siLang_F_Erro->text("IDS_0"));
//
// The context is written in every entry because lupdate reads it there; it
// must be the one given to the constructor. A caption's or a hint's key is
// the objectName of the control (button, label, group box, menu, menu item)
// of this window that shows it; a message's key is its text id ("IDS_0").
// The texts are put on the window at once and again each time the module's
// language changes (language_dispatcher.h). A derived window class adds a
// translator of its own: its texts are applied after the template's, so a
// caption it declares for a template control wins. A text set in code
// without a translator is not touched, unless a translator declares the
// same control (or, for title, the window).
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <vector>

namespace visits::i18n {

// What QT_TRANSLATE_NOOP3(context, source, key) makes: the Portuguese text
// and its key.
struct Text {
    const char *source;
    const char *key;
};

class Translator : public QObject {
    Q_OBJECT
public:
    // A child of `window`; follows the module's language from now on.
    // `context` (the class name) must outlive the translator: a literal.
    Translator(QWidget *window, const char *context);
    ~Translator() override;

    // The window's own caption; the key only names the entry in the .ts files.
    void title(Text text);
    void captions(std::initializer_list<Text> texts);
    void hints(std::initializer_list<Text> texts); // tooltips
    void messages(std::initializer_list<Text> texts);

    // The message `key` in the language applied last; the key itself when
    // no message has it.
    QString text(const char *key) const;

    const char *context() const { return context_; }
    int language() const { return language_; }
    // Puts every declared text on the window in `language`.
    void apply(int language);

private:
    enum class Role { Title, Caption, Hint, Message };
    struct Entry {
        Role role;
        Text text;
    };

    void add(Role role, std::initializer_list<Text> texts);
    void put(const Entry &entry);
    QObject *target(const char *name) const;

    QPointer<QWidget> window_;
    const char *context_;
    std::vector<Entry> entries_;
    int language_;
};

} // namespace visits::i18n
