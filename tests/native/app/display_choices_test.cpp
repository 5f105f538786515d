/*
 * Checks how stored numbers become a DisplayChoices record. A map stands in for the store, and
 * fromStored feeds it to displayChoicesFrom through a lookup callback. The tests cover an empty
 * store, numbers inside and outside a field's range, and each entry of displayChoiceFields
 * written, read and loaded again.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/display_choices.h"

namespace {

using Stored = std::map<std::string, uint32_t>;

DisplayChoices fromStored(const Stored& stored) {
    // A name missing from the map gives nullopt rather than 0, since 0 is itself a valid stored
    // value that turns a flag off. The lambda holds the map by reference, so it must not outlive
    // this call.
    return displayChoicesFrom([&](const char* name) -> std::optional<uint32_t> {
        const auto it = stored.find(name);
        return it == stored.end() ? std::nullopt : std::optional<uint32_t>(it->second);
    });
}

TEST(DisplayChoices, NothingStoredGivesTheDefaults) {
    const DisplayChoices c = fromStored({});
    EXPECT_TRUE(c.SmoothEdges);
    EXPECT_TRUE(c.Shadows);
    EXPECT_FALSE(c.Reflections);
    EXPECT_EQ(c.BoardSet, BoardSetChoice::Classic);
    EXPECT_TRUE(c.ShowMoves);
    EXPECT_TRUE(c.MarkLastMove);
    EXPECT_FALSE(c.EvaluationBar);
    // The table's defaults are the record's.
    for (const DisplayChoiceField& field : displayChoiceFields)
        EXPECT_EQ(field.Read(DisplayChoices{}), field.Default) << field.Name;
}

TEST(DisplayChoices, StoredValuesUpToTheLargestAreTakenOthersKeepTheDefault) {
    const DisplayChoices c = fromStored({{"SmoothEdges", 0},
                                         {"Shadows", 2},  // not a flag: default
                                         {"Reflections", 1},
                                         {"BoardSet", 2},
                                         {"ShowMoves", 0},
                                         {"EvaluationBar", 0xFFFFFFFF}});
    EXPECT_FALSE(c.SmoothEdges);
    EXPECT_TRUE(c.Shadows);
    EXPECT_TRUE(c.Reflections);
    EXPECT_EQ(c.BoardSet, BoardSetChoice::Marble);
    EXPECT_FALSE(c.ShowMoves);
    EXPECT_TRUE(c.MarkLastMove);
    EXPECT_FALSE(c.EvaluationBar);
    // 3 is the largest board set taken; 4 falls back to the default and is not lowered to 3.
    EXPECT_EQ(fromStored({{"BoardSet", 4}}).BoardSet, BoardSetChoice::Classic);
    EXPECT_EQ(fromStored({{"BoardSet", 3}}).BoardSet, BoardSetChoice::Tournament);
}

TEST(DisplayChoices, EveryFieldRoundTripsThroughItsStoredNumber) {
    std::set<std::string> names;
    for (const DisplayChoiceField& field : displayChoiceFields) {
        EXPECT_TRUE(names.insert(field.Name).second) << "named twice: " << field.Name;
        // Last is itself a valid value, so the loop includes it.
        for (uint32_t v = 0; v <= field.Last; ++v) {
            DisplayChoices c;
            field.Write(c, v);
            EXPECT_EQ(field.Read(c), v) << field.Name;
            EXPECT_EQ(field.Read(fromStored({{field.Name, v}})), v) << field.Name;
        }
    }
}

}  // namespace
