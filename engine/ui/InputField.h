#pragma once
// A single-line text entry. A press focuses it; while focused it takes the frame's typed
// text and Backspace, Return ends the edit (onEndEdit) and Escape leaves it. The content
// type filters what may be typed: whole numbers, decimals, or anything.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;
class Graphic;

enum class ContentType : uint8_t { Standard, IntegerNumber, DecimalNumber };

class InputField final : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return mText; }
    /// Sets the text (filtered by the content type) and raises onValueChanged when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    ContentType contentType() const { return mContentType; }
    void SetContentType(ContentType t) { mContentType = t; }
    int characterLimit() const { return mCharacterLimit; }
    void SetCharacterLimit(int n) { mCharacterLimit = n; }
    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    /// Appends typed text as if it came from the keyboard (skipping what the type refuses).
    void AppendTyped(std::string_view utf8);
    void Backspace();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Update() override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Reflect(Reflector<InputField>& r);

private:
    bool Accepts(const std::string& current, char c) const;
    void Apply(std::string next, bool notify);
    void Show();

    Text* mTextComponent = nullptr;
    Graphic* mPlaceholder = nullptr;
    std::string mText;
    ContentType mContentType = ContentType::Standard;
    int mCharacterLimit = 0;  // 0: no limit
    bool _focused = false;
};

}  // namespace engine::ui
