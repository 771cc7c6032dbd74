#include "platform/i18n/translator.h"

#include "platform/i18n/language_dispatcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

namespace visits::i18n {

Translator::Translator(QWidget *window, LanguageDispatcher *dispatcher)
    : QObject(window), window_(window), dispatcher_(dispatcher)
{
    if (dispatcher_)
        dispatcher_->registerTranslator(this);
}

Translator::~Translator()
{
    if (dispatcher_)
        dispatcher_->unregisterTranslator(this);
}

void Translator::caption(const QString &objectName, const QStringList &texts) { captions_.insert(objectName, texts); }
void Translator::hint(const QString &objectName, const QStringList &texts) { hints_.insert(objectName, texts); }
void Translator::message(const QString &id, const QStringList &texts) { messages_.insert(id, texts); }

QString Translator::pick(const QStringList &texts, int language)
{
    if (texts.isEmpty())
        return {};
    const int index = language - 1;
    if (index >= 0 && index < texts.size() && !texts[index].isNull())
        return texts[index];
    return texts.first();
}

QString Translator::text(const QString &id) const { return pick(messages_.value(id), language_); }

void Translator::setCaption(QObject *target, const QString &text)
{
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

void Translator::apply(int language)
{
    language_ = language;
    if (!window_)
        return;
    for (auto it = captions_.constBegin(); it != captions_.constEnd(); ++it) {
        QObject *target = window_->objectName() == it.key() ? window_.data()
                                                            : window_->findChild<QObject *>(it.key());
        if (target)
            setCaption(target, pick(it.value(), language));
    }
    for (auto it = hints_.constBegin(); it != hints_.constEnd(); ++it) {
        if (auto *target = window_->findChild<QObject *>(it.key())) {
            if (auto *action = qobject_cast<QAction *>(target))
                action->setToolTip(pick(it.value(), language));
            else if (auto *widget = qobject_cast<QWidget *>(target))
                widget->setToolTip(pick(it.value(), language));
        }
    }
}

} // namespace visits::i18n
