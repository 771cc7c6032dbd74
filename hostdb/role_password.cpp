#include "hostdb/role_password.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace visits::hostdb {

namespace {

QString digest(const QString &salt, const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

PasswordHash hashPassword(const QString &password)
{
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    PasswordHash result;
    result.salt = QString::fromLatin1(salt.toHex());
    result.hash = digest(result.salt, password);
    return result;
}

bool passwordMatches(const QString &password, const QString &salt, const QString &hash)
{
    // Compares every character, whatever the first difference, so the time
    // taken tells nothing about the stored hash.
    const QString candidate = digest(salt, password);
    if (candidate.size() != hash.size())
        return false;
    char16_t difference = 0;
    for (qsizetype i = 0; i < hash.size(); ++i)
        difference |= candidate[i].unicode() ^ hash[i].toLower().unicode();
    return difference == 0;
}

QString generatePassword()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString password;
    for (int i = 0; i < 29; ++i)
        password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(36)]);
    return password;
}

} // namespace visits::hostdb
