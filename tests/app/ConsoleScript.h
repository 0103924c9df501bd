#pragma once
// A console script for the real program (one command a line), its answers by command index,
// and a profile prepared by a first launch and edited as a later launch will read it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"

namespace console_script {

using nlohmann::ordered_json;

class Script {
public:
    size_t Add(ordered_json command) {
        _lines.push_back(command.dump());
        return _lines.size() - 1;
    }
    size_t State() { return Add({{"cmd", "state"}}); }
    size_t Click(const std::string& path) { return Add({{"cmd", "click"}, {"path", path}}); }
    size_t Find(const std::string& path) { return Add({{"cmd", "find"}, {"path", path}}); }
    size_t Step(double seconds) { return Add({{"cmd", "step"}, {"seconds", seconds}}); }
    size_t Open(const std::string& screen) { return Add({{"cmd", "open"}, {"screen", screen}}); }
    size_t Until(ordered_json condition) {
        condition["cmd"] = "stepuntil";
        return Add(std::move(condition));
    }
    size_t Ads(const std::string& mode) { return Add({{"cmd", "ads"}, {"mode", mode}}); }
    size_t size() const { return _lines.size(); }
    std::string Text() const {
        std::string all;
        for (const std::string& line : _lines) all += line + "\n";
        return all;
    }

private:
    std::vector<std::string> _lines;
};

struct Answers {
    program_test::Run run;
    ordered_json operator[](size_t i) const {
        if (i >= run.lines.size()) return {};
        return ordered_json::parse(run.lines[i], nullptr, false);
    }
};

// Scripts run on a fixed seed: a script waits for what a battle brings (a lesson, a card screen),
// and on a few seeds in a few hundred the hero wins a level before its lesson is due, so an unseeded
// run failed now and then.
inline Answers Play(const Script& script, const std::filesystem::path& scratch) {
    Answers a;
    a.run = program_test::RunProgram("--headless --console --seed 1 --data-dir '" + (scratch / "data").string() + "'",
                                     script.Text(), scratch);
    return a;
}

inline bool HasScreen(const ordered_json& state, const std::string& name) {
    for (const auto& s : state["screens"])
        if (s == name) return true;
    return false;
}

/// A first launch writes the save; `change` then edits it for the next launch.
template <class Change>
void PrepareProfile(const std::filesystem::path& scratch, Change change) {
    Script first;
    first.Add({{"cmd", "step"}, {"frames", 5}});
    first.Add({{"cmd", "focus"}, {"lost", true}});
    ASSERT_EQ(Play(first, scratch).run.status, 0);
    const std::filesystem::path save = scratch / "data" / "UserData";
    nlohmann::json profile = nlohmann::json::parse(std::ifstream(save), nullptr, false);
    ASSERT_TRUE(profile.is_object());
    change(profile);
    std::ofstream(save, std::ios::trunc) << profile.dump();
}

/// Marks the tutorial done in `profile` as the guide-done fixture save has it: a test that is not
/// about the tutorial meets no prompt.
inline void PastTheGuide(nlohmann::json& profile) {
    const std::filesystem::path fixture = std::filesystem::path(SPIREWARDEN_TEST_FIXTURES) / "save" / "guide-done.json";
    profile["mGuideStep"] = nlohmann::json::parse(std::ifstream(fixture), nullptr, false)["mGuideStep"];
}

/// A table of the shipped content, as the game reads it.
inline nlohmann::json ContentTable(const std::string& name) {
    const std::filesystem::path file =
        std::filesystem::path(SPIREWARDEN_CONTENT_DIR) / "UIKit" / "Res" / "JsonText" / (name + ".txt");
    return nlohmann::json::parse(std::ifstream(file), nullptr, false);
}

}  // namespace console_script
