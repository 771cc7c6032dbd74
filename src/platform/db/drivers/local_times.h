#pragma once
// Local date-times for the drivers' value readers. QDateTime(date, time)
// makes the C library look at the system's zone on every call (with TZ
// unset, glibc checks the zone file each time), which costs more than the
// rest of reading a row. Recent results are therefore kept per thread, by
// exact date and time, and handed out again: a result is always what
// QDateTime(date, time) gave for that date and time, daylight saving time
// included. The kept results are dropped when the TZ variable changes (seen
// at once) and at every turn of the second, so that any other change of the
// system's zone is seen within a second.
#include <QDateTime>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

namespace visits::db::drivers {

class LocalTimes {
public:
    QDateTime get(QDate date, QTime time)
    {
        // Days far beyond any stored date would overflow the key: built each time.
        const qint64 day = date.toJulianDay();
        if (!date.isValid() || !time.isValid() || day > maxDay || day < -maxDay)
            return QDateTime(date, time);
        forgetWhenStale();
        const qint64 key = day * msecsPerDay + time.msecsSinceStartOfDay();
        Entry &entry = entries_[(quint64(key) * 0x9E3779B97F4A7C15ull) >> (64 - slotBits)];
        if (entry.key != key) {
            entry.value = QDateTime(date, time);
            entry.key = key;
        }
        return entry.value;
    }

private:
    static constexpr int slotBits = 8;
    static constexpr qint64 msecsPerDay = 86400000;
    static constexpr qint64 maxDay = std::numeric_limits<qint64>::max() / msecsPerDay - 1;
    static constexpr qint64 none = std::numeric_limits<qint64>::min();
    struct Entry {
        qint64 key = none;
        QDateTime value;
    };

    static qint64 currentSecond()
    {
#ifdef CLOCK_MONOTONIC_COARSE
        timespec now;
        clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
        return qint64(now.tv_sec);
#else
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
#endif
    }

    void forgetWhenStale()
    {
        const qint64 second = currentSecond();
        const char *zone = std::getenv("TZ");
        const bool sameZone = zone ? zoneSet_ && zone_ == zone : !zoneSet_;
        if (second == second_ && sameZone)
            return;
        for (Entry &entry : entries_)
            entry.key = none;
        second_ = second;
        zoneSet_ = zone != nullptr;
        zone_ = zone ? zone : "";
    }

    std::array<Entry, std::size_t(1) << slotBits> entries_;
    qint64 second_ = none;
    bool zoneSet_ = false;
    std::string zone_;
};

// QDateTime(date, time) in local time, from this thread's recent results when it can.
inline QDateTime localDateTime(QDate date, QTime time)
{
    thread_local LocalTimes recent;
    return recent.get(date, time);
}

} // namespace visits::db::drivers
