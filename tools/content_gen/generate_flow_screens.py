#!/usr/bin/env python3
"""Writes the screens of the game flow: the main menu, the battle HUD, the skill choice, the
revive offer, the result screen, the review dialog and the two overlay layers shown from boot.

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


def slider(name, r, fill_sprite, value=1.0, children=None, at=""):
    fill = image("Fill", rect((0, 0), (1, 1), size=(-12, -12)), fill_sprite, sliced=True)
    return node(name, [r,
                       {"type": "Image", "fields": {"mSprite": sprite("bar_bg"), "mType": "Sliced",
                                                    "mRaycastTarget": False}},
                       {"type": "Slider", "fields": {"mFillRect": f"{at}{name}/Fill", "mValue": value,
                                                     "mDirection": "LeftToRight", "mInteractable": False}}],
                [fill] + (children or []))


def screen(name, component, children, comment, fields=None):
    comp = {"type": component}
    if fields:
        comp["fields"] = fields
    return {"name": name, "comment": comment, "components": [stretch(), comp], "children": children}


def content(children):
    return node("content", [stretch()], children)


def round_button(name, r, sprite_name, label=None, icon=None, icon_size=64):
    children = []
    if icon:
        children.append(image("Icon", rect((0.5, 0.5), size=(icon_size, icon_size)), icon))
    if label:
        children.append(text("Label", stretch(), label, 72))
    return node(name, [r, {"type": "Image", "fields": {"mSprite": sprite(sprite_name)}},
                       {"type": "Button", "fields": {"mTransition": "ColorTint"}}], children)


def dot(name="Dot", pos=(60, 40), size=44):
    return image(name, rect((0.5, 0.5), size=(size, size), pos=pos), "btn_round_red")


SCENE_COUNT = 5
PLAY = "content/ScrollView/Content/PlayView"
BOTTOM = "content/BottomView"
# The carousel card: picture, name ribbon, best level, the lock cover and the passed seal.
def scene_card(i):
    at = f"{PLAY}/Scenes/Content/Scene{i}"
    return node(f"Scene{i}", [stretch(), {"type": "MainPlayItem", "fields": {
        "mLevelLine": f"{at}/LevelLine", "mLockedLine": f"{at}/LockedLine"}}], [
        image("Frame", rect((0.5, 0.5), size=(800, 700)), "panel_dark", sliced=True, raycast=True),
        image("Top", rect((0.5, 0.5), size=(720, 450), pos=(0, 90)), "scene_greenwood"),
        image("Ribbon", rect((0.5, 0.5), size=(720, 96), pos=(0, -175)), "popup_title", sliced=True),
        text("Name", rect((0.5, 0.5), size=(700, 90), pos=(0, -172)), "", 52, "#FFFFFFFF"),
        node("LevelLine", [rect((0.5, 0.5), size=(700, 80), pos=(0, -270))], [
            text("LevelLabel", rect((0.5, 0.5), size=(360, 70), pos=(-130, 0)), "Best level", 40, "#C8D2E6FF", "MiddleRight"),
            text("Level", rect((0.5, 0.5), size=(200, 80), pos=(170, 0)), "0", 60, "#FFE08AFF", "MiddleLeft")]),
        text("LockedLine", rect((0.5, 0.5), size=(700, 70), pos=(0, -270)), "Clear the previous scene to enter", 38,
             "#C8D2E6FF"),
        image("Pass", rect((0.5, 0.5), size=(140, 140), pos=(310, 270)), "icon_check"),
        image("Lock", rect((0.5, 0.5), size=(720, 450), pos=(0, 90)), color="#05080ECC"),
        image("LockImg", rect((0.5, 0.5), size=(180, 180), pos=(0, 90)), "icon_lock"),
    ])


def play_view():
    cards = [scene_card(i) for i in range(SCENE_COUNT)]
    return node("PlayView", [stretch(), {"type": "MainPlay", "fields": {
        "mScrollView": f"{PLAY}/Scenes:PageView",
        "mScenes": [f"{PLAY}/Scenes/Content/Scene{i}:MainPlayItem" for i in range(SCENE_COUNT)],
        "mTitle": f"{PLAY}/Name:Text"}}], [
        text("Name", rect((0.5, 0.5), size=(900, 110), pos=(0, 600)), "", 80, "#FFE08AFF"),
        node("Scenes", [rect((0, 0.5), (1, 0.5), size=(0, 760), pos=(0, 150)),
                        {"type": "Image", "fields": {"mColor": "#00000000"}},
                        # The cards either side of the shown one stay out of the neighbouring panels.
                        {"type": "RectMask"},
                        {"type": "PageView", "fields": {"mContent": f"{PLAY}/Scenes/Content",
                                                         "mPrevButton": f"{PLAY}/Left:Button",
                                                         "mNextButton": f"{PLAY}/Right:Button"}}],
             [node("Content", [stretch()], cards)]),
        round_button("Left", rect((0.5, 0.5), size=(120, 120), pos=(-470, 150)), "btn_round_blue", "<"),
        round_button("Right", rect((0.5, 0.5), size=(120, 120), pos=(470, 150)), "btn_round_blue", ">"),
        button("Play", rect((0.5, 0.5), size=(600, 190), pos=(0, -370)), "PLAY", "btn_yellow", 80, icon="icon_play"),
        round_button("Quest", rect((0.5, 0.5), size=(150, 150), pos=(-400, -370)), "btn_round_green",
                     icon="quest_play", icon_size=96),
        dot("QuestDot", (-345, -315)),
        text("QuestLabel", rect((0.5, 0.5), size=(220, 50), pos=(-400, -475)), "Quests", 36, "#C8D2E6FF"),
        round_button("LR", rect((0.5, 0.5), size=(150, 150), pos=(400, -370)), "btn_round_purple",
                     icon="reward_chest_gold", icon_size=104),
        dot("expDot", (455, -315)),
        text("LRLabel", rect((0.5, 0.5), size=(220, 50), pos=(400, -475)), "Rewards", 36, "#C8D2E6FF"),
        slider("exp", rect((0.5, 0.5), size=(640, 44), pos=(0, -540)), "bar_fill_green", 0.0, at=f"{PLAY}/"),
        text("expLabel", rect((0.5, 0.5), size=(640, 50), pos=(0, -600)), "Level reward track", 34, "#C8D2E6FF"),
    ])


def empty_page(name, caption):
    # Shown until the panel's own prefab is mounted into the page.
    return node(name, [stretch()], [text("Empty", rect((0.5, 0.5), size=(900, 120)), caption, 56, "#8090B0FF")])


TABS = [("StoreTab", 0, "Store", "Store_icon_jin"), ("HeroTab", 1, "Heroes", "hero1_portrait"),
        ("PlayTab", 2, "Play", "icon_play"), ("UpgradeTab", 3, "Upgrades", "icon_atk"),
        ("LastTab", 4, "Soon", "icon_lock")]


def tab(name, mid, label, icon):
    locked_start = mid in (0, 1, 4)
    fields = {"mId": mid, "mToggle": f"{BOTTOM}/{name}:Toggle",
              "mUnlock": sprite(icon), "mLocked": sprite("icon_lock"),
              "mUnlockBg": sprite("tab_off"), "mLockedBg": sprite("tab_locked")}
    children = [
        image("bottom", rect((0.5, 0.5), size=(176, 120), pos=(0, 10)), "tab_locked" if locked_start else "tab_off",
              raycast=True),
        image("Selected", rect((0.5, 0.5), size=(196, 150), pos=(0, 18)), "tab_on", sliced=True),
        image("NormalImg", rect((0.5, 0.5), size=(96, 96), pos=(0, 30)), "icon_lock" if locked_start else icon),
        text("Label", rect((0.5, 0), size=(210, 56), pos=(0, 34)), label, 36, "#FFFFFFFF"),
    ]
    if mid in (0, 1, 3):
        children.append(dot("Dot", (70, 60)))
    return node(name, [rect(size=(216, 220)),
                       {"type": "Toggle", "fields": {"mIsOn": mid == 2, "mTransition": "None",
                                                     "mInteractable": mid in (2, 3),
                                                     "mGraphic": f"{BOTTOM}/{name}/Selected:Image",
                                                     "mGroup": f"{BOTTOM}:ToggleGroup"}},
                       {"type": "MainTabBarItem", "fields": fields}], children)


def counter(name, component, icon, ink, x):
    return node(name, [rect((0, 1), size=(330, 100), pos=(x, -90)), {"type": component}], [
        node("Btn", [stretch(), {"type": "Image", "fields": {"mSprite": sprite("panel_dark"), "mType": "Sliced"}},
                     {"type": "Button", "fields": {"mTransition": "ColorTint"}}]),
        image("Icon", rect((0, 0.5), size=(84, 84), pos=(50, 0)), icon),
        text("AmountText", rect((0, 0.5), size=(220, 84), pos=(210, 0)), "0", 52, ink, "MiddleLeft"),
        image("Plus", rect((1, 0.5), size=(52, 52), pos=(-20, 0)), "icon_plus"),
    ])


def main_ui():
    pages = [empty_page("SotreView", "The store opens here"), empty_page("HeroView", "Your heroes gather here"),
             play_view(), empty_page("UpgradeView", "Upgrades are forged here"),
             node("LastView", [stretch(), {"type": "MainLastView"}])]
    top_h, bottom_h = 180, 230
    return screen("MainUI", "MainUI", [content([
        image("Background", stretch(), color="#101A2CF0"),
        # The pages are as tall as the screen, the bars drawn over them: the panels keep their
        # top and bottom clear of the bars themselves.
        node("ScrollView", [stretch(),
                            {"type": "Image", "fields": {"mColor": "#00000000"}},
                            {"type": "PageView", "fields": {"mContent": "content/ScrollView/Content", "mStartingScreen": 2}}],
             [node("Content", [stretch()], pages)]),
        image("TopBar", rect((0, 1), (1, 1), size=(0, top_h), pivot=(0.5, 1)), color="#0A1020C0", children=[
            counter("CoinArea", "MainCoinArea", "icon_coin", "#FFD34DFF", 200),
            counter("DiamondArea", "MianDiamondArea", "icon_gem", "#8FE3FFFF", 560),
            round_button("Setting", rect((1, 1), size=(110, 110), pos=(-80, -90)), "btn_round_blue",
                         icon="icon_settings", icon_size=72),
        ]),
        node("BottomView", [rect((0, 0), (1, 0), size=(0, bottom_h), pivot=(0.5, 0)),
                            {"type": "Image", "fields": {"mColor": "#0A1020F0"}},
                            {"type": "HorizontalLayoutGroup", "fields": {"mChildForceExpandWidth": True,
                                                                          "mChildControlWidth": True,
                                                                          "mChildAlignment": "MiddleCenter"}},
                            {"type": "ToggleGroup"}],
             [tab(*t) for t in TABS]),
    ])], "The main menu between battles: the store, heroes, play and upgrades panels on a page view, "
         "the tab bar under them, the counters and the settings button above.",
        {"mType": "MainUI", "mScrollView": "content/ScrollView:PageView",
         "mBtns": [f"content/BottomView/{t[0]}:MainTabBarItem" for t in TABS]})


def setting_switch(name, label, y):
    return [text(name + "Label", rect((0.5, 0.5), size=(420, 90), pos=(-140, y)), label, 56, INK, "MiddleLeft"),
            node(name, [rect((0.5, 0.5), size=(240, 108), pos=(220, y)),
                        {"type": "Image", "fields": {"mSprite": sprite("Setting_button_on")}},
                        {"type": "Button", "fields": {"mTransition": "ColorTint"}}])]


def setting_ui():
    return screen("SettingUI", "SettingUI", [content([
        image("Panel", rect((0.5, 0.5), size=(860, 900)), "popup_bg", sliced=True),
        text("Title", rect((0.5, 0.5), size=(800, 120), pos=(0, 350)), "Settings", 80, INK),
        *setting_switch("SoundBtn", "Sound", 170),
        *setting_switch("MusicBtn", "Music", 20),
        *setting_switch("ShakeBtn", "Vibration", -130),
        text("VersionText", rect((0.5, 0.5), size=(800, 60), pos=(0, -290)), "GAME VERSION: ", 34, INK_SOFT),
        node("Close", [rect((0.5, 0.5), size=(110, 110), pos=(370, 400)),
                       {"type": "Image", "fields": {"mSprite": sprite("btn_close")}},
                       {"type": "Button", "fields": {"mTransition": "ColorTint"}}]),
    ])], "The settings: sound, music and vibration switches and the game's version.", {"mType": "SettingUI"})


def unlock_new_ui():
    infos = [f"Assets/UIKit/Res/ScriptableObjects/SceneUnlockInfo/Scene{i}.asset" for i in range(2, SCENE_COUNT + 1)]
    return screen("UnLockNewUI", "UnLockNewUI", [content([
        image("Shade", stretch(), color="#05080ED0", raycast=True),
        image("Panel", rect((0.5, 0.5), size=(900, 1100)), "popup_bg", sliced=True),
        text("Title", rect((0.5, 0.5), size=(860, 120), pos=(0, 440)), "New scene unlocked!", 68, INK),
        image("Icon", rect((0.5, 0.5), size=(320, 200), pos=(0, 220)), "scene_sunscorch"),
        text("Name", rect((0.5, 0.5), size=(860, 100), pos=(0, 50)), "", 64, "#A86A00FF"),
        text("ItemsLabel", rect((0.5, 0.5), size=(860, 60), pos=(0, -40)), "What waits there", 38, INK_SOFT),
        node("Items", [rect((0.5, 0.5), size=(800, 160), pos=(0, -150)),
                       {"type": "HorizontalLayoutGroup", "fields": {"mSpacing": 24, "mChildAlignment": "MiddleCenter",
                                                                     "mChildForceExpandWidth": False}}],
             [image("DefaultItem", rect(size=(128, 128)), "icon_star")]),
        button("Close", rect((0.5, 0.5), size=(520, 160), pos=(0, -390)), "ONWARD", "btn_green", 64, "#FFFFFFFF"),
    ])], "The new-scene screen after a run that unlocked the next scene: its picture, its name and what it brings.",
        {"mType": "UnLockNewUI", "mDefaultItem": "content/Items/DefaultItem:Image", "mNameText": "content/Name:Text",
         "mUnlockInfos": infos})


# What each scene brings, shown when it unlocks (the first scene is open from the start; its
# entry keeps the set complete for the content check).
SCENE_UNLOCKS = [
    ("scene_greenwood", ["hero1_portrait", "reward_coin", "reward_chest_wood"]),
    ("scene_sunscorch", ["hero2_portrait", "reward_chest_wood", "reward_gems"]),
    ("scene_frostpeak", ["hero3_portrait", "hero_skill_freeze", "reward_chest_gold"]),
    ("scene_ember", ["hero4_portrait", "hero_skill_dragon", "reward_chest_royal"]),
    ("scene_abyss", ["hero5_portrait", "hero_skill_wrath", "reward_chest_royal"]),
]


def write_scene_unlocks():
    folder = os.path.join(ROOT, "content", "UIKit", "Res", "ScriptableObjects", "SceneUnlockInfo")
    os.makedirs(folder, exist_ok=True)
    for i, (icon, items) in enumerate(SCENE_UNLOCKS, start=1):
        with open(os.path.join(folder, f"Scene{i}.asset"), "w", encoding="utf-8") as f:
            json.dump({"mUnlockItems": items, "mUnlcokIcon": icon}, f, indent=1)
            f.write("\n")


# Depth of the HUD's top band (bars, counters, level strip, boss bar), canvas units from the top.
# The battle camera frames the field below it; the drawing area starts at its lower edge and
# the damage numbers stay under it.
HUD_BAND = 480
# The band's elements hang this far below the top of the screen whatever its height, so a
# taller phone keeps them all inside the band.
HUD_TOP_INSET = 67
# Height of the bottom row of buttons (spell book, speed, automatic choice) the drawing area ends on.
HUD_BOTTOM = 260


def draw_area():
    # First child, so every other element of the HUD lies above it and takes its own touches;
    # it spans the field from the top band's lower edge down to the bottom buttons.
    surface = node("DrawAreaFree", [stretch(),
                                    {"type": "StrokeSurface", "fields": {"mSprite": sprite("stroke_glow"),
                                                                         "mColor": "#FFFFFF00"}},
                                    {"type": "MainRecongnizerResult", "fields": {"mArea": "DrawArea"}}])
    return node("DrawArea", [rect((0, 0), (1, 1), pos=(0, (HUD_BOTTOM - HUD_BAND) / 2),
                                  size=(0, -(HUD_BAND + HUD_BOTTOM)))], [surface])


def level_strip(top):
    cell = node("Cell", [rect((0, 0.5), size=(22, 40)), {"type": "GamingLevelInfoItem",
                                                        "fields": {"mIcon": "LevelInfo/Cell/Icon:Image",
                                                                   "mBossLevelText": "LevelInfo/Cell/Icon/Number:Text"}}],
                [image("Icon", rect((0.5, 0.5), size=(20, 20)), "Game_icon_hui", children=[
                    text("Number", stretch(), "", 26, "#3A2A10FF")])])
    cell["active"] = False
    return node("LevelInfo", [rect((0.5, top), size=(700, 56), pos=(0, -300 - HUD_TOP_INSET)),
                              {"type": "RecyclingList", "fields": {"mScrollDirection": "Horizontal", "mSpacing": 6}},
                              {"type": "GamingLevelInfo", "fields": {"mScroller": "LevelInfo:RecyclingList",
                                                                     "mNormalCell": "LevelInfo/Cell:GamingLevelInfoItem"}},
                              {"type": "Image", "fields": {"mColor": "#00000000", "mRaycastTarget": True}}], [cell])


def gaming_ui():
    top = 1
    return screen("GamingUI", "GamingUI", [
        draw_area(),
        image("TopBar", rect((0, 1), (1, 1), size=(0, HUD_BAND), pivot=(0.5, 1)), color="#0A1020A0"),
        image("HealthIcon", rect((0.5, top), size=(72, 72), pos=(-470, -40 - HUD_TOP_INSET)), "icon_hp"),
        slider("Health", rect((0.5, top), size=(760, 60), pos=(-40, -40 - HUD_TOP_INSET)), "bar_fill_red", children=[
            text("PlayerHealth", stretch(), "", 40)]),
        image("MagicIcon", rect((0.5, top), size=(64, 64), pos=(-470, -108 - HUD_TOP_INSET)), "icon_mana"),
        slider("Magic", rect((0.5, top), size=(760, 44), pos=(-40, -108 - HUD_TOP_INSET)), "bar_fill_blue", children=[
            text("MagicText", stretch(), "", 34)]),
        round_button("PauseBtn", rect((1, top), size=(120, 120), pos=(-80, -70 - HUD_TOP_INSET)), "btn_round_blue", icon="icon_pause"),
        slider("KillSlider", rect((0.5, top), size=(680, 36), pos=(0, -168 - HUD_TOP_INSET)), "bar_fill_yellow", 0.0),
        image("CurrentIcon", rect((0.5, top), size=(88, 88), pos=(-420, -168 - HUD_TOP_INSET)), "Game_img_guan", children=[
            text("CurrentTxt", stretch(), "1", 42, "#3A2A10FF")]),
        image("NextIcon", rect((0.5, top), size=(88, 88), pos=(420, -168 - HUD_TOP_INSET)), "Game_img_guan", children=[
            text("NextTxt", stretch(), "2", 42, "#3A2A10FF")]),
        image("CoinIcon", rect((0, top), size=(72, 72), pos=(80, -230 - HUD_TOP_INSET)), "icon_coin"),
        text("MoneyText", rect((0, top), size=(300, 72), pos=(280, -230 - HUD_TOP_INSET)), "0", 48, "#FFD34DFF", "MiddleLeft"),
        image("DiamondIcon", rect((1, top), size=(72, 72), pos=(-380, -230 - HUD_TOP_INSET)), "icon_gem"),
        text("DiamondText", rect((1, top), size=(300, 72), pos=(-180, -230 - HUD_TOP_INSET)), "0", 48, "#8FE3FFFF", "MiddleLeft"),
        level_strip(top),
        slider("BossHealth", rect((0.5, top), size=(640, 44), pos=(20, -380 - HUD_TOP_INSET)), "bar_fill_purple", children=[
            image("BossIcon", rect((0, 0.5), size=(80, 80), pos=(-50, 0)), "Game_icon_boss")]),
        node("InvicibaleBossNotice", [rect((0.5, top), size=(760, 110), pos=(0, -500 - HUD_TOP_INSET)),
                                      {"type": "Animator", "fields": {
                                          "controller": "Assets/UIKit/Res/Lvobjs/UI/GamingUI.controller",
                                          "updateMode": "UnscaledTime"}}], [
            image("Bg", stretch(), "panel_dark", sliced=True),
            text("Text", stretch(), "The boss is shielded!", 46, "#FFB0E0FF")]),
        round_button("Book", rect((0, 0), size=(140, 140), pos=(110, 150)), "btn_round_purple", icon="icon_book",
                     icon_size=76),
        node("TimeScaleBg", [rect((0.5, 0), size=(440, 140), pos=(0, 150))], [
            image("Bg", stretch(), "panel_dark", sliced=True),
            round_button("TL", rect((0, 0.5), size=(120, 120), pos=(75, 0)), "btn_round_blue", label="<"),
            text("ScaleText", stretch(), "1.5x", 52, "#FFE08AFF"),
            round_button("TR", rect((1, 0.5), size=(120, 120), pos=(-75, 0)), "btn_round_blue", label=">")]),
        node("AutoChoose", [rect((1, 0), size=(220, 120), pos=(-140, 150)),
                            {"type": "Image", "fields": {"mSprite": sprite("Game_button_off")}},
                            {"type": "Button", "fields": {"mTransition": "ColorTint"}}], [
            text("Label", rect((0.5, 1), size=(260, 50), pos=(0, 30)), "Auto pick", 34, "#FFFFFFFF")]),
    ], "The battle HUD: health and mana, the level's progress and strip, the boss, the purse, the drawing "
       "area and the pause, spell book, speed and automatic-choice buttons.",
        {"mType": "GamingUI", "mKillSlider": "KillSlider:Slider"})


def choose_item(name, x):
    # The glow of special cards sits behind the card and pulses; the screen shows it after the deal.
    glow = node("Effect", [rect((0.5, 0.5), size=(350, 590)),
                           {"type": "Image", "fields": {"mSprite": sprite("card_frame_yellow"), "mType": "Sliced",
                                                        "mRaycastTarget": False, "mColor": "#FFE08AFF"}},
                           {"type": "Animator", "fields": {"controller": "Assets/UIKit/Res/Lvobjs/UI/ChooseUIItem.controller",
                                                           "updateMode": "UnscaledTime"}}])
    return node(name, [rect((0.5, 0.5), size=(320, 560), pos=(x, 0)), {"type": "ChooseUIItem"}], [
        glow,
        image("IconBg", stretch(), "skill_card_common", sliced=True),
        text("Name", rect((0.5, 1), size=(300, 100), pos=(0, -60)), "", 38, "#FFE08AFF"),
        image("Icon", rect((0.5, 1), size=(170, 170), pos=(0, -200)), "Sharp Arrows"),
        text("Detail", rect((0.5, 0.5), size=(290, 150), pos=(0, -70)), "", 28, "#FFFFFFFF", wrap=True),
        button("Btn", rect((0.5, 0), size=(260, 120), pos=(0, 80)), "TAKE", "btn_green", 44, "#FFFFFFFF"),
    ])


def choose_ui():
    doc = screen("ChooseUI", "ChooseUI", [content([
        image("Panel", rect((0.5, 0.5), size=(1040, 1200)), "popup_bg", sliced=True),
        text("Title", rect((0.5, 0.5), size=(1000, 120), pos=(0, 450)), "Choose a skill", 72, INK),
        node("Cards", [rect((0.5, 0.5), size=(1040, 600), pos=(0, -20))], [
            choose_item("First", -340), choose_item("Second", 0), choose_item("Third", 340)]),
        text("AutoChooseTime", rect((0.5, 0.5), size=(800, 70), pos=(0, 320)), "Auto Choose: 3", 36, INK_SOFT),
        button("ReRoll", rect((0.5, 0.5), size=(440, 130), pos=(-240, -410)), "NEW DRAW", "btn_purple", 42, "#FFFFFFFF"),
        image("ReRollGem", rect((0.5, 0.5), size=(56, 56), pos=(-290, -505)), "icon_gem"),
        text("ReRollText", rect((0.5, 0.5), size=(120, 56), pos=(-190, -505)), "10", 40, GEM_INK, "MiddleLeft"),
        button("GetAll", rect((0.5, 0.5), size=(460, 130), pos=(250, -410)), "TAKE ALL", "btn_yellow", 38,
               icon="icon_video"),
    ])], "The skill choice after a won level: three cards dealt; take one, draw again for diamonds, or "
         "take all three for a video.",
        {"mType": "ChooseUI", "mAnimator": ":Animator"})
    doc["components"].append({"type": "Animator", "fields": {
        "controller": "Assets/UIKit/Res/Lvobjs/UI/ChooseUI.controller", "updateMode": "UnscaledTime"}})
    return doc


def revive_ui():
    return screen("ReviveUI", "ReviveUI", [content([
        image("Shade", stretch(), color="#200808A0"),
        image("Panel", rect((0.5, 0.5), size=(860, 1000)), "popup_bg", sliced=True),
        text("Title", rect((0.5, 0.5), size=(800, 120), pos=(0, 390)), "The spire has fallen", 64, "#A0281CFF"),
        image("CountBg", rect((0.5, 0.5), size=(320, 320), pos=(0, 130)), "btn_round_grey", children=[
            image("CountBg1", stretch(), "btn_round_red", extra={
                "mType": "Filled", "mFillMethod": "Radial360", "mFillAmount": 1}),
            text("CountDown", stretch(), "5", 140)]),
        button("Revive", rect((0.5, 0.5), size=(560, 160), pos=(0, -150)), "REVIVE", "btn_yellow", 60,
               icon="icon_video"),
        button("SRevive", rect((0.5, 0.5), size=(420, 130), pos=(-60, -340)), "REVIVE NOW", "btn_green", 44,
               "#FFFFFFFF"),
        image("DiamondIcon", rect((0.5, 0.5), size=(64, 64), pos=(200, -340)), "icon_gem"),
        text("Diamond", rect((0.5, 0.5), size=(120, 64), pos=(290, -340)), "10", 44, GEM_INK, "MiddleLeft"),
    ])], "The revive offer, once per run: a countdown to defeat, a revive for a video and an immediate revive.",
        {"mType": "ReviveUI"})


def failure_ui():
    # A victory wears gold: a glowing frame round the panel, the trophy over it and a gold
    # title; a fall keeps the plain panel under a dark red shade.
    victory = node("VictoryLook", [stretch()], [
        image("Glow", rect((0.5, 0.5), size=(980, 1320)), "card_frame_yellow", sliced=True, color="#FFE08AFF"),
        image("Trophy", rect((0.5, 0.5), size=(180, 180), pos=(0, 630)), "Game_img_wiin")])
    victory["active"] = False
    defeat = node("DefeatLook", [stretch()], [image("Shade", stretch(), color="#3A0A0A90")])
    doc = screen("FailureUI", "FailureUI", [content([
        defeat,
        victory,
        image("Panel", rect((0.5, 0.5), size=(900, 1240)), "popup_bg", sliced=True),
        text("Title", rect((0.5, 0.5), size=(860, 120), pos=(0, 500)), "Run over", 72, INK),
        text("LevelLabel", rect((0.5, 0.5), size=(860, 70), pos=(0, 380)), "Levels won", 40, INK_SOFT),
        text("Level", rect((0.5, 0.5), size=(860, 140), pos=(0, 280)), "0", 120, INK),
        text("ExLabel", rect((0.5, 0.5), size=(260, 60), pos=(220, 150)), "video bonus", 30, INK_SOFT),
        image("IsNew", rect((0.5, 0.5), size=(140, 140), pos=(260, 290)), "icon_star"),
        image("CoinIcon", rect((0.5, 0.5), size=(80, 80), pos=(-260, 80)), "icon_coin"),
        text("CoinCount", rect((0.5, 0.5), size=(300, 80), pos=(-60, 80)), "0", 56, COIN_INK),
        text("ExCoinCount", rect((0.5, 0.5), size=(220, 80), pos=(220, 80)), "0", 40, INK_SOFT),
        image("DiamondIcon", rect((0.5, 0.5), size=(80, 80), pos=(-260, -40)), "icon_gem"),
        text("DiamondCount", rect((0.5, 0.5), size=(300, 80), pos=(-60, -40)), "0", 56, GEM_INK),
        text("ExDiamondCount", rect((0.5, 0.5), size=(220, 80), pos=(220, -40)), "0", 40, INK_SOFT),
        button("WatchAd", rect((0.5, 0.5), size=(660, 150), pos=(0, -250)), "COLLECT x1.5", "btn_green", 46,
               "#FFFFFFFF", icon="icon_video"),
        button("Back", rect((0.5, 0.5), size=(560, 150), pos=(0, -440)), "COLLECT", "btn_yellow", 60),
    ])], "The result screen for defeat and victory: levels won, the purse, the button that pays it and ends "
         "the run, and one and a half times the purse for a video.",
        {"mType": "FailureUI", "mAnimator": ":Animator", "mTitle": "content/Title:Text",
         "mVictoryLook": "content/VictoryLook", "mDefeatLook": "content/DefeatLook"})
    doc["components"].append({"type": "Animator", "fields": {
        "controller": "Assets/UIKit/Res/Lvobjs/UI/FailureUI.controller", "updateMode": "UnscaledTime"}})
    return doc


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


def review_ui():
    # Not a screen kind: the dialog follows the store prompt by itself, over every screen, so the
    # root stays bare and only "Dialog" is shown and hidden.
    return {"name": "ReviewUI",
            "comment": "The store review prompt: a small parchment dialog asking for a rating, over every screen while the prompt waits.",
            "components": [stretch(), {"type": "ReviewDialog"}],
            "children": [node("Dialog", [stretch()], [
                image("Shade", stretch(), color="#000000A0", raycast=True),
                image("Panel", rect((0.5, 0.5), size=(860, 760)), "popup_bg", sliced=True),
                image("Star", rect((0.5, 0.5), size=(180, 180), pos=(0, 250)), "icon_star"),
                text("Title", rect((0.5, 0.5), size=(800, 110), pos=(0, 100)), "Enjoying Spirewarden?", 64, INK),
                text("Message", rect((0.5, 0.5), size=(720, 150), pos=(0, -20)),
                     "A few stars in the store keep the spire standing.", 40, INK_SOFT, wrap=True),
                button("Rate", rect((0.5, 0.5), size=(360, 160), pos=(-190, -240)), "RATE", "btn_green", 60, "#FFFFFFFF"),
                button("Later", rect((0.5, 0.5), size=(360, 160), pos=(190, -240)), "NOT NOW", "btn_grey", 52, "#FFFFFFFF"),
            ])]}


def write(doc):
    path = os.path.join(UI_DIR, doc["name"] + ".lvobj")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    write_scene_unlocks()
    for doc in (main_ui(), setting_ui(), unlock_new_ui(), gaming_ui(), choose_ui(), revive_ui(), failure_ui(),
                game_pause(), review_ui()):
        write(doc)


if __name__ == "__main__":
    main()
