/*
 * Holds the sections of a localisation file and answers lookups from the selected one. After
 * loadFromFile() the caller still has to choose a section with setLanguageIndex(), and the
 * localizer must be switched on with setActive(); until both are done text() returns the built-in
 * text. Loading and real changes of either setting emit changed().
 */
#include "platform/i18n/grid_localizer.h"

#include <QFile>
#include <QTextStream>
#include <stdexcept>

namespace visits::i18n {

void GridLocalizer::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("Cannot read the localisation file %1: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    // Parsed into locals first, so an error halfway leaves the texts in force untouched.
    QStringList names;
    std::vector<QHash<QString, QString>> sections;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            names << line.mid(1, line.size() - 2).trimmed();
            sections.emplace_back();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Refuses a line without '=', an empty id and an entry before the first section.
        if (eq <= 0 || sections.empty())
            throw std::runtime_error(QStringLiteral("The localisation file %1 is not valid at line %2")
                                         .arg(path)
                                         .arg(lineNumber)
                                         .toStdString());
        // Cut at the first '=', so the text itself may contain more of them. When an id is
        // repeated within a section, the last text stays.
        sections.back().insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    sectionNames_ = names;
    sections_ = std::move(sections);
    // The old index could mean another language in the new file, so the choice is dropped.
    languageIndex_ = -1;
    emit changed();
}

void GridLocalizer::setLanguageIndex(int index)
{
    if (index == languageIndex_)
        return;
    languageIndex_ = index;
    emit changed();
}

void GridLocalizer::setActive(bool on)
{
    if (on == active_)
        return;
    active_ = on;
    emit changed();
}

QString GridLocalizer::text(const QString &id, const QString &builtIn) const
{
    // setLanguageIndex() accepts any number, so the range is checked here.
    if (!active_ || languageIndex_ < 0 || languageIndex_ >= int(sections_.size()))
        return builtIn;
    return sections_[size_t(languageIndex_)].value(id, builtIn);
}

GridLocalizer &gridLocalizer()
{
    static GridLocalizer localizer;
    return localizer;
}

} // namespace visits::i18n
