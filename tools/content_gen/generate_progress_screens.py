#!/usr/bin/env python3
"""Writes the prefabs of the progression screens and panels.

Screens (content/UIKit/Res/Lvobjs/UI/): HeroInfoUI, BoxNoticeUI, BoxUI, GemsUI, NormalStoreUI.
Main-menu panels (content/UIKit/Res/Lvobjs/UI/Main/): MainUpgrade, MainHero, MainStore, which the
main menu instantiates into the pages of its page view.
The chest opening animation (content/UIKit/Res/Lvobjs/UI/Anim/BoxUI.controller).

Every layout is for the 1080 x 1920 reference canvas, matched on width, so the height runs from
1920 (9:16) to 2520 (9:21): headers hang from the top, action buttons stand on the bottom and
what lies between keeps to the centre. A panel keeps 200 units free at the top for the coin and
diamond counters and 250 at the bottom for the menu's tab bar.

Elements are named after the screens' ui_ fields without the prefix, so the console's click and
find reach them (BoxUI/**/Open, MainPanels/**/UpgradeView/**/ATK/**/Upgrade).

Usage: generate_progress_screens.py [CONTENT_DIR]   (default: the repository's content/)
"""
import json
import sys
from pathlib import Path

ATLAS = "Assets/UIKit/Res/UIDesign/MainUI.spriteatlas"
BOX_CONTROLLER = "Assets/UIKit/Res/Lvobjs/UI/Anim/BoxUI.controller"

GOLD = "#FFE08AFF"
WHITE = "#FFFFFFFF"
PALE = "#C8D2E6FF"
DARK_TEXT = "#3A2A18FF"
BROWN = "#7A3E10FF"
GREEN_TEXT = "#2E7D32FF"
SHADOW = "#00000099"


def sprite(name):
    return f"{ATLAS}[{name}]"


# ---------------------------------------------------------------- building blocks

def rect(amin=(0.5, 0.5), amax=None, size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5)):
    amax = amin if amax is None else amax
    return {"type": "RectTransform", "fields": {
        "mAnchorMin": list(amin), "mAnchorMax": list(amax), "mPivot": list(pivot),
        "mSizeDelta": list(size), "mAnchoredPosition": list(pos)}}


def stretch(inset=(0, 0, 0, 0)):
    """Fills the parent, `inset` = (left, bottom, right, top) kept free."""
    l, b, r, t = inset
    return {"type": "RectTransform", "fields": {
        "mAnchorMin": [0, 0], "mAnchorMax": [1, 1], "mPivot": [0.5, 0.5],
        "mSizeDelta": [-(l + r), -(b + t)], "mAnchoredPosition": [(l - r) / 2, (b - t) / 2]}}


def image(name=None, sliced=False, color=None, raycast=False, aspect=False, **extra):
    fields = {"mRaycastTarget": raycast}
    if name:
        fields["mSprite"] = sprite(name)
    if sliced:
        fields["mType"] = "Sliced"
    if color:
        fields["mColor"] = color
    if aspect:
        fields["mPreserveAspect"] = True
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(value, size=40, color=WHITE, align="MiddleCenter", overflow=True, fit_min=None):
    fields = {"mText": value, "mFontSize": size, "mAlignment": align, "mColor": color, "mRaycastTarget": False}
    if overflow:
        fields["mHorizontalOverflow"] = "Overflow"
    if fit_min:
        # Shrinks (down to fit_min) to stay inside its box.
        fields.update({"mBestFit": True, "mMinSize": fit_min})
    return {"type": "Text", "fields": fields}


def node(name, rt, *components, children=(), active=True, comment=None):
    n = {"name": name}
    if comment:
        n["comment"] = comment
    if not active:
        n["active"] = False
    n["components"] = [rt, *components]
    if children:
        n["children"] = list(children)
    return n


def label(name, value, rt, size=40, color=WHITE, align="MiddleCenter", shadow=True, wrap=False, fit_min=None):
    """A text; `shadow` is kept for the call sites' sake (texts carry no drop shadow)."""
    return node(name, rt, text(value, size, color, align, overflow=not wrap, fit_min=fit_min))


def button(name, rt, sprite_name, caption=None, caption_size=44, children=(), sliced=True, extra=(), color=None):
    kids = list(children)
    if caption is not None:
        kids.append(label("Caption", caption, stretch(), caption_size))
    return node(name, rt, image(sprite_name, sliced=sliced, raycast=True, color=color), {"type": "Button"}, *extra,
                children=kids)


def band(y_from_top, size, x=0):
    """A rectangle placed for the 1920-high reference at `y_from_top` (its centre), anchored at
    the same fraction of the height, so taller screens spread the bands evenly."""
    return rect((0.5, 1 - y_from_top / 1920), size=size, pos=(x, 0))


def icon(name, sprite_name, rt):
    return node(name, rt, image(sprite_name, aspect=True))


def popup(width, height, title, children, title_sprite="popup_title"):
    """A framed window in the middle of the screen, with its ribbon title, that slides in."""
    kids = [node("Frame", stretch(), image("popup_bg", sliced=True, raycast=True))]
    if title is not None:
        kids.append(node("Ribbon", rect((0.5, 1), size=(720, 150), pos=(0, 10), pivot=(0.5, 0.5)),
                         image(title_sprite, sliced=True),
                         children=[label("Title", title, stretch((0, 20, 0, 0)), 54, GOLD)]))
    kids.extend(children)
    return node("content", stretch(), children=[
        node("Window", rect((0.5, 0.5), size=(width, height)), children=kids)])


def close_button(pos=(-30, -30)):
    return button("Close", rect((1, 1), size=(110, 110), pos=pos, pivot=(1, 1)), "btn_close", sliced=False)


def screen(name, component, children, comment):
    return {"name": name, "comment": comment,
            "components": [{"type": "RectTransform", "fields": {"mAnchorMin": [0, 0], "mAnchorMax": [1, 1],
                                                                "mSizeDelta": [0, 0]}},
                           component],
            "children": children}


def money_row(name, icon_sprite, value_name, value, rt, size=46, icon_size=70):
    """An icon followed by its amount, centred together."""
    return node(name, rt, children=[
        icon("Icon", icon_sprite, rect((0.5, 0.5), size=(icon_size, icon_size), pos=(-70, 0))),
        label(value_name, value, rect((0.5, 0.5), size=(200, icon_size), pos=(50, 0)), size, WHITE, "MiddleLeft"),
    ])


# ---------------------------------------------------------------- upgrades panel

STATS = [
    # code, title, icon, shown as a plain number
    ("ATK", "Damage", "icon_atk", True),
    ("HP", "Health", "icon_hp", True),
    ("ASP", "Attack Speed", "icon_asp", True),
    ("HR", "Regeneration", "hero_passive_regen", False),
    ("ARA", "Range", "icon_range", True),
    ("CRI", "Crit Chance", "icon_crit", False),
    ("CRF", "Crit Damage", "hero_passive_critdmg", False),
    ("Bonus", "Coin Bonus", "icon_coin", False),
]

PANEL_TOP = 200
PANEL_BOTTOM = 250


def upgrade_row(code, title, icon_sprite, normal):
    w, h = 490, 270
    return node(code, rect((0.5, 0.5), size=(w, h)), {"type": "MainUpgradeItem", "fields": {
        "mStat": code, "mIsNormal": normal}}, children=[
        node("Card", stretch(), image("panel", sliced=True, raycast=True)),
        node("Icon", rect((0, 1), size=(100, 100), pos=(28, -24), pivot=(0, 1)), image(icon_sprite, aspect=True)),
        # The title has the card's width to itself; the level sits on the value's line.
        label("Title", title, rect((0, 1), size=(320, 50), pos=(142, -28), pivot=(0, 1)), 36, BROWN, "MiddleLeft",
              fit_min=26),
        label("Level", "Lv. 1", rect((1, 1), size=(130, 44), pos=(-26, -88), pivot=(1, 1)), 30, DARK_TEXT, "MiddleRight",
              fit_min=22),
        label("Vaule", "0", rect((0, 1), size=(190, 60), pos=(142, -80), pivot=(0, 1)), 46, DARK_TEXT, "MiddleLeft",
              fit_min=28),
        button("Upgrade", rect((0.5, 0), size=(420, 104), pos=(0, 22), pivot=(0.5, 0)), "btn_green",
               extra=[{"type": "ButtonExtension", "fields": {"pressDurationTime": 1.0, "responseOnceByPress": True,
                                                             "mType": "TouchUpSideDownAnimated"}}],
               children=[
                   icon("Coin", "icon_coin", rect((0.5, 0.5), size=(64, 64), pos=(-86, 4))),
                   label("UpgradeValue", "0", rect((0.5, 0.5), size=(220, 64), pos=(50, 4)), 44, WHITE, "MiddleLeft"),
               ]),
    ])


def upgrade_panel():
    rows, slots, covers = [], [], []
    row_h, gap = 270, 22
    top = PANEL_TOP + 110
    for stage in range(4):
        y = top + stage * (row_h + gap) + row_h / 2
        pair = []
        for side in range(2):
            code, title, icon_sprite, normal = STATS[stage * 2 + side]
            r = upgrade_row(code, title, icon_sprite, normal)
            r["components"][0]["fields"]["mAnchoredPosition"] = [(-1 if side == 0 else 1) * 256, 0]
            pair.append(r)
        if stage > 0:
            slots.append(node(f"Slot{stage}", band(y, (1010, row_h)), image("panel_dark", sliced=True, color="#FFFFFF55"),
                              children=[label("Locked", "Locked", stretch(), 40, "#8C96AAFF")]))
        rows.append(node(f"Stage{stage}", band(y, (1010, row_h)), children=pair))
        if stage > 0:
            covers.append(node(f"Unlock{stage}", band(y, (1010, row_h)),
                               image("panel_dark", sliced=True, raycast=True),
                               comment=f"Covers stage {stage} until it is bought.",
                               children=[
                                   icon("Lock", "icon_lock", rect((0, 0.5), size=(110, 110), pos=(70, 0), pivot=(0, 0.5))),
                                   label("Say", "Unlock two more",
                                         rect((0, 0.5), size=(400, 60), pos=(200, 38), pivot=(0, 0.5)), 40, GOLD, "MiddleLeft"),
                                   label("Sub", STATS[stage * 2][1] + " and " + STATS[stage * 2 + 1][1],
                                         rect((0, 0.5), size=(400, 50), pos=(200, -30), pivot=(0, 0.5)), 30, PALE, "MiddleLeft"),
                                   button(f"UnlockBtn{stage}", rect((1, 0.5), size=(280, 110), pos=(-30, 0), pivot=(1, 0.5)),
                                          "btn_yellow", children=[
                                              icon("Coin", "icon_coin", rect((0.5, 0.5), size=(64, 64), pos=(-70, 4))),
                                              label(f"UnlockPrice{stage}", "0",
                                                    rect((0.5, 0.5), size=(180, 64), pos=(50, 4)), 44, WHITE, "MiddleLeft"),
                                          ]),
                               ]))
    items = [f"Stages/Stage{s}/{STATS[s * 2 + side][0]}" for s in range(4) for side in range(2)]
    fields = {
        "mItems": items,
        "mNormalIcon": "btn_green",
        "mGrayIcon": "btn_grey",
        "mButtons": [f"Covers/Unlock{s}/UnlockBtn{s}" for s in range(1, 4)],
        "mUnlockBgs": [f"Covers/Unlock{s}" for s in range(1, 4)],
        "mLockedSlots": [f"Slots/Slot{s}" for s in range(1, 4)],
        "mUnlockTexts": [f"Covers/Unlock{s}/UnlockBtn{s}/UnlockPrice{s}" for s in range(1, 4)],
    }
    return {
        "name": "UpgradeView",
        "comment": "The upgrades panel: eight stats bought with coins, two more opened per stage, and the reset "
                   "that refunds every coin once all are open.",
        "components": [stretch(), {"type": "MainUpgrade", "fields": fields}],
        "children": [
            label("Header", "Upgrades", rect((0.5, 1), size=(800, 90), pos=(0, -(PANEL_TOP + 10)), pivot=(0.5, 1)), 64, GOLD),
            node("Slots", stretch(), children=slots),
            node("Stages", stretch(), children=rows),
            node("Covers", stretch(), children=covers),
            button("ReSetSkil", rect((0.5, 0), size=(560, 120), pos=(0, PANEL_BOTTOM + 20), pivot=(0.5, 0)), "btn_purple",
                   children=[
                       label("Say", "Reset all", rect((0.5, 0.5), size=(260, 70), pos=(-90, 4)), 44),
                       icon("Gem", "icon_gem", rect((0.5, 0.5), size=(64, 64), pos=(90, 4))),
                       label("ReSetSkilText", "200", rect((0.5, 0.5), size=(140, 64), pos=(190, 4)), 44, WHITE, "MiddleLeft"),
                   ]),
        ],
    }


# ---------------------------------------------------------------- heroes panel

def hero_card(index):
    w, h = 320, 500
    col, row = index % 3, index // 3
    x = (col - 1) * 345
    y = PANEL_TOP + 140 + row * (h + 60) + h / 2
    return node(f"Hero{index + 1}", band(y, (w, h), x), {"type": "MainHeroItem"}, children=[
        node("HSelect", rect((0.5, 0.5), size=(w + 34, h + 34)), image("frame", sliced=True, color="#FFD54AFF"),
             comment="Selection frame."),
        button("HSelectBtn", stretch(), "panel_light", children=[]),
        node("HIttemBg", stretch((10, 10, 10, 10)), image(None, sliced=True)),
        node("IconBg", rect((0.5, 1), size=(250, 250), pos=(0, -30), pivot=(0.5, 1)), image("frame_silver", sliced=True),
             children=[node("HIcon", stretch((12, 12, 12, 12)), image(None, aspect=True))]),
        node("HLock", stretch(), comment="What an owned hero shows.", children=[
            label("HName", "Hero", rect((0.5, 1), size=(300, 56), pos=(0, -290), pivot=(0.5, 1)), 40, WHITE),
            node("LevelBadge", rect((0, 1), size=(96, 96), pos=(4, -4), pivot=(0, 1)), image("btn_round_blue"),
                 children=[label("HLevelTxt", "1", stretch(), 44)]),
            node("HSlider", rect((0.5, 0), size=(270, 46), pos=(0, 104), pivot=(0.5, 0)), image("bar_bg", sliced=True),
                 {"type": "Slider", "fields": {"mFillRect": f"Cards/Hero{index + 1}/HLock/HSlider/Fill", "mInteractable": False,
                                               "mTransition": "None"}},
                 children=[node("Fill", stretch((6, 6, 6, 6)), image("bar_fill_green", sliced=True)),
                           label("HCards", "0 / 1", stretch(), 30)]),
            node("HInUse", rect((1, 1), size=(96, 96), pos=(-4, -4), pivot=(1, 1)), image("icon_check", aspect=True)),
            node("HUpdate", rect((1, 0), size=(80, 80), pos=(8, 110), pivot=(1, 0)), image("btn_round_green"),
                 comment="The hero can be levelled now.",
                 children=[icon("Arrow", "icon_plus", stretch((14, 14, 14, 14)))]),
        ]),
        node("HMask", stretch(), image("panel_dark", sliced=True, color="#101A2CE6", raycast=True),
             comment="Not found yet: takes the touches of the card beneath.",
             children=[icon("Lock", "icon_lock", rect((0.5, 0.5), size=(120, 120), pos=(0, 40))),
                       label("Say", "Found in chests", rect((0.5, 0.5), size=(300, 50), pos=(0, -70)), 32, PALE)]),
        node("Bar", rect((0.5, 0), size=(w, 100), pos=(0, -4), pivot=(0.5, 1)), comment="The action bar.", children=[
            button("HLevelUp", rect((0, 0.5), size=(154, 90), pos=(0, 0), pivot=(0, 0.5)), "btn_green", "Level", 32),
            button("HInfo", rect((0, 0.5), size=(154, 90), pos=(0, 0), pivot=(0, 0.5)), "btn_blue", "Info", 32),
            button("HUse", rect((1, 0.5), size=(154, 90), pos=(0, 0), pivot=(1, 0.5)), "btn_yellow", "Use", 32),
        ]),
        node("GuidePoint", rect((0.5, 0.5), size=(10, 10))),
    ])


def hero_panel():
    cards = [hero_card(i) for i in range(6)]
    return {
        "name": "HeroView",
        "comment": "The heroes panel: every hero as a card; select one to level it, read about it or use it.",
        "components": [stretch(), {"type": "MainHero", "fields": {"mItems": [f"Cards/Hero{i + 1}" for i in range(6)]}}],
        "children": [
            label("Header", "Heroes", rect((0.5, 1), size=(600, 90), pos=(-60, -(PANEL_TOP + 10)), pivot=(0.5, 1)), 64, GOLD),
            label("HTopText", "(1 / 6)", rect((0.5, 1), size=(260, 90), pos=(220, -(PANEL_TOP + 10)), pivot=(0.5, 1)), 48, WHITE),
            node("Cards", stretch(), children=cards),
        ],
    }


# ---------------------------------------------------------------- store panel

def store_entry(name, mtype, rt, icon_sprite, title, price=None, video=False):
    kids = [
        icon("Picture", icon_sprite, rect((0.5, 1), size=(180, 128), pos=(0, -54), pivot=(0.5, 1))),
        label("Name", title, rect((0.5, 1), size=(300, 46), pos=(0, -8), pivot=(0.5, 1)), 32, DARK_TEXT),
        label("Value", "", rect((0.5, 0), size=(300, 46), pos=(0, 100), pivot=(0.5, 0)), 38, DARK_TEXT),
    ]
    if price == "gems":
        kids.append(node("Price", rect((0.5, 0), size=(270, 80), pos=(0, 16), pivot=(0.5, 0)),
                         image("btn_green", sliced=True),
                         children=[icon("Gem", "icon_gem", rect((0.5, 0.5), size=(52, 52), pos=(-60, 2))),
                                   label("DiamondText", "0", rect((0.5, 0.5), size=(150, 60), pos=(40, 2)), 38, WHITE,
                                         "MiddleLeft")]))
    elif price == "free":
        kids.append(node("Price", rect((0.5, 0), size=(270, 80), pos=(0, 16), pivot=(0.5, 0)),
                         image("btn_green", sliced=True),
                         children=[label("Say", "Get", stretch(), 40)]))
    if video:
        kids += [
            node("Price", rect((0.5, 0), size=(270, 80), pos=(0, 16), pivot=(0.5, 0)), image("btn_blue", sliced=True),
                 children=[node("AdView", rect((0.5, 0.5), size=(60, 60), pos=(-70, 2)), image("icon_video", aspect=True)),
                           label("AdCount", "5/5", rect((0.5, 0.5), size=(170, 60), pos=(36, 2)), 38, WHITE, "MiddleLeft"),
                           label("FreeView", "FREE", stretch(), 42, GOLD)]),
            label("CountDown", "", rect((0.5, 0), size=(320, 40), pos=(0, 100), pivot=(0.5, 0)), 28, WHITE),
        ]
    return node(name, rt, {"type": "MainStoreItem", "fields": {"mType": mtype}}, children=[
        button("ItemBtn", stretch(), "panel", children=[]), *kids])


def store_section(title, y, entries):
    return node(title.replace(" ", ""), band(y + 210, (1040, 420)), children=[
        node("Band", rect((0.5, 1), size=(1040, 70), pivot=(0.5, 1)), image("panel_dark", sliced=True),
             children=[label("Title", title, stretch(), 42, GOLD)]),
        *entries,
    ])


def store_panel():
    ew, eh = 330, 330

    def slot(i):
        return rect((0.5, 0), size=(ew, eh), pos=((i - 1) * 345, 0), pivot=(0.5, 0))

    chests = [
        store_entry("Box1", 8, slot(0), "store_chest_wood", "Adventurer", video=True),
        store_entry("Box2", 7, slot(1), "store_chest_gold", "Golden", price="gems"),
        store_entry("Box3", 7, slot(2), "store_chest_royal", "Royal", price="gems"),
    ]
    gold = [store_entry(f"Gold{i + 1}", 5, slot(i), f"store_coins_{i + 1}", n, price="gems")
            for i, n in enumerate(["Coin pouch", "Coin sack", "Coin vault"])]
    gems = [store_entry(f"Gems{i + 1}", 3, slot(i), f"store_gems_{i + 1}", n, price="free")
            for i, n in enumerate(["Handful", "Pouch", "Chest of gems"])]
    top = PANEL_TOP + 100
    return {
        "name": "SotreView",
        "comment": "The store panel: chests (the video chest first), coin packs bought with diamonds, diamond packs.",
        "components": [stretch(), {"type": "MainStore", "fields": {
            "mBoxItems": [f"Chests/Box{i}" for i in (1, 2, 3)],
            "mGoldItems": [f"Coins/Gold{i}" for i in (1, 2, 3)],
            "mGemsItems": [f"Diamonds/Gems{i}" for i in (1, 2, 3)],
        }}],
        "children": [
            label("Header", "Store", rect((0.5, 1), size=(800, 90), pos=(0, -(PANEL_TOP + 10)), pivot=(0.5, 1)), 64, GOLD),
            store_section("Chests", top, chests),
            store_section("Coins", top + 440, gold),
            store_section("Diamonds", top + 880, gems),
        ],
    }


# ---------------------------------------------------------------- hero screen

def hero_info_screen():
    skill_rows = []
    for k in range(4):
        skill_rows.append(node(f"Skill{k + 1}", rect((0.5, 1), size=(820, 120), pos=(0, -(k * 132)), pivot=(0.5, 1)),
                               {"type": "HeroInfoItem"}, children=[
            node("Back", stretch(), image("panel_light", sliced=True)),
            node("SkillIcon", rect((0, 0.5), size=(96, 96), pos=(16, 0), pivot=(0, 0.5)), image(None, aspect=True)),
            label("LevelText", "Lv.1", rect((0, 0.5), size=(130, 60), pos=(124, 0), pivot=(0, 0.5)), 36, DARK_TEXT,
                  "MiddleLeft", shadow=False),
            label("Info", "", rect((0, 0.5), size=(460, 110), pos=(262, 0), pivot=(0, 0.5)), 27, DARK_TEXT, "MiddleLeft",
                  shadow=False, wrap=True),
            node("Mask", stretch(), image("panel_dark", sliced=True, color="#101A2CB0"),
                 children=[icon("Lock", "icon_lock", rect((1, 0.5), size=(70, 70), pos=(-24, 0), pivot=(1, 0.5)))]),
        ]))
    window = popup(960, 1560, "Hero", [
        close_button(),
        node("HeroBg", rect((0.5, 1), size=(330, 440), pos=(-220, -120), pivot=(0.5, 1)), image(None, sliced=True),
             children=[node("Icon", rect((0.5, 0.5), size=(270, 270), pos=(0, 30)), image(None, aspect=True)),
                       node("LevelUpEffect", rect((0.5, 0.5), size=(380, 380), pos=(0, 30)),
                            image("icon_star", aspect=True, color="#FFF2A8C0"))]),
        label("Name", "Hero", rect((0.5, 1), size=(460, 80), pos=(210, -140), pivot=(0.5, 1)), 56, BROWN),
        label("Level", "Lv.1", rect((0.5, 1), size=(460, 70), pos=(210, -225), pivot=(0.5, 1)), 44, DARK_TEXT),
        node("Passive", rect((0.5, 1), size=(460, 230), pos=(210, -320), pivot=(0.5, 1)), image("panel", sliced=True),
             children=[
                 node("AddIcon", rect((0, 0.5), size=(100, 100), pos=(20, 20), pivot=(0, 0.5)), image(None, aspect=True)),
                 label("Add", "", rect((0, 0.5), size=(300, 80), pos=(134, 50), pivot=(0, 0.5)), 28, DARK_TEXT, "MiddleLeft",
                       wrap=True),
                 label("AddInfo", "", rect((0, 0.5), size=(300, 70), pos=(134, -20), pivot=(0, 0.5)), 40, GREEN_TEXT,
                       "MiddleLeft"),
             ]),
        label("SkillsTitle", "Skills along the levels", rect((0.5, 1), size=(820, 60), pos=(0, -590), pivot=(0.5, 1)), 40, BROWN),
        node("Skills", rect((0.5, 1), size=(820, 540), pos=(0, -660), pivot=(0.5, 1)), children=skill_rows),
        node("CardsBg", rect((0.5, 0), size=(520, 80), pos=(0, 200), pivot=(0.5, 0)), image("bar_bg", sliced=True),
             children=[node("CardsFill", stretch((6, 6, 6, 6)),
                            image("bar_fill_green", mType="Filled", mFillMethod="Horizontal", mFillOrigin="Left",
                                  mFillAmount=0)),
                       icon("Card", "hero_card_normal", rect((0, 0.5), size=(56, 72), pos=(16, 0), pivot=(0, 0.5))),
                       label("CardInfo", "0 / 1", stretch(), 40)]),
        button("LevelUp", rect((0.5, 0), size=(520, 130), pos=(0, 50), pivot=(0.5, 0)), "btn_green", children=[
            label("Say", "Level up", rect((0.5, 0.5), size=(240, 70), pos=(-100, 4)), 46),
            icon("Coin", "icon_coin", rect((0.5, 0.5), size=(64, 64), pos=(60, 4))),
            label("Money", "0", rect((0.5, 0.5), size=(160, 64), pos=(160, 4)), 46, WHITE, "MiddleLeft"),
        ]),
    ])
    return screen("HeroInfoUI", {"type": "HeroInfoUI", "fields": {
        "mItems": [f"content/Window/Skills/Skill{k + 1}" for k in range(4)],
        "mCardsFill": "content/Window/CardsBg/CardsFill:Image",
        "mLevelUpEffect": "content/Window/HeroBg/LevelUpEffect"}},
        [node("Bg", stretch(), image(None, color="#00000001", raycast=True)), window],
        "The hero screen: picture, level, passive bonus, the skills it unlocks, and the level-up with cards and coins.")


# ---------------------------------------------------------------- chest preview

def box_notice_screen():
    window = popup(900, 1240, "Treasure chest", [
        close_button(),
        node("Bg", rect((0.5, 1), size=(500, 600), pos=(0, -130), pivot=(0.5, 1)), image("Store_img_smBG"),
             children=[node("Icon", rect((0.5, 0.5), size=(420, 368)), image("Store_icon_lv", aspect=True))]),
        label("Holds", "May hold", rect((0.5, 1), size=(700, 60), pos=(0, -750), pivot=(0.5, 1)), 40, BROWN),
        node("InfoView", rect((0.5, 1), size=(760, 110), pos=(0, -820), pivot=(0.5, 1)),
             {"type": "HorizontalLayoutGroup", "fields": {"mSpacing": 40, "mChildAlignment": "MiddleCenter",
                                                          "mChildForceExpandWidth": False, "mChildForceExpandHeight": False}},
             children=[
                 node("MoneyBg", rect(size=(360, 100)), image("panel_dark", sliced=True),
                      children=[icon("Coin", "icon_coin", rect((0, 0.5), size=(70, 70), pos=(20, 0), pivot=(0, 0.5))),
                                label("MoneyText", "0-0", rect((0, 0.5), size=(250, 80), pos=(100, 0), pivot=(0, 0.5)), 42,
                                      WHITE, "MiddleLeft")]),
                 node("CardsBg", rect(size=(300, 100)), image("panel_dark", sliced=True),
                      children=[icon("Card", "hero_card_epic", rect((0, 0.5), size=(60, 80), pos=(24, 0), pivot=(0, 0.5))),
                                label("CardsText", "0", rect((0, 0.5), size=(180, 80), pos=(100, 0), pivot=(0, 0.5)), 42,
                                      WHITE, "MiddleLeft"),
                                label("Word", "cards", rect((1, 0.5), size=(120, 80), pos=(-16, 0), pivot=(1, 0.5)), 32,
                                      PALE, "MiddleRight")]),
             ]),
        button("FreeBtn", rect((0.5, 0), size=(520, 140), pos=(0, 60), pivot=(0.5, 0)), "btn_green", "Open for free", 48),
        button("WatchAdBtn", rect((0.5, 0), size=(520, 140), pos=(0, 60), pivot=(0.5, 0)), "btn_blue", children=[
            icon("Video", "icon_video", rect((0.5, 0.5), size=(84, 84), pos=(-130, 4))),
            label("Say", "Watch & open", rect((0.5, 0.5), size=(320, 70), pos=(50, 4)), 44)]),
        button("UseDiamond", rect((0.5, 0), size=(520, 140), pos=(0, 60), pivot=(0.5, 0)), "btn_yellow", children=[
            label("Say", "Open", rect((0.5, 0.5), size=(200, 70), pos=(-110, 4)), 48),
            icon("Gem", "icon_gem", rect((0.5, 0.5), size=(70, 70), pos=(30, 4))),
            label("DiamondText", "0", rect((0.5, 0.5), size=(180, 70), pos=(150, 4)), 48, WHITE, "MiddleLeft")]),
    ])
    return screen("BoxNoticeUI", {"type": "BoxNoticeUI"}, [window],
                  "The chest preview: what the chest may hold and how to open it (free, a video, or diamonds).")


# ---------------------------------------------------------------- chest opening

def card_slot(index):
    x = (index - 1) * 330
    frame = lambda n, s: node(n, stretch((-10, -10, -10, -10)), image(s, sliced=True))
    return node(f"Item{index}", rect((0.5, 0.5), size=(280, 392), pos=(x, 0)), {"type": "BoxUIItem", "fields": {
        "mBg": f"Bg/Cards/Item{index}/Face", "mEffect": f"Bg/Cards/Item{index}/Glow"}}, children=[
        node("Glow", rect((0.5, 0.5), size=(460, 460)), image("icon_star", aspect=True, color="#FFE27AA0")),
        frame("blue", "card_frame_blue"), frame("purpre", "card_frame_purple"), frame("yellor", "card_frame_yellow"),
        node("Face", stretch(), image("Box_img_bei", sliced=False)),
        node("Icon", rect((0.5, 0.5), size=(230, 230), pos=(0, 40)), image(None, aspect=True)),
        label("CountText", "X1", rect((0.5, 0), size=(260, 70), pos=(0, 20), pivot=(0.5, 0)), 54, WHITE),
    ])


def box_screen():
    bg = node("Bg", stretch(), {"type": "Animator", "fields": {"controller": BOX_CONTROLLER, "updateMode": "UnscaledTime"}},
              comment="The chest and the cards; the animator plays Box (the chest drops in), Box1 (it opens, the cards "
                      "rise) and Fanpai (the cards turn).",
              children=[
                  node("Chest", rect((0.5, 0.5), size=(460, 400), pos=(0, -120)), children=[
                      node("Lv1", stretch(), image("Box_img_lv1", aspect=True)),
                      node("Lv2", stretch(), image("Box_img_lv2", aspect=True), active=False),
                  ]),
                  node("Cards", rect((0.5, 0.5), size=(1000, 400), pos=(0, 260)),
                       children=[card_slot(i) for i in range(3)],
                       comment="Active in the prefab so the slots wake with the screen; the animation hides them."),
              ])
    return screen("BoxUI", {"type": "BoxUI", "fields": {"mItems": [f"Bg/Cards/Item{i}" for i in range(3)],
                                                        "mOpenBoxAudioProgress": 0.5}}, [
        node("Backdrop", stretch(), image("white", color="#0B1222FF", raycast=True)),
        node("Rays", rect((0.5, 0.5), size=(900, 900), pos=(0, 260)), image("icon_star", aspect=True, color="#FFD85A14")),
        label("Title", "Chest opened!", rect((0.5, 1), size=(900, 110), pos=(0, -240), pivot=(0.5, 1)), 72, GOLD),
        bg,
        node("MoneyList", rect((0.5, 0.5), size=(520, 120), pos=(0, -30)), children=[
            node("MoneyBg", stretch(), image("panel_dark", sliced=True)),
            icon("Coin", "icon_coin", rect((0.5, 0.5), size=(90, 90), pos=(-110, 0))),
            label("MoneyText", "0", rect((0.5, 0.5), size=(260, 90), pos=(60, 0)), 60, GOLD, "MiddleLeft"),
        ]),
        button("Open", rect((0.5, 0), size=(520, 150), pos=(0, 200), pivot=(0.5, 0)), "btn_green", "Turn the cards", 48),
        button("Close", rect((0.5, 0), size=(520, 150), pos=(0, 200), pivot=(0.5, 0)), "btn_yellow", "Collect", 52),
        button("UseDiamond", rect((0.5, 0), size=(520, 130), pos=(0, 50), pivot=(0.5, 0)), "btn_purple", children=[
            label("Say", "Another", rect((0.5, 0.5), size=(240, 70), pos=(-100, 4)), 44),
            icon("Gem", "icon_gem", rect((0.5, 0.5), size=(64, 64), pos=(50, 4))),
            label("DiamondText", "0", rect((0.5, 0.5), size=(180, 64), pos=(160, 4)), 44, WHITE, "MiddleLeft")]),
    ], "The chest opening: the chest drops in and opens, the cards turn, the coins fly to the purse.")


def box_controller():
    def v(x, y, z=1):
        return [x, y, z]
    chest_rest, chest_low = [0, -120, 0], [0, -330, 0]
    return {
        "parameters": {},
        "clips": {
            "Box": {"length": 1.0, "loop": False, "curves": [
                {"path": "Chest", "property": "localPosition", "keys": [[0, [0, 700, 0]], [0.45, chest_rest], [0.6, [0, -60, 0]], [0.75, chest_rest]]},
                {"path": "Chest", "property": "localScale", "keys": [[0, v(0.6, 0.6)], [0.45, v(1.15, 0.85)], [0.6, v(0.95, 1.05)], [0.75, v(1, 1)], [0.85, v(1.05, 0.95)], [1.0, v(1, 1)]]},
                {"path": "Chest/Lv1", "property": "active", "keys": [[0, True]]},
                {"path": "Chest/Lv2", "property": "active", "keys": [[0, False]]},
                {"path": "Cards", "property": "active", "keys": [[0, False]]},
            ]},
            "Box1": {"length": 1.0, "loop": False, "curves": [
                {"path": "Chest/Lv1", "property": "active", "keys": [[0, False]]},
                {"path": "Chest/Lv2", "property": "active", "keys": [[0, True]]},
                {"path": "Chest", "property": "localScale", "keys": [[0, v(1.2, 1.2)], [0.3, v(1, 1)]]},
                {"path": "Chest", "property": "localPosition", "keys": [[0, chest_rest], [0.6, chest_low]]},
                {"path": "Cards", "property": "active", "keys": [[0, True]]},
                {"path": "Cards", "property": "localPosition", "keys": [[0, [0, -200, 0]], [0.6, [0, 260, 0]]]},
                {"path": "Cards", "property": "localScale", "keys": [[0, v(0.1, 0.1)], [0.6, v(1, 1)], [0.75, v(1.06, 1.06)], [1.0, v(1, 1)]]},
            ]},
            "Fanpai": {"length": 0.6, "loop": False, "curves": [
                {"path": "Chest/Lv2", "property": "active", "keys": [[0, True]]},
                {"path": "Chest", "property": "localPosition", "keys": [[0, chest_low]]},
                {"path": "Cards", "property": "active", "keys": [[0, True]]},
                {"path": "Cards", "property": "localPosition", "keys": [[0, [0, 260, 0]]]},
                {"path": "Cards", "property": "localScale", "keys": [[0, v(1, 1)], [0.3, v(0.02, 1.06)], [0.6, v(1, 1)]]},
            ]},
        },
        "layers": [{"name": "Base Layer", "default": "Box", "states": [
            {"name": "Box", "clip": "Box"}, {"name": "Box1", "clip": "Box1"}, {"name": "Fanpai", "clip": "Fanpai"}],
            "transitions": []}],
    }


# ---------------------------------------------------------------- diamond prompt and store

def gems_screen():
    window = popup(860, 900, "Not enough diamonds", [
        close_button(),
        icon("Gems", "store_gems_3", rect((0.5, 1), size=(300, 300), pos=(0, -150), pivot=(0.5, 1))),
        label("Say", "You need more diamonds for this.", rect((0.5, 1), size=(760, 70), pos=(0, -480), pivot=(0.5, 1)), 40, BROWN),
        label("Say2", "Get some in the diamond store.", rect((0.5, 1), size=(760, 60), pos=(0, -550), pivot=(0.5, 1)), 36, DARK_TEXT),
        button("Buy", rect((0.5, 0), size=(480, 140), pos=(0, 60), pivot=(0.5, 0)), "btn_green", "To the store", 48),
    ])
    return screen("GemsUI", {"type": "GemsUI"}, [window],
                  "The diamond shortage prompt: says why a purchase did not go through and leads to the diamond store.")


def normal_store_screen():
    entries = []
    for i, n in enumerate(["Handful", "Pouch", "Chest of gems"]):
        e = store_entry(f"Gems{i + 1}", 3, rect((0.5, 1), size=(760, 250), pos=(0, -(160 + i * 280)), pivot=(0.5, 1)),
                        f"store_gems_{i + 1}", n, price="free")
        e["components"][1]["fields"]["mIsNormalUI"] = True
        # A wide row: picture left, amount in the middle, the button right.
        for c in e["children"]:
            f = c["components"][0]["fields"]
            if c["name"] == "Picture":
                f.update({"mAnchorMin": [0, 0.5], "mAnchorMax": [0, 0.5], "mPivot": [0, 0.5], "mAnchoredPosition": [30, 0],
                          "mSizeDelta": [200, 200]})
            elif c["name"] in ("Name", "Value"):
                f.update({"mAnchorMin": [0, 0.5], "mAnchorMax": [0, 0.5], "mPivot": [0, 0.5],
                          "mAnchoredPosition": [250, 40 if c["name"] == "Name" else -30], "mSizeDelta": [220, 50]})
                c["components"][1]["fields"]["mAlignment"] = "MiddleLeft"
            elif c["name"] == "Price":
                f.update({"mAnchorMin": [1, 0.5], "mAnchorMax": [1, 0.5], "mPivot": [1, 0.5], "mAnchoredPosition": [-30, 0]})
        entries.append(e)
    window = popup(900, 1060, "Diamond store", [close_button(), *entries])
    return screen("NormalStoreUI", {"type": "NormalStoreUI", "fields": {
        "mGemsItems": [f"content/Window/Gems{i + 1}" for i in range(3)]}}, [window],
        "The diamond store: the diamond packs, reached from the diamond shortage prompt.")


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


def main():
    content = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "content"
    ui = content / "UIKit/Res/Lvobjs/UI"
    write(ui / "Main/MainUpgrade.lvobj", upgrade_panel())
    write(ui / "Main/MainHero.lvobj", hero_panel())
    write(ui / "Main/MainStore.lvobj", store_panel())
    write(ui / "HeroInfoUI.lvobj", hero_info_screen())
    write(ui / "BoxNoticeUI.lvobj", box_notice_screen())
    write(ui / "BoxUI.lvobj", box_screen())
    write(ui / "GemsUI.lvobj", gems_screen())
    write(ui / "NormalStoreUI.lvobj", normal_store_screen())
    write(ui / "Anim/BoxUI.controller", box_controller())


if __name__ == "__main__":
    main()
