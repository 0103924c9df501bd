#pragma once
// The automation console: one JSON command per line in, one JSON answer per line out.
// Subsystems register their commands and their part of the `state` answer here; the
// program's front end only moves lines.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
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

/// A command's failure with a message for the answer's "error". The message is kept whole:
/// it may name input holding a NUL, where what() would end.
class ConsoleError : public std::runtime_error {
public:
    explicit ConsoleError(const std::string& message) : std::runtime_error(message), _message(message) {}
    const std::string& message() const noexcept { return _message; }

private:
    std::string _message;
};

/// Reads a required field of a command, with a clear error when it is missing or mistyped.
/// Numbers are read with their range (engine/console/NumberFields.h), never through this.
template <typename T>
T RequireField(const nlohmann::ordered_json& command, const char* field) {
    static_assert(!std::is_arithmetic_v<T> || std::is_same_v<T, bool>,
                  "read a number with IntegerField or NumberField, which check its range");
    auto it = command.find(field);
    if (it == command.end()) throw ConsoleError(std::string("missing field \"") + field + "\"");
    try {
        return it->get<T>();
    } catch (const nlohmann::ordered_json::exception&) {
        throw ConsoleError(std::string("field \"") + field + "\" has the wrong type");
    }
}

}  // namespace engine
