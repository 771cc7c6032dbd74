#pragma once
// The process's time zone for one test: TZ set (and the C library told) on
// construction, the one before given back on destruction. Qt and the data
// layer read local times through the C library, so both follow it.
#include <QByteArray>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace visits::test {

class ScopedZone {
public:
    explicit ScopedZone(const char *zone)
    {
        if (const char *before = std::getenv("TZ"))
            before_ = QByteArray(before);
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedZone()
    {
        if (before_)
            setenv("TZ", before_->constData(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedZone(const ScopedZone &) = delete;
    ScopedZone &operator=(const ScopedZone &) = delete;

private:
    std::optional<QByteArray> before_;
};

// Where clocks sprang forward at midnight: in this zone 04/11/2018 began at 01:00.
inline constexpr const char *skippedMidnightZone = "America/Sao_Paulo";

} // namespace visits::test
