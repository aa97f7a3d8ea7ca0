#pragma once
// The texts the tables must hold, each with its French default and its accessor. They are kept in two
// lists (TextTablesTest.cpp, TextTables2Test.cpp); together they are every text of the program.

#include <QString>

#include <span>

namespace textstest {

struct Expected {
    const char* key;
    const char* fallback;  // UTF-8; nullptr for the texts whose words are our own (checked apart)
    QString (*accessor)();
};

std::span<const Expected> firstTexts();
std::span<const Expected> secondTexts();

}  // namespace textstest
