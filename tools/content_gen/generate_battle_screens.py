#!/usr/bin/env python3
"""Writes the battle screens beyond the game flow's own: the spell book (MagicHelpUI), the
damage-number layer (DamageUI) and the developer panel (DebugUI).

    python3 tools/content_gen/generate_battle_screens.py

Built from the same pieces as the flow's screens (generate_flow_screens.py), named the same
way: elements are the "ui_" fields without the prefix.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from generate_flow_screens import (HUD_BAND, INK, INK_SOFT, button, content, image, node, rect, screen, sprite,  # noqa: E402
                                   stretch, text, write)

# Shape, name, what it does, cost; the shapes and costs are those the recogniser knows.
SPELLS = [
    ("spell_circle", "Lightning Storm", "Draw a circle: bolts strike every enemy in range.", 20),
    ("spell_triangle", "Ring of Fire", "Draw a triangle: flames burn every enemy in range.", 30),
    ("spell_star", "Holy Light", "Draw a star: holy light smites every enemy in range.", 50),
]


def spell_row(i, shape, name, detail, cost):
    y = 330 - i * 300
    return node("Spell%d" % (i + 1), [rect((0.5, 0.5), size=(900, 260), pos=(0, y))], [
        image("Bg", stretch(), "panel_dark", sliced=True),
        image("Shape", rect((0, 0.5), size=(200, 200), pos=(130, 0)), shape),
        text("Name", rect((0, 0.5), size=(560, 80), pos=(530, 60)), name, 52, "#FFE08AFF", "MiddleLeft"),
        text("Detail", rect((0, 0.5), size=(580, 130), pos=(540, -45)), detail, 32, "#E6ECF5FF", "MiddleLeft", wrap=True),
        image("ManaIcon", rect((1, 1), size=(64, 64), pos=(-150, -50)), "icon_mana"),
        text("Cost", rect((1, 1), size=(100, 64), pos=(-70, -50)), str(cost), 44, "#8FC8FFFF"),
    ])


def magic_help_ui():
    rows = [spell_row(i, *s) for i, s in enumerate(SPELLS)]
    return screen("MagicHelpUI", "MagicHelpUI", [content([
        image("Shade", stretch(), color="#050A14C0", raycast=True),
        image("Panel", rect((0.5, 0.5), size=(1000, 1400)), "popup_bg", sliced=True),
        text("Title", rect((0.5, 0.5), size=(900, 120), pos=(0, 590)), "Spell Book", 80, INK),
        text("Hint", rect((0.5, 0.5), size=(900, 70), pos=(0, 500)),
             "Draw a shape on the battlefield to cast", 38, INK_SOFT),
    ] + rows + [
        button("Resume", rect((0.5, 0.5), size=(560, 170), pos=(0, -560)), "RESUME", "btn_green", 64, "#FFFFFFFF"),
    ])], "The spell book: the shapes that cast spells, what they do and their mana cost.",
        {"mType": "MagicHelpUI"})


def damage_ui():
    # The number template: glyph text for damage, plain text for "+" amounts. Inactive; the
    # layer copies it next to itself for each number on screen at once.
    item = node("DamageItem", [rect((0.5, 0.5), size=(400, 90)), {"type": "DamageItem", "fields": {
        "mDamageText": "DamageItem/DamageText:Text", "mAmountText": "DamageItem/AmountText:Text"}}], [
        node("DamageText", [rect((0.5, 0.5), size=(400, 90)), {"type": "Text", "fields": {
            "mText": "", "mFontSize": 56, "mAlignment": "MiddleCenter", "mHorizontalOverflow": "Overflow",
            "mRaycastTarget": False, "mSpriteAtlas": "Assets/UIKit/Res/UIDesign/MainUI.spriteatlas"}}]),
        text("AmountText", rect((0.5, 0.5), size=(400, 90)), "", 52, "#7CFF8AFF"),
    ])
    item["active"] = False
    # The numbers stay inside this box: the screen below the HUD's top band, a little in from
    # the edges, so none is cut by an edge or lies over the bars.
    margin = 12
    play_area = node("PlayArea", [rect((0, 0), (1, 1), pos=(0, -HUD_BAND / 2),
                                       size=(-2 * margin, -(HUD_BAND + 2 * margin)))])
    return screen("DamageUI", "DamageUI", [play_area, item],
                  "The layer of floating damage numbers over the battle, pooled.",
                  {"mType": "DamageUI", "mDefaultItem": "DamageItem:DamageItem", "mPlayArea": "PlayArea:RectTransform"})


def input_field(name, path, r, placeholder, kind="IntegerNumber"):
    # `path` is the field's own path from the screen's root, for its text references.
    return node(name, [r,
                       {"type": "Image", "fields": {"mSprite": sprite("panel_light"), "mType": "Sliced"}},
                       {"type": "InputField", "fields": {"mTextComponent": path + "/Text:Text",
                                                         "mPlaceholder": path + "/Placeholder:Text",
                                                         "mContentType": kind, "mCharacterLimit": 12}}], [
        text("Placeholder", rect((0, 0), (1, 1), size=(-40, 0)), placeholder, 40, "#5A6478FF", "MiddleLeft"),
        text("Text", rect((0, 0), (1, 1), size=(-40, 0)), "", 44, "#1A2030FF", "MiddleLeft"),
    ])


def slider_row(name, path, y, low, high, value):
    bar = node(name, [rect((0.5, 0.5), size=(820, 56), pos=(0, y)),
                      {"type": "Image", "fields": {"mSprite": sprite("bar_bg"), "mType": "Sliced"}},
                      {"type": "Slider", "fields": {"mFillRect": path + "/Fill", "mHandleRect": path + "/Handle",
                                                    "mMinValue": low, "mMaxValue": high, "mValue": value,
                                                    "mDirection": "LeftToRight"}}], [
        image("Fill", rect((0, 0), (1, 1), size=(-12, -12)), "bar_fill_blue", sliced=True),
        image("Handle", rect((0, 0.5), size=(84, 84)), "btn_round_yellow"),
    ])
    return bar


def debug_ui():
    root = "content/Bg/"
    rows = [
        text("Title", rect((0.5, 0.5), size=(900, 100), pos=(0, 860)), "Developer", 72, "#FFE08AFF"),
        input_field("MoneyText", root + "MoneyText", rect((0.5, 0.5), size=(520, 120), pos=(-200, 720)), "coins"),
        button("AddMoneyBtn", rect((0.5, 0.5), size=(380, 120), pos=(270, 720)), "ADD COINS", "btn_yellow", 44),
        input_field("DiamondText", root + "DiamondText", rect((0.5, 0.5), size=(520, 120), pos=(-200, 580)), "diamonds"),
        button("AddDiamondBtn", rect((0.5, 0.5), size=(380, 120), pos=(270, 580)), "ADD GEMS", "btn_blue", 44,
               "#FFFFFFFF"),
        input_field("CardId", root + "CardId", rect((0.5, 0.5), size=(240, 120), pos=(-330, 440)), "hero"),
        input_field("CardCount", root + "CardCount", rect((0.5, 0.5), size=(260, 120), pos=(-60, 440)), "cards"),
        button("AddCardBtn", rect((0.5, 0.5), size=(380, 120), pos=(270, 440)), "ADD CARDS", "btn_purple", 44,
               "#FFFFFFFF"),
        button("AllUpGradeMax", rect((0.5, 0.5), size=(280, 120), pos=(-310, 300)), "ALL MAX", "btn_green", 40,
               "#FFFFFFFF"),
        button("AutoChoose", rect((0.5, 0.5), size=(300, 120), pos=(0, 300)), "Auto choose", "btn_grey", 30,
               "#FFFFFFFF"),
        button("AutoChooseGetAll", rect((0.5, 0.5), size=(300, 120), pos=(310, 300)), "Auto take all", "btn_grey",
               30, "#FFFFFFFF"),
        text("FovLabel", rect((0.5, 0.5), size=(820, 60), pos=(0, 190)), "Camera field of view", 38, "#C8D2E6FF"),
        slider_row("Slider", root + "Slider", 120, 20, 100, 65),
        text("Begin", rect((0.5, 0.5), size=(200, 50), pos=(-310, 60)), "20", 32, "#C8D2E6FF", "MiddleLeft"),
        text("End", rect((0.5, 0.5), size=(200, 50), pos=(310, 60)), "100", 32, "#C8D2E6FF", "MiddleRight"),
        input_field("FovValue", root + "FovValue", rect((0.5, 0.5), size=(380, 120), pos=(-200, -50)), "fov",
                    "DecimalNumber"),
        button("SetFov", rect((0.5, 0.5), size=(380, 120), pos=(270, -50)), "SET FOV", "btn_blue", 44, "#FFFFFFFF"),
        text("PitchLabel", rect((0.5, 0.5), size=(820, 60), pos=(0, -160)), "Camera pitch", 38, "#C8D2E6FF"),
        slider_row("Slider1", root + "Slider1", -230, 10, 90, 45),
        text("Begin1", rect((0.5, 0.5), size=(200, 50), pos=(-310, -290)), "10", 32, "#C8D2E6FF", "MiddleLeft"),
        text("End1", rect((0.5, 0.5), size=(200, 50), pos=(310, -290)), "90", 32, "#C8D2E6FF", "MiddleRight"),
        input_field("FovValue1", root + "FovValue1", rect((0.5, 0.5), size=(380, 120), pos=(-200, -400)), "pitch",
                    "DecimalNumber"),
        button("SetFov1", rect((0.5, 0.5), size=(380, 120), pos=(270, -400)), "SET PITCH", "btn_blue", 44,
               "#FFFFFFFF"),
        input_field("RotateTime", root + "RotateTime", rect((0.5, 0.5), size=(240, 120), pos=(-330, -540)), "8"),
        button("Rotate", rect((0.5, 0.5), size=(300, 120), pos=(-40, -540)), "ORBIT", "btn_green", 44, "#FFFFFFFF"),
        button("EndRotate", rect((0.5, 0.5), size=(300, 120), pos=(290, -540)), "STOP", "btn_red", 44, "#FFFFFFFF"),
        button("CBack", rect((0.5, 0.5), size=(420, 130), pos=(-230, -700)), "CAMERA BACK", "btn_yellow", 40),
        button("Close", rect((0.5, 0.5), size=(420, 130), pos=(230, -700)), "CLOSE", "btn_red", 48, "#FFFFFFFF"),
    ]
    bg = node("Bg", [stretch(), {"type": "CanvasGroup"}], [
        image("Shade", stretch(), color="#000000A0", raycast=True),
        image("Panel", rect((0.5, 0.5), size=(1040, 1860)), "panel_dark", sliced=True),
    ] + rows)
    return screen("DebugUI", "DebugUI", [content([bg])],
                  "The developer panel, opened and closed only by the F1 key: profile, upgrades, automatic choice, camera.",
                  {"mType": "DebugUI"})


def coin_fly_ui():
    # Icons fly above everything to the menu's counters and take no touches.
    icon = node("DefaultItem", [rect((0.5, 0.5), size=(84, 84)), {"type": "CoineAndDiamondItem", "fields": {
        "mTypeImge": "DefaultItem:Image"}},
        {"type": "Image", "fields": {"mSprite": sprite("Asd_icon_gold"), "mRaycastTarget": False}}])
    icon["active"] = False
    return screen("CoineAndDiamondFlyUI", "CoineAndDiamondFlyUI", [
        icon,
    ], "The reward-flight layer shown with the menu: coin and gem icons flying to the menu's counters.",
        {"mType": "CoineAndDiamondFlyUI", "ui_DefaultItem": "DefaultItem:CoineAndDiamondItem"})


def scale_curve(path, keys):
    return {"path": path, "property": "localScale", "keys": [[t, [x, y, 1]] for t, x, y in keys]}


def controller(name, states, transitions=(), default="Idle"):
    # UI animations: scale keys on children (screens draw scale, not rotation). Every state but
    # the default stays on its last key until another is played.
    clips = {"Idle": {"length": 1.0, "loop": True, "curves": []}}
    clips.update(states)
    return name, {"parameters": {}, "clips": clips, "layers": [{
        "name": "Base Layer", "default": default,
        "states": [{"name": n, "clip": n} for n in clips],
        "transitions": [{"from": a, "to": b, "exitTime": 1.0} for a, b in transitions]}]}


def deal(path, delay):
    # A card flips in: edge-on, past full width, settled.
    return scale_curve(path, [(0, 0, 1), (delay, 0, 1), (delay + 0.25, 1.12, 1.04), (delay + 0.4, 1, 1)])


def screen_controllers():
    cards = "content/Cards/"
    yield controller("ChooseUI", {"choose": {"length": 0.8, "curves": [
        deal(cards + "First", 0.0), deal(cards + "Second", 0.15), deal(cards + "Third", 0.3)]}})
    pop = [(0, 0.6, 0.6), (0.25, 1.05, 1.05), (0.4, 1, 1)]
    bump = [(0, 1, 1), (0.2, 1.35, 1.35), (0.5, 1, 1)]
    yield controller("FailureUI", {
        "loot": {"length": 0.4, "curves": [scale_curve("content", pop)]},
        "Ads": {"length": 0.5, "curves": [scale_curve("content/CoinCount", bump), scale_curve("content/DiamondCount", bump)]},
        "Ads_loogins": {"length": 0.6, "curves": [scale_curve("content/ExCoinCount", bump),
                                                    scale_curve("content/ExDiamondCount", bump)]},
    }, [("Ads", "Ads_loogins")])
    yield controller("ChooseUIItem", {"Glow": {"length": 1.0, "loop": True, "curves": [
        scale_curve("", [(0, 1, 1), (0.5, 1.05, 1.04), (1.0, 1, 1)])]}}, default="Glow")
    yield controller("GamingUI", {
        "BossNotice": {"length": 0.4, "curves": [scale_curve("InvicibaleBossNotice", [(0, 0, 0), (0.3, 1.1, 1.1), (0.4, 1, 1)])]},
        "BossNoticeDispear": {"length": 0.3, "curves": [
            scale_curve("InvicibaleBossNotice", [(0, 1, 1), (0.3, 0, 0)]),
            {"path": "InvicibaleBossNotice", "property": "active", "keys": [[0, True], [0.3, False]]}]},
    })


def write_controller(name, doc):
    path = os.path.join(os.path.dirname(__file__), "..", "..", "content", "UIKit", "Res", "Lvobjs", "UI",
                        name + ".controller")
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    for doc in (magic_help_ui(), damage_ui(), debug_ui(), coin_fly_ui()):
        write(doc)
    for name, doc in screen_controllers():
        write_controller(name, doc)


if __name__ == "__main__":
    main()
