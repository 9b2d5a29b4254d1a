/*
 * Drives a Way, the path a tile connection takes over the grid, one step at a time and checks its
 * position, turn count and recorded steps. Way::add returns a longer path or nothing when the step
 * is refused, and leaves the path it was called on as it was, so longer paths are built by
 * chaining results. The refusals covered are a step straight back, a value that is no direction
 * and one turn too many.
 */
#include "game/board/way.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

namespace tess {
namespace {

// Applies the steps in order; none as soon as one is refused.
std::optional<Way> walk(Way way, std::initializer_list<int32_t> steps) {
    for (const int32_t step : steps) {
        // The path was taken by value, so replacing it here never touches the caller's start.
        std::optional<Way> next = way.add(step);
        if (!next) return std::nullopt;
        way = std::move(*next);
    }
    return way;
}

TEST(WayTest, StartsAsAnEmptyPathAtTheStartCell) {
    const Way way(Cell{3, 5});
    EXPECT_EQ(way.r, 3);
    EXPECT_EQ(way.c, 5);
    EXPECT_EQ(way.startPos, (Cell{3, 5}));
    EXPECT_EQ(way.angleCount, 0);
    EXPECT_EQ(way.currentDirection, 0);
    EXPECT_FALSE(way.needCheckFail);
    EXPECT_TRUE(way.tail.empty());
}

TEST(WayTest, EachDirectionMovesOneCellAndIsRecorded) {
    struct Case {
        int32_t direction;
        int32_t row;
        int32_t col;
    };
    // Rows grow upwards: UP from row 3 leads to row 4, DOWN to row 2.
    for (const Case& step : {Case{Way::UP, 4, 5}, Case{Way::DOWN, 2, 5}, Case{Way::LEFT, 3, 4},
                             Case{Way::RIGHT, 3, 6}}) {
        SCOPED_TRACE(step.direction);
        const std::optional<Way> way = Way(Cell{3, 5}).add(step.direction);
        ASSERT_TRUE(way);
        EXPECT_EQ(way->r, step.row);
        EXPECT_EQ(way->c, step.col);
        EXPECT_EQ(way->startPos, (Cell{3, 5}));
        EXPECT_EQ(way->currentDirection, step.direction);
        EXPECT_EQ(way->angleCount, 0);  // the first step is never a turn
        EXPECT_EQ(way->tail, std::vector<int32_t>{step.direction});
    }
}

TEST(WayTest, CountsOnlyChangesOfDirectionAsTurns) {
    const std::optional<Way> way =
        walk(Way(Cell{0, 0}), {Way::RIGHT, Way::RIGHT, Way::UP, Way::UP, Way::LEFT});
    ASSERT_TRUE(way);
    // The turns are RIGHT to UP and UP to LEFT. The two repeated steps add none, though they are
    // kept in the tail.
    EXPECT_EQ(way->angleCount, 2);
    EXPECT_EQ(way->currentDirection, Way::LEFT);
    EXPECT_EQ(way->r, 2);
    EXPECT_EQ(way->c, 1);
    EXPECT_EQ(way->tail,
              (std::vector<int32_t>{Way::RIGHT, Way::RIGHT, Way::UP, Way::UP, Way::LEFT}));
}

TEST(WayTest, RefusesAStepStraightBack) {
    for (const auto& [first, back] :
         {std::pair{Way::UP, Way::DOWN}, std::pair{Way::DOWN, Way::UP},
          std::pair{Way::LEFT, Way::RIGHT}, std::pair{Way::RIGHT, Way::LEFT}}) {
        SCOPED_TRACE(first);
        EXPECT_FALSE(walk(Way(Cell{2, 2}), {first, back}));
        // Repeating the first step is accepted, so the refusal above comes from the reversal and
        // not from taking a second step.
        EXPECT_TRUE(walk(Way(Cell{2, 2}), {first, first}));
    }
}

TEST(WayTest, RefusesWhatIsNoDirection) {
    // 0 is what currentDirection holds before the first step, yet it is not accepted as a step.
    for (const int32_t direction : {0, -1, 5}) {
        EXPECT_FALSE(Way(Cell{1, 1}).add(direction)) << direction;
    }
}

TEST(WayTest, TurnLimitIsTwoAndFourForTheFailedPath) {
    Way normal(Cell{0, 0});
    Way failed(Cell{0, 0});
    failed.needCheckFail = true;
    // A staircase turns at every step after the first.
    const auto staircase = [](const Way& start, int turns) {
        std::optional<Way> way = start;
        // Runs turns + 1 steps because the first is no turn: for 2 turns the steps are UP, RIGHT,
        // UP. The loop must stop at a refusal, since an empty optional cannot be dereferenced.
        for (int i = 0; i <= turns && way; ++i) way = way->add(i % 2 == 0 ? Way::UP : Way::RIGHT);
        return way;
    };
    EXPECT_TRUE(staircase(normal, 2));
    EXPECT_FALSE(staircase(normal, 3));
    ASSERT_TRUE(staircase(failed, 4));
    EXPECT_EQ(staircase(failed, 4)->angleCount, 4);
    // The flag has to pass from each path to the next, or the limit would fall back to two along
    // the way.
    EXPECT_TRUE(staircase(failed, 4)->needCheckFail);
    EXPECT_FALSE(staircase(failed, 5));
}

TEST(WayTest, ExtendingLeavesTheOriginalUnchanged) {
    const Way start(Cell{4, 4});
    const std::optional<Way> longer = walk(start, {Way::LEFT, Way::DOWN});
    ASSERT_TRUE(longer);
    EXPECT_EQ(start, Way(Cell{4, 4}));

    // The clone owns its own tail, so a step pushed onto it must not show up in the source.
    Way copy = longer->clone();
    copy.tail.push_back(Way::DOWN);
    EXPECT_EQ(longer->tail, (std::vector<int32_t>{Way::LEFT, Way::DOWN}));
}

}  // namespace
}  // namespace tess
