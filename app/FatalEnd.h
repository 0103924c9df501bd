#pragma once
// The program's last word when an exception escapes everything and std::terminate runs: the log
// says what ended the game, the game is told it is closing (a focus loss: the profile saves as on
// any quit) and the program ends with status 70 instead of a bare abort.
namespace app {

class FatalEnd {
public:
    static constexpr int kExitStatus = 70;  // EX_SOFTWARE
    static void Install();
};

}  // namespace app
