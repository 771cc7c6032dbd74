/*
 * Computes the two check digits of CPF and CNPJ numbers and puts the punctuation into complete
 * ones. The second digit is summed over the input plus the first, so the order of the two calls
 * matters. Callers must pass plain digits of the right length.
 */
#include "hostdb/documents.h"

namespace visits::hostdb {

namespace {

// Σ digit × weight, remainder modulo 11: 0 or 1 give 0, otherwise 11 − remainder.
QChar checkDigit(const QString &digits, const int *weights)
{
    int sum = 0;
    // The text's length sets the loop, so `weights` needs an entry for each character.
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += (digits[i].unicode() - u'0') * weights[i];
    const int rest = sum % 11;
    return QChar(u'0' + (rest < 2 ? 0 : 11 - rest));
}

} // namespace

QString cpfCheckDigits(const QString &nineDigits)
{
    static constexpr int first[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int second[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    // For 111444777 the sums are 162 (remainder 8, digit 3) and, with that 3 appended, 204
    // (remainder 6, digit 5), giving "35".
    const QChar one = checkDigit(nineDigits, first);
    const QChar two = checkDigit(nineDigits + one, second);
    return QString(one) + two;
}

QString cnpjCheckDigits(const QString &twelveDigits)
{
    static constexpr int first[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int second[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const QChar one = checkDigit(twelveDigits, first);
    const QChar two = checkDigit(twelveDigits + one, second);
    return QString(one) + two;
}

QString formatCpf(const QString &d)
{
    return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

QString formatCnpj(const QString &d)
{
    return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

} // namespace visits::hostdb
