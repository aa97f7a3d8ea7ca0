/*
 * Checks the core value types at their edges: colours read from text and integers, dates
 * normalised from out-of-range parts, raw memory read in either byte order, and the clock. Tables
 * of input and expected result are walked by loops, with SCOPED_TRACE naming the failing row.
 * Where a value is written and read back, the byte order test also looks at single bytes, because
 * a round trip alone would still pass if both directions were wrong in the same way. The tests
 * share no state, but steps inside a test often reuse one object, so their order matters.
 */
#include "framework/core/Clock.h"
#include "framework/core/Color.h"
#include "framework/core/ColorQt.h"
#include "framework/core/Date.h"
#include "framework/core/Exceptions.h"
#include "framework/core/MemoryBlock.h"

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <cmath>
#include <thread>

using fw::Color;
using fw::Date;
using fw::MemoryBlock;

namespace {

TEST(Color, TextForms) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    };
    // The last pair of an eight-digit &c text is transparency, the reverse of alpha: 80 hex is
    // 128, so alpha is 255 - 128 = 127. Short text fills from the blue end (&hFF is pure blue),
    // and values above FFFFFF give white instead of failing.
    const Case cases[] = {
        {"&hFF8000", true, Color::RGB(255, 128, 0)},
        {"&hff8000", true, Color::RGB(255, 128, 0)},
        {"&cAbCdEf", true, Color::RGB(0xAB, 0xCD, 0xEF)},
        {" &H000000 ", true, Color::RGB(0, 0, 0)},
        {"&cFF000080", true, Color::RGBA(255, 0, 0, 127)},
        {"&hFF", true, Color::RGB(0, 0, 255)},
        {"&h1FFFFFF", true, Color::RGB(255, 255, 255)},
        {"&hFFFFFFFFFFFFFFFFFF", true, Color::RGB(255, 255, 255)},
        {"&hGG0000", false, Color()},
        {"FF0000", false, Color()},
        {"&h", false, Color()},
        {"", false, Color()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected result, so a FromText that never wrote to ok
        // would fail the check.
        bool ok = !c.ok;
        EXPECT_EQ(Color::FromText(c.text, &ok), c.color);
        EXPECT_EQ(ok, c.ok);
    }
    EXPECT_EQ(Color::RGB(255, 128, 0).ToText(), "&hFF8000");
    EXPECT_EQ(Color::RGB(1, 2, 3).ToText(), "&h010203");
    EXPECT_EQ(Color::FromText(Color::RGB(9, 200, 77).ToText()), Color::RGB(9, 200, 77));
}

TEST(Color, ClampsAndConverts) {
    const Color c = Color::RGB(300, -5, 12);
    EXPECT_EQ(c.Red(), 255);
    EXPECT_EQ(c.Green(), 0);
    EXPECT_EQ(c.Blue(), 12);
    EXPECT_EQ(c.Alpha(), 255);
    EXPECT_EQ(Color::RGB(1, 2, 3).ToInteger(), 0x010203);
    EXPECT_EQ(Color::FromInteger(0x0A0B0C), Color::RGB(10, 11, 12));
    // A negative integer gives the default colour, while one above 0xFFFFFF ends at white.
    EXPECT_EQ(Color::FromInteger(-1), Color());
    EXPECT_EQ(Color::FromInteger(0x7FFFFFFF), Color::RGB(255, 255, 255));
    EXPECT_EQ(Color::FromArgb32(Color::RGBA(1, 2, 3, 4).ToArgb32()), Color::RGBA(1, 2, 3, 4));
    const QColor q = fw::toQColor(Color::RGBA(10, 20, 30, 40));
    EXPECT_EQ(q.red(), 10);
    EXPECT_EQ(q.alpha(), 40);
    EXPECT_EQ(fw::fromQColor(QColor(Qt::red)), Color::RGB(255, 0, 0));
}

TEST(Date, PartsAndNormalisation) {
    struct Case {
        int y, mo, d, h, mi, s;
        const char* sql;
    };
    // Out-of-range parts carry into the larger ones, in both directions. Month 0 of 2023 is
    // December 2022, so month -11 is January 2022; day 0 is the last day of the month before;
    // second 60 on New Year's Eve rolls through to the next year.
    const Case cases[] = {
        {2024, 2, 29, 13, 5, 9, "2024-02-29 13:05:09"},
        {2023, 13, 1, 0, 0, 0, "2024-01-01 00:00:00"},
        {2023, 0, 15, 0, 0, 0, "2022-12-15 00:00:00"},
        {2023, -11, 1, 0, 0, 0, "2022-01-01 00:00:00"},
        {2023, 3, 0, 0, 0, 0, "2023-02-28 00:00:00"},
        {2023, 2, 29, 0, 0, 0, "2023-03-01 00:00:00"},
        {2023, 12, 31, 23, 59, 60, "2024-01-01 00:00:00"},
        {2023, 1, 1, 0, -1, 0, "2022-12-31 23:59:00"},
        {2023, 1, 1, 48, 0, 0, "2023-01-03 00:00:00"},
        {1900, 3, 1, 0, 0, 0, "1900-03-01 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(Date(c.y, c.mo, c.d, c.h, c.mi, c.s).SQLDateTime(), c.sql);
    }
    Date d(2023, 11, 30);
    d.setMonth(14);
    EXPECT_EQ(d.SQLDate(), "2024-03-01");  // February 30th of 2024 runs on into March
    // The date was already normalised to 1 March, so this changes nothing; hour 25 then carries
    // one day, giving 2 March at 01:00.
    d.setDay(1);
    d.setHour(25);
    EXPECT_EQ(d.SQLDateTime(), "2024-03-02 01:00:00");
    Date leap(2024, 2, 29, 8);
    leap.setYear(2025);
    EXPECT_EQ(leap.SQLDateTime(), "2025-03-01 08:00:00");
}

// Seconds count from midnight on 1904-01-01 and are negative before it. One day and one second
// later is 86400 + 1 = 86401.
TEST(Date, TotalSecondsAndCalendar) {
    EXPECT_EQ(Date(1904, 1, 1).TotalSeconds(), 0);
    EXPECT_EQ(Date(1904, 1, 2, 0, 0, 1).TotalSeconds(), 86401);
    EXPECT_EQ(Date(1903, 12, 31).TotalSeconds(), -86400);
    // 2001-01-01 is 35430 days after 1904-01-01.
    EXPECT_EQ(Date(2001, 1, 1).TotalSeconds(), 35430.0 * 86400);
    // These values are exact in a double, so they can be compared without a tolerance. The
    // calendar parts hold whole seconds only: 1.5 rebuilt from its parts gives 1.
    for (double t : {0.0, 1.5, 3.0e9 + 0.25, 123456789.0, -1.0e9}) {
        const Date d = Date::FromTotalSeconds(t);
        EXPECT_EQ(d.TotalSeconds(), t);
        const Date rebuilt(d.Year(), d.Month(), d.Day(), d.Hour(), d.Minute(), d.Second());
        EXPECT_EQ(rebuilt.TotalSeconds(), std::floor(t));
    }
    EXPECT_EQ(Date(2024, 6, 2).DayOfWeek(), 1);  // a Sunday
    EXPECT_EQ(Date(2024, 6, 8).DayOfWeek(), 7);
    EXPECT_EQ(Date(1904, 1, 1).DayOfWeek(), 6);  // a Friday
    EXPECT_EQ(Date(2024, 12, 31).DayOfYear(), 366);
    // 31 days of January, 28 of February and 1 of March make 60.
    EXPECT_EQ(Date(2023, 3, 1).DayOfYear(), 60);
}

TEST(Date, SqlTextAndLocaleForms) {
    Date d;
    EXPECT_TRUE(d.setSQLDate("2021-07-04"));
    EXPECT_EQ(d.SQLDateTime(), "2021-07-04 00:00:00");
    EXPECT_TRUE(d.setSQLDateTime("2021-07-04 18:30:05"));
    EXPECT_EQ(d.Minute(), 30);
    EXPECT_TRUE(d.setSQLDateTime("2021-07-04T18:30"));
    EXPECT_EQ(d.Second(), 0);
    // Refused text must leave the date untouched, so it still holds the 18:30:00 set from the form
    // with a T and no seconds.
    for (const char* bad : {"", "2021-13-01", "2021-07-04 25:00:00", "07/04/2021", "2021-07-04x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(d.setSQLDate(bad));
        EXPECT_EQ(d.SQLDateTime(), "2021-07-04 18:30:00");
    }
    EXPECT_FALSE(d.ShortDate().isEmpty());
    EXPECT_TRUE(d.LongDate().contains("2021"));
    // Only fragments are compared, not whole texts, but 18 appears only if the short form uses a
    // 24-hour clock.
    EXPECT_TRUE(d.ShortTime().contains("18"));
    EXPECT_TRUE(d.LongTime().contains("30"));
    const Date now = Date::Now();
    EXPECT_GE(now.Year(), 2024);
}

TEST(MemoryBlock, ByteOrder) {
    MemoryBlock m(16);
    EXPECT_FALSE(m.LittleEndian());
    m.setUInt32Value(0, 0x01020304);
    EXPECT_EQ(m.Byte(0), 1);
    EXPECT_EQ(m.Byte(3), 4);
    EXPECT_EQ(m.UShort(2), 0x0304);
    // Changing the order rewrites no bytes, only how they are read: 01 02 03 04 now reads as
    // 0x04030201.
    m.setLittleEndian(true);
    EXPECT_EQ(m.UInt32Value(0), 0x04030201u);
    m.setShort(4, -2);
    // -2 is 0xFFFE in 16 bits, so the low byte FE comes first in little-endian order.
    EXPECT_EQ(m.Byte(4), 0xFE);
    EXPECT_EQ(m.Byte(5), 0xFF);
    EXPECT_EQ(m.Short(4), -2);

    // Every width round-trips in both orders.
    for (bool little : {false, true}) {
        m.setLittleEndian(little);
        m.setInt64Value(8, -1234567890123456789);
        EXPECT_EQ(m.Int64Value(8), -1234567890123456789);
        m.setLong(0, -7);
        EXPECT_EQ(m.Long(0), -7);
        m.setDoubleValue(8, 0.1);
        EXPECT_EQ(m.DoubleValue(8), 0.1);
        m.setSingleValue(0, 2.5f);
        EXPECT_EQ(m.SingleValue(0), 2.5f);
        m.setInt8Value(4, -3);
        EXPECT_EQ(m.Int8Value(4), -3);
    }
    // Big-endian double 1.0 is 3F F0 00 ...
    MemoryBlock b(8);
    b.setDoubleValue(0, 1.0);
    EXPECT_EQ(b.toByteArray(), QByteArray::fromHex("3FF0000000000000"));
}

TEST(MemoryBlock, BoundsAreChecked) {
    MemoryBlock m(8);
    EXPECT_THROW(m.Byte(8), fw::OutOfBoundsException);
    EXPECT_THROW(m.Byte(-1), fw::OutOfBoundsException);
    // Four bytes from offset 5 would end at 9 in a block of 8; offset 4 is the last that fits.
    EXPECT_THROW(m.UInt32Value(5), fw::OutOfBoundsException);
    EXPECT_THROW(m.setInt64Value(1, 0), fw::OutOfBoundsException);
    // Adding the width of 8 to this offset would overflow a signed 64-bit integer, so the bounds
    // check must hold without relying on that sum.
    EXPECT_THROW(m.DoubleValue(std::numeric_limits<std::int64_t>::max() - 2), fw::OutOfBoundsException);
    EXPECT_THROW(m.StringValue(4, 5), fw::OutOfBoundsException);
    EXPECT_THROW(m.setStringValue(6, "abc"), fw::OutOfBoundsException);
    EXPECT_THROW(m.setSize(-1), fw::OutOfBoundsException);
    EXPECT_NO_THROW(m.UInt32Value(4));
    // An empty read exactly at the end is within bounds.
    EXPECT_EQ(m.StringValue(8, 0), "");
    try {
        m.Short(7);
        FAIL();
    } catch (const fw::OutOfBoundsException& e) {
        EXPECT_TRUE(e.Message().contains("offset 7")) << e.what();
    }
    m.setSize(12);
    EXPECT_EQ(m.UInt32Value(8), 0u);  // new bytes are zero
}

TEST(MemoryBlock, Texts) {
    MemoryBlock m(32);
    // The result counts UTF-8 bytes, not characters: 2 + 1 + 2 = 5.
    EXPECT_EQ(m.setStringValue(0, "été"), 5);
    EXPECT_EQ(m.StringValue(0, 5), "été");
    m.setCString(10, "abc");
    EXPECT_EQ(m.CString(10), "abc");
    m.setPString(20, "hello");
    EXPECT_EQ(m.Byte(20), 5);
    EXPECT_EQ(m.PString(20), "hello");
    // 300 characters fit neither the single length byte nor the 32-byte block.
    EXPECT_THROW(m.setPString(0, QString(300, 'x')), fw::OutOfBoundsException);
    // Two letters and the closing zero need three bytes, but only two remain from offset 30.
    EXPECT_THROW(m.setCString(30, "ab"), fw::OutOfBoundsException);
    // A C string running to the end of the block stops there; a Pascal length past the end throws.
    MemoryBlock t = MemoryBlock::fromBytes("xyz");
    EXPECT_EQ(t.CString(1), "yz");
    EXPECT_EQ(t.CString(3), "");
    t.setByte(0, 200);
    EXPECT_THROW(t.PString(0), fw::OutOfBoundsException);
}

TEST(Clock, MonotonicMicrosecondsAndTicks) {
    const double m0 = fw::Microseconds();
    const std::int64_t t0 = fw::Ticks();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    const double m1 = fw::Microseconds();
    EXPECT_GE(m0, 0);
    // The sleep lasts at least 40 ms, so fewer than 40000 microseconds means a wrong unit or a
    // clock that went back. The wide upper limit leaves room for a busy machine.
    EXPECT_GE(m1 - m0, 40000);
    EXPECT_LT(m1 - m0, 2000000);
    EXPECT_GE(fw::Ticks() - t0, 2);
}

}  // namespace
