#!/usr/bin/env python3
"""Writes the battle screens beyond the game flow's own: the spell book (MagicHelpUI) and the
damage-number layer (DamageUI).

    python3 tools/content_gen/generate_battle_screens.py

Built from the same pieces as the flow's screens (generate_flow_screens.py), named the same
way: elements are the "ui_" fields without the prefix.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from generate_flow_screens import button, content, image, node, rect, screen, sprite, stretch, text, write  # noqa: E402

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
        text("Detail", rect((0, 0.5), size=(560, 120), pos=(530, -40)), detail, 34, "#E6ECF5FF", "MiddleLeft"),
        image("ManaIcon", rect((1, 1), size=(64, 64), pos=(-150, -50)), "icon_mana"),
        text("Cost", rect((1, 1), size=(100, 64), pos=(-70, -50)), str(cost), 44, "#8FC8FFFF"),
    ])


def magic_help_ui():
    rows = [spell_row(i, *s) for i, s in enumerate(SPELLS)]
    return screen("MagicHelpUI", "MagicHelpUI", [content([
        image("Shade", stretch(), color="#050A14C0", raycast=True),
        image("Panel", rect((0.5, 0.5), size=(1000, 1400)), "popup_bg", sliced=True),
        text("Title", rect((0.5, 0.5), size=(900, 120), pos=(0, 590)), "Spell Book", 80, "#FFE08AFF"),
        text("Hint", rect((0.5, 0.5), size=(900, 70), pos=(0, 500)),
             "Draw a shape on the battlefield to cast", 38, "#C8D2E6FF"),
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
    return screen("DamageUI", "DamageUI", [item],
                  "The layer of floating damage numbers over the battle, pooled.",
                  {"mType": "DamageUI", "mDefaultItem": "DamageItem:DamageItem"})


def main():
    for doc in (magic_help_ui(), damage_ui()):
        write(doc)


if __name__ == "__main__":
    main()
