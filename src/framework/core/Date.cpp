/*
 * Turns a count of seconds since the start of 1904 into calendar parts and back. The day number,
 * the count divided by 86400 and floored, goes through civilFromDays to give the date, and the
 * rest of the day gives the time; assign runs the other way. Each setter splits the count with
 * parts(), replaces one part and hands them all to assign, which normalises them and writes
 * total_.
 */
#include "framework/core/Date.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace fw {

namespace {

constexpr double kDay = 86400.0;

// Rounds towards minus infinity, where plain division rounds towards zero: floorDiv(-1, 12) is -1,
// not 0. Dates before the epoch and months below 1 depend on it.
long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 1970-01-01 of a proleptic Gregorian date (year 0 exists, as 1 BC), and back.
long long daysFromCivil(long long y, long long m, long long d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    const long long era = floorDiv(y, 400);
    const long long yoe = y - era * 400;
    // With March as month 0, (153 * m + 2) / 5 gives the days before each month: 0, 31, 61, 92 and
    // so on.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01 itself, era is 4 and doe is 135080, which gives 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, long long& y, int& m, int& d) {
    z += 719468;
    const long long era = floorDiv(z, 146097);
    const long long doe = z - era * 146097;
    // Takes out the leap days passed so far in the era, so that dividing by 365 gives the right
    // year even on the last day of a leap year.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// This is -24107: 66 years of 365 days plus 17 leap days before 1970.
const long long kEpochDays = daysFromCivil(1904, 1, 1);

// Floors rather than truncates, so a total of -1 is day -1 and reads as 1903-12-31 23:59:59.
long long dayNumberOf(double total) { return (long long)std::floor(total / kDay); }

QDate dateOf(double total) {
    long long y;
    int m, d;
    civilFromDays(dayNumberOf(total) + kEpochDays, y, m, d);
    return QDate(int(y), m, d);
}

}  // namespace

Date::Date(int year, int month, int day, int hour, int minute, int second) {
    assign(year, month, day, hour, minute, second, 0);
}

Date Date::Now() {
    // Date and time come from a single reading, so they cannot fall on either side of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    Date out;
    out.assign(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec() / 1000.0);
    return out;
}

Date Date::FromTotalSeconds(double seconds) {
    Date d;
    d.total_ = seconds;
    return d;
}

Date::Parts Date::parts() const {
    const long long days = dayNumberOf(total_);
    long long y;
    int m, d;
    civilFromDays(days + kEpochDays, y, m, d);
    double secs = total_ - double(days) * kDay;  // 0 <= secs < 86400, barring rounding
    if (!(secs >= 0)) secs = 0;
    const double whole = std::floor(secs);
    // A total just below a day boundary, such as -1e-12, can round to a full 86400 here; the cap
    // keeps it at 23:59:59 instead of hour 24.
    int s = whole > 86399 ? 86399 : int(whole);
    return Parts{int(y), m, d, s / 3600, s / 60 % 60, s % 60, secs - whole};
}

void Date::assign(long long year, long long month, long long day, long long hour, long long minute,
                  long long second, double fraction) {
    // Months carry into years; days, hours, minutes and seconds are plain offsets from the month's start.
    year += floorDiv(month - 1, 12);
    // The year has to be adjusted first, because both lines need the month as it was passed in.
    // Month 13 of 2024 becomes month 1 of 2025, and month 0 becomes month 12 of the year before.
    month = month - floorDiv(month - 1, 12) * 12;
    const long long dayNumber = daysFromCivil(year, month, 1) - kEpochDays + (day - 1);
    total_ = double(dayNumber) * kDay + double(hour * 3600 + minute * 60 + second) + fraction;
}

int Date::Year() const { return parts().year; }
int Date::Month() const { return parts().month; }
int Date::Day() const { return parts().day; }
int Date::Hour() const { return parts().hour; }
int Date::Minute() const { return parts().minute; }
int Date::Second() const { return parts().second; }

void Date::setYear(int v) {
    const Parts p = parts();
    assign(v, p.month, p.day, p.hour, p.minute, p.second, p.fraction);
}
// The day is kept and carried over if the new month is too short: 31 January 2023 set to month 2
// becomes 3 March. The order in which several parts are set can therefore change the result.
void Date::setMonth(int v) {
    const Parts p = parts();
    assign(p.year, v, p.day, p.hour, p.minute, p.second, p.fraction);
}
void Date::setDay(int v) {
    const Parts p = parts();
    assign(p.year, p.month, v, p.hour, p.minute, p.second, p.fraction);
}
void Date::setHour(int v) {
    const Parts p = parts();
    assign(p.year, p.month, p.day, v, p.minute, p.second, p.fraction);
}
void Date::setMinute(int v) {
    const Parts p = parts();
    assign(p.year, p.month, p.day, p.hour, v, p.second, p.fraction);
}
void Date::setSecond(int v) {
    const Parts p = parts();
    assign(p.year, p.month, p.day, p.hour, p.minute, v, p.fraction);
}

int Date::DayOfWeek() const {
    // 1970-01-01 was a Thursday (5 counting Sunday as 1).
    const long long z = dayNumberOf(total_) + kEpochDays;
    // The second + 7 and % 7 bring negative remainders back into 0..6. For 1904-01-01, z is
    // -24107, the remainder is -2, then 5, and the result is 6, a Friday.
    return int(((z + 4) % 7 + 7) % 7) + 1;
}

int Date::DayOfYear() const {
    const Parts p = parts();
    return int(daysFromCivil(p.year, p.month, p.day) - daysFromCivil(p.year, 1, 1)) + 1;
}

QString Date::SQLDate() const {
    const Parts p = parts();
    return QStringLiteral("%1-%2-%3")
        .arg(p.year, 4, 10, QLatin1Char('0'))
        .arg(p.month, 2, 10, QLatin1Char('0'))
        .arg(p.day, 2, 10, QLatin1Char('0'));
}

// Fractions of a second are cut off, not rounded, and so are lost when the text is read back.
QString Date::SQLDateTime() const {
    const Parts p = parts();
    return SQLDate() + QStringLiteral(" %1:%2:%3")
                           .arg(p.hour, 2, 10, QLatin1Char('0'))
                           .arg(p.minute, 2, 10, QLatin1Char('0'))
                           .arg(p.second, 2, 10, QLatin1Char('0'));
}

bool Date::setSQLDate(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(-?\\d{1,6})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return false;
    const int month = m.captured(2).toInt(), day = m.captured(3).toInt();
    // Groups missing from the text convert to 0, so a date alone is read as midnight. The pattern
    // allows no sign here, which is why only the upper bounds are checked below.
    const int hour = m.captured(4).toInt(), minute = m.captured(5).toInt(), second = m.captured(6).toInt();
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return false;
    assign(m.captured(1).toInt(), month, day, hour, minute, second, 0);
    return true;
}

namespace {

// The C locale speaks no language: its forms would bring English month names, so the numeric forms stand in.
bool sansLangue(const QLocale& l) { return l.language() == QLocale::C; }

}  // namespace

QString Date::ShortDate() const {
    const QLocale l;
    if (sansLangue(l)) return dateOf(total_).toString(QStringLiteral("dd/MM/yyyy"));
    return l.toString(dateOf(total_), QLocale::ShortFormat);
}

QString Date::LongDate() const {
    const QLocale l;
    if (sansLangue(l)) return dateOf(total_).toString(QStringLiteral("dd/MM/yyyy"));
    return l.toString(dateOf(total_), QLocale::LongFormat);
}

QString Date::ShortTime() const {
    const Parts p = parts();
    const QLocale l;
    if (sansLangue(l)) return QTime(p.hour, p.minute).toString(QStringLiteral("HH:mm"));
    return l.toString(QTime(p.hour, p.minute, p.second), QLocale::ShortFormat);
}

QString Date::LongTime() const {
    const Parts p = parts();
    const QLocale l;
    if (sansLangue(l)) return QTime(p.hour, p.minute, p.second).toString(QStringLiteral("HH:mm:ss"));
    // The old long time had the seconds but no time zone ("t" in Qt's long forms).
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
    // The zone may stand at either end or in the middle of the format: a single space takes its
    // place, and trimming removes that space at the ends.
    QString forme = l.timeFormat(QLocale::LongFormat);
    forme.replace(zone, QStringLiteral(" "));
    return l.toString(QTime(p.hour, p.minute, p.second), forme.trimmed());
}

}  // namespace fw
