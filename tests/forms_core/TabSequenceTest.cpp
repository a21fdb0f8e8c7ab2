/*
 * Checks the order in which controls take the focus and where the tab key goes from each of them.
 * Characters stand in for controls, so a whole order can be written as a string. The order is
 * built by adding and removing controls, and the walk through it asks a predicate which controls
 * may stop the focus, so stops are decided at each call and not stored in the sequence.
 */
#include "platform/forms/TabSequence.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Sequence = forms::TabSequence<char>;

std::string ordered(const Sequence& sequence)
{
    const std::vector<char> controls = sequence.ordered();
    return {controls.begin(), controls.end()};
}

TEST(TabSequenceTest, ControlsGoByTabIndexWithoutOneLastAndTiesInTheOrderAdded)
{
    struct Case {
        const char* what;
        std::vector<std::pair<char, int>> added;
        std::string removed;
        std::string order;
        // One more than the highest index still present, and 0 when no control has one; an index
        // of -1 does not count. Indexes 0, 4 and 1 would give 5, but with the 4 removed the
        // highest is 1 and the result 2.
        int nextIndex;
    };
    const Case cases[] = {
        {"nothing", {}, "", "", 0},
        {"lowest first", {{'a', 2}, {'b', 0}, {'c', 1}}, "", "bca", 3},
        {"without an index after all", {{'a', -1}, {'b', 5}, {'c', 0}}, "", "cba", 6},
        {"only without an index", {{'a', -1}, {'b', -1}}, "", "ab", 0},
        {"equal indexes in the order added", {{'a', 1}, {'b', 1}, {'c', 0}, {'d', 1}, {'e', -1}, {'f', -1}}, "",
            "cabdef", 2},
        {"a removed control leaves, the rest keep their order", {{'a', 0}, {'b', 1}, {'c', 1}}, "b", "ac", 2},
        {"the highest removed lowers the next index", {{'a', 0}, {'b', 4}, {'c', 1}}, "b", "ac", 2},
        {"removing one not added changes nothing", {{'a', 0}}, "z", "a", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sequence sequence;
        for (const auto& [control, tabIndex] : c.added)
            sequence.add(control, tabIndex);
        // Each character of the string is one control to remove.
        for (const char control : c.removed)
            sequence.remove(control);
        EXPECT_EQ(ordered(sequence), c.order);
        EXPECT_EQ(sequence.nextIndex(), c.nextIndex);
    }
}

TEST(TabSequenceTest, TheTabKeyGoesToTheNextStopAndRoundFromTheLast)
{
    struct Case {
        const char* what;
        std::string stops;
        char from;
        std::optional<char> next;
    };
    // In tab order a, b, c, d.
    const Case cases[] = {
        {"past one that is no stop", "acd", 'a', 'c'},
        {"to the next", "acd", 'c', 'd'},
        {"from the last round to the first", "acd", 'd', 'a'},
        {"from one that is no stop", "acd", 'b', 'c'},
        {"from one not in the order: the first stop", "bd", 'z', 'b'},
        {"the only stop stays", "c", 'c', 'c'},
        {"no stop at all", "", 'a', std::nullopt},
    };
    // Added out of order on purpose, so that a walk in the order of adding would fail. The -1 puts
    // d last.
    Sequence sequence;
    sequence.add('c', 2);
    sequence.add('a', 0);
    sequence.add('d', -1);
    sequence.add('b', 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A control that is no stop still has its place, so the search from b goes on to c.
        const auto stops = [&](char control) { return c.stops.find(control) != std::string::npos; };
        EXPECT_EQ(sequence.nextAfter(c.from, stops), c.next);
    }
    EXPECT_EQ(sequence.first([](char control) { return control != 'a'; }), 'b');
}

} // namespace
