#include "engine/console/Console.h"

#include <algorithm>
#include <exception>

#include "engine/console/Utf8Escape.h"
#include "engine/core/Log.h"

namespace engine {

Console& Console::Get() {
    static Console console;
    return console;
}

void Console::Register(const std::string& name, Command command, std::string help) {
    // Registering a name again replaces both its handler and its help.
    _commands[name] = Entry{std::move(command), std::move(help)};
}

void Console::Unregister(const std::string& name) { _commands.erase(name); }

void Console::AddStateContributor(std::string key, StateContributor contributor) {
    // Removal first keeps keys unique. Adding a key again also moves it to the end, so its fields
    // then win over those of earlier contributors.
    RemoveStateContributor(key);
    _contributors.emplace_back(std::move(key), std::move(contributor));
}

void Console::RemoveStateContributor(const std::string& key) {
    std::erase_if(_contributors, [&](const auto& c) { return c.first == key; });
}

std::vector<std::string> Console::CommandNames() const {
    std::vector<std::string> names;
    // The map is ordered by key, so the names come out sorted.
    for (const auto& [name, _] : _commands) names.push_back(name);
    return names;
}

nlohmann::ordered_json Console::State() {
    nlohmann::ordered_json state = {{"ok", true}};
    // All contributors write into the same object, not into one of their own per key.
    for (auto& [key, contributor] : _contributors) contributor(state);
    return state;
}

namespace {
using OrderedJson = nlohmann::ordered_json;

// Errors name what came in; a NUL there is shown, not left to end the text for a reader in C.
std::string EscapedForAnswer(std::string_view text) {
    std::string out = EscapeInvalidUtf8(text);
    for (size_t at = out.find('\0'); at != std::string::npos; at = out.find('\0', at + 4)) out.replace(at, 1, "\\x00");
    return out;
}

OrderedJson Fail(const std::string& message) { return OrderedJson{{"ok", false}, {"error", EscapedForAnswer(message)}}; }

// Answers never carry invalid UTF-8: texts echo what came in.
std::string Dump(const OrderedJson& answer) { return answer.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }
}  // namespace

nlohmann::ordered_json Console::ExecuteJson(const nlohmann::ordered_json& command) {
    if (!command.is_object()) return Fail("a command is a JSON object such as {\"cmd\":\"state\"}");
    auto cmd = command.find("cmd");
    if (cmd == command.end() || !cmd->is_string()) return Fail("missing \"cmd\" (a text naming the command)");
    const std::string& name = cmd->get_ref<const std::string&>();
    auto it = _commands.find(name);
    if (it == _commands.end()) return Fail("unknown command \"" + name + "\"");
    nlohmann::ordered_json answer = {{"ok", true}};
    // A command's own refusal is the caller's mistake; anything else is ours and goes to the log
    // too, naming the command, while the game goes on.
    try {
        it->second.command(command, answer);
    } catch (const ConsoleError& e) {
        return Fail(name + ": " + e.message());
    } catch (const OrderedJson::exception& e) {
        // The command read a field of the caller's line that is not what it takes.
        return Fail(name + ": a field of the command is missing or not of the kind it takes: " + e.what());
    } catch (const std::exception& e) {
        Log::Error("console command \"{}\" failed: {}", EscapedForAnswer(name), EscapedForAnswer(e.what()));
        return Fail(name + " failed: " + e.what());
    } catch (...) {
        Log::Error("console command \"{}\" failed with an exception that is not a std::exception", EscapedForAnswer(name));
        return Fail(name + " failed with an unknown error");
    }
    return answer;
}

std::string Console::Execute(const std::string& line) {
    try {
        // Every line is answered, so a reader pairing lines with answers never waits on a blank one.
        if (line.find_first_not_of(" \t\r\n") == std::string::npos)
            return Dump(Fail("an empty line is no command; send a JSON object such as {\"cmd\":\"state\"}"));
        OrderedJson command;
        try {
            command = OrderedJson::parse(line);
        } catch (const OrderedJson::parse_error& e) {
            return Dump(Fail(std::string("not valid JSON: ") + e.what()));
        } catch (const OrderedJson::out_of_range& e) {
            // A number beyond a double (1e400) reads as a range error, not a syntax one.
            return Dump(Fail(std::string("not a usable command: a number is out of range: ") + e.what()));
        } catch (const OrderedJson::exception& e) {
            return Dump(Fail(std::string("not a usable command: ") + e.what()));
        }
        return Dump(ExecuteJson(command));
    } catch (const std::exception& e) {
        Log::Error("console line could not be answered: {}", EscapeInvalidUtf8(e.what()));
        return Dump(Fail(std::string("the line could not be answered: ") + e.what()));
    } catch (...) {
        Log::Error("console line could not be answered: an exception that is not a std::exception");
        return Dump(Fail("the line could not be answered"));
    }
}

}  // namespace engine
