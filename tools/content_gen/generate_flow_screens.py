#!/usr/bin/env python3
"""Writes the screens of the game flow: the main menu, the battle HUD, the skill choice, the
revive offer, the result screen and the two overlay layers shown from boot.

    python3 tools/content_gen/generate_flow_screens.py

Elements are named as the screen's "ui_" fields without the prefix (ui_Play -> "Play"), which
is how the screens bind them and how console paths such as "MainUI/**/Play" reach them.
Screens that slide in hold their elements under a "content" child.
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
UI_DIR = os.path.join(ROOT, "content", "UIKit", "Res", "Lvobjs", "UI")
ATLAS = "Assets/UIKit/Res/UIDesign/MainUI.spriteatlas"


def sprite(name):
    return f"{ATLAS}[{name}]"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(0, 0), pos=(0, 0), pivot=None):
    fields = {"mAnchorMin": list(anchor_min), "mAnchorMax": list(anchor_max or anchor_min),
              "mSizeDelta": list(size)}
    if pos != (0, 0):
        fields["mAnchoredPosition"] = list(pos)
    if pivot:
        fields["mPivot"] = list(pivot)
    return {"type": "RectTransform", "fields": fields}


def stretch():
    return rect((0, 0), (1, 1))


def node(name, components, children=None, comment=None):
    n = {"name": name}
    if comment:
        n["comment"] = comment
    n["components"] = components
    if children:
        n["children"] = children
    return n


def image(name, r, sprite_name=None, color=None, sliced=False, raycast=False, extra=None, children=None):
    fields = {"mRaycastTarget": raycast}
    if sprite_name:
        fields["mSprite"] = sprite(sprite_name)
        if sliced:
            fields["mType"] = "Sliced"
    if color:
        fields["mColor"] = color
    if extra:
        fields.update(extra)
    return node(name, [r, {"type": "Image", "fields": fields}], children)


# Ink for the light parchment panels: dark enough to read at a glance on a phone.
INK = "#4A2E12FF"
INK_SOFT = "#7A6048FF"
COIN_INK = "#A86A00FF"
GEM_INK = "#1C6E9EFF"


def text(name, r, value, size=48, color="#FFFFFFFF", align="MiddleCenter", wrap=False):
    return node(name, [r, {"type": "Text", "fields": {
        "mText": value, "mFontSize": size, "mAlignment": align,
        "mHorizontalOverflow": "Wrap" if wrap else "Overflow",
        "mColor": color, "mRaycastTarget": False}}])


def button(name, r, label, sprite_name="btn_yellow", label_size=56, label_color="#3A2A10FF", icon=None):
    children = []
    if icon:
        children.append(image("Icon", rect((0, 0.5), size=(96, 96), pos=(80, 0)), icon))
    children.append(text("Label", stretch(), label, label_size, label_color))
    return node(name, [r,
                       {"type": "Image", "fields": {"mSprite": sprite(sprite_name), "mType": "Sliced"}},
                       {"type": "Button", "fields": {"mTransition": "ColorTint"}}], children)


def slider(name, r, fill_sprite, value=1.0, children=None):
    fill = image("Fill", rect((0, 0), (1, 1), size=(-12, -12)), fill_sprite, sliced=True)
    return node(name, [r,
                       {"type": "Image", "fields": {"mSprite": sprite("bar_bg"), "mType": "Sliced",
                                                    "mRaycastTarget": False}},
                       {"type": "Slider", "fields": {"mFillRect": f"{name}/Fill", "mValue": value,
                                                     "mDirection": "LeftToRight", "mInteractable": False}}],
                [fill] + (children or []))


def screen(name, component, children, comment, fields=None):
    comp = {"type": component}
    if fields:
        comp["fields"] = fields
    return {"name": name, "comment": comment, "components": [stretch(), comp], "children": children}


def content(children):
    return node("content", [stretch()], children)


def main_ui():
    play_view = node("PlayView", [rect((0, 0), (1, 1)), {"type": "MainPlay"}], [
        image("Card", rect((0.5, 0.56), size=(820, 700)), "panel_dark", sliced=True),
        text("Name", rect((0.5, 0.66), size=(760, 120)), "", 84, "#FFE08AFF"),
        text("LevelLabel", rect((0.5, 0.56), size=(760, 80)), "Best level", 44, "#C8D2E6FF"),
        text("Level", rect((0.5, 0.51), size=(760, 100)), "0", 72),
        button("Play", rect((0.5, 0.3), size=(560, 180)), "PLAY", "btn_yellow", 72, icon="icon_play"),
        node("Left", [rect((0.5, 0.56), size=(120, 120), pos=(-470, 0)),
                      {"type": "Image", "fields": {"mSprite": sprite("btn_round_blue")}},
                      {"type": "Button", "fields": {"mTransition": "ColorTint"}}],
             [text("Label", stretch(), "<", 72)]),
        node("Right", [rect((0.5, 0.56), size=(120, 120), pos=(470, 0)),
                       {"type": "Image", "fields": {"mSprite": sprite("btn_round_blue")}},
                       {"type": "Button", "fields": {"mTransition": "ColorTint"}}],
              [text("Label", stretch(), ">", 72)]),
    ])
    return screen("MainUI", "MainUI", [content([
        image("Background", stretch(), color="#101A2CB0"),
        text("Title", rect((0.5, 0.86), size=(1000, 180)), "Spirewarden", 120, "#FFE08AFF"),
        play_view,
    ])], "The main menu between battles: the scene to play and the Play button.",
        {"mType": "MainUI", "ui_PlayView": "content/PlayView:MainPlay"})


def draw_area():
    # First child, so every other element of the HUD lies above it and takes its own touches.
    surface = node("DrawAreaFree", [stretch(),
                                    {"type": "StrokeSurface", "fields": {"mSprite": sprite("stroke_glow"),
                                                                         "mColor": "#FFFFFF00"}},
                                    {"type": "MainRecongnizerResult", "fields": {"mArea": "DrawArea"}}])
    return node("DrawArea", [rect((0, 0), (1, 1), pos=(0, -150), size=(0, -300))], [surface])


def gaming_ui():
    top = 1 - 0.035
    return screen("GamingUI", "GamingUI", [
        draw_area(),
        image("TopBar", rect((0, 1), (1, 1), size=(0, 300), pivot=(0.5, 1)), color="#0A1020A0"),
        slider("Health", rect((0.5, top), size=(760, 64), pos=(-30, -40)), "bar_fill_red", children=[
            text("PlayerHealth", stretch(), "", 40)]),
        image("HealthIcon", rect((0.5, top), size=(72, 72), pos=(-450, -40)), "icon_hp"),
        slider("KillSlider", rect((0.5, top), size=(700, 40), pos=(0, -140)), "bar_fill_yellow", 0.0),
        image("CurrentIcon", rect((0.5, top), size=(96, 96), pos=(-420, -140)), "Game_img_guan", children=[
            text("CurrentTxt", stretch(), "1", 44, "#3A2A10FF")]),
        image("NextIcon", rect((0.5, top), size=(96, 96), pos=(420, -140)), "Game_img_guan", children=[
            text("NextTxt", stretch(), "2", 44, "#3A2A10FF")]),
        node("PauseBtn", [rect((1, top), size=(100, 100), pos=(-70, -40)),
                          {"type": "Image", "fields": {"mSprite": sprite("btn_round_blue")}},
                          {"type": "Button", "fields": {"mTransition": "ColorTint"}}],
             [image("Icon", rect((0.5, 0.5), size=(64, 64)), "icon_pause")]),
        image("CoinIcon", rect((0, top), size=(72, 72), pos=(80, -230)), "icon_coin"),
        text("MoneyText", rect((0, top), size=(300, 72), pos=(280, -230)), "0", 48, "#FFD34DFF", "MiddleLeft"),
        image("DiamondIcon", rect((1, top), size=(72, 72), pos=(-380, -230)), "icon_gem"),
        text("DiamondText", rect((1, top), size=(300, 72), pos=(-180, -230)), "0", 48, "#8FE3FFFF", "MiddleLeft"),
    ], "The battle HUD: the tower's health, the level's kill progress, the level markers and the run's purse.",
        {"mType": "GamingUI", "mKillSlider": "KillSlider:Slider"})


def choose_item(name, x):
    return node(name, [rect((0.5, 0.5), size=(320, 560), pos=(x, 0)), {"type": "ChooseUIItem"}], [
        image("IconBg", stretch(), "card_frame", sliced=True),
        text("Name", rect((0.5, 1), size=(300, 120), pos=(0, -90)), "", 40, "#FFE08AFF"),
        text("Detail", rect((0.5, 0.5), size=(280, 240), pos=(0, 10)), "", 32, "#FFFFFFFF", wrap=True),
        button("Btn", rect((0.5, 0), size=(260, 110), pos=(0, 80)), "TAKE", "btn_green", 44, "#FFFFFFFF"),
    ])


def choose_ui():
    return screen("ChooseUI", "ChooseUI", [content([
        image("Panel", rect((0.5, 0.5), size=(1040, 1040)), "popup_bg", sliced=True),
        text("Title", rect((0.5, 0.5), size=(1000, 120), pos=(0, 390)), "Choose a skill", 72, INK),
        node("Cards", [rect((0.5, 0.5), size=(1040, 600), pos=(0, -40))], [
            choose_item("First", -340), choose_item("Second", 0), choose_item("Third", 340)]),
        text("AutoChooseTime", rect((0.5, 0.5), size=(800, 70), pos=(0, 290)), "Auto Choose: 3", 36, INK_SOFT),
        button("ReRoll", rect((0.5, 0.5), size=(420, 120), pos=(0, -400)), "NEW DRAW", "btn_purple", 44, "#FFFFFFFF"),
        image("ReRollGem", rect((0.5, 0.5), size=(60, 60), pos=(260, -400)), "icon_gem"),
        text("ReRollText", rect((0.5, 0.5), size=(100, 60), pos=(330, -400)), "10", 40, GEM_INK, "MiddleLeft"),
    ])], "The skill choice after a won level: three cards, one to take.",
        {"mType": "ChooseUI"})


def revive_ui():
    return screen("ReviveUI", "ReviveUI", [content([
        image("Shade", stretch(), color="#200808A0"),
        image("Panel", rect((0.5, 0.5), size=(860, 900)), "popup_bg", sliced=True),
        text("Title", rect((0.5, 0.5), size=(800, 120), pos=(0, 340)), "The spire has fallen", 64, "#A0281CFF"),
        image("CountBg", rect((0.5, 0.5), size=(320, 320), pos=(0, 80)), "btn_round_grey", children=[
            image("CountBg1", stretch(), "btn_round_red", extra={
                "mType": "Filled", "mFillMethod": "Radial360", "mFillAmount": 1}),
            text("CountDown", stretch(), "5", 140)]),
        image("DiamondIcon", rect((0.5, 0.5), size=(72, 72), pos=(-60, -160)), "icon_gem"),
        text("Diamond", rect((0.5, 0.5), size=(160, 72), pos=(40, -160)), "10", 48, GEM_INK),
        button("SRevive", rect((0.5, 0.5), size=(560, 170), pos=(0, -320)), "REVIVE", "btn_green", 64, "#FFFFFFFF"),
    ])], "The revive offer, once per run: a countdown to defeat and an immediate revive.",
        {"mType": "ReviveUI"})


def failure_ui():
    return screen("FailureUI", "FailureUI", [content([
        image("Panel", rect((0.5, 0.5), size=(900, 1100)), "popup_bg", sliced=True),
        text("Title", rect((0.5, 0.5), size=(860, 120), pos=(0, 440)), "Run over", 72, INK),
        text("LevelLabel", rect((0.5, 0.5), size=(860, 70), pos=(0, 320)), "Levels won", 40, INK_SOFT),
        text("Level", rect((0.5, 0.5), size=(860, 140), pos=(0, 220)), "0", 120, INK),
        text("ExLabel", rect((0.5, 0.5), size=(260, 60), pos=(220, 110)), "video bonus", 30, INK_SOFT),
        image("IsNew", rect((0.5, 0.5), size=(140, 140), pos=(260, 230)), "icon_star"),
        image("CoinIcon", rect((0.5, 0.5), size=(80, 80), pos=(-260, 40)), "icon_coin"),
        text("CoinCount", rect((0.5, 0.5), size=(300, 80), pos=(-60, 40)), "0", 56, COIN_INK),
        text("ExCoinCount", rect((0.5, 0.5), size=(220, 80), pos=(220, 40)), "0", 40, INK_SOFT),
        image("DiamondIcon", rect((0.5, 0.5), size=(80, 80), pos=(-260, -80)), "icon_gem"),
        text("DiamondCount", rect((0.5, 0.5), size=(300, 80), pos=(-60, -80)), "0", 56, GEM_INK),
        text("ExDiamondCount", rect((0.5, 0.5), size=(220, 80), pos=(220, -80)), "0", 40, INK_SOFT),
        button("Back", rect((0.5, 0.5), size=(560, 170), pos=(0, -360)), "COLLECT", "btn_yellow", 64),
    ])], "The result screen for defeat and victory: levels won, the purse, and the button that pays it and ends the run.",
        {"mType": "FailureUI"})


def switch_row(name, label, icon, y):
    # An icon, the switch's name and the on/off switch itself (its picture follows the setting).
    return [image(name + "Icon", rect((0.5, 0.5), size=(96, 96), pos=(-330, y)), icon),
            text(name + "Label", rect((0.5, 0.5), size=(360, 90), pos=(-90, y)), label, 52, "#E6ECF5FF", "MiddleLeft"),
            node(name, [rect((0.5, 0.5), size=(266, 120), pos=(260, y)),
                        {"type": "Image", "fields": {"mSprite": sprite("Setting_button_on")}},
                        {"type": "Button", "fields": {"mTransition": "ColorTint"}}])]


def game_pause():
    # The picked cards: a template icon at the first slot; the screen lays out copies in rows.
    card = node("Item", [rect((0.5, 0.5), size=(120, 120), pos=(-350, 470)), {"type": "GamePauseItem",
                                                                          "fields": {"mIcon": "content/Cards/Item/Icon:Image"}}],
                [image("Frame", stretch(), "card_frame", sliced=True),
                 image("Icon", rect((0.5, 0.5), size=(100, 100)), "Arrow Ring")])
    card["active"] = False
    return screen("GamePause", "GamePause", [content([
        image("Shade", stretch(), color="#050A14A0", raycast=True),
        image("Panel", rect((0.5, 0.5), size=(980, 1640)), "popup_bg", sliced=True),
        text("Title", rect((0.5, 0.5), size=(800, 120), pos=(0, 700)), "Paused", 80, "#5A3412FF"),
        image("CardsBg", rect((0.5, 0.5), size=(900, 600), pos=(0, 330)), "panel_dark", sliced=True),
        text("CardsLabel", rect((0.5, 0.5), size=(860, 70), pos=(0, 580)), "Skills taken this run", 40, "#C8D2E6FF"),
        node("Cards", [stretch()], [card]),
        image("SwitchesBg", rect((0.5, 0.5), size=(900, 440), pos=(0, -200)), "panel_dark", sliced=True),
        *switch_row("SoundBtn", "Sound", "icon_sound", -60),
        *switch_row("MusicBtn", "Music", "icon_music", -200),
        *switch_row("ShakeBtn", "Vibration", "icon_vibrate", -340),
        button("Resume", rect((0.5, 0.5), size=(400, 160), pos=(-220, -600)), "RESUME", "btn_green", 56, "#FFFFFFFF"),
        button("Back", rect((0.5, 0.5), size=(400, 160), pos=(220, -600)), "LEAVE RUN", "btn_red", 52, "#FFFFFFFF"),
        node("BackToGame", [rect((0.5, 0.5), size=(120, 120), pos=(410, 730)),
                            {"type": "Image", "fields": {"mSprite": sprite("btn_close")}},
                            {"type": "Button", "fields": {"mTransition": "ColorTint"}}]),
    ])], "The pause screen: the cards taken this run, sound, music and vibration, resume or leave the run.",
        {"mType": "GamePause", "mDefaultItem": "content/Cards/Item:GamePauseItem"})


def layer(name, comment):
    return screen(name, "UIBase", [], comment, {"mType": name})


def write(doc):
    path = os.path.join(UI_DIR, doc["name"] + ".lvobj")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    for doc in (main_ui(), gaming_ui(), choose_ui(), revive_ui(), failure_ui(), game_pause(),
):
        write(doc)


if __name__ == "__main__":
    main()
