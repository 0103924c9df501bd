// The console fuzzer's seed corpus reaches every command the program has (a command added
// without a seed line is one the fuzzer would only find by chance), and each seed file, played
// to the real program, gets one valid answer a line, as the fuzzer demands.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"
#include "tests/support/TextFiles.h"

namespace console_fuzz_corpus {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kCorpus = fs::path(SPIREWARDEN_TEST_FIXTURES) / ".." / ".." / "fuzz" / "corpus" / "console_line";

std::vector<fs::path> SeedFiles() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(kCorpus))
        if (e.is_regular_file()) files.push_back(e.path());
    return files;
}

TEST(ConsoleFuzzCorpusTest, EveryCommandOfTheProgramHasASeedLine) {
    program_test::ScratchFolder scratch("sw-fuzz-corpus-help");
    const program_test::Run help = program_test::RunProgram(
        "--headless --console --data-dir '" + (scratch.path() / "data").string() + "'", "{\"cmd\":\"help\"}\n",
        scratch.path());
    ASSERT_EQ(help.lines.size(), 1u) << help.errors;
    const std::vector<std::string> commands = json::parse(help.lines[0])["commands"].get<std::vector<std::string>>();
    ASSERT_GT(commands.size(), 10u);
    std::string corpus;
    for (const fs::path& file : SeedFiles()) corpus += test_support::ReadFile(file);
    for (const std::string& name : commands)
        EXPECT_NE(corpus.find("\"cmd\":\"" + name + "\""), std::string::npos)
            << "no seed line in fuzz/corpus/console_line runs \"" << name << "\"";
}

TEST(ConsoleFuzzCorpusTest, EachSeedFileGetsOneValidAnswerALine) {
    for (const fs::path& file : SeedFiles()) {
        SCOPED_TRACE(file.filename().string());
        program_test::ScratchFolder scratch("sw-fuzz-corpus-seed");
        const std::string text = test_support::ReadFile(file);
        // A quit ends the program; the fuzzer starts a new run there, the program does not.
        size_t expected = 0;
        for (const std::string& line : program_test::SplitLines(text)) {
            ++expected;
            if (line.find("\"cmd\":\"quit\"") != std::string::npos) break;
        }
        const program_test::Run r = program_test::RunProgram(
            "--headless --console --data-dir '" + (scratch.path() / "data").string() + "'", text, scratch.path());
        ASSERT_EQ(r.lines.size(), expected) << r.errors;
        for (const std::string& answer : r.lines) {
            const json a = json::parse(answer, nullptr, false);
            ASSERT_TRUE(a.is_object() && a.contains("ok") && a["ok"].is_boolean()) << answer;
            if (!a["ok"].get<bool>()) EXPECT_FALSE(a.value("error", "").empty()) << answer;
        }
    }
}

}  // namespace console_fuzz_corpus
