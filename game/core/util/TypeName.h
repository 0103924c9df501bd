#pragma once
// The bare class name of a type ("GameManager" for game::GameManager), for objects named
// after the component that created them.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace game {

template <typename T>
const std::string& TypeName() {
    static const std::string name = [] {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string full = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        size_t colon = full.rfind("::");
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }();
    return name;
}

}  // namespace game
