#!/usr/bin/env python3
"""Writes the screens of the daily quests, the level reward track and the tutorial prompt, with
the animation controllers they play:

    python3 tools/content_gen/generate_guide_screens.py

Elements are named as the screens' "ui_" fields without the prefix, so console paths such as
"DailyQuestUI/**/Quest0/**/Claim" or "LevelRewardsUI/**/Row0/**/NormalBtn" reach them. The
track's rows are named "Row<index>" by the game as they scroll in.

The tutorial finds the element of each prompt by a console-style path (GuideUI's mTargets); the
table below is where those paths live. The menu panels' elements start with "*" so they are found
in the main menu and where the console's `panel` command shows a panel on its own.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from generate_flow_screens import (INK, INK_SOFT, COIN_INK, button, content, image, node, rect,  # noqa: E402
                                   screen, sprite, stretch, text)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
UI_DIR = os.path.join(ROOT, "content", "UIKit", "Res", "Lvobjs", "UI")
ANIM_DIR = os.path.join(UI_DIR, "Anim")
ANIM_ADDR = "Assets/UIKit/Res/Lvobjs/UI/Anim/"

# Prompt id -> the element it lifts, and where on it the pointer goes ("" the element itself).
GUIDE_TARGETS = [
    ("MainUI/**/PlayView/**/Play", ""),                # 0 the level page's Play button
    ("GamingUI/**/DrawArea", ""),                      # 1 the HUD's drawing area
    ("GamingUI/**/Book", ""),                          # 2 the HUD's spell book button
    ("GamingUI/**/DrawArea", ""),                      # 3 the drawing area again
    ("ChooseUI/**/Cards/Third", ""),                   # 4 the third skill card
    ("MainUI/**/BottomView/UpgradeTab", ""),           # 5 the upgrade tab
    ("*/**/UpgradeView/**/HP/Upgrade", ""),          # 6 the HP upgrade's buy button (its card kept clear)
    ("MainUI/**/BottomView/StoreTab", ""),             # 7 the store tab
    ("MainUI/**/BottomView/HeroTab", ""),              # 8 the hero tab
    ("*/**/Chests/Box1", ""),                        # 9 the store's first chest
    ("BoxNoticeUI/**/FreeBtn", ""),                    # 10 the chest offer's free button
    ("*/**/Cards/Hero1", ""),                        # 11 the first hero
    ("*/**/Cards/Hero1", "GuidePoint"),              # 12 the same hero, at its level-up point
    ("HeroInfoUI/**/LevelUp", ""),                     # 13 the hero screen's level-up button
]


# Prompt id -> what the bubble must also leave in view besides the element ("" nothing more).
GUIDE_KEEP_CLEAR = {6: "*/**/UpgradeView/**/HP"}


def slider(name, r, fill_sprite, at, value=0.0, direction="LeftToRight", children=None):
    """A read-only bar; `at` is the bar's path from the screen root (its fill is found from there)."""
    fill = image("Fill", rect((0, 0), (1, 1), size=(-12, -12)), fill_sprite, sliced=True)
    return node(name, [r,
                       {"type": "Image", "fields": {"mSprite": sprite("bar_bg"), "mType": "Sliced",
                                                    "mRaycastTarget": False}},
                       {"type": "Slider", "fields": {"mFillRect": f"{at}/Fill", "mValue": value,
                                                     "mDirection": direction, "mInteractable": False}}],
                [fill] + (children or []))


def controller(name, params, clips, states, transitions, default):
    doc = {"parameters": params, "clips": clips,
           "layers": [{"name": "Base Layer", "default": default,
                       "states": [{"name": s, "clip": s} for s in states], "transitions": transitions}]}
    os.makedirs(ANIM_DIR, exist_ok=True)
    with open(os.path.join(ANIM_DIR, name + ".controller"), "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    return ANIM_ADDR + name + ".controller"


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[t, v] for t, v in keys]}


def pointer_controller():
    """Seven looks of the pointing hand: a tap from below, from the right, from above, a tap with a
    ring, a longer reach to a card, and the two drawing lessons tracing a circle and a triangle."""
    pulse = curve("Ring", "localScale", [(0, [0.5, 0.5, 1]), (0.5, [1.15, 1.15, 1]), (1.0, [0.5, 0.5, 1])])
    ring_on = curve("Ring", "active", [(0, True)])
    ring_off = curve("Ring", "active", [(0, False)])

    # One glove points up and one down; a look shows one of them (the UI draws no rotated pictures).
    up = [curve("Hand", "active", [(0, True)]), curve("HandDown", "active", [(0, False)])]
    down = [curve("Hand", "active", [(0, False)]), curve("HandDown", "active", [(0, True)])]

    def tap(dx, dy, angle, reach, hand="Hand"):
        return [curve(hand, "localPosition", [(0, [dx, dy, 0]), (0.5, [dx * reach, dy * reach, 0]), (1.0, [dx, dy, 0])]),
                curve(hand, "localEulerAngles", [(0, [0, 0, angle]), (1.0, [0, 0, angle])])] + (up if hand == "Hand" else down)

    import math
    circle = [(i / 8 * 2.0, [160 * math.cos(i / 8 * 2 * math.pi), 160 * math.sin(i / 8 * 2 * math.pi), 0]) for i in range(9)]
    tri = [(0, [0, 190, 0]), (0.7, [170, -110, 0]), (1.4, [-170, -110, 0]), (2.1, [0, 190, 0])]
    clips = {
        "Look1": {"length": 1.0, "loop": True, "curves": tap(0, -30, 0, 2.2) + [pulse, ring_on]},
        "Look2": {"length": 1.0, "loop": True, "curves": tap(40, 0, 90, 2.2) + [pulse, ring_on]},
        "Look3": {"length": 1.0, "loop": True, "curves": tap(0, 40, 0, 2.2, "HandDown") + [pulse, ring_on]},
        "Look4": {"length": 1.0, "loop": True, "curves": tap(10, -20, 15, 3.0) + [pulse, ring_on]},
        "Look5": {"length": 1.0, "loop": True, "curves": tap(0, -120, 0, 1.6) + [pulse, ring_on]},
        "Look6": {"length": 2.0, "loop": True, "curves": [curve("Hand", "localPosition", circle),
                                                           curve("Hand", "localEulerAngles", [(0, [0, 0, 15])]), ring_off] + up},
        "Look7": {"length": 2.1, "loop": True, "curves": [curve("Hand", "localPosition", tri),
                                                           curve("Hand", "localEulerAngles", [(0, [0, 0, 15])]), ring_off] + up},
    }
    states = [f"Look{i}" for i in range(1, 8)]
    transitions = [{"from": "Any", "to": f"Look{i}", "conditions": [{"parameter": str(i), "mode": "if"}]} for i in range(1, 8)]
    return controller("GuidePointer", {str(i): "trigger" for i in range(1, 8)}, clips, states, transitions, "Look1")


def pop_controller(name, state, path):
    """A one-shot pop: the element grows past its size and settles."""
    clips = {state: {"length": 0.45, "loop": False, "curves": [
        curve(path, "localScale", [(0, [0.2, 0.2, 1]), (0.3, [1.12, 1.12, 1]), (0.45, [1, 1, 1])]),
        curve(path, "localEulerAngles", [(0, [0, 0, -12]), (0.3, [0, 0, 4]), (0.45, [0, 0, 0])])]}}
    return controller(name, {}, clips, [state], [], state)


def animator(addr):
    return {"type": "Animator", "fields": {"controller": addr, "updateMode": "UnscaledTime"}}


def close_button(x=420, y=640):
    return node("Close", [rect((0.5, 0.5), size=(110, 110), pos=(x, y)),
                          {"type": "Image", "fields": {"mSprite": sprite("btn_close")}},
                          {"type": "Button", "fields": {"mTransition": "ColorTint"}}])


def icon(name, r, sprite_name=None):
    return image(name, r, sprite_name, extra={"mPreserveAspect": True})


def claim_button(r):
    return button("Claim", r, "CLAIM", "Task_button_claim2", 40, "#FFFFFFFF")


def quest_row(name, y, component, title, left_icon=True):
    kids = [image("Card", stretch(), "panel_light", sliced=True)]
    if left_icon:
        kids.append(icon("LeftIcon", rect((0, 0.5), size=(130, 130), pos=(90, 0)), "quest_play"))
    x0 = 170 if left_icon else 40
    kids += [
        text("Title", rect((0, 0.5), size=(520, 70), pos=(x0 + 260, 45)), title, 34, INK, "MiddleLeft"),
        slider("Slider", rect((0, 0.5), size=(440, 54), pos=(x0 + 220, -35)), "bar_fill_green",
               f"content/Panel/{name}/Slider", children=[
            text("Progress", stretch(), "0/0", 34)]),
        icon("Icon", rect((1, 0.5), size=(64, 64), pos=(-200, 50)), "Asd_icon_gold"),
        text("Count", rect((1, 0.5), size=(120, 64), pos=(-100, 50)), "0", 40, COIN_INK, "MiddleLeft"),
        claim_button(rect((1, 0.5), size=(210, 92), pos=(-130, -40))),
    ]
    return node(name, [rect((0.5, 1), size=(960, 230), pos=(0, y)), {"type": component}], kids)


def daily_quest_ui():
    # Top down: the title, the time to the next quests, the all-done row, then today's three.
    quests = [quest_row(f"Quest{i}", -660 - i * 250, "DailyQuestUIItem", "") for i in range(3)]
    top = quest_row("TopItem", -330, "DailyTotalItem", "Bonus: reach all three quests", left_icon=False)
    panel = node("Panel", [rect((0.5, 0.5), size=(1020, 1500))], [
        image("Frame", stretch(), "popup_bg", sliced=True, raycast=True),
        text("Header", rect((0.5, 1), size=(900, 120), pos=(0, -85)), "Daily Quests", 76, INK),
        text("RefreshText", rect((0.5, 1), size=(900, 60), pos=(0, -168)), "", 38, INK_SOFT),
        top,
        text("QuestsHeader", rect((0.5, 1), size=(900, 60), pos=(0, -495)), "Today's quests", 44, INK),
        *quests,
        text("Footer", rect((0.5, 0), size=(900, 50), pos=(0, 60)), "New quests every day at midnight", 32, INK_SOFT),
        close_button(440, 690),
    ])
    return screen("DailyQuestUI", "DailyQuestUI", [content([panel])],
                  "The daily quests: today's three with their progress and rewards, the all-done bonus and the time to the next refresh.",
                  {"mType": "DailyQuestUI", "mTopItem": "content/Panel/TopItem:DailyTotalItem",
                   "mItems": [f"content/Panel/Quest{i}:DailyQuestUIItem" for i in range(3)]})


def reward_column(side, x):
    """One column of a milestone: its button holding the icon, the amount, the lock or ready frame
    and the taken mark, with the highlights that say the reward is ready."""
    pay = side == "Pay"
    highlights = ["#FFE98AFF", "#8FE3FFFF", "#E2B0FFFF", "#B6F06AFF", "#FF9B8AFF"]
    effects = node(f"{'Pay' if pay else 'Free'}Effects", [stretch()], [
        image(f"Effect{i}", rect((0.5, 0.5), size=(300, 270)), "frame", sliced=True, color=c)
        for i, c in enumerate(highlights)])
    kids = [
        node(f"{'Pay' if pay else 'Free'}Glow", [rect((0.5, 0.5), size=(330, 300)),
                                                 {"type": "Image", "fields": {"mSprite": sprite("white"), "mColor": "#FFE98A55",
                                                                               "mRaycastTarget": False}}]),
        node(f"{side}Btn", [rect((0.5, 0.5), size=(280, 250)),
                            {"type": "Image", "fields": {"mSprite": sprite("panel_light" if not pay else "panel"), "mType": "Sliced"}},
                            {"type": "Button", "fields": {"mTransition": "ColorTint"}}], [
            icon(f"{side}Icon", rect((0.5, 0.5), size=(150, 150), pos=(0, 20))),
            text(f"{side}RewardText", rect((0.5, 0), size=(260, 60), pos=(0, 40)), "", 44, INK),
            icon(f"{side}Get", rect((0.5, 0.5), size=(130, 130)), "Task_img_gou"),
        ]),
        effects,
    ]
    if pay:
        kids.append(icon("PayLock", rect((0.5, 0.5), size=(110, 110), pos=(90, 70)), "icon_lock"))
    else:
        kids.append(image("NormalLock", rect((0.5, 0.5), size=(290, 260)), "frame", sliced=True, color="#5ED04AFF"))
    return node(f"{side}Column", [rect((0.5, 0.5), size=(320, 300), pos=(x, 0))], kids)


def level_rewards_ui():
    row = node("RowView", [rect((0, 1), (1, 1), size=(0, 320), pivot=(0.5, 1)), {"type": "LevelRewardsItem"}], [
        slider("Slider", rect((0.5, 0), size=(30, 320), pos=(0, 160)), "bar_fill_yellow",
               "content/Panel/Templates/RowView/Slider", direction="BottomToTop"),
        reward_column("Normal", -300),
        reward_column("Pay", 300),
        icon("CenterBg", rect((0.5, 0.5), size=(220, 144)), "Reward_guan_blue"),
        text("CneterTxt", rect((0.5, 0.5), size=(200, 80), pos=(0, 10)), "", 44),
    ])
    row["active"] = False
    header = node("HeaderView", [rect((0, 1), (1, 1), size=(0, 300), pivot=(0.5, 1)), {"type": "LevelRewardsOffset"}])
    header["active"] = False
    body = node("Panel", [rect((0, 0), (1, 1))], [
        image("Frame", stretch(), color="#1A2440FF", raycast=True),
        text("Header", rect((0.5, 1), size=(1000, 120), pos=(0, -110)), "Level Rewards", 80, "#FFE08AFF"),
        text("Hint", rect((0.5, 1), size=(1000, 60), pos=(0, -185)), "Reach a level to claim both of its rewards", 36, "#C8D2E6FF"),
        text("FreeHeader", rect((0.5, 1), size=(320, 70), pos=(-300, -260)), "FREE", 48, "#B6F06AFF"),
        text("PayHeader", rect((0.5, 1), size=(320, 70), pos=(300, -260)), "BONUS", 48, "#FFD34DFF"),
        # The list is dragged through its own object: its transparent image takes the touches
        # that fall between the rows' buttons.
        node("scroller", [rect((0, 0), (1, 1), size=(0, -460), pos=(0, -170)),
                          {"type": "Image", "fields": {"mColor": "#00000000", "mRaycastTarget": True}},
                          {"type": "RecyclingList", "fields": {"mScrollDirection": "Vertical"}}]),
        node("Templates", [stretch()], [row, header]),
        node("Close", [rect((1, 1), size=(120, 120), pos=(-80, -110)),
                       {"type": "Image", "fields": {"mSprite": sprite("btn_close")}},
                       {"type": "Button", "fields": {"mTransition": "ColorTint"}}]),
    ])
    return screen("LevelRewardsUI", "LevelRewards", [content([body])],
                  "The level reward track: every milestone with its free and bonus reward, the highest on top.",
                  {"mType": "LevelRewardsUI", "RowView": "content/Panel/Templates/RowView:LevelRewardsItem",
                   "HeaderView": "content/Panel/Templates/HeaderView:LevelRewardsOffset"})


def level_reward_auto():
    addr = pop_controller("LevelRewardAuto", "LevelRewardAuto", "Card")
    panel = node("Bg", [rect((0.5, 0.5), size=(860, 900)), animator(addr)], [
        node("Card", [stretch()], [
            image("Frame", stretch(), "popup_bg", sliced=True, raycast=True),
            text("Header", rect((0.5, 1), size=(800, 120), pos=(0, -110)), "Unlocked!", 84, INK),
            icon("Icon", rect((0.5, 0.5), size=(300, 300), pos=(0, 40))),
            text("Detail", rect((0.5, 0.5), size=(760, 140), pos=(0, -190)),
                 "A new battle switch is yours.\nFind it on the battle screen.", 40, INK_SOFT, wrap=True),
            button("close", rect((0.5, 0), size=(440, 140), pos=(0, 110)), "GREAT", "btn_green", 56, "#FFFFFFFF"),
        ])])
    return screen("LevelRewardAuto", "LevelRewardAuto", [content([panel])],
                  "Announces a battle switch won on the reward track.", {"mType": "LevelRewardAuto"})


def level_reward_hero_ui():
    addr = pop_controller("LevelRewardHeroCards", "cards", "Card")
    cards = node("cards", [rect((0.5, 0.5), size=(520, 700), pos=(0, 60)), animator(addr)], [
        node("Card", [stretch()], [
            image("blue", rect((0, 0), (1, 1), size=(30, 30)), "card_frame_blue", sliced=True),
            image("purpre", rect((0, 0), (1, 1), size=(30, 30)), "card_frame_purple", sliced=True),
            image("yellor", rect((0, 0), (1, 1), size=(30, 30)), "card_frame_yellow", sliced=True),
            image("IconBg", rect((0, 0), (1, 1), size=(-40, -40)), "hero_card_normal", sliced=True),
            icon("Icon", rect((0.5, 0.5), size=(380, 380), pos=(0, 40))),
        ])])
    panel = node("Panel", [rect((0.5, 0.5), size=(900, 1200))], [
        image("Frame", stretch(), "popup_bg", sliced=True, raycast=True),
        text("Header", rect((0.5, 1), size=(800, 120), pos=(0, -100)), "New hero cards!", 72, INK),
        cards,
        button("close", rect((0.5, 0), size=(440, 140), pos=(0, 70)), "GREAT", "btn_green", 56, "#FFFFFFFF"),
    ])
    return screen("LevelRewardHeroUI", "LevelRewardHeroUI", [content([panel])],
                  "Shows the hero card won on the reward track in the frame of its rarity.", {"mType": "LevelRewardHeroUI"})


def guide_ui():
    addr = pointer_controller()
    pointer = node("Notice", [rect((0.5, 0.5), size=(10, 10)), animator(addr)], [
        image("Ring", rect((0.5, 0.5), size=(200, 200)), "guide_ring"),
        image("Hand", rect((0.5, 0.5), size=(150, 214), pivot=(0.5, 1)), "guide_hand"),
        image("HandDown", rect((0.5, 0.5), size=(150, 214), pivot=(0.5, 0)), "guide_hand_down"),
    ])
    bg = image("Bg", stretch(), color="#000000A8", raycast=True)
    # The bubble is placed beside its element by the screen, with the tail on the side facing it.
    bubble = image("qipao1", rect((0.5, 0.5), size=(640, 210)), "Guide01", extra={"mPreserveAspect": True}, children=[
        image("TailDown", rect((0.5, 0), size=(90, 64), pos=(0, -18)), "guide_tail_down"),
        image("TailUp", rect((0.5, 1), size=(90, 64), pos=(0, 18)), "guide_tail_up"),
    ])
    bubble["active"] = False
    return screen("GuideUI", "GuideUI", [bg, bubble, pointer],
                  "The tutorial prompt: the element to use is lifted above the dimmed background, the hand points at it, the bubble explains.",
                  {"mType": "GuideUI", "mTargets": [t for t, _ in GUIDE_TARGETS], "mPointAt": [p for _, p in GUIDE_TARGETS],
                   "mKeepClear": [GUIDE_KEEP_CLEAR.get(i, "") for i in range(len(GUIDE_TARGETS))],
                   "mTailDown": "qipao1/TailDown:Image", "mTailUp": "qipao1/TailUp:Image"})


def write(doc):
    path = os.path.join(UI_DIR, doc["name"] + ".lvobj")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    for doc in (daily_quest_ui(), level_rewards_ui(), level_reward_auto(), level_reward_hero_ui(), guide_ui()):
        write(doc)


if __name__ == "__main__":
    main()
