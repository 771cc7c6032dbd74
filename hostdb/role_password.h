#pragma once
// The role password is kept only derived: PBKDF2-HMAC-SHA256 of the
// password's UTF-8 bytes with the salt (a hex text, taken as its bytes),
// `iterations` rounds, one 32-byte block, in hex. A hash made before key
// derivation (iterations 0) is hex(sha256(salt + password)); it is still
// accepted. KORVE.SET_ROLE checks a password against it (on PostgreSQL in
// sql/postgres_role.sql, which computes the same).
#include <QString>

namespace visits::hostdb {

// The rounds a new hash is derived with. sql/postgres_role.sql uses the same
// number when it derives a hash made before anew.
inline constexpr int rolePasswordIterations = 20000;

struct PasswordHash {
    QString salt;
    QString hash;
    int iterations = 0; // 0: one salted SHA-256, as made before key derivation
};

PasswordHash hashPassword(const QString &password);
bool passwordMatches(const QString &password, const PasswordHash &stored);
QString derivedKey(const QString &password, const QString &salt, int iterations);

// A fresh password of 29 upper-case letters and digits from the system's
// random source, as the deployed configuration uses.
QString generatePassword();

} // namespace visits::hostdb
