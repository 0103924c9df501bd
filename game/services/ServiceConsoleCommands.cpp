/*
 * Lets the console steer the local ad network and the review prompt and read them back. A command
 * applies the fields its JSON carries, skips the absent ones, and then answers with the same block
 * that the state contributors write, so the caller sees how things stand after the change. Nothing
 * is cached here: the state functions read the live singletons on every call, and bad values end
 * in a ConsoleError. Commands and state contributors are registered by two separate calls.
 */
#include "game/services/ServiceConsoleCommands.h"

#include <nlohmann/json.hpp>

#include "engine/console/Console.h"
#include "engine/platform/ads/LocalAdNetwork.h"
#include "engine/platform/review/ReviewPrompt.h"
#include "game/core/flow/GameManager.h"
#include "game/services/PlatformReviewPrompt.h"
#include "game/services/AdSdkManager.h"
#include "game/services/MediationAdSdk.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Two names only: a format other than Rewarded reads as "interstitial".
const char* FormatName(engine::AdFormat format) {
    return format == engine::AdFormat::Rewarded ? "rewarded" : "interstitial";
}

// Writes every key each time, with null for what does not apply, so a reader of the state can rely
// on the shape of the block.
void AddAdsToState(Json& state) {
    engine::LocalAdNetwork& network = engine::LocalAdNetwork::Get();
    Json ads = {{"mode", engine::AdFillModeName(network.mode())},
                {"initialised", network.initialised()},
                {"loaded", network.IsRewardedAdReady({})},
                {"showing", network.showing()}};
    if (auto format = network.showingFormat())
        ads["video"] = {{"format", FormatName(*format)},
                        {"seconds", network.showingSeconds()},
                        {"length", network.showingLength()},
                        {"earned", network.showingRewardEarned()}};
    else
        ads["video"] = nullptr;
    // Read without making the back-end: asking for the state must not start the ad service.
    auto* sdk = dynamic_cast<MediationAdSdk*>(AdSdkManager::_adSdk.Get());
    // The cast gives null both when no back-end has been made yet and when it is of another kind;
    // either way the count reads 0 and the last outcome null.
    ads["requests"] = sdk ? sdk->rewardedRequests() : 0;
    if (sdk && !sdk->lastOutcome().empty())
        ads["lastOutcome"] = sdk->lastOutcome();
    else
        ads["lastOutcome"] = nullptr;
    state["ads"] = std::move(ads);
}

// The request and launch counts come from the game's PlatformReviewPrompt, the rest from the
// engine's prompt.
void AddPlatformReviewToState(Json& state) {
    const engine::ReviewPrompt& review = engine::ReviewPrompt::Get();
    Json r = {{"requests", PlatformReviewPrompt::requests}, {"launches", PlatformReviewPrompt::launches},
              {"pending", review.pending()},          {"prompting", review.prompting()},
              {"shown", review.promptsShown()}};
    if (review.lastOutcome().empty())
        r["lastOutcome"] = nullptr;
    else
        r["lastOutcome"] = review.lastOutcome();
    state["review"] = std::move(r);
}

// The mode is applied before the action, so {"mode":"nofill","action":"show"} asks for its video
// under the new mode. A bad action throws after that point, and the mode already set stays set.
void Ads(const Json& cmd, Json& answer) {
    engine::LocalAdNetwork& network = engine::LocalAdNetwork::Get();
    if (cmd.contains("mode")) {
        const std::string name = engine::RequireField<std::string>(cmd, "mode");
        const auto mode = engine::ParseAdFillMode(name);
        if (!mode) throw engine::ConsoleError("\"mode\" must be fill, nofill, fail or close-early, not \"" + name + "\"");
        network.SetMode(*mode);
    }
    if (cmd.contains("action")) {
        // The player's side of a video on screen, for runs without a window.
        const std::string action = engine::RequireField<std::string>(cmd, "action");
        if (action == "show") {
            // A video nobody is paid for, to see the network and its overlay at work.
            AdSdkManager::instance()->ShowRewardedVideo(nullptr, nullptr, nullptr, nullptr, "Console");
        } else if (action != "close" && action != "click") {
            // Names are checked before the screen is, so a misspelt action is reported as such
            // even while no ad is showing.
            throw engine::ConsoleError("\"action\" must be show, close or click, not \"" + action + "\"");
        } else if (!network.showing()) {
            throw engine::ConsoleError("no ad is on screen");
        } else if (action == "close")
            network.Close();
        else
            network.Click();
    }
    // The contributor writes under its own key into a scratch object, and that part is moved into
    // the answer, which keeps the answer and the state identical in form.
    Json state;
    AddAdsToState(state);
    answer["ads"] = std::move(state["ads"]);
}

// The fields are taken in the order fail, action, answer, whatever their order in the JSON, so one
// command can arm a failure and then open the prompt. An error in a later field does not undo an
// earlier one.
void Review(const Json& cmd, Json& answer) {
    engine::ReviewPrompt& review = engine::ReviewPrompt::Get();
    if (cmd.contains("fail")) {
        const std::string step = engine::RequireField<std::string>(cmd, "fail");
        if (step == "request")
            review.FailNext(engine::ReviewPrompt::Step::Request, engine::ReviewErrorCode::InternalError);
        else if (step == "launch")
            review.FailNext(engine::ReviewPrompt::Step::Launch, engine::ReviewErrorCode::InternalError);
        else
            throw engine::ConsoleError("\"fail\" must be request or launch, not \"" + step + "\"");
    }
    if (cmd.contains("action")) {
        // The prompt a first victory opens, without playing a scene through.
        const std::string action = engine::RequireField<std::string>(cmd, "action");
        if (action != "open") throw engine::ConsoleError("\"action\" must be open, not \"" + action + "\"");
        // Asked before Instance(), so a command sent too early gets an error as its answer.
        if (!GameManager::HasInstance()) throw engine::ConsoleError("the game is not up yet");
        GameManager::Instance()->OpenReview();
    }
    if (cmd.contains("answer")) {
        const std::string a = engine::RequireField<std::string>(cmd, "answer");
        // Checked by name because the next line passes on only a bool: without this, any misspelt
        // answer would count as "later".
        if (a != "rate" && a != "later") throw engine::ConsoleError("\"answer\" must be rate or later, not \"" + a + "\"");
        if (!review.Answer(a == "rate")) throw engine::ConsoleError("no review prompt is waiting for an answer");
    }
    Json state;
    AddPlatformReviewToState(state);
    answer["review"] = std::move(state["review"]);
}

}  // namespace

void RegisterServiceConsoleCommands() {
    engine::Console& console = engine::Console::Get();
    console.Register("ads", Ads,
                     "what the next ad requests do: {\"mode\":\"fill|nofill|fail|close-early\"}; "
                     "{\"action\":\"show\"} plays one, {\"action\":\"close|click\"} acts on the one on screen");
    console.Register("review", Review,
                     "answer the review prompt: {\"answer\":\"rate|later\"}; {\"fail\":\"request|launch\"} fails the "
                     "next step; {\"action\":\"open\"} opens it as a victory does");
}

// Uses the same functions that build the command answers, so a key added there appears in both
// places.
void AddServiceStateContributors() {
    engine::Console& console = engine::Console::Get();
    console.AddStateContributor("ads", AddAdsToState);
    console.AddStateContributor("review", AddPlatformReviewToState);
}

}  // namespace game
