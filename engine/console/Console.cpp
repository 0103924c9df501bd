#include "engine/console/Console.h"

#include <algorithm>

namespace engine {

Console& Console::Get() {
    static Console console;
    return console;
}

void Console::Register(const std::string& name, Command command, std::string help) {
    _commands[name] = Entry{std::move(command), std::move(help)};
}

void Console::Unregister(const std::string& name) { _commands.erase(name); }

void Console::AddStateContributor(std::string key, StateContributor contributor) {
    RemoveStateContributor(key);
    _contributors.emplace_back(std::move(key), std::move(contributor));
}

void Console::RemoveStateContributor(const std::string& key) {
    std::erase_if(_contributors, [&](const auto& c) { return c.first == key; });
}

std::vector<std::string> Console::CommandNames() const {
    std::vector<std::string> names;
    for (const auto& [name, _] : _commands) names.push_back(name);
    return names;
}

nlohmann::ordered_json Console::State() {
    nlohmann::ordered_json state = {{"ok", true}};
    for (auto& [key, contributor] : _contributors) contributor(state);
    return state;
}

nlohmann::ordered_json Console::ExecuteJson(const nlohmann::ordered_json& command) {
    auto fail = [](const std::string& message) { return nlohmann::ordered_json{{"ok", false}, {"error", message}}; };
    if (!command.is_object()) return fail("a command is a JSON object such as {\"cmd\":\"state\"}");
    auto cmd = command.find("cmd");
    if (cmd == command.end() || !cmd->is_string()) return fail("missing \"cmd\" (a text naming the command)");
    auto it = _commands.find(cmd->get<std::string>());
    if (it == _commands.end()) return fail("unknown command \"" + cmd->get<std::string>() + "\"");
    nlohmann::ordered_json answer = {{"ok", true}};
    try {
        it->second.command(command, answer);
    } catch (const ConsoleError& e) {
        return fail(cmd->get<std::string>() + ": " + e.what());
    } catch (const std::exception& e) {
        return fail(cmd->get<std::string>() + " failed: " + e.what());
    }
    return answer;
}

std::string Console::Execute(const std::string& line) {
    nlohmann::ordered_json command;
    try {
        command = nlohmann::ordered_json::parse(line);
    } catch (const nlohmann::ordered_json::parse_error& e) {
        nlohmann::ordered_json answer = {{"ok", false}, {"error", std::string("not valid JSON: ") + e.what()}};
        return answer.dump();
    }
    // Answers never carry invalid UTF-8 (texts echo what came in).
    return ExecuteJson(command).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
