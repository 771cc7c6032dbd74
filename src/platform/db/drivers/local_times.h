#pragma once
// Local date-times for the drivers' value readers. The engines store a
// date-time as the wall-clock time it shows; the module reads it as that
// wall-clock time in the workstation's zone.
//
// Which instant a wall-clock time is has one fixed answer here: the one whose
// local time shows it, for an hour the clocks went back over (shown twice)
// the first of the two, and for a time the clocks skipped the one as far
// after the gap as the time was into it. QDateTime(date, time) leaves that choice to
// the C library, whose answer depends on the calls made before.
//
// Finding the instant asks the C library about the zone several times, which
// costs more than the rest of reading a row; recent results are therefore
// kept, by exact date and time, and handed out again. The kept
// results are dropped at every turn of the second, so that a change of the
// system's zone is seen within a second, and when the TZ variable has
// changed, which is looked at once a second and whenever a statement begins
// (checkZone). The text a value was last read from is kept too, with its
// result, and dropped with the rest.
#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

namespace visits::db::drivers {

class LocalTimes {
public:
    QDateTime get(QDate date, QTime time)
    {
        if (!date.isValid() || !time.isValid())
            return QDateTime(date, time);
        int year = 0, month = 0, day = 0;
        date.getDate(&year, &month, &day);
        return get(year, month, day, time.msecsSinceStartOfDay());
    }

    // The same from the parts as read from text, without building a QDate
    // or QTime for a date-time seen recently. An impossible date or time
    // gives an invalid QDateTime.
    QDateTime get(int year, int month, int day, int msecs)
    {
        // Years far beyond any stored date would overflow the key: built each time.
        if (year > maxYear || year < -maxYear || month < 1 || month > 12 || day < 1 || day > 31 || msecs < 0
            || msecs >= msecsPerDay)
            return build(year, month, day, msecs);
        forgetWhenStale(false);
        const qint64 key = ((qint64(year) * 13 + month) * 32 + day) * msecsPerDay + msecs;
        Entry &entry = entries_[(quint64(key) * 0x9E3779B97F4A7C15ull) >> (64 - slotBits)];
        if (entry.key != key) {
            entry.value = build(year, month, day, msecs);
            entry.key = key;
        }
        return entry.value;
    }

    void checkZone() { forgetWhenStale(true); }

    // The date-time last read from `text` (a driver's stored text form), if
    // that was the last text read and nothing has been forgotten since: a
    // column of equal values is read once. A short text only.
    bool lastRead(const char *text, qsizetype size, QDateTime &value)
    {
        forgetWhenStale(false);
        if (size != lastSize_ || (size > 0 && std::memcmp(text, lastText_.data(), std::size_t(size)) != 0))
            return false;
        value = lastValue_;
        return true;
    }
    void keepLastRead(const char *text, qsizetype size, const QDateTime &value)
    {
        if (size < 0 || std::size_t(size) > lastText_.size()) {
            lastSize_ = -1;
            return;
        }
        if (size > 0)
            std::memcpy(lastText_.data(), text, std::size_t(size));
        lastSize_ = size;
        lastValue_ = value;
    }

    // The instant whose local time shows `date` `time` (the first of two).
    static QDateTime resolve(QDate date, QTime time)
    {
        const qint64 wall = QDateTime(date, time, QTimeZone::utc()).toMSecsSinceEpoch();
        constexpr qint64 halfDay = 12LL * 3600 * 1000;
        const qint64 before = offsetAt(wall - halfDay);
        const qint64 after = offsetAt(wall + halfDay);
        // The larger offset gives the earlier instant.
        for (const qint64 offset : {std::max(before, after), std::min(before, after)}) {
            const QDateTime local = QDateTime::fromMSecsSinceEpoch(wall - offset * 1000, Qt::LocalTime);
            if (local.date() == date && local.time() == time)
                return local;
        }
        // A time the clocks skipped (00:30 where they sprang from 00:00 to
        // 01:00): read with the offset before the gap, that is as far after
        // the gap as it was into it (01:30), as PostgreSQL reads it. Never an
        // invalid value: the visit read is kept.
        const QDateTime placed =
            QDateTime::fromMSecsSinceEpoch(wall - std::min(before, after) * 1000, Qt::LocalTime);
        return placed.isValid() ? placed : QDateTime(date, time);
    }

private:
    static constexpr int slotBits = 8;
    static constexpr qint64 msecsPerDay = 86400000;
    static constexpr qint64 maxYear = std::numeric_limits<qint64>::max() / (13 * 32 * msecsPerDay) - 1;
    static constexpr qint64 none = std::numeric_limits<qint64>::min();

    static QDateTime build(int year, int month, int day, int msecs)
    {
        const QDate date(year, month, day);
        const QTime time = msecs >= 0 && msecs < msecsPerDay ? QTime::fromMSecsSinceStartOfDay(msecs) : QTime();
        if (!date.isValid() || !time.isValid())
            return {};
        // Far beyond the C library's reach the zone's rules are Qt's to apply.
        if (date.year() > 9999 || date.year() < -9999)
            return QDateTime(date, time);
        return resolve(date, time);
    }
    struct Entry {
        qint64 key = none;
        QDateTime value;
    };

    // The local offset from UTC, in seconds, at an instant given in UTC milliseconds.
    static qint64 offsetAt(qint64 utcMsecs)
    {
        return QDateTime::fromMSecsSinceEpoch(utcMsecs, Qt::LocalTime).offsetFromUtc();
    }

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

    void forgetWhenStale(bool zoneNow)
    {
        const qint64 second = currentSecond();
        if (second == second_ && !zoneNow)
            return;
        const char *zone = std::getenv("TZ");
        const bool sameZone = zone ? zoneSet_ && zone_ == zone : !zoneSet_;
        if (second == second_ && sameZone)
            return;
        for (Entry &entry : entries_)
            entry.key = none;
        lastSize_ = -1;
        second_ = second;
        zoneSet_ = zone != nullptr;
        zone_ = zone ? zone : "";
    }

    std::array<Entry, std::size_t(1) << slotBits> entries_;
    std::array<char, 32> lastText_{};
    qsizetype lastSize_ = -1;
    QDateTime lastValue_;
    qint64 second_ = none;
    bool zoneSet_ = false;
    std::string zone_;
};

// The data layer runs in one thread (the host's GUI thread). Not
// thread_local: a thread-local object with a destructor would keep the
// module's library loaded after the host unloads it.
inline LocalTimes &recentLocalTimes()
{
    static LocalTimes recent;
    return recent;
}

// The local date-time that shows `date` `time`, from the recent results when it can.
inline QDateTime localDateTime(QDate date, QTime time) { return recentLocalTimes().get(date, time); }
inline QDateTime localDateTime(int year, int month, int day, int msecs)
{
    return recentLocalTimes().get(year, month, day, msecs);
}

// A statement begins: a change of the TZ variable is seen from here on.
inline void checkLocalZone() { recentLocalTimes().checkZone(); }

} // namespace visits::db::drivers
