#pragma once
// Readable QString values in test failure messages. Every test file of this folder includes it, so that all
// of them print QString the same way.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
