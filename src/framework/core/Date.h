#pragma once
// The old framework's Date: a wall-clock date and time counted in seconds since 1904-01-01 00:00 local time
// (TotalSeconds, fractions kept). The count is wall-clock arithmetic (every day is 86400 s), so TotalSeconds
// round-trips exactly and does not depend on the time zone. Assigning a part outside its range normalises the
// date (month 13 is January of the next year, day 0 the last day of the previous month, minute -1 the last
// minute of the previous hour).

#include <QString>

namespace fw {

class Date {
public:
    // 1904-01-01 00:00:00.
    Date() = default;
    Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static Date Now();
    static Date FromTotalSeconds(double seconds);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    void setYear(int v);
    void setMonth(int v);
    void setDay(int v);
    void setHour(int v);
    void setMinute(int v);
    void setSecond(int v);

    double TotalSeconds() const { return total_; }
    void setTotalSeconds(double seconds) { total_ = seconds; }

    // 1 = Sunday .. 7 = Saturday.
    int DayOfWeek() const;
    // 1 = January 1st.
    int DayOfYear() const;

    // "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS".
    QString SQLDate() const;
    QString SQLDateTime() const;
    // Read "YYYY-MM-DD" or "YYYY-MM-DD HH:MM[:SS]" (a "T" may separate them); false leaves the date unchanged.
    bool setSQLDate(const QString& text);
    bool setSQLDateTime(const QString& text) { return setSQLDate(text); }

    // In the default locale's short and long forms.
    QString ShortDate() const;
    QString LongDate() const;
    QString ShortTime() const;
    QString LongTime() const;

    friend bool operator==(const Date& a, const Date& b) { return a.total_ == b.total_; }
    friend bool operator<(const Date& a, const Date& b) { return a.total_ < b.total_; }

private:
    struct Parts {
        int year, month, day, hour, minute, second;
        double fraction;
    };
    Parts parts() const;
    void assign(long long year, long long month, long long day, long long hour, long long minute, long long second,
                double fraction);

    double total_ = 0;
};

}  // namespace fw
