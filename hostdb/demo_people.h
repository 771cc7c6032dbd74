#pragma once
// Names, firms, vehicles and notes the demo plant's rows are drawn from, and
// the small deterministic random source that draws them: the same seed gives
// the same plant on every machine.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace visits::hostdb::demo {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // A whole number from low to high, both included.
    int between(int low, int high);
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <typename List>
    const auto &pick(const List &list)
    {
        return list[between(0, int(std::size(list)) - 1)];
    }

private:
    std::uint64_t state_;
};

QString personName(Random &random);
QString randomCpf(Random &random);   // formatted, valid check digits
QString randomDigits(Random &random, int count);
QString randomPlate(Random &random); // ABC1234 or ABC1D23, without the dash
QString randomRg(Random &random);    // an identity card number as people type it

extern const QStringList firmNames;     // registered firms (suppliers, farms, carriers)
extern const QStringList visitorFirms;  // what visitors say they come from
extern const QStringList vehicles;
extern const QStringList notes;
extern const QStringList jobTitles;
extern const QStringList cities;        // "CITY/UF"

} // namespace visits::hostdb::demo
