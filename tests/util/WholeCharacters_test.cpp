#include "util/WholeCharacters.h"

#include <gtest/gtest.h>

namespace {

TEST(WholeCharacters, CutsOnlyBetweenGraphemeClusters)
{
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // one surrogate pair
    const QString accented = QStringLiteral("e\u0301"); // a letter and its mark
    const QString flag = QString::fromUtf8("\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3"); // two pairs
    const struct {
        QString text;
        qsizetype max;
        QString expected;
    } cases[] = {
        { "abc", 5, "abc" },
        { "abc", 3, "abc" },
        { "abcd", 3, "abc" },
        { "ab" + face, 3, "ab" },
        { "ab" + face, 4, "ab" + face },
        { "ab" + face + "c", 4, "ab" + face },
        { "a" + accented + "b", 2, "a" },
        { "a" + accented + "b", 3, "a" + accented },
        { "a" + flag, 3, "a" },
        { "a" + flag + "b", 5, "a" + flag },
        { face + face, 1, "" },
        { "abc", 0, "" },
        { QString(), 4, QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " / " + std::to_string(c.max));
        EXPECT_EQ(WholeCharacters::cut(c.text, c.max), c.expected);
    }
}

} // namespace
