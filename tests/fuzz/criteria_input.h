#pragma once
// How the filter's fuzz targets read an input: pieces separated by 0x1F, five
// to a criterion (connector, field, operator, first and second value), at
// most six criteria. A field or operator of one character picks one of the
// known ones by its code, so that every field kind and every operator is
// reached often; anything longer is taken as typed. The seeds in
// corpus/criteria_where and the dictionary criteria_where.dict are written
// for this form.
#include "templates/filter/criteria_where.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

namespace visits::fuzz {

struct Field {
    const char *name;
    templates::FieldKind kind;
};

// The columns of the table the database target filters, each kind at least once.
inline constexpr Field fields[] = {{"NOME", templates::FieldKind::Text},
                                   {"OBS", templates::FieldKind::Text},
                                   {"VALOR", templates::FieldKind::Number},
                                   {"DIA", templates::FieldKind::DateTime},
                                   {"ID", templates::FieldKind::Number}};
inline constexpr std::size_t fieldCount = std::size(fields);

// The kind of a known field, its name compared without regard to case.
inline std::optional<templates::FieldKind> knownKind(const QString &name)
{
    for (const Field &field : fields)
        if (name.compare(QLatin1String(field.name), Qt::CaseInsensitive) == 0)
            return field.kind;
    return std::nullopt;
}

// One character: a known field, or (one code in fieldCount + 1) a field no query has.
inline QString fieldFrom(const QString &piece)
{
    if (piece.size() != 1)
        return piece;
    const std::size_t pick = piece.front().unicode() % (fieldCount + 1);
    return pick < fieldCount ? QString::fromLatin1(fields[pick].name) : QStringLiteral("SEM_CAMPO");
}

inline QString operatorFrom(const QString &piece)
{
    if (piece.size() != 1)
        return piece;
    const QStringList &names = templates::operatorNames();
    return names[piece.front().unicode() % names.size()];
}

inline std::vector<templates::Criterion> criteriaOf(const std::uint8_t *data, std::size_t size)
{
    const QStringList pieces =
        QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(QChar(0x1F));
    std::vector<templates::Criterion> criteria;
    for (qsizetype i = 0; i + 4 < pieces.size() && criteria.size() < 6; i += 5)
        criteria.push_back({pieces[i], fieldFrom(pieces[i + 1]), operatorFrom(pieces[i + 2]), pieces[i + 3],
                            pieces[i + 4]});
    return criteria;
}

} // namespace visits::fuzz
