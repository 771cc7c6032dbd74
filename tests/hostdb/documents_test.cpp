// CPF and CNPJ check digits.
#include "hostdb/documents.h"

#include <gtest/gtest.h>

using namespace visits::hostdb;

namespace {

TEST(Documents, CheckDigitsOfKnownNumbers)
{
    // Published example numbers and numbers whose remainders hit the 0/1 rule.
    const struct {
        const char *base;
        // Both digits are compared as text, so a leading zero counts. For 100000001 the first
        // weighted sum is 10 + 2 = 12, remainder 1 modulo 11, which gives 0 and not 10; the second
        // is 11 + 3 = 14, remainder 3, giving 8.
        const char *digits;
    } cpfs[] = {{"529982247", "25"}, {"111444777", "35"}, {"123456789", "09"},
                   {"100000001", "08"}, {"000000019", "10"}, {"200000003", "70"}};
    for (const auto &c : cpfs)
        EXPECT_EQ(cpfCheckDigits(QLatin1String(c.base)), QLatin1String(c.digits)) << c.base;

    const struct {
        const char *base;
        // In 000000000018 the second digit meets the rule: 4 + 24 + 6 = 34, remainder 1, giving 0.
        const char *digits;
    } cnpjs[] = {{"112223330001", "81"}, {"000000000001", "91"}, {"000000000006", "04"}, {"000000000018", "30"}};
    for (const auto &c : cnpjs)
        EXPECT_EQ(cnpjCheckDigits(QLatin1String(c.base)), QLatin1String(c.digits)) << c.base;
}

TEST(Documents, FormatsAsTyped)
{
    EXPECT_EQ(formatCpf(QStringLiteral("52998224725")), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(formatCnpj(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
}

} // namespace
