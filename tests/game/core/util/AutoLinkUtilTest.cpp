/*
 * Builds a small object tree by hand and checks how marked fields of a component are filled from
 * the objects below it. The Screen type lists its fields through Reflect, and linking drops the
 * mark from a field's name and looks for an object so named, so "ui_Play" looks for "Play".
 * Whatever finds no match keeps the value it had before the call.
 */
#include "game/core/util/AutoLinkUtil.h"

#include <gtest/gtest.h>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;

namespace autolink_test {
// Two empty types, so that objects of the same name differ only in the component they carry.
class Button : public engine::Behaviour {};
class Label : public engine::Behaviour {};

class Screen : public engine::Behaviour {
public:
    Button* ui_Play = nullptr;
    Label* ui_Title = nullptr;
    Button* ui_Missing = nullptr;
    // Needs no added component: the match is the found object's own transform.
    engine::Transform* ui_Panel = nullptr;
    std::string ui_Caption = "kept";
    Button* other = nullptr;
    static void Reflect(engine::Reflector<Screen>& r) {
        r.Field("ui_Play", &Screen::ui_Play)
            .Field("ui_Title", &Screen::ui_Title)
            .Field("ui_Missing", &Screen::ui_Missing)
            .Field("ui_Panel", &Screen::ui_Panel)
            .Field("ui_Caption", &Screen::ui_Caption)
            .Field("other", &Screen::other);
    }
};
}  // namespace autolink_test
using namespace autolink_test;
SW_COMPONENT(autolink_test::Screen)

namespace {
using AutoLinkUtilTest = testing_support::EngineTest;
}

TEST_F(AutoLinkUtilTest, BindsByChildNameIncludingInactiveChildrenAndLeavesTheRestAlone) {
    GameObject* root = GameObject::Create("Screen");
    Screen* screen = root->AddComponent<Screen>();
    GameObject* panel = GameObject::Create("Panel", &root->transform());
    // Play and the second Title hang below this inactive object, so both bindings depend on
    // inactive branches being searched.
    panel->SetActive(false);
    GameObject* play = GameObject::Create("Play", &panel->transform());
    Button* playButton = play->AddComponent<Button>();
    GameObject* title = GameObject::Create("Title", &root->transform());
    title->AddComponent<Button>();  // wrong type: skipped
    GameObject* title2 = GameObject::Create("Title", &panel->transform());
    Label* label = title2->AddComponent<Label>();
    // A non-null value makes "left alone" distinguishable from "set to null".
    Button* sentinel = root->AddComponent<Button>();
    screen->ui_Missing = sentinel;
    screen->other = sentinel;

    int linked = game::AutoLinkUtil::AutoLinkUIProperties(screen, "ui_");
    // The three are ui_Play, ui_Title and ui_Panel.
    EXPECT_EQ(linked, 3);
    EXPECT_EQ(screen->ui_Play, playButton);
    EXPECT_EQ(screen->ui_Title, label) << "the first object of that name that has the field's type";
    EXPECT_EQ(screen->ui_Panel, &panel->transform());
    EXPECT_EQ(screen->ui_Missing, sentinel) << "no match keeps the value";
    EXPECT_EQ(screen->ui_Caption, "kept") << "texts are not references";
    EXPECT_EQ(screen->other, sentinel) << "fields without the mark are untouched";
}
