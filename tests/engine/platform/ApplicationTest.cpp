// Quitting and the save it asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"

namespace {
using engine::Application;

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::ResetForTests();
        Application::OnFocusChanged.Add(this, &ApplicationTest::Heard);
    }
    void TearDown() override {
        Application::OnFocusChanged.Remove(this, &ApplicationTest::Heard);
        Application::ResetForTests();
    }
    void Heard(bool focused) {
        heard.push_back(focused);
        if (!focused && !failWith.empty()) Application::ReportSaveFailure(failWith);
    }
    std::vector<bool> heard;
    std::string failWith;
};

TEST_F(ApplicationTest, QuitAsksForASaveAlsoWhenFocusWentEarlier) {
    Application::SetFocus(false);  // the alt-tab save; the game may change after it
    Application::Quit();
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    Application::Quit();  // once quitting, a second quit adds nothing
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ApplicationTest, ASaveFailureIsHeldUntilTheNextFocusLoss) {
    failWith = "disk full";
    Application::SetFocus(false);
    EXPECT_EQ(Application::saveFailure(), "disk full");
    Application::SetFocus(true);
    EXPECT_EQ(Application::saveFailure(), "disk full");
    failWith.clear();
    Application::Quit();  // this save went through
    EXPECT_EQ(Application::saveFailure(), "");
}

}  // namespace
