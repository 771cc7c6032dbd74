#pragma once
// How a session writes text and dates on the wire. The server sends text in
// the session's client_encoding and dates in its DateStyle, both of which the
// host that owns the session may have set as it likes; libpq reports their
// current values with every change. The driver reads and writes in whatever
// they are now and never sets them on a session it does not own.
#include "platform/db/types.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <cstring>
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <memory>
#include <string>
#include <string_view>

namespace visits::db::postgres::detail {

// What a timestamp column holds, for reading its text.
enum class DateKind { Timestamp, TimestampTz, Date };

class WireFormat {
public:
    // The session's formats as libpq reports them now: `known` again when
    // nothing changed since it was made. Throws DbError for a client
    // encoding the module cannot read.
    static std::shared_ptr<const WireFormat> current(PGconn *conn, std::shared_ptr<const WireFormat> known);

    // Text the server sent.
    QString text(const char *data, qsizetype size) const;
    QString text(const char *data) const { return text(data, qsizetype(std::strlen(data))); }
    // Text for the server; a character the encoding cannot hold is a Usage error naming `what`.
    QByteArray encode(const QString &text, const QString &what) const;
    // A statement the translator wrote in UTF-8, in the session's encoding.
    std::string statement(const std::string &utf8) const;

    // A date or timestamp as the session's DateStyle writes it, in local
    // time; invalid for anything else ("infinity").
    QDateTime dateTime(std::string_view text, DateKind kind) const;

    bool utf8() const { return encoding_ == Encoding::Utf8; }

private:
    enum class Encoding { Utf8, Latin1, Other };
    enum class Style { Iso, Sql, Postgres, German };

    WireFormat() = default;
    QDateTime nonIso(std::string_view text, DateKind kind) const;

    std::string encodingName_, dateStyleName_, timeZoneName_;
    Encoding encoding_ = Encoding::Utf8;
    QByteArray otherName_; // the encoding's name for Qt (Other)
    Style style_ = Style::Iso;
    bool dayFirst_ = false;
    QTimeZone sessionZone_;
};

} // namespace visits::db::postgres::detail
