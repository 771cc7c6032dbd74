#pragma once
// A statement whose text carries a secret: SET ROLE <role> IDENTIFIED BY
// <password>. The password is taken out before anything reads the text
// (parameters, the translator and its cache, error texts) and comes back only
// as a bound value: whatever characters it holds (':', quotes, blanks), it is
// never read as SQL and never appears in a message.
#include "platform/sql/translator.h"

#include <QString>
#include <vector>

namespace visits::db {

class SecretStatement {
public:
    explicit SecretStatement(const QString &statement);

    // The statement with the secret replaced by a marker; the statement
    // itself when it carries none.
    const QString &text() const { return text_; }
    bool hasSecret() const { return hasSecret_; }
    // The translation's hidden values, the marker given back as the secret.
    std::vector<QString> hiddenValues(const sql::Translation &translation) const;

private:
    QString text_;
    QString secret_;
    bool hasSecret_ = false;
};

} // namespace visits::db
