/*
 * Derives, checks and draws role passwords. hashPassword makes a random salt and derives the hash
 * with the current number of rounds. passwordMatches repeats the derivation with the stored salt
 * and rounds, or takes the legacy digest when the rounds are 0, and compares the two hex texts.
 */
#include "hostdb/role_password.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace visits::hostdb {

namespace {

QString legacyDigest(const QString &salt, const QString &password)
{
    return QString::fromLatin1(QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

QString derivedKey(const QString &password, const QString &salt, int iterations)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password.toUtf8());
    mac.addData(salt.toUtf8());
    // The number of the output block, 1 in four big-endian bytes. The length is given because the
    // text begins with a zero byte.
    mac.addData("\0\0\0\1", 4);
    QByteArray u = mac.result();
    QByteArray sum = u;
    // u already holds the first round, so an iteration count of 1 skips the loop.
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype j = 0; j < sum.size(); ++j)
            sum[j] = char(sum[j] ^ u[j]);
    }
    return QString::fromLatin1(sum.toHex());
}

PasswordHash hashPassword(const QString &password)
{
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    PasswordHash result;
    // derivedKey takes these 32 hex characters as the salt, not the 16 raw bytes.
    result.salt = QString::fromLatin1(salt.toHex());
    result.iterations = rolePasswordIterations;
    result.hash = derivedKey(password, result.salt, result.iterations);
    return result;
}

bool passwordMatches(const QString &password, const PasswordHash &stored)
{
    const QString candidate = stored.iterations > 0 ? derivedKey(password, stored.salt, stored.iterations)
                                                    : legacyDigest(stored.salt, password);
    // Compares every character, whatever the first difference, so the time
    // taken tells nothing about the stored hash.
    if (candidate.size() != stored.hash.size())
        return false;
    char16_t difference = 0;
    for (qsizetype i = 0; i < stored.hash.size(); ++i)
        difference |= candidate[i].unicode() ^ stored.hash[i].toLower().unicode();
    return difference == 0;
}

QString generatePassword()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString password;
    // bounded(36) gives 0 to 35, so the closing null of the alphabet is never drawn.
    for (int i = 0; i < 29; ++i)
        password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(36)]);
    return password;
}

} // namespace visits::hostdb
