/*
 * Filters and edits one line of text and shows it through a text component and a placeholder.
 * SetText, AppendTyped and Backspace build a new string and hand it to Apply, which stores, shows
 * and announces it if it differs. Focus is a flag set by a click or by selection; while it is up,
 * Update feeds in the frame's typed text and then its key events. Lowering it raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine::ui {

SW_ENUM(ContentType, {{ContentType::Standard, "Standard"},
                      {ContentType::IntegerNumber, "IntegerNumber"},
                      {ContentType::DecimalNumber, "DecimalNumber"}})

namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é", two bytes long,
// counts as one.
size_t CodepointCount(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    Show();
}

// The edit ends first, so a field switched off while focused still raises onEndEdit.
void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnDestroy() {
    onValueChanged.Clear();
    onEndEdit.Clear();
}

// `cur` is what has been accepted so far: a minus sign must come first, and a decimal takes one
// point. Passed through DecimalNumber, "1-2.5.3" becomes "12.53".
bool InputField::Accepts(const std::string& cur, char c) const {
    switch (mContentType) {
        case ContentType::Standard: return c != '\n' && c != '\r';
        case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && cur.empty());
        case ContentType::DecimalNumber:
            return (c >= '0' && c <= '9') || (c == '-' && cur.empty()) ||
                   (c == '.' && cur.find('.') == std::string::npos);
    }
    return false;
}

// mText is already updated when the event goes out, so a handler that sets the same text again
// stops at the comparison instead of looping.
void InputField::Apply(std::string next, bool notify) {
    if (next == mText) return;
    mText = std::move(next);
    Show();
    if (notify) onValueChanged.Raise(mText);
}

void InputField::SetText(std::string_view text) {
    std::string filtered;
    for (char c : text)
        if (Accepts(filtered, c) || static_cast<unsigned char>(c) >= 0x80) filtered.push_back(c);
    if (mContentType != ContentType::Standard) {
        // Numbers are plain ASCII: drop anything else that slipped through.
        std::erase_if(filtered, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    }
    if (mCharacterLimit > 0)
        while (CodepointCount(filtered) > static_cast<size_t>(mCharacterLimit)) {
            do filtered.pop_back();
            while (!filtered.empty() && (static_cast<unsigned char>(filtered.back()) & 0xC0) == 0x80);
        }
    Apply(std::move(filtered), true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    mText.assign(text);
    Show();
}

// Refused characters are skipped, while reaching the limit ends the loop: with IntegerNumber, "12"
// plus a typed "3a4" gives "1234". The whole batch raises at most one onValueChanged.
void InputField::AppendTyped(std::string_view utf8) {
    std::string next = mText;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::string_view cp = utf8.substr(i, len);
        i += len;
        if (mCharacterLimit > 0 && CodepointCount(next) >= static_cast<size_t>(mCharacterLimit)) break;
        if (cp.size() == 1 ? Accepts(next, cp[0]) : mContentType == ContentType::Standard) next.append(cp);
    }
    Apply(std::move(next), true);
}

void InputField::Backspace() {
    if (mText.empty()) return;
    std::string next = mText;
    do next.pop_back();
    while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80);
    Apply(std::move(next), true);
}

void InputField::Show() {
    if (mTextComponent) mTextComponent->SetText(mText);
    if (mPlaceholder) mPlaceholder->SetEnabled(mText.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    _focused = true;
}

// The flag drops before the event, so a handler that deselects the field comes back here and
// returns at once; one edit raises onEndEdit once.
void InputField::DeactivateInputField() {
    if (!_focused) return;
    _focused = false;
    onEndEdit.Raise(mText);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Update() {
    if (!_focused) return;
    if (!Input::textInput().empty()) AppendTyped(Input::textInput());
    for (const KeyEvent& k : Input::keyEvents()) {
        if (!k.down || !_focused) continue;
        if (k.key == KeyCode::Backspace) Backspace();
        else if (k.key == KeyCode::Return || k.key == KeyCode::Escape) {
            // Both keys keep the text and raise onEndEdit. An OnDeselect caused by clearing the
            // selection finds the flag already down, and later keys of this frame are skipped.
            DeactivateInputField();
            if (EventSystem::Get().selected() == gameObject()) EventSystem::Get().SetSelected(nullptr);
        }
    }
}

void InputField::Reflect(Reflector<InputField>& r) {
    r.Base<Selectable>()
        .Field("mTextComponent", &InputField::mTextComponent)
        .Field("mPlaceholder", &InputField::mPlaceholder)
        .Field("mText", &InputField::mText)
        .Field("mContentType", &InputField::mContentType)
        .Field("mCharacterLimit", &InputField::mCharacterLimit);
}

}  // namespace engine::ui

SW_COMPONENT(engine::ui::InputField)
