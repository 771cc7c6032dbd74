/*
 * Puts the texts of one window in the active language and renews them when it changes. The methods
 * that take texts store them as entries with a role, and add() applies each at once; apply() later
 * goes through the stored entries again. Targets are found by object name on each pass, so they
 * must exist and carry their names before their texts are added. Messages are not placed on a
 * widget but fetched through text().
 */
#include "platform/i18n/translator.h"

#include "platform/i18n/catalogue.h"
#include "platform/i18n/language_dispatcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <cstring>

namespace visits::i18n {

namespace {

// Whether `object` shows in `window`: it is the window or lies inside it
// without another window in between. A menu is a window of its own on
// screen but belongs to the window that owns it.
bool belongsTo(QObject *object, const QWidget *window)
{
    for (QObject *o = object; o; o = o->parent()) {
        // Compared before the window test below, which would otherwise end the walk at the very
        // window being looked for.
        if (o == window)
            return true;
        auto *widget = qobject_cast<QWidget *>(o);
        if (widget && widget->isWindow() && !qobject_cast<QMenu *>(widget))
            return false;
    }
    return false;
}

void setCaption(QObject *target, const QString &text)
{
    // Buttons, labels, group boxes and menus are widgets too, so the plain QWidget case has to
    // come last; earlier, it would set their window title instead.
    if (auto *button = qobject_cast<QAbstractButton *>(target))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(target))
        label->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(target))
        group->setTitle(text);
    else if (auto *action = qobject_cast<QAction *>(target))
        action->setText(text);
    else if (auto *menu = qobject_cast<QMenu *>(target))
        menu->setTitle(text);
    else if (auto *widget = qobject_cast<QWidget *>(target))
        widget->setWindowTitle(text);
}

void setHint(QObject *target, const QString &text)
{
    if (auto *action = qobject_cast<QAction *>(target))
        action->setToolTip(text);
    else if (auto *widget = qobject_cast<QWidget *>(target))
        widget->setToolTip(text);
}

} // namespace

// Being a child of the window, the translator is destroyed with it. It takes the current language
// at once, so texts added next need no language change to come out right.
Translator::Translator(QWidget *window, const char *context)
    : QObject(window), window_(window), context_(context), language_(LanguageDispatcher::current())
{
    LanguageDispatcher::enrol(this);
}

Translator::~Translator() { LanguageDispatcher::withdraw(this); }

void Translator::title(Text text) { add(Role::Title, {text}); }
void Translator::captions(std::initializer_list<Text> texts) { add(Role::Caption, texts); }
void Translator::hints(std::initializer_list<Text> texts) { add(Role::Hint, texts); }
void Translator::messages(std::initializer_list<Text> texts) { add(Role::Message, texts); }

void Translator::add(Role role, std::initializer_list<Text> texts)
{
    for (const Text &text : texts) {
        entries_.push_back({role, text});
        put(entries_.back());
    }
}

QString Translator::text(const char *key) const
{
    for (const Entry &entry : entries_)
        if (entry.role == Role::Message && std::strcmp(entry.text.key, key) == 0)
            return translate(language_, context_, entry.text.source, entry.text.key);
    // A key that was not registered as a message comes back as its own text.
    return QString::fromUtf8(key);
}

void Translator::apply(int language)
{
    language_ = language;
    for (const Entry &entry : entries_)
        put(entry);
}

QObject *Translator::target(const char *name) const
{
    // The search goes through all levels and a name may occur more than once, for instance in a
    // dialog owned by this window, so the first object that shows in the window itself is taken.
    const QList<QObject *> named = window_->findChildren<QObject *>(QString::fromUtf8(name));
    for (QObject *object : named)
        if (belongsTo(object, window_))
            return object;
    return nullptr;
}

void Translator::put(const Entry &entry)
{
    if (!window_ || entry.role == Role::Message)
        return;
    const QString text = translate(language_, context_, entry.text.source, entry.text.key);
    if (entry.role == Role::Title) {
        window_->setWindowTitle(text);
        return;
    }
    // A name that matches nothing is passed over without an error.
    if (QObject *object = target(entry.text.key))
        entry.role == Role::Caption ? setCaption(object, text) : setHint(object, text);
}

} // namespace visits::i18n
