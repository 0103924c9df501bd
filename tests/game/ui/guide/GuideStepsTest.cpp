// How finished tutorial prompts are recorded: single prompts count up, the two chains count only
// when walked through in one go, so a chain left half-way starts again from its first prompt.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/ui/guide/GuideUI.h"

namespace {

using Steps = std::map<int32_t, int32_t>;

Steps Walk(const std::vector<int32_t>& finished) {
    Steps steps;
    int32_t last = -1;
    for (int32_t id : finished) {
        game::GuideUI::RecordStep(steps, id, last);
        last = id;
    }
    return steps;
}

TEST(GuideStepsTest, FinishedPromptsAreRecordedByTheirChains) {
    struct Case {
        std::vector<int32_t> finished;
        Steps recorded;
    } cases[] = {
        {{0}, {{0, 1}}},
        {{5, 6, 5}, {{5, 2}, {6, 1}}},                      // prompt 5 may show twice
        {{1, 2, 3, 4}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {{7}, {}},                                           // the store chain left after its first prompt
        {{7, 9}, {}},                                        // ... or before the free chest
        {{7, 9, 10}, {{7, 1}, {9, 1}, {10, 1}}},
        {{9, 7, 10}, {}},                                    // 10 must follow 9
        {{8, 11, 12}, {}},
        {{8, 11, 12, 13}, {{8, 1}, {11, 1}, {12, 1}, {13, 1}}},
        {{8, 11, 13}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Walk(c.finished), c.recorded) << ::testing::PrintToString(c.finished);
    }
}

}  // namespace
