#pragma once
// The same document listed twice among those on site (a visitor entered
// again without an exit for the first visit): the roll call and the
// shift-change review show the document with how many times it is listed.
// Documents are the same when their digits are; one without digits is never
// counted.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace visits::gate {

// For each document of the list, how many documents of the list have its digits (0 without digits).
std::vector<int> timesListed(const QStringList &documents);
// How many visits without an exit have each document's digits.
QHash<QString, int> documentsOnSite();
// "(2x) 529.982.247-25" when listed more than once (the mark first, where a
// narrow column still shows it); the document itself otherwise.
QString markedDocument(const QString &document, int times);

} // namespace visits::gate
