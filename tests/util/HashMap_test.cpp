/*
 * Pins down the map's contract: keys keep the order of their first insertion, put and remove hand
 * back the previous value, and an invalid QVariant stands for "no entry". Because of that last
 * rule a null value can't be stored, and writing one leaves the key absent.
 */
#include "util/HashMap.h"

#include <gtest/gtest.h>

namespace {

TEST(HashMap, KeepsFirstInsertionOrder)
{
    HashMap map;
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(map.put("b", 1), QVariant());
    EXPECT_EQ(map.put("a", "2"), QVariant());
    EXPECT_EQ(map.put("c", 3), QVariant());
    // Overwriting "b" keeps it in first place: the values below start with 10, not with "2".
    EXPECT_EQ(map.put("b", 10), QVariant(1)) << "the previous value comes back";
    EXPECT_EQ(map.keys(), QStringList({ "b", "a", "c" }));
    EXPECT_EQ(map.values(), QList<QVariant>({ 10, "2", 3 }));
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.getValue("a"), QVariant("2"));
    EXPECT_EQ(map.getValue("zz"), QVariant());

    EXPECT_EQ(map.remove("zz"), QVariant());
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.remove("a"), QVariant("2"));
    EXPECT_EQ(map.keys(), QStringList({ "b", "c" }));
    EXPECT_FALSE(map.containsKey("a"));
    map.clear();
    EXPECT_TRUE(map.isEmpty());
}

TEST(HashMap, NullValuesNeverDuplicateAKey)
{
    HashMap map;
    map.put("k", QVariant());
    map.put("k", QVariant());
    EXPECT_FALSE(map.containsKey("k"));
    EXPECT_EQ(map.size(), 0u);
    // Storing null over a real value drops the key, so the later put of 2 must list "k" once.
    map.put("k", 1);
    map.put("k", QVariant());
    EXPECT_FALSE(map.containsKey("k"));
    map.put("k", 2);
    EXPECT_EQ(map.keys(), QStringList({ "k" }));
}

TEST(HashMap, ContainsValueIsLoose)
{
    HashMap map;
    map.put("a", "12");
    map.put("b", 7);
    // The text "12" matches the number 12 and the number 7 matches the text "7".
    EXPECT_TRUE(map.containsValue(12));
    EXPECT_TRUE(map.containsValue("7"));
    EXPECT_TRUE(map.containsValue("12"));
    EXPECT_FALSE(map.containsValue(13));
    EXPECT_FALSE(map.containsValue("x"));
}

TEST(HashMap, PutAllCopies)
{
    HashMap source;
    source.put("x", 1);
    source.put("y", 2);
    HashMap target;
    target.put("old", 0);
    target.put("y", 9);
    // The target is replaced, not merged: "old" disappears and "y" goes from 9 to 2.
    target.putAll(source);
    EXPECT_EQ(target.keys(), QStringList({ "x", "y" }));
    EXPECT_EQ(target.values(), QList<QVariant>({ 1, 2 }));

    // Emptying the target before reading the source would lose everything here, as both are the
    // same object.
    target.putAll(target);
    EXPECT_EQ(target.keys(), QStringList({ "x", "y" }))
        << "a map copied into itself stays as it was";
    EXPECT_EQ(target.values(), QList<QVariant>({ 1, 2 }));
}

} // namespace
