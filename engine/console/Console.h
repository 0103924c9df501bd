#pragma once
// The automation console: one JSON command per line in, one JSON answer per line out.
// Subsystems register their commands and their part of the `state` answer here; the
// program's front end only moves lines.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Console {
public:
    /// Fills `answer` (already {"ok":true}); throw ConsoleError or set "ok" false to fail.
    using Command = std::function<void(const nlohmann::ordered_json& command, nlohmann::ordered_json& answer)>;
    /// Adds fields to the `state` answer.
    using StateContributor = std::function<void(nlohmann::ordered_json& state)>;

    static Console& Get();

    void Register(const std::string& name, Command command, std::string help = {});
    void Unregister(const std::string& name);
    /// Contributors run in the order they were added; a later one may overwrite a field.
    void AddStateContributor(std::string key, StateContributor contributor);
    void RemoveStateContributor(const std::string& key);

    /// Runs one line and returns the answer line (no newline). Never throws.
    std::string Execute(const std::string& line);
    nlohmann::ordered_json ExecuteJson(const nlohmann::ordered_json& command);
    nlohmann::ordered_json State();

    std::vector<std::string> CommandNames() const;

private:
    struct Entry {
        Command command;
        std::string help;
    };
    std::map<std::string, Entry> _commands;
    std::vector<std::pair<std::string, StateContributor>> _contributors;
};

/// A command's failure with a message for the answer's "error".
struct ConsoleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Reads a required field of a command, with a clear error when it is missing or mistyped.
template <typename T>
T RequireField(const nlohmann::ordered_json& command, const char* field) {
    auto it = command.find(field);
    if (it == command.end()) throw ConsoleError(std::string("missing field \"") + field + "\"");
    try {
        return it->get<T>();
    } catch (const nlohmann::ordered_json::exception&) {
        throw ConsoleError(std::string("field \"") + field + "\" has the wrong type");
    }
}

}  // namespace engine
