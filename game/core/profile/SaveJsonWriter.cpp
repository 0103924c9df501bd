#include "game/core/profile/SaveJsonWriter.h"

#include <cmath>

#include "engine/core/NumberText.h"

namespace game {

namespace {
// A text that is not valid UTF-8 (it can only come from the game itself: the reader rejects
// such files) is written with replacement characters rather than failing the whole save.
constexpr auto kReplaceBadUtf8 = nlohmann::ordered_json::error_handler_t::replace;
}  // namespace

std::string SaveJsonWriter::Write(const nlohmann::ordered_json& value) {
    std::string out;
    Append(value, out);
    return out;
}

std::string SaveJsonWriter::Fraction(float value) {
    if (!std::isfinite(value)) return "null";
    std::string text = engine::numbers::ShortestFixed(value);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

void SaveJsonWriter::Append(const nlohmann::ordered_json& value, std::string& out) {
    using value_t = nlohmann::ordered_json::value_t;
    switch (value.type()) {
        case value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value.items()) {
                if (!first) out += ',';
                first = false;
                out += nlohmann::ordered_json(key).dump(-1, ' ', false, kReplaceBadUtf8);
                out += ':';
                Append(item, out);
            }
            out += '}';
            break;
        }
        case value_t::array: {
            out += '[';
            for (size_t i = 0; i < value.size(); ++i) {
                if (i > 0) out += ',';
                Append(value[i], out);
            }
            out += ']';
            break;
        }
        case value_t::number_float:
            out += Fraction(static_cast<float>(value.get<double>()));
            break;
        default:
            // Texts, whole numbers, flags and null: the library's forms are the file's forms.
            out += value.dump(-1, ' ', false, kReplaceBadUtf8);
            break;
    }
}

}  // namespace game
