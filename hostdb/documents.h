#pragma once
// Brazilian tax numbers: CPF (people, 11 digits) and CNPJ (firms, 14 digits),
// each ending in two check digits computed modulo 11.
#include <QString>

namespace visits::hostdb {

// The two check digits for the first 9 digits of a CPF / 12 digits of a CNPJ.
QString cpfCheckDigits(const QString &nineDigits);
QString cnpjCheckDigits(const QString &twelveDigits);

// 000.000.000-00 and 00.000.000/0000-00 for 11 and 14 digits.
QString formatCpf(const QString &elevenDigits);
QString formatCnpj(const QString &fourteenDigits);

} // namespace visits::hostdb
