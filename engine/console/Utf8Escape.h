#pragma once
// Console lines come from outside and may hold any bytes; answers must stay valid UTF-8 so the
// reader on the other side can parse them, yet still show what was wrong with the line.
#include <string>
#include <string_view>

namespace engine {

/// `text` with every byte that is not part of a well-formed UTF-8 sequence written as "\xFF".
std::string EscapeInvalidUtf8(std::string_view text);

}  // namespace engine
