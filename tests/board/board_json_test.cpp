/*
 * Checks that a board record is written as compact JSON, read back without loss, and refused with
 * a readable reason when it is wrong. parseBoardJson returns either a record or an error text, so
 * tests look at the record first and print the error if there is none. Reading goes from JSON
 * syntax to field types and then to limits on size, cell values and fuses. The last tests cover
 * the random direction schedule, where a seeded generator makes both the ranges and the order of
 * draws repeatable.
 */
#include "game/board/board_json.h"

#include <cfloat>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tess {
namespace {

// A valid record used as the base of several tests. R x C is 1 x 4 and matches the four pieces,
// whose values include 19, the largest tile the reader accepts, and -3, the lowest. The two flags
// differ so that swapping them would be noticed.
BoardJson sampleRecord() {
    BoardJson board;
    board.index = 7;
    board.R = 1;
    board.C = 4;
    board.pieces = {0, -3, -1, 19};
    board.dirs = {{0, 1}, {5, 11}};
    board.bombs = {{3, 90.0f}, {4, 0.1f}};
    board.needRandomPos = true;
    board.needRandomDir = false;
    board.duration = 140.0f;
    return board;
}

TEST(BoardJsonWrite, FieldsInRecordOrderCompactWithFloatNumbers) {
    // Float fields keep a decimal point even when whole, so 90 is written as 90.0. The value 0.1f
    // comes out as 0.1 and not as the longer digits it would show after widening to double.
    EXPECT_EQ(sampleRecord().toString(),
              R"({"index":7,"R":1,"C":4,"pieces":[0,-3,-1,19],)"
              R"("dirs":[{"startTurn":0,"value":1},{"startTurn":5,"value":11}],)"
              R"("bombs":[{"startTurn":3,"duration":90.0},{"startTurn":4,"duration":0.1}],)"
              R"("needRandomPos":true,"needRandomDir":false,"duration":140.0})");
}

TEST(BoardJsonWrite, EmptyRecordWritesEmptyArraysAndZeroFloat) {
    // This text can be written but not read back, since the reader refuses an R of 0.
    EXPECT_EQ(BoardJson{}.toString(),
              R"({"index":0,"R":0,"C":0,"pieces":[],"dirs":[],"bombs":[],)"
              R"("needRandomPos":false,"needRandomDir":false,"duration":0.0})");
}

TEST(BoardJsonWrite, ReadsBackEqual) {
    std::vector<BoardJson> records{sampleRecord()};
    // Floats with awkward decimal forms, the extremes, and whole values past 2^24.
    for (const float duration :
         {12.345f, 1e-7f, FLT_MAX, -FLT_MAX, FLT_TRUE_MIN, 16777216.0f, 7.038531e-26f, -2.5f}) {
        BoardJson board = sampleRecord();
        board.duration = duration;
        // Bomb fuses have a narrower range than the board's duration. Values such as FLT_MAX or
        // -2.5 are therefore tried on the duration alone, and the bomb gets the largest legal fuse
        // so that the record still parses.
        const bool fuse = duration > 0 && duration <= MAX_FUSE_SECONDS;
        // The lowest 32-bit integer is built by subtraction, because 2147483648 does not fit an
        // int before the minus is applied.
        board.bombs = {{-2147483647 - 1, fuse ? duration : MAX_FUSE_SECONDS}};
        board.index = 2147483647;
        records.push_back(board);
    }
    for (const BoardJson& board : records) {
        const std::string text = board.toString();
        SCOPED_TRACE(text);
        const ParsedBoard parsed = parseBoardJson(text);
        ASSERT_TRUE(parsed.record) << parsed.error;
        // Exact equality, floats included: the digits written must lead back to the very same
        // float, down to the smallest subnormal.
        EXPECT_EQ(*parsed.record, board);
    }
}

TEST(BoardJsonRead, AcceptsAnyOrderWhitespaceAndUnknownFields) {
    const ParsedBoard parsed = parseBoardJson(R"(
        {
          "duration" : 140 ,
          "author": "level team", "notes": {"ideas": [1, 2, {"x": null}]},
          "needRandomDir":false,	"needRandomPos":true,
          "bombs":[ {"duration":0.1, "startTurn":4, "fuseColour":"red"}, {"startTurn":3,"duration":90} ],
          "dirs":[{"value":1,"startTurn":0},{"startTurn":5,"value":11}],
          "pieces":[0,-3,-1,19], "C":4, "R":1, "index":7
        }
    )");
    ASSERT_TRUE(parsed.record) << parsed.error;
    BoardJson expected = sampleRecord();
    // The bombs keep the order of the text, turn 4 before turn 3; reading does not sort them by
    // startTurn.
    expected.bombs = {{4, 0.1f}, {3, 90.0f}};
    EXPECT_EQ(*parsed.record, expected);
    EXPECT_EQ(parsed.error, "");
}

TEST(BoardJsonRead, MissingFieldsReadAsZeroOrEmpty) {
    // Fields inside the array entries may be left out as well: the dirs entry gets value 0 and the
    // bombs entry startTurn 0.
    const ParsedBoard parsed =
        parseBoardJson(R"({"R":1,"C":2,"pieces":[-1,-1],"dirs":[{"startTurn":4}],"bombs":[{"duration":5}]})");
    ASSERT_TRUE(parsed.record) << parsed.error;
    BoardJson expected;
    expected.R = 1;
    expected.C = 2;
    expected.pieces = {-1, -1};
    expected.dirs = {{4, 0}};
    expected.bombs = {{0, 5.0f}};
    EXPECT_EQ(*parsed.record, expected);

    // The smallest usable record. R, C and pieces cannot be dropped, because as 0 or empty they
    // would fail the size checks.
    const ParsedBoard bare = parseBoardJson(R"({"R":1,"C":1,"pieces":[-3]})");
    ASSERT_TRUE(bare.record) << bare.error;
    EXPECT_TRUE(bare.record->dirs.empty());
    EXPECT_TRUE(bare.record->bombs.empty());
    EXPECT_FALSE(bare.record->needRandomPos);
    EXPECT_FALSE(bare.record->needRandomDir);
    EXPECT_EQ(bare.record->duration, 0.0f);
}

TEST(BoardJsonRead, AcceptsWholeNumbersWrittenAsFloatsAndUnpairedTiles) {
    // Unpaired values are for the level checker to report, not a reason to refuse the level.
    const ParsedBoard parsed = parseBoardJson(
        R"({"index":1e1,"R":1.0,"C":2,"pieces":[0,-0.0],"dirs":[{"startTurn":2e0,"value":4}]})");
    ASSERT_TRUE(parsed.record) << parsed.error;
    // What counts is the value, not the spelling: 1e1 reads as 10, 1.0 as 1, and -0.0 as a plain
    // 0.
    EXPECT_EQ(parsed.record->index, 10);
    EXPECT_EQ(parsed.record->R, 1);
    EXPECT_EQ(parsed.record->pieces, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(parsed.record->dirs, (std::vector<DirJson>{{2, 4}}));

    const ParsedBoard unpaired = parseBoardJson(R"({"R":1,"C":3,"pieces":[0,1,-1]})");
    ASSERT_TRUE(unpaired.record) << unpaired.error;
    EXPECT_EQ(unpaired.record->pieces, (std::vector<int32_t>{0, 1, -1}));
}

TEST(BoardJsonRead, AcceptsTheLargestBoardAndFusesUpToTheLimit) {
    BoardJson board;
    board.R = MAX_BOARD_SIDE;
    board.C = MAX_BOARD_SIDE;
    // The cast comes before the multiplication, so the product is computed as size_t. With sides
    // of 64 the board has 4096 cells.
    board.pieces.assign(static_cast<size_t>(MAX_BOARD_SIDE) * MAX_BOARD_SIDE, 5);
    board.bombs = {{0, MAX_FUSE_SECONDS}, {1, 0.001f}};
    const ParsedBoard parsed = parseBoardJson(board.toString());
    ASSERT_TRUE(parsed.record) << parsed.error;
    EXPECT_EQ(*parsed.record, board);
}

TEST(BoardJsonRead, RejectsMalformedRecordsWithTheReason) {
    // The fields of a good 1 x 2 board without the braces, so a case can put one bad field in
    // front and be refused for that field alone.
    const std::string valid = R"("R":1,"C":2,"pieces":[0,0])";
    // The fragment may sit anywhere in the error, so cases can leave out wording that comes from
    // the JSON library or digits that are awkward to predict.
    struct Case {
        std::string text;
        std::string errorFragment;
    };
    // The cases follow the order of the checks: syntax, field types, then limits. Where several
    // things are wrong the earliest check must answer: 65 x 2 with no pieces complains about R,
    // not about the count. Some values sit just past a limit, such as 2147483648 for an index,
    // -3.4028236e38 for a float and 999.01 for a fuse. A missing R is reported as 0, the value an
    // absent field reads as. For a bad cell or array entry the message names its index, as in
    // `pieces[2]` for the third value.
    const std::vector<Case> cases{
        {"", "not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 1"},
        {R"({"R":1,)", "parse error at line 1, column 8"},
        {"{" + valid + "} trailing", "not valid JSON"},
        {"{\n\"R\":1,\n\"C\":2 \"pieces\":[0,0]}", "parse error at line 3, column 14"},
        {R"({"note":"bad byte )"
         "\xff"
         R"(",)" +
             valid + "}",
         "not valid JSON"},
        {R"({"duration":1e400,)" + valid + "}", "number overflow"},
        {"[1,2]", "the record must be a JSON object, got array"},
        {"42", "the record must be a JSON object, got 42"},
        {R"({"R":"1","C":2,"pieces":[0,0]})",
         "field `R` must be a whole number in 32-bit range, got string"},
        {R"({"R":1,"C":2.5,"pieces":[0,0]})",
         "field `C` must be a whole number in 32-bit range, got 2.5"},
        {R"({"index":2147483648,)" + valid + "}",
         "field `index` must be a whole number in 32-bit range, got 2147483648"},
        {R"({"index":-2147483649,)" + valid + "}",
         "field `index` must be a whole number in 32-bit range, got -2147483649"},
        {R"({"index":3e9,)" + valid + "}", "field `index` must be a whole number"},
        {R"({"R":true,"C":2,"pieces":[0,0]})",
         "field `R` must be a whole number in 32-bit range, got boolean"},
        {R"({"R":1,"C":2,"pieces":{"0":0}})",
         "field `pieces` must be an array of whole numbers, got object"},
        {R"({"R":1,"C":2,"pieces":[0,"1"]})",
         "field `pieces[1]` must be a whole number in 32-bit range, got string"},
        {R"({"dirs":null,)" + valid + "}",
         "field `dirs` must be an array of {startTurn, value} objects, got null"},
        {R"({"dirs":[{"startTurn":0,"value":1},2],)" + valid + "}",
         "field `dirs[1]` must be an object {startTurn, value}, got 2"},
        {R"({"dirs":[{"startTurn":0,"value":1.5}],)" + valid + "}",
         "field `dirs[0].value` must be a whole number"},
        {R"({"bombs":[[3,90.0]],)" + valid + "}",
         "field `bombs[0]` must be an object {startTurn, duration}, got array"},
        {R"({"bombs":[{"startTurn":3,"duration":"90"}],)" + valid + "}",
         "field `bombs[0].duration` must be a finite number within float range, got string"},
        {R"({"bombs":[{"startTurn":3.5}],)" + valid + "}",
         "field `bombs[0].startTurn` must be a whole number"},
        {R"({"duration":1e300,)" + valid + "}",
         "field `duration` must be a finite number within float range, got 1e+300"},
        {R"({"duration":-3.4028236e38,)" + valid + "}",
         "field `duration` must be a finite number within float range, got -3.4028236e+38"},
        {R"({"duration":null,)" + valid + "}",
         "field `duration` must be a finite number within float range, got null"},
        {R"({"needRandomPos":1,)" + valid + "}",
         "field `needRandomPos` must be true or false, got 1"},
        {R"({"needRandomDir":"true",)" + valid + "}",
         "field `needRandomDir` must be true or false, got string"},
        {R"({"C":2,"pieces":[0,0]})", "`R` must be 1 to 64, got 0"},
        {R"({"R":-1,"C":2,"pieces":[0,0]})", "`R` must be 1 to 64, got -1"},
        {R"({"R":2,"C":0,"pieces":[]})", "`C` must be 1 to 64, got 0"},
        {R"({"R":2,"C":3,"pieces":[0,0,1,1,2]})", "`pieces` has 5 values but R x C is 2 x 3 = 6"},
        // Refused by size before any cell is looked at, so no tool builds the board.
        {R"({"R":65,"C":2,"pieces":[]})", "`R` must be 1 to 64, got 65"},
        {R"({"R":2,"C":300,"pieces":[]})", "`C` must be 1 to 64, got 300"},
        {R"({"R":65536,"C":65536,"pieces":[]})", "`R` must be 1 to 64, got 65536"},
        {R"({"bombs":[{"startTurn":0,"duration":0}],)" + valid + "}",
         "`bombs[0].duration` must be above 0 and at most 999 seconds, got 0.0"},
        {R"({"bombs":[{}],)" + valid + "}", "`bombs[0].duration` must be above 0"},
        {R"({"bombs":[{"startTurn":0,"duration":90},{"startTurn":1,"duration":-5}],)" + valid +
             "}",
         "`bombs[1].duration` must be above 0 and at most 999 seconds, got -5.0"},
        {R"({"bombs":[{"startTurn":0,"duration":3e9}],)" + valid + "}",
         "`bombs[0].duration` must be above 0 and at most 999 seconds, got 3"},
        {R"({"bombs":[{"startTurn":0,"duration":999.01}],)" + valid + "}",
         "`bombs[0].duration` must be above 0 and at most 999 seconds"},
        {R"({"R":1,"C":2})", "`pieces` has 0 values but R x C is 1 x 2 = 2"},
        {R"({"R":1,"C":4,"pieces":[0,0,20,20]})", "`pieces[2]` holds 20, not a tile value"},
        {R"({"R":1,"C":2,"pieces":[-2,-2]})", "`pieces[0]` holds -2, not a tile value"},
        {R"({"R":1,"C":2,"pieces":[0,-4]})", "`pieces[1]` holds -4, not a tile value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedBoard parsed = parseBoardJson(c.text);
        // A refused text must give no record at all, not a partly filled one.
        EXPECT_FALSE(parsed.record);
        EXPECT_NE(parsed.error.find(c.errorFragment), std::string::npos) << parsed.error;
    }
}

TEST(BoardJsonRandomDir, ScheduleFitsTheBoardAndAlwaysSwitchesOff) {
    struct Case {
        int32_t R;
        int32_t C;
        // Half the cells is the number of pairs, and last is three quarters of it. For 1 x 11 that
        // is 11 / 2 = 5, 5 * 3 = 15, 15 / 4 = 3; for 12 x 7 it is 42, 126 and 31. On 1 x 2 and 1 x
        // 3 it comes out as 0.
        int32_t last;  // ((R * C) / 2 * 3) / 4, truncating after each division
    };
    const std::vector<Case> cases{{1, 2, 0}, {1, 3, 0}, {1, 11, 3}, {8, 6, 18}, {12, 7, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.R << " x " << c.C);
        std::set<size_t> counts;
        std::set<int32_t> values;
        std::set<int32_t> turns;
        // Each check inside the loop must hold for every seed, while the sets gathered over 200
        // seeds show that the whole range really turns up.
        for (uint64_t seed = 0; seed < 200; ++seed) {
            BoardJson board;
            board.R = c.R;
            board.C = c.C;
            // Four old entries, more than a new schedule can hold, so appending to them instead of
            // replacing them would break the size limit below.
            board.dirs = {{0, 5}, {1, 11}, {2, 3}, {3, 4}};
            Random random(seed);
            board.generateRandomDir(random);

            // One or two random entries plus the closing one.
            ASSERT_GE(board.dirs.size(), 2u);
            ASSERT_LE(board.dirs.size(), 3u);
            counts.insert(board.dirs.size() - 1);
            // The closing entry has value 0 and starts one turn after last, later than any random
            // entry, whose turn is below last. For 8 x 6 it is turn 19.
            EXPECT_EQ(board.dirs.back(), (DirJson{c.last + 1, 0}));
            for (size_t k = 0; k + 1 < board.dirs.size(); ++k) {
                const DirJson& dir = board.dirs[k];
                // With last at 0 there is no turn below it to draw from, so the entry has to start
                // on turn 0.
                if (c.last == 0) {
                    EXPECT_EQ(dir.startTurn, 0);
                } else {
                    EXPECT_GE(dir.startTurn, 0);
                    EXPECT_LT(dir.startTurn, c.last);
                }
                EXPECT_GE(dir.value, 0);
                EXPECT_LE(dir.value, 4);
                values.insert(dir.value);
                turns.insert(dir.startTurn);
            }
        }
        EXPECT_EQ(counts, (std::set<size_t>{1, 2}));
        EXPECT_EQ(values, (std::set<int32_t>{0, 1, 2, 3, 4}));
        // Each turn from 0 to last - 1 must appear at least once, which makes 18 different turns
        // for 8 x 6. When last is 0 the only turn is 0, hence the lower bound of 1.
        EXPECT_EQ(turns.size(), static_cast<size_t>(std::max(c.last, 1)));
    }
}

TEST(BoardJsonRandomDir, DrawsCountThenTurnAndValuePerEntry) {
    // Replays depend on the order of the draws, not only on their ranges.
    for (uint64_t seed = 0; seed < 20; ++seed) {
        BoardJson board;
        board.R = 8;
        board.C = 6;
        Random random(seed);
        board.generateRandomDir(random);

        // A second generator with the same seed repeats the draws by hand. A draw added, dropped
        // or moved in generateRandomDir shifts the numbers after it and the lists differ.
        Random twin(seed);
        // The upper bound is exclusive, so this gives 1 or 2 entries; likewise the turns below run
        // from 0 to 17 and the values from 0 to 4.
        const int32_t count = twin.randInt(1, 3);
        std::vector<DirJson> expected;
        for (int32_t k = 0; k < count; ++k) {
            // The turn is drawn in its own statement, ahead of the value. Entries stay in the
            // order they were drawn, even if a later one has an earlier turn.
            const int32_t startTurn = twin.randInt(0, 18);
            expected.push_back({startTurn, twin.randInt(0, 5)});
        }
        // An 8 x 6 board has 24 pairs and last is 72 / 4 = 18, so the closing entry starts on turn
        // 19 and takes no draw.
        expected.push_back({19, 0});
        EXPECT_EQ(board.dirs, expected) << "seed " << seed;
    }
}

}  // namespace
}  // namespace tess
