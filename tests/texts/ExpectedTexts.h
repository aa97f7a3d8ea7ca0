#pragma once
// The texts the tables must hold, each with its French default and its accessor. They are kept in two
// lists (TextTablesTest.cpp, TextTables2Test.cpp), and the program's own messages about files in a third
// (MessageTextsTest.cpp); together they are every text of the program.

#include "texts/Texts.h"

#include <gtest/gtest.h>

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
std::span<const Expected> programTexts();

// Every listed key is known and answers its French default, by key and by accessor alike.
inline void expectEveryKeyAnswersItsDefault(std::span<const Expected> list)
{
    for (const Expected& e : list) {
        SCOPED_TRACE(e.key);
        const QString key = QString::fromUtf8(e.key);
        ASSERT_TRUE(texts::contains(key));
        const QString byKey = texts::lookup(key);
        EXPECT_EQ(e.accessor(), byKey);
        EXPECT_EQ(texts::frenchDefault(key), byKey);
        EXPECT_FALSE(byKey.isEmpty());
        if (e.fallback != nullptr) {
            EXPECT_EQ(byKey, QString::fromUtf8(e.fallback));
        }
    }
}

}  // namespace textstest
