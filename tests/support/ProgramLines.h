#pragma once
// Console lines and the user the program tests send and run as.
#include <sys/types.h>

namespace test_support {

inline constexpr const char* kFocusLost = "{\"cmd\":\"focus\",\"lost\":true}\n";
inline constexpr const char* kQuit = "{\"cmd\":\"quit\"}\n";
// The unprivileged user a test drops to, so that file modes hold even when tests run as root.
inline constexpr uid_t kNobody = 65534;

}  // namespace test_support
