#pragma once
// The role password is kept only as a salted SHA-256 hash: hex(sha256(salt + password)),
// the salt itself a hex text. KORVE.SET_ROLE checks a password against it.
#include <QString>

namespace visits::hostdb {

struct PasswordHash {
    QString salt;
    QString hash;
};

PasswordHash hashPassword(const QString &password);
bool passwordMatches(const QString &password, const QString &salt, const QString &hash);

// A fresh password of 29 upper-case letters and digits from the system's
// random source, as the deployed configuration uses.
QString generatePassword();

} // namespace visits::hostdb
