/*
 * Looks a text up in the embedded catalogues of one language. translate() gets the list from
 * catalogues(), which has load() read the files on the first request for that language and keeps
 * them afterwards. The first catalogue with an answer wins, and the source text stands in when
 * none has one.
 */
#include "platform/i18n/catalogue.h"

#include "platform/i18n/language_dispatcher.h"

#include <QDir>
#include <QTranslator>
#include <memory>
#include <vector>

namespace visits::i18n {

namespace {

using Translators = std::vector<std::unique_ptr<QTranslator>>;

// Every embedded catalogue of one language suffix ("es", "en"), loaded once.
Translators load(const QString &suffix)
{
    Translators loaded;
    const QDir folder(QStringLiteral(":/visits/i18n"));
    // Sorting by name fixes the search order, and with it the winner when two catalogues hold the
    // same entry.
    const QStringList files =
        folder.entryList({QStringLiteral("*_") + suffix + QStringLiteral(".qm")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(folder.filePath(file)))
            loaded.push_back(std::move(translator));
    }
    return loaded;
}

const Translators *catalogues(int language)
{
    switch (language) {
    case Spanish: {
        static const Translators spanish = load(QStringLiteral("es"));
        return &spanish;
    }
    case English: {
        static const Translators english = load(QStringLiteral("en"));
        return &english;
    }
    // Portuguese ends up here too, since the source texts are already in it.
    default:
        return nullptr;
    }
}

} // namespace

QString translate(int language, const char *context, const char *source, const char *key)
{
    if (const Translators *translators = catalogues(language)) {
        for (const auto &translator : *translators) {
            const QString text = translator->translate(context, source, key);
            if (!text.isNull())
                return text;
        }
    }
    return QString::fromUtf8(source);
}

} // namespace visits::i18n
