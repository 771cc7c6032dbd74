#pragma once
// The texts of one window in the three languages: captions keyed by the
// objectName of a control (and the window itself), hints, and messages keyed
// by a text id ("IDS_0"). Applying a language sets them on the window.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace visits::i18n {

class LanguageDispatcher;

class Translator : public QObject {
    Q_OBJECT
public:
    // Registers with `dispatcher` (if given) and follows its language.
    Translator(QWidget *window, LanguageDispatcher *dispatcher);
    ~Translator() override;

    // texts: Portuguese, Spanish, English.
    void caption(const QString &objectName, const QStringList &texts);
    void hint(const QString &objectName, const QStringList &texts);
    void message(const QString &id, const QStringList &texts);

    // A message in the active language (Portuguese when it has no text there).
    QString text(const QString &id) const;
    int language() const { return language_; }
    void apply(int language);

private:
    static QString pick(const QStringList &texts, int language);
    void setCaption(QObject *target, const QString &text);

    QPointer<QWidget> window_;
    QPointer<LanguageDispatcher> dispatcher_;
    QHash<QString, QStringList> captions_;
    QHash<QString, QStringList> hints_;
    QHash<QString, QStringList> messages_;
    int language_ = 1;
};

} // namespace visits::i18n
