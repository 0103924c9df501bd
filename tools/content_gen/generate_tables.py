#!/usr/bin/env python3
"""Writes Spirewarden's configuration tables and tuning asset.

The JSON files under content/UIKit/Res/JsonText and content/UIKit/Res/ScriptableObjects are
what the game loads; this script is how we author them. To re-balance, edit the parameters in
the "Tuning" blocks below and run

    python3 tools/content_gen/generate_tables.py            # rewrite every table
    python3 tools/content_gen/generate_tables.py --sprites  # list the sprite names the tables use
    python3 tools/content_gen/generate_tables.py --shapes   # one line per table: columns and kinds

Rows that other rows point at are written in the order of those numbers (Level Id, Sceneinfo,
MonsterGroup, Hero and HeroSkill rows, shop rows): the game looks rows up by position, and a
1-based number held in a row means position number - 1.
"""
import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from generate_heroes import HERO_NAMES  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLE_DIR = os.path.join(ROOT, "content", "UIKit", "Res", "JsonText")
TUNING_PATH = os.path.join(ROOT, "content", "UIKit", "Res", "ScriptableObjects", "GameConfigBean.asset")

# ---------------------------------------------------------------------------------------------
# Column schemas: (name, kind) in declaration order. Kinds: i whole, l long, f fraction,
# b flag, s text, il list of whole (tuning asset only).
# ---------------------------------------------------------------------------------------------

STAT_SKILL = [
    ("Mana", "f"), ("MSP", "f"), ("ATR", "f"), ("ATK", "f"), ("ASP", "f"), ("ARA", "f"), ("HP", "f"),
    ("STR", "f"), ("HR", "f"), ("CRI", "f"), ("CRF", "f"), ("Bonus", "f"), ("BTD", "f"), ("BTS", "f"),
    ("SW", "b"), ("ST", "f"), ("BLD", "f"), ("BNU", "f"), ("BDA", "f"), ("BRA", "f"), ("BDP", "f"),
    ("TNU", "f"), ("TDA", "f"), ("TCD", "f"), ("RIC", "b"), ("RDA", "f"), ("MST", "i"), ("BMCD", "f"),
    ("BMN", "i"), ("ARS", "b"), ("ASR", "f"), ("TGB", "b"), ("BHN", "i"), ("ONU", "f"), ("OSP", "f"),
    ("ODA", "f"), ("OSW", "f"), ("OKL", "b"), ("FRA", "f"), ("FDA", "f"), ("FSW", "f"), ("FDR", "b"),
    ("FAK", "f"),
]
STAT_HEROSKILL = [
    ("Mana", "f"), ("MSP", "f"), ("ATR", "f"), ("ATK", "f"), ("ASP", "f"), ("ARA", "f"), ("HP", "f"),
    ("STR", "f"), ("HR", "f"), ("CRI", "f"), ("CRF", "f"), ("Bonus", "f"), ("BTD", "f"), ("BTS", "f"),
    ("SW", "b"), ("ST", "f"), ("BLD", "f"), ("BNU", "f"), ("BDA", "f"), ("BRA", "f"), ("BDP", "f"),
    ("TNU", "f"), ("TDA", "f"), ("ONU", "f"), ("OSP", "f"), ("ODA", "f"), ("OSW", "f"), ("OKL", "b"),
    ("FRA", "f"), ("FDA", "f"), ("FSW", "f"), ("FAK", "f"), ("FDR", "b"),
]
STAT_COMMON = [
    ("ATK", "f"), ("ASP", "f"), ("ARA", "f"), ("HP", "f"), ("STR", "f"), ("HR", "f"), ("CRI", "f"),
    ("CRF", "f"), ("Bonus", "f"), ("BTD", "f"), ("BTS", "f"), ("SW", "b"), ("ST", "f"), ("BLD", "f"),
    ("BNU", "f"), ("BDA", "f"), ("BRA", "f"), ("BDP", "f"), ("TNU", "f"), ("TDA", "f"), ("ONU", "f"),
    ("OSP", "f"), ("ODA", "f"), ("OSW", "f"), ("OKL", "b"), ("FRA", "f"), ("FDA", "f"), ("FSW", "f"),
    ("FDR", "b"),
]
DEVELOP_CODES = ["ATK", "ASP", "ARA", "HP", "HR", "CRI", "CRF", "Bonus"]

SCHEMAS = {
    "Cards": [("ID", "i"), ("Hero_id", "i"), ("Card_type", "i"), ("Hero_name", "s"), ("Icon_name", "s"),
              ("Icon_Card", "s")],
    "Chest": [("id", "i"), ("des", "s"), ("type", "i"), ("gold_low", "i"), ("gold_max", "i"),
              ("card_count", "i"), ("Card_Range", "s"), ("card_info", "s"), ("normal_count", "i"),
              ("epic_count", "i"), ("legend_count", "i"), ("weight", "i")],
    "Common": [("ID", "i"), ("Des", "s")] + STAT_COMMON + [("Describe", "s")],
    "develop": [("level", "i")] + [(c + sfx, "f") for c in DEVELOP_CODES for sfx in ("", "_cost", "_total")],
    "Hero": [("ID", "i"), ("Hero_id", "i"), ("Hero_name", "s"), ("Level", "i"), ("Icon_name", "s"),
             ("Icon_Card", "s"), ("Skill_id", "i"), ("Common_id", "i"), ("Coin_cost", "i"), ("Card_cost", "i"),
             ("Star", "i"), ("End", "i"), ("Num", "i"), ("Skill_lock", "b"), ("Magic_Sound", "i")],
    "HeroSkill": [("ID", "i"), ("Des", "s"), ("Des_Skill", "s"), ("Icon_Skill", "s"), ("Num_Now", "s"),
                  ("Num_Skill", "s")] + STAT_HEROSKILL,
    "Level": [("Id", "i"), ("Name", "s"), ("Theme", "i"), ("Hp_Base", "f"), ("Atk_Base", "f"), ("Wave", "i"),
              ("Count", "i"), ("Duration", "i"), ("Group", "i"), ("BOSS_Id", "i"), ("coin", "f"),
              ("BOSS_appear", "i"), ("SPD_rate", "f"), ("time_delay", "f"), ("Diamond", "i"), ("Elite_Id", "s"),
              ("Elite_Num", "s"), ("Elite_appear", "i"), ("Enemy_Num", "i")],
    "LevelReward": [("ID", "i"), ("IDkey", "i"), ("Level_des", "s"), ("icon_free", "s"), ("icon_pay", "s"),
                    ("coin_free", "i"), ("coin_pay", "i"), ("diamon_free", "i"), ("diamon_pay", "i"),
                    ("box_free", "i"), ("box_pay", "i"), ("hero_free", "s"), ("hero_pay", "s"),
                    ("timescale_pay", "b"), ("auto_pay", "b"), ("id_free", "i"), ("id_pay", "i")],
    "MonsterGroup": [("id", "i"), ("MonsterID", "s"), ("Weight", "s")],
    "Monster": [("id", "i"), ("Name", "s"), ("HP_Rate", "f"), ("Atk_Rate", "f"), ("Speed", "f"), ("Atk_Spd", "f"),
                ("is_BOSS", "b"), ("is_Elite", "b"), ("is_ADC", "b"), ("Bullet_speed", "f")],
    "Quest": [("ID", "i"), ("des", "s"), ("dic", "s"), ("icon", "s"), ("type", "s"), ("count", "i"),
              ("reward_type", "i"), ("reward_count", "i")],
    "Sceneinfo": [("Id", "i"), ("Name", "s"), ("Theme", "s"), ("Star", "i"), ("End", "i"), ("Icon_scene", "s"),
                  ("Scene_name", "s"), ("Scene_Music", "s")],
    "Sheet1": [("id", "l"), ("name", "s")],
    "shop": [("id", "i"), ("des", "s"), ("price_dollar", "f"), ("icon", "s"), ("type", "i"), ("gem_value", "i"),
             ("gold_value", "i"), ("num", "b"), ("chest_id", "i")],
    "Skill": [("ID", "i"), ("Name", "s"), ("Des", "s"), ("Describe", "s"), ("Levels", "i"), ("Cards", "i"),
              ("Card_Bg", "s"), ("SkillKey", "i"), ("KeyNum", "i"), ("Type", "i"), ("UI_dif", "b"), ("is_SSS", "b")]
             + STAT_SKILL + [("Order", "f"), ("EffectName", "s")],
}

GAME_CONFIG_SCHEMA = [
    ("ToastShowBetween", "f"), ("ToastShowTime", "f"), ("WaitForNextLevelTime", "f"), ("FirstLauncherMoney", "i"),
    ("mReviveInvincibleTime", "f"), ("mUpgradeUnlockMoney", "il"), ("mPlayerChooseEffectTimeBetween", "f"),
    ("mReRollDiamondCount", "i"), ("mReSetSkillDiamondCount", "i"), ("mMaxStoreWatchAdForBox", "i"),
    ("FirLineGuideTime", "f"), ("mFirLineGuideLevelId", "i"), ("mFirLineGuideWaveId", "i"),
    ("BookGuideTime", "f"), ("mBookGuideGuideLevelId", "i"), ("mBookGuideGuideWaveId", "i"),
    ("SecLineGuideTime", "f"), ("mSecLineGuideGuideLevelId", "i"), ("mSecLineGuideGuideWaveId", "i"),
    ("mUnlockShopThemeId", "i"), ("mUnlockShopThemeLevelId", "i"), ("mDailyAllFinishDiamondCount", "i"),
    ("mAutoChooseWaitTime", "i"), ("mGameTimeSpeedCount", "i"),
]

# =============================================================================================
# Tuning: the whole game
# =============================================================================================

GAME_CONFIG = {
    "ToastShowBetween": 0.2,
    "ToastShowTime": 3,
    "WaitForNextLevelTime": 2,
    "FirstLauncherMoney": 10,
    "mReviveInvincibleTime": 5,
    "mUpgradeUnlockMoney": [200, 800, 1500],
    "mPlayerChooseEffectTimeBetween": 1,
    "mReRollDiamondCount": 10,
    "mReSetSkillDiamondCount": 200,
    "mMaxStoreWatchAdForBox": 5,
    # The three battle prompts are spread over the first levels so that none waits behind another.
    "FirLineGuideTime": 8, "mFirLineGuideLevelId": 1, "mFirLineGuideWaveId": 1,
    "BookGuideTime": 6, "mBookGuideGuideLevelId": 2, "mBookGuideGuideWaveId": 1,
    "SecLineGuideTime": 8, "mSecLineGuideGuideLevelId": 3, "mSecLineGuideGuideWaveId": 1,
    "mUnlockShopThemeId": 2, "mUnlockShopThemeLevelId": 2,
    "mDailyAllFinishDiamondCount": 15,
    "mAutoChooseWaitTime": 3,
    "mGameTimeSpeedCount": 4,
}

# =============================================================================================
# Tuning: scenes and levels
# =============================================================================================

LEVELS_PER_SCENE = 20
BOSS_EVERY = 5

SCENES = [
    # name, theme, scene card sprite, display name, music
    ("Scene1", "forest", "scene_greenwood", "Greenwood Vale", "SceneMusic1"),
    ("Scene2", "desert", "scene_sunscorch", "Sunscorch Dunes", "SceneMusic2"),
    ("Scene3", "snow", "scene_frostpeak", "Frostpeak Pass", "SceneMusic3"),
    ("Scene4", "volcano", "scene_ember", "Ember Caldera", "SceneMusic4"),
    ("Scene5", "abyss", "scene_abyss", "Shadow Abyss", "SceneMusic5"),
]

# Per scene: enemy health and attack at the scene's first level, growth per level inside the
# scene, coins of the first level, movement factor, ranged attack delay, enemies per wave.
# A run starts without cards, so a scene's first levels meet a hero with only its upgrades: each
# scene opens a little above where the last one opened (a player who has just unlocked it wins
# its first levels and earns coins), and the climb to its last level is what makes it harder to
# clear than the one before. Steep openings (each scene twice the last) made walls where runs
# were lost at level 1 in 20 s, a hundred runs in a row, with nothing earned. Scenes 3 and 4 open
# low: a player who clears scenes 1 and 2 in a run each comes to scene 3 with two runs'
# upgrades, and a higher opening lost him his first runs there at level 2 or 3 within a minute
# (and scene 4's first runs at level 4, with its two elites, in about one).
SCENE_HP = [14.0, 24.0, 24.0, 32.0, 70.0]
SCENE_ATK = [1.0, 1.4, 1.9, 2.5, 3.2]
# Health grows steeply in the first scene: a new player's run gathers a card a level there and no
# upgrades hold it back yet. Since enemies hit at the tower swing again after a hit reaction,
# 14.5 % a level keeps a new greedy player's clear rate inside its target. The later scenes climb
# more steeply each, so each takes more runs to clear than the one before: scene 3 from its
# lower opening to about the level 20 it had, scene 4 to a little above its own, since with more
# upgrade levels to buy a player meets it stronger than he did.
SCENE_HP_GROWTH = [1.145, 1.12, 1.165, 1.186, 1.16]
ATK_GROWTH = 1.06
# Scene 5 pays less than the doubling from scene to scene: its coins buy the upgrade levels a
# player still lacks there, and paid double they bought them in a few runs, after which a clear
# was a matter of luck alone (one campaign in twenty went 120 runs without one).
SCENE_COIN = [10.0, 25.0, 55.0, 110.0, 120.0]
COIN_GROWTH = 0.10            # coins grow linearly: base x (1 + growth x (level - 1))
BOSS_COIN_FACTOR = 2.0
SCENE_SPEED = [1.0, 1.04, 1.08, 1.12, 1.16]
SPEED_PER_LEVEL = 0.005
SCENE_TIME_DELAY = [1.0, 0.9, 0.8, 0.7, 0.6]
SCENE_BASE_COUNT = [3, 4, 5, 5, 6]
# A level has one more wave every LEVELS_PER_WAVE levels of its scene (from level 6) and one more
# enemy per wave every LEVELS_PER_ENEMY levels (from level ENEMY_STEP_FIRST). Both rising on the
# same level would multiply the enemies at once, so they step on different levels.
LEVELS_PER_WAVE = 5
LEVELS_PER_ENEMY = 13
ENEMY_STEP_FIRST = 21
# Seconds between waves: WAVE_DURATION, one less from level SHORT_WAVES_FROM of a scene on (not on
# a level that also brings a new wave, for the same reason).
WAVE_DURATION = 5
SHORT_WAVES_FROM = 21
SCENE_BOSS_DIAMONDS = [5, 8, 12, 16, 20]   # mid-scene bosses; the last boss pays double

# Bosses at levels 5, 10, 15, 20 of each scene.
SCENE_BOSSES = [
    [141, 142, 141, 143],
    [142, 141, 143, 144],
    [141, 143, 142, 144],
    [143, 144, 142, 145],
    [144, 143, 145, 145],
]
# Elite kinds each scene may send.
SCENE_ELITES = [
    [131],
    [131, 132],
    [132, 133],
    [133, 134, 131],
    [134, 133, 132],
]

# Elites of each kind an elite level of the scene brings beyond the one (two in a scene's second half).
SCENE_EXTRA_ELITES = [0, 0, 0, 1, 1]
# Scene 1's last two elite levels bring one knight fewer: a player who never upgrades and got
# that far won level 17 three times in four and level 18 about one time in three.
SCENE_ONE_LIGHTER_ELITE_LEVELS = (18, 19)

# Ordinary enemies: four groups per scene (levels 1-5, 6-10, 11-15, 16-20), id -> weight.
SCENE_GROUPS = [
    [{101: 8, 102: 2},
     {101: 6, 102: 3, 111: 2},
     {101: 5, 102: 3, 111: 3, 103: 1},
     {101: 4, 102: 3, 111: 3, 103: 2}],
    [{101: 5, 102: 3, 111: 2, 105: 2},
     {101: 4, 105: 3, 111: 2, 113: 2},
     {101: 3, 102: 2, 105: 3, 113: 3, 103: 2},
     {102: 3, 103: 3, 105: 3, 113: 3, 111: 2}],
    [{101: 3, 106: 3, 111: 2, 112: 2},
     {101: 3, 106: 3, 112: 3, 105: 2, 121: 1},
     {102: 3, 103: 2, 106: 3, 112: 3, 121: 1},
     {103: 3, 106: 3, 112: 3, 113: 2, 121: 1}],
    [{101: 3, 104: 3, 111: 3, 103: 2},
     {104: 3, 105: 3, 112: 3, 106: 2, 122: 1},
     {104: 3, 106: 3, 113: 3, 103: 2, 122: 1, 121: 1},
     {103: 3, 104: 3, 106: 2, 112: 3, 122: 1, 121: 1}],
    [{101: 2, 102: 2, 103: 2, 104: 2, 105: 2, 106: 2, 111: 2, 112: 2, 113: 2},
     {102: 2, 103: 2, 104: 3, 105: 2, 106: 3, 112: 3, 113: 2, 121: 1, 122: 1},
     {103: 3, 104: 3, 105: 3, 106: 3, 112: 3, 113: 3, 121: 1, 122: 1},
     {103: 4, 104: 4, 105: 3, 106: 3, 111: 2, 112: 3, 113: 3, 121: 2, 122: 2}],
]

# =============================================================================================
# Tuning: monsters. Multipliers on the level's Hp_Base / Atk_Base; Speed x the level's SPD_rate
# (the navigation speed is three times that); Atk_Spd attacks per second.
# The last column names the enemy template class the battle scenes should give the kind.
# =============================================================================================

MONSTERS = [
    # id, name, HP_Rate, Atk_Rate, Speed, Atk_Spd, boss, elite, ranged, bullet speed, template
    (101, "Grunt", 1.0, 1.0, 1.0, 1.0, False, False, False, 0, "EnemyBase"),
    (102, "Runner", 0.6, 0.7, 1.6, 1.4, False, False, False, 0, "EnemyBase"),
    (103, "Brute", 2.5, 2.0, 0.7, 0.7, False, False, False, 0, "EnemyBase"),
    (104, "Shieldbearer", 2.0, 1.2, 0.85, 0.9, False, False, False, 0, "EnemyBase"),
    (105, "Splitter", 1.6, 0.9, 0.9, 1.0, False, False, False, 0, "EnemyBorn"),
    (106, "Blinker", 1.0, 1.1, 1.2, 1.0, False, False, False, 0, "EnemyBlink"),
    (111, "Archer", 0.8, 0.8, 0.9, 0.8, False, False, True, 10, "EnemyBase"),
    (112, "Hexer", 0.7, 1.3, 0.8, 0.6, False, False, True, 8, "EnemyBase"),
    (113, "Spitter", 1.2, 0.6, 0.9, 1.2, False, False, True, 12, "EnemyBase"),
    (121, "Blood Totem", 2.0, 0.3, 0.0, 0.5, False, False, True, 8, "EnemyDebuff (HeroBleed)"),
    (122, "War Drummer", 2.0, 0.3, 0.0, 0.5, False, False, True, 8, "EnemyDebuff (EnemyAddSpeed)"),
    (131, "Elite Knight", 3.0, 1.5, 0.9, 0.9, False, True, False, 0, "EnemyBase"),
    (132, "Elite Sniper", 3.0, 1.8, 0.8, 0.7, False, True, True, 14, "EnemyBase"),
    (133, "Elite Berserker", 3.5, 2.4, 1.3, 1.2, False, True, False, 0, "EnemyBlink"),
    (134, "Elite Warlock", 3.5, 2.0, 0.8, 0.6, False, True, True, 12, "EnemyInvincible"),
    (141, "Ogre Chief", 4.0, 2.0, 0.7, 0.7, True, False, False, 0, "EnemyBase"),
    (142, "Bone Lich", 4.4, 2.0, 0.6, 0.5, True, False, True, 9, "EnemyBase"),
    (143, "Stone Golem", 3.0, 2.0, 0.55, 0.5, True, False, False, 0, "EnemyInvincible"),
    (144, "Ember Drake", 5.6, 2.5, 0.65, 0.6, True, False, True, 11, "EnemyBase"),
    (145, "Demon Lord", 7.6, 3.5, 0.6, 0.6, True, False, False, 0, "EnemyInvincible"),
]

# =============================================================================================
# Tuning: permanent upgrades (develop). Stat value = start + step x level; the price of level L
# is base x growth^(L - 1). Level 0 must equal the fresh profile's base block.
# =============================================================================================

# Fifty levels a row: with forty, a greedy player had bought every level by the time he reached
# scene 5, and had nothing left to grow by there.
DEVELOP_LEVELS = 50
DEVELOP = {
    #        start  step    price base
    "ATK": (10.0, 0.8, 25),
    "ASP": (1.0, 0.02, 30),
    "ARA": (13.5, 0.1, 20),
    "HP": (20.0, 4.0, 20),
    "HR": (0.01, 0.0005, 20),
    "CRI": (0.1, 0.005, 28),
    "CRF": (1.5, 0.025, 25),
    "Bonus": (1.0, 0.025, 35),
}
DEVELOP_PRICE_GROWTH = 1.1

# =============================================================================================
# Tuning: heroes. Six heroes of ten levels. Each hero has a passive bonus that every owned hero
# gives (grows per level) and four skills, unlocked at levels 1, 4, 7 and 10, that only the hero
# in use gives. A skill row holds everything unlocked so far, because the game applies the one
# row of the hero's current level.
# A new hero's first skill is worth about what the first hero's is, so a new player who picks
# another hero clears scene 1 about as often as one who keeps hero 1: +10 health took hero 5
# some 18 points above hero 1, +0.5 %/s mana hero 4 some 12.
# =============================================================================================

HERO_LEVELS = 10
SKILL_UNLOCK_LEVELS = [1, 4, 7, 10]
HERO_CARD_COST = {1: [1, 3, 5, 10, 15, 25, 40, 60, 80],
                  2: [1, 2, 4, 8, 12, 20, 30, 45, 60],
                  3: [1, 2, 3, 5, 8, 12, 18, 25, 35]}
HERO_COIN_COST = [50, 150, 400, 900, 1800, 3200, 5200, 8000, 12000]
HERO_COIN_TIER = {1: 1.0, 2: 1.5, 3: 2.0}
CARD_FRAME = {1: "hero_card_normal", 2: "hero_card_epic", 3: "hero_card_legend"}

HEROES = [
    {
        "card_type": 1, "magic": 0,
        "passive": ("ATR", 0.02, "Damage of every run", "hero_passive_damage", "+{0:.0f}%", 100),
        "skills": [
            ("Quick hands: attack speed +0.05", "hero_skill_speed", {"ASP": 0.05}),
            ("Light arrows: attack speed +0.1, arrow speed +5", "hero_skill_arrow", {"ASP": 0.1, "BTS": 5}),
            ("Ricochet: shots bounce to one more enemy", "hero_skill_bounce", {"BNU": 1, "BDP": 0.3}),
            ("Arrow ring: a ring of 8 arrows every few seconds", "hero_skill_ring", {"TNU": 1}),
        ],
    },
    {
        "card_type": 1, "magic": 0,
        "passive": ("HP", 3.0, "Tower health of every run", "hero_passive_health", "+{0:.0f}", 1),
        "skills": [
            ("Mending: health regeneration +0.5%/s", "hero_skill_regen", {"HR": 0.005}),
            ("Stone walls: max health +10%", "hero_skill_walls", {"STR": 0.1}),
            ("Blood price: heal 2% of damage dealt", "hero_skill_lifesteal", {"BLD": 0.02}),
            ("Scorched earth: a burning field around the tower", "hero_skill_field", {"FRA": 4.0, "FAK": 0.5}),
        ],
    },
    {
        "card_type": 1, "magic": 0,
        "passive": ("CRI", 0.005, "Critical chance of every run", "hero_passive_crit", "+{0:.1f}%", 100),
        "skills": [
            ("Far sight: range +0.5", "hero_skill_range", {"ARA": 0.5}),
            ("Hawk eye: range +1, critical chance +3%", "hero_skill_hawk", {"ARA": 1.0, "CRI": 0.03}),
            ("Weak spot: critical damage +20%", "hero_skill_weakspot", {"CRF": 0.2}),
            ("Piercing tips: shot damage +20%", "hero_skill_pierce", {"BTD": 0.2}),
        ],
    },
    {
        "card_type": 2, "magic": 1,
        "passive": ("CRF", 0.03, "Critical damage of every run", "hero_passive_critdmg", "+{0:.0f}%", 100),
        "skills": [
            ("Arcane flow: mana regeneration +0.3%/s", "hero_skill_mana", {"MSP": 0.003}),
            ("Focus: damage +10%", "hero_skill_focus", {"ATR": 0.1}),
            ("Orbiting sparks: two orbs circle the tower", "hero_skill_orbs", {"ONU": 1.0}),
            ("Charged sparks: orbs hit three times as hard", "hero_skill_orbpower", {"ODA": 3.0}),
        ],
    },
    {
        "card_type": 2, "magic": 1,
        "passive": ("HR", 0.001, "Health regeneration of every run", "hero_passive_regen", "+{0:.1f}%/s", 100),
        "skills": [
            ("Frost skin: max health +5", "hero_skill_frostskin", {"HP": 5.0}),
            ("Chill aura: a field that slows enemies by 20%", "hero_skill_chill", {"FRA": 3.0, "FSW": 0.2}),
            ("Ice shards: the field deals 40% of attack", "hero_skill_shards", {"FAK": 0.4}),
            ("Deep freeze: the field also deals 5% of your health", "hero_skill_freeze", {"FDA": 0.05}),
        ],
    },
    {
        "card_type": 3, "magic": 0,
        "passive": ("Bonus", 0.02, "Coins of every run", "hero_passive_coins", "+{0:.0f}%", 100),
        "skills": [
            ("Dragon blood: damage +15%", "hero_skill_dragon", {"ATR": 0.15}),
            ("Dragon ring: a ring of 8 arrows every few seconds", "hero_skill_dragonring", {"TNU": 1.0}),
            ("Chain fire: shots bounce to one more enemy, wider", "hero_skill_chainfire", {"BNU": 1.0, "BDP": 0.3, "BRA": 2.0}),
            ("Wrath: damage +15%, attack speed +0.2", "hero_skill_wrath", {"ATR": 0.15, "ASP": 0.2}),
        ],
    },
]

# =============================================================================================
# Tuning: skill cards.
# Type 1: stat card, 2: weapon card (both in the ordinary pool), 3: special card (the pool of the
# special third card). SkillKey/KeyNum: prerequisite skill and how many picks of it (above 1).
# Levels: overall levels completed before the card is dealt. Order: weight in the draw.
# Card 101 (the arrow ring) is also the card of the first, guided choice.
# =============================================================================================

CARD_BG = {1: "skill_card_common", 2: "skill_card_weapon", 3: "skill_card_special", "sss": "skill_card_legend"}

SKILLS = [
    # ID, Name, Describe, Type, Cards, Levels, SkillKey, KeyNum, Order, stats, effect, UI_dif, is_SSS
    (1, "Sharp Arrows", "Damage +12%", 1, 15, 0, 0, 0, 10, {"ATR": 0.12}, "ATK_Des", False, False),
    (2, "Quick Draw", "Attack speed +0.1 per second", 1, 12, 0, 0, 0, 10, {"ASP": 0.1}, "ASP_Des", False, False),
    (3, "Eagle Eye", "Attack range +1", 1, 5, 0, 0, 0, 6, {"ARA": 1.0}, "ARA_Des", False, False),
    (4, "Iron Walls", "Max health +10, heals 10", 1, 15, 0, 0, 0, 8, {"HP": 10.0}, "HP_Des", False, False),
    (5, "Regeneration", "Regenerate 0.5% of health per second", 1, 6, 0, 0, 0, 6, {"HR": 0.005}, "HR_Des", False, False),
    (6, "Keen Edge", "Critical chance +5%", 1, 8, 0, 0, 0, 8, {"CRI": 0.05}, "CRI_Des", False, False),
    (7, "Deadly Aim", "Critical damage +25%", 1, 8, 0, 0, 0, 8, {"CRF": 0.25}, "CRF_Des", False, False),
    (8, "Treasure Hunter", "Coins from levels +10%", 1, 5, 3, 0, 0, 4, {"Bonus": 0.1}, "Bonus_Des", False, False),
    (9, "Swift Arrows", "Arrow flight speed +8", 1, 4, 0, 0, 0, 4, {"BTS": 8.0}, "SOT_Des", False, False),
    (10, "Mana Spring", "Mana regeneration +0.5% per second", 1, 6, 0, 0, 0, 6, {"MSP": 0.005}, "", False, False),
    (11, "Vampiric Arrows", "Heal 3% of the damage you deal", 1, 5, 5, 0, 0, 6, {"BLD": 0.03}, "Lifesteal_Des", False, False),
    (12, "Power Shot", "Arrow damage +15%", 1, 6, 8, 0, 0, 6, {"BTD": 0.15}, "ATK_Des", False, False),
    (13, "Fortify", "Max health +12%", 1, 5, 4, 0, 0, 6, {"STR": 0.12}, "HP_Des", False, False),
    # arrow ring (the unlock is card 101, below)
    (21, "Ring Expansion", "The arrow ring fires 8 more arrows", 2, 2, 0, 101, 0, 7, {"TNU": 1.0}, "Tower_Des", True, False),
    (22, "Ring Tempo", "The arrow ring fires 0.6 s sooner", 2, 3, 0, 101, 0, 6, {"TCD": -0.6}, "Tower_Des", False, False),
    (23, "Arrow Hurricane", "The ring fires 8 more arrows, 0.5 s sooner", 3, 1, 10, 21, 2, 3, {"TNU": 1.0, "TCD": -0.5}, "Tower_Des", False, True),
    # side arrows
    (30, "Split Shot", "Every shot also fires 2 side arrows", 2, 2, 0, 0, 0, 7, {"MST": 1}, "MST_Des", True, False),
    (31, "Master Fletcher", "Extra arrows and bombs deal 15% more damage", 2, 3, 0, 30, 0, 5, {"TDA": -0.15}, "MST_Des", False, False),
    (32, "Arrow Storm", "2 more side arrows, damage +20%", 2, 1, 10, 30, 2, 3, {"MST": 1, "ATR": 0.2}, "MST_Des", False, True),
    # bounce
    (40, "Ricochet", "Shots bounce to one more enemy", 2, 3, 2, 0, 0, 7, {"BNU": 1.0, "BDP": 0.3}, "Bounce_Des", True, False),
    (41, "Chain Mastery", "Bounces lose 25% less damage", 2, 2, 0, 40, 0, 5, {"BDA": -0.25}, "BDA_Des", False, False),
    (42, "Long Chain", "Bounces reach 3 further", 2, 2, 0, 40, 0, 5, {"BRA": 3.0}, "BRA_Des", False, False),
    (43, "Endless Chain", "Shots bounce 2 more times, losing less damage", 3, 1, 15, 40, 3, 3, {"BNU": 2.0, "BDP": 0.3, "BDA": -0.25}, "Bounce_Des", False, True),
    # rebound ball
    (50, "Rebound Orb", "An orb bounces between enemies for 60% damage", 3, 1, 3, 0, 0, 8, {"RIC": True, "RDA": 0.4}, "RIC_Des", False, False),
    (51, "Heavy Orb", "The rebound orb deals 20% more damage", 2, 2, 0, 50, 0, 6, {"RDA": -0.2}, "RIC_Des", False, False),
    # time bombs
    (60, "Time Bomb", "Every 5 s a bomb flies at an enemy in range for double damage", 2, 3, 4, 0, 0, 6, {"BMN": 1}, "Boom_Des", True, False),
    (61, "Short Fuse", "Bombs come 1 s sooner", 2, 2, 0, 60, 0, 5, {"BMCD": -1.0}, "Boom_Des", False, False),
    # arrow shower
    (70, "Arrow Shower", "Every tenth attack rains arrows on the target for 3 s", 3, 1, 5, 0, 0, 8, {"ARS": True}, "Shower_Des", False, False),
    (71, "Wide Shower", "Arrow shower radius +1.5", 2, 3, 0, 70, 0, 5, {"ASR": 1.5}, "ASR_Des", False, False),
    # damage field and what grows on it
    (80, "Burning Ground", "A burning field of radius 4 around the tower deals 50% of attack every 2 s", 3, 1, 6, 0, 0, 8, {"FRA": 4.0, "FAK": 0.5}, "Field_Des", False, False),
    (81, "Spreading Flames", "Field radius +1.5", 2, 3, 0, 80, 0, 6, {"FRA": 1.5}, "FRA_Des", False, False),
    (82, "Searing Heat", "Field damage +50% of attack", 2, 3, 0, 80, 0, 6, {"FAK": 0.5}, "Field_Des", False, False),
    (83, "Life Burn", "The field also deals 6% of your health", 2, 4, 0, 80, 0, 5, {"FDA": 0.06}, "FDA_Des", False, False),
    (84, "Frost Field", "Enemies in the field are 15% slower", 2, 2, 0, 80, 0, 5, {"FSW": 0.15}, "Slows_Des", False, False),
    (85, "Soul Drain", "Enemies dying in the field raise max health", 2, 1, 0, 80, 0, 4, {"FDR": True}, "FDR_Des", False, False),
    (86, "Trinity Ward", "Three zones 4 beyond the field strike for 50% of your health each second", 3, 1, 12, 80, 0, 6, {"TGB": True}, "TGB_Des", False, False),
    (87, "Black Hole", "Every 6 s a black hole opens in the field and swallows ordinary enemies", 3, 2, 15, 80, 0, 5, {"BHN": 1}, "BHN_Des", True, True),
    # orbiting balls
    (90, "Guardian Orbs", "Two orbs circle the tower", 3, 1, 8, 0, 0, 8, {"ONU": 1.0}, "Orbs_Des", False, False),
    (91, "More Orbs", "One more orb", 2, 2, 0, 90, 0, 6, {"ONU": 1.0}, "Orbs_Des", True, False),
    (92, "Orb Velocity", "Orbs circle 30 degrees per second faster", 2, 3, 0, 90, 0, 5, {"OSP": 30.0}, "OSP_Des", False, False),
    (93, "Orb Power", "The orbs share 3x attack more damage between them", 2, 3, 0, 90, 0, 5, {"ODA": 3.0}, "ODA_Des", False, False),
    (94, "Frost Orbs", "Orb hits slow enemies by 30%", 2, 2, 0, 90, 0, 4, {"OSW": 0.3}, "Slows_Des", False, False),
    (95, "Executioner Orbs", "Orbs finish off enemies below 20% health", 2, 1, 20, 90, 0, 3, {"OKL": True}, "OKL_Des", False, True),
    # shock wave
    (96, "Shock Wave", "A shock wave pushes enemies back every 6 s", 3, 1, 10, 0, 0, 6, {"SW": True, "ST": 6.0}, "SW_Des", False, False),
    (97, "Quick Pulse", "Shock waves come 1 s sooner", 2, 3, 0, 96, 0, 5, {"ST": -1.0}, "ST_Des", False, False),
    # the guided first card: the arrow ring
    (101, "Arrow Ring", "A ring of 8 arrows flies out every 4 s", 3, 1, 0, 0, 0, 8, {"TNU": 1.0}, "Tower_Des", False, False),
    # special cards that are always there
    (110, "Heroic Might", "Damage +30%, attack +2", 3, 20, 0, 0, 0, 6, {"ATR": 0.3, "ATK": 2.0}, "ATK_Des", False, False),
    (111, "Warlord Fury", "Attack speed +0.2, critical chance +5%", 3, 20, 0, 0, 0, 5, {"ASP": 0.2, "CRI": 0.05}, "ASP_Des", False, False),
    (112, "Titan Heart", "Max health +10 and +25%, regeneration +0.5%", 3, 10, 0, 0, 0, 4, {"HP": 10.0, "STR": 0.25, "HR": 0.005}, "HP_Des", False, False),
    (113, "Golden Touch", "Coins from levels +30%", 3, 3, 10, 0, 0, 2, {"Bonus": 0.3}, "Bonus_Des", False, True),
    (114, "Deathblow", "Critical chance +10%, critical damage +50%", 3, 5, 15, 0, 0, 3, {"CRI": 0.1, "CRF": 0.5}, "CRI_Des", False, True),
]

# =============================================================================================
# Tuning: chests, cards, store
# =============================================================================================

CHESTS = [
    # id, des, kind, gold low, gold max, Card_Range, card_info, normal, epic, legend, weight
    (1, "Adventurer chest", 1, 80, 150, "1,2", "2,1", 5, 1, 0, 70),
    (2, "Adventurer chest (lucky)", 1, 100, 200, "1,2", "1,2", 4, 2, 0, 30),
    (3, "Golden chest", 2, 400, 700, "1,2", "2,1", 14, 4, 0, 60),
    (4, "Golden chest (lucky)", 2, 500, 800, "1,2,3", "1,1,1", 10, 5, 3, 40),
    (5, "Royal chest", 3, 2500, 4000, "1,2,3", "1,1,1", 40, 25, 10, 60),
    (6, "Royal chest (lucky)", 3, 3000, 5000, "1,2,3", "0,2,1", 0, 45, 30, 40),
]

SHOP = [
    # id, des, price, icon, type, gems, gold, big burst, chest kind
    (1, "Adventurer chest", 0.0, "store_chest_wood", 8, 0, 0, False, 1),
    (2, "Golden chest", 150.0, "store_chest_gold", 7, 0, 0, False, 2),
    (3, "Royal chest", 1200.0, "store_chest_royal", 7, 0, 0, True, 3),
    (4, "Handful of gems", 0.99, "store_gems_1", 3, 80, 0, False, 0),
    (5, "Pouch of gems", 4.99, "store_gems_2", 3, 500, 0, True, 0),
    (6, "Chest of gems", 9.99, "store_gems_3", 3, 1200, 0, True, 0),
    (7, "Coin pouch", 30.0, "store_coins_1", 5, 0, 600, False, 0),
    (8, "Coin sack", 120.0, "store_coins_2", 5, 0, 3000, True, 0),
    (9, "Coin vault", 400.0, "store_coins_3", 5, 0, 12000, True, 0),
]

QUESTS = [
    # ID, title, icon, type, target, reward type (0 coins, 1 diamonds), amount
    (1, "Play 0$ games", "quest_play", "playGames", 3, 0, 100),
    (2, "Defeat 0$ enemies", "quest_kill", "killEnemies", 100, 0, 150),
    (3, "Upgrade your tower 0$ times", "quest_upgrade", "upgrades", 3, 1, 5),
    (4, "Defeat 0$ boss", "quest_boss", "killBosses", 1, 1, 10),
    (5, "Play 0$ games", "quest_play", "playGames", 5, 0, 200),
    (6, "Open 0$ chest", "quest_chest", "openChests", 1, 1, 10),
    (7, "Defeat 0$ enemies", "quest_kill", "killEnemies", 300, 0, 300),
    (8, "Upgrade your tower 0$ times", "quest_upgrade", "upgrades", 5, 0, 200),
    (9, "Defeat 0$ bosses", "quest_boss", "killBosses", 3, 1, 15),
    (10, "Open 0$ chests", "quest_chest", "openChests", 2, 0, 400),
    (11, "Defeat 0$ enemies", "quest_kill", "killEnemies", 500, 1, 15),
    (12, "Play 0$ games", "quest_play", "playGames", 8, 1, 10),
]

# Level reward track: one step every REWARD_STEP overall levels, and a last one at the top.
REWARD_STEP = 3
REWARD_LAST = 100
AUTO_CHOOSE_STEP = 1        # 0-based step whose second column unlocks automatic skill choice
SPEED_STEP = 3              # 0-based step whose second column unlocks the game-speed button
HIGHLIGHT = {"coin": 0, "gem": 1, "box": 2, "hero": 3, "switch": 4}

# =============================================================================================
# Builders
# =============================================================================================


def hero_portrait(h):
    return "hero%d_portrait" % h


def build_sceneinfo():
    rows = []
    for s, (name, theme, icon, shown, music) in enumerate(SCENES):
        rows.append({"Id": s + 1, "Name": name, "Theme": theme, "Star": s * LEVELS_PER_SCENE + 1,
                     "End": (s + 1) * LEVELS_PER_SCENE, "Icon_scene": icon, "Scene_name": shown,
                     "Scene_Music": music})
    return rows


def group_id(s, i):
    return s * 4 + (i - 1) // 5 + 1


def build_monster_groups():
    rows = []
    for s, groups in enumerate(SCENE_GROUPS):
        for g, weights in enumerate(groups):
            rows.append({"id": s * 4 + g + 1, "MonsterID": ",".join(str(k) for k in weights),
                         "Weight": ",".join(str(v) for v in weights.values())})
    return rows


def build_levels():
    rows = []
    for s in range(len(SCENES)):
        for i in range(1, LEVELS_PER_SCENE + 1):
            level_id = s * LEVELS_PER_SCENE + i
            boss = i % BOSS_EVERY == 0
            wave = 3 + (i - 1) // LEVELS_PER_WAVE
            count = SCENE_BASE_COUNT[s] + (i - ENEMY_STEP_FIRST + LEVELS_PER_ENEMY) // LEVELS_PER_ENEMY
            duration = WAVE_DURATION if i < SHORT_WAVES_FROM else WAVE_DURATION - 1
            boss_id = SCENE_BOSSES[s][i // BOSS_EVERY - 1] if boss else 0
            boss_appear = (wave if i == BOSS_EVERY else max(2, wave - 1)) if boss else 0
            coin = SCENE_COIN[s] * (1 + COIN_GROWTH * (i - 1)) * (BOSS_COIN_FACTOR if boss else 1)
            if boss:
                diamonds = SCENE_BOSS_DIAMONDS[s] * (2 if i == LEVELS_PER_SCENE else 1)
            else:
                diamonds = s
            # Elites: the two levels before each boss (scene 1 starts at level 4), and the last boss
            # of scenes 3 to 5 brings an escort.
            elite_ids, elite_nums, elite_appear = [], [], 0
            wants_elites = (not boss and i % 5 in (3, 4) and (s > 0 or i > 3)) or \
                           (boss and i == LEVELS_PER_SCENE and s >= 2)
            if wants_elites:
                kinds = SCENE_ELITES[s][:1 if i < 10 else 2]
                per_kind = 1 + (i - 1) // 10 + SCENE_EXTRA_ELITES[s]
                if s == 0 and i in SCENE_ONE_LIGHTER_ELITE_LEVELS:
                    per_kind -= 1
                elite_ids = [str(k) for k in kinds]
                elite_nums = [str(per_kind) for _ in kinds]
                elite_appear = 2 if i < 10 else wave - 1
            total = wave * count + (1 if boss_id else 0) + sum(int(n) for n in elite_nums)
            rows.append({
                "Id": level_id, "Name": "%d-%d" % (s + 1, i), "Theme": s + 1,
                "Hp_Base": round(SCENE_HP[s] * SCENE_HP_GROWTH[s] ** (i - 1), 1),
                "Atk_Base": round(SCENE_ATK[s] * ATK_GROWTH ** (i - 1), 2),
                "Wave": wave, "Count": count, "Duration": duration, "Group": group_id(s, i),
                "BOSS_Id": boss_id, "coin": round(coin), "BOSS_appear": boss_appear,
                "SPD_rate": round(SCENE_SPEED[s] + SPEED_PER_LEVEL * (i - 1), 3),
                "time_delay": SCENE_TIME_DELAY[s], "Diamond": diamonds,
                "Elite_Id": ";".join(elite_ids), "Elite_Num": ";".join(elite_nums),
                "Elite_appear": elite_appear, "Enemy_Num": total,
            })
    return rows


def build_monsters():
    return [{"id": m[0], "Name": m[1], "HP_Rate": m[2], "Atk_Rate": m[3], "Speed": m[4], "Atk_Spd": m[5],
             "is_BOSS": m[6], "is_Elite": m[7], "is_ADC": m[8], "Bullet_speed": m[9]} for m in MONSTERS]


def build_develop():
    rows = []
    totals = {c: 0.0 for c in DEVELOP_CODES}
    for level in range(DEVELOP_LEVELS + 1):
        row = {"level": level}
        for code in DEVELOP_CODES:
            start, step, price = DEVELOP[code]
            cost = 0.0 if level == 0 else float(round(price * DEVELOP_PRICE_GROWTH ** (level - 1)))
            totals[code] += cost
            row[code] = start + step * level
            row[code + "_cost"] = cost
            row[code + "_total"] = totals[code]
        rows.append(row)
    return rows


def zero_stats(schema):
    return {name: (False if kind == "b" else 0) for name, kind in schema}


def fmt_passive(pattern, value, scale):
    return pattern.format(value * scale)


def build_heroes():
    hero_rows, skill_rows, card_rows = [], [], []
    for h, hero in enumerate(HEROES, start=1):
        star = (h - 1) * HERO_LEVELS + 1
        end = h * HERO_LEVELS
        skill_base = (h - 1) * (HERO_LEVELS + len(SKILL_UNLOCK_LEVELS))
        code, step, des_skill, icon, pattern, scale = hero["passive"]
        # passive rows, one per level
        for lv in range(1, HERO_LEVELS + 1):
            now = fmt_passive(pattern, step * lv, scale)
            nxt = fmt_passive(pattern, step * (lv + 1), scale) if lv < HERO_LEVELS else None
            row = {"ID": skill_base + lv, "Des": "%s %s" % (des_skill, now), "Des_Skill": des_skill,
                   "Icon_Skill": icon, "Num_Now": now, "Num_Skill": now if nxt is None else "%s -> %s" % (now, nxt)}
            row.update(zero_stats(STAT_HEROSKILL))
            row[code] = step * lv
            skill_rows.append(row)
        # skill rows, cumulative
        acc = {}
        for k, (des, sicon, stats) in enumerate(hero["skills"]):
            for c, v in stats.items():
                acc[c] = acc.get(c, 0) + v
            row = {"ID": skill_base + HERO_LEVELS + k + 1, "Des": des, "Des_Skill": des, "Icon_Skill": sicon,
                   "Num_Now": "Lv.%d" % SKILL_UNLOCK_LEVELS[k], "Num_Skill": "Lv.%d" % SKILL_UNLOCK_LEVELS[k]}
            row.update(zero_stats(STAT_HEROSKILL))
            row.update(acc)
            skill_rows.append(row)
        ctype = hero["card_type"]
        for lv in range(1, HERO_LEVELS + 1):
            unlocked = max(k for k, u in enumerate(SKILL_UNLOCK_LEVELS) if u <= lv)
            top = lv == HERO_LEVELS
            hero_rows.append({
                "ID": star + lv - 1, "Hero_id": h, "Hero_name": HERO_NAMES[h - 1], "Level": lv,
                "Icon_name": hero_portrait(h), "Icon_Card": CARD_FRAME[ctype],
                "Skill_id": skill_base + HERO_LEVELS + unlocked + 1, "Common_id": skill_base + lv,
                "Coin_cost": 0 if top else round(HERO_COIN_COST[lv - 1] * HERO_COIN_TIER[ctype]),
                "Card_cost": 0 if top else HERO_CARD_COST[ctype][lv - 1],
                "Star": star, "End": end, "Num": len(HEROES), "Skill_lock": lv in SKILL_UNLOCK_LEVELS,
                "Magic_Sound": hero["magic"],
            })
        card_rows.append({"ID": h, "Hero_id": h, "Card_type": ctype, "Hero_name": HERO_NAMES[h - 1],
                          "Icon_name": hero_portrait(h), "Icon_Card": CARD_FRAME[ctype]})
    return hero_rows, skill_rows, card_rows


def build_skills():
    rows = []
    for (sid, name, describe, typ, cards, levels, key, keynum, order, stats, effect, ui_dif, sss) in SKILLS:
        row = {"ID": sid, "Name": name, "Des": "%s: %s" % (name, describe), "Describe": describe,
               "Levels": levels, "Cards": cards, "Card_Bg": CARD_BG["sss"] if sss else CARD_BG[typ],
               "SkillKey": key, "KeyNum": keynum, "Type": typ, "UI_dif": ui_dif, "is_SSS": sss}
        row.update(zero_stats(STAT_SKILL))
        row.update(stats)
        row["Order"] = order
        row["EffectName"] = effect
        rows.append(row)
    rows.sort(key=lambda r: r["ID"])
    return rows


def build_chests():
    rows = []
    for (cid, des, kind, low, high, rng, info, n, e, l, w) in CHESTS:
        k = [int(x) for x in info.split(",")]
        counts = [n, e, l]
        rows.append({"id": cid, "des": des, "type": kind, "gold_low": low, "gold_max": high,
                     "card_count": sum(counts[i] for i in range(len(k)) if k[i] > 0),
                     "Card_Range": rng, "card_info": info, "normal_count": n, "epic_count": e,
                     "legend_count": l, "weight": w})
    return rows


def build_shop():
    return [{"id": r[0], "des": r[1], "price_dollar": r[2], "icon": r[3], "type": r[4], "gem_value": r[5],
             "gold_value": r[6], "num": r[7], "chest_id": r[8]} for r in SHOP]


def build_quests():
    return [{"ID": q[0], "des": "%s (%s)" % (q[1].replace("0$", str(q[4])), q[3]), "dic": q[1], "icon": q[2],
             "type": q[3], "count": q[4], "reward_type": q[5], "reward_count": q[6]} for q in QUESTS]


def build_level_rewards():
    keys = list(range(REWARD_STEP, REWARD_LAST, REWARD_STEP)) + [REWARD_LAST]
    chest_icon = {1: "reward_chest_wood", 2: "reward_chest_gold", 3: "reward_chest_royal"}
    rows = []
    for k, key in enumerate(keys):
        row = {"ID": k + 1, "IDkey": key, "Level_des": "Lv.%d" % key, "icon_free": "", "icon_pay": "",
               "coin_free": 0, "coin_pay": 0, "diamon_free": 0, "diamon_pay": 0, "box_free": 0, "box_pay": 0,
               "hero_free": "", "hero_pay": "", "timescale_pay": False, "auto_pay": False,
               "id_free": 0, "id_pay": 0}
        # free column: coins, diamonds, hero cards, adventurer chest
        f = k % 4
        if f == 0:
            row["coin_free"] = 50 * key + 100
            row["icon_free"], row["id_free"] = "reward_coin", HIGHLIGHT["coin"]
        elif f == 1:
            row["diamon_free"] = 10 + 2 * (k // 4)
            row["icon_free"], row["id_free"] = "reward_gems", HIGHLIGHT["gem"]
        elif f == 2:
            h = 1 + (k // 4) % 3                       # the three normal heroes
            row["hero_free"] = "%d,%d" % (h, 3 + k // 8)
            row["icon_free"], row["id_free"] = hero_portrait(h), HIGHLIGHT["hero"]
        else:
            row["box_free"] = 1
            row["icon_free"], row["id_free"] = chest_icon[SHOP[0][8]], HIGHLIGHT["box"]
        # second column: diamonds, chests, coins, rarer hero cards; two steps unlock switches
        p = k % 4
        if k == AUTO_CHOOSE_STEP:
            row["auto_pay"] = True
            row["icon_pay"], row["id_pay"] = "reward_auto_choose", HIGHLIGHT["switch"]
        elif k == SPEED_STEP:
            row["timescale_pay"] = True
            row["icon_pay"], row["id_pay"] = "reward_speed_up", HIGHLIGHT["switch"]
        elif p == 0:
            row["diamon_pay"] = 20 + 5 * (k // 4)
            row["icon_pay"], row["id_pay"] = "reward_gems", HIGHLIGHT["gem"]
        elif p == 1:
            shop_row = 3 if key >= 60 else 2
            row["box_pay"] = shop_row
            row["icon_pay"], row["id_pay"] = chest_icon[SHOP[shop_row - 1][8]], HIGHLIGHT["box"]
        elif p == 2:
            row["coin_pay"] = 100 * key + 200
            row["icon_pay"], row["id_pay"] = "reward_coin", HIGHLIGHT["coin"]
        else:
            h = 4 + (k // 4) % 3                       # the epic and legendary heroes
            row["hero_pay"] = "%d,%d" % (h, 2 + k // 10)
            row["icon_pay"], row["id_pay"] = hero_portrait(h), HIGHLIGHT["hero"]
        rows.append(row)
    return rows


def build_common():
    rows = []
    samples = [(1, "Attack bonus", {"ATK": 1.0}, "Attack +1"),
               (2, "Speed bonus", {"ASP": 0.05}, "Attack speed +0.05"),
               (3, "Health bonus", {"HP": 5.0}, "Max health +5")]
    for cid, des, stats, describe in samples:
        row = {"ID": cid, "Des": des}
        row.update(zero_stats(STAT_COMMON))
        row.update(stats)
        row["Describe"] = describe
        rows.append(row)
    return rows


def build_sheet1():
    return [{"id": 1, "name": "forest"}, {"id": 2, "name": "desert"}, {"id": 3, "name": "snow"},
            {"id": 4, "name": "volcano"}, {"id": 5, "name": "abyss"}]


# =============================================================================================
# Writing
# =============================================================================================


def cast(value, kind, where):
    if kind == "f":
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            raise TypeError("%s: fraction expected, got %r" % (where, value))
        v = round(float(value), 5)
        return 0.0 if v == 0 else v
    if kind in ("i", "l"):
        if isinstance(value, bool) or not isinstance(value, (int, float)) or int(value) != value:
            raise TypeError("%s: whole number expected, got %r" % (where, value))
        return int(value)
    if kind == "b":
        if not isinstance(value, bool):
            raise TypeError("%s: flag expected, got %r" % (where, value))
        return value
    if kind == "s":
        if not isinstance(value, str):
            raise TypeError("%s: text expected, got %r" % (where, value))
        return value
    if kind == "il":
        return [cast(v, "i", where) for v in value]
    raise ValueError(kind)


def shaped(row, schema, where):
    extra = set(row) - {n for n, _ in schema}
    if extra:
        raise KeyError("%s: unknown columns %s" % (where, sorted(extra)))
    return {name: cast(row[name], kind, "%s.%s" % (where, name)) for name, kind in schema}


def dump_rows(rows):
    lines = [json.dumps(r, ensure_ascii=False, separators=(", ", ": ")) for r in rows]
    return "[\n" + ",\n".join("  " + line for line in lines) + "\n]\n"


def all_tables():
    heroes, hero_skills, cards = build_heroes()
    return {
        "Cards": cards,
        "Chest": build_chests(),
        "Common": build_common(),
        "develop": build_develop(),
        "Hero": heroes,
        "HeroSkill": hero_skills,
        "Level": build_levels(),
        "LevelReward": build_level_rewards(),
        "MonsterGroup": build_monster_groups(),
        "Monster": build_monsters(),
        "Quest": build_quests(),
        "Sceneinfo": build_sceneinfo(),
        "Sheet1": build_sheet1(),
        "shop": build_shop(),
        "Skill": build_skills(),
    }


def sprite_names(tables):
    names = set()
    for r in tables["Sceneinfo"]:
        names.add(r["Icon_scene"])
    for r in tables["Skill"]:
        names.add(r["Card_Bg"])
        if r["UI_dif"]:
            names.update("%s%d" % (r["Name"], n) for n in range(r["Cards"]))
        else:
            names.add(r["Name"])
    for t, cols in (("Hero", ("Icon_name", "Icon_Card")), ("Cards", ("Icon_name", "Icon_Card")),
                    ("HeroSkill", ("Icon_Skill",)), ("Quest", ("icon",)), ("shop", ("icon",)),
                    ("LevelReward", ("icon_free", "icon_pay"))):
        for r in tables[t]:
            for c in cols:
                if r[c]:
                    names.add(r[c])
    return sorted(names)


KIND_NAMES = {"i": "whole", "l": "long", "f": "fraction", "b": "flag", "s": "text", "il": "list of whole"}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--sprites", action="store_true", help="print the sprite names the tables use")
    ap.add_argument("--shapes", action="store_true", help="print each table's columns and kinds")
    args = ap.parse_args()
    tables = all_tables()
    if args.sprites:
        print("\n".join(sprite_names(tables)))
        return 0
    if args.shapes:
        for name, schema in SCHEMAS.items():
            print("%s.txt: [{%s}]" % (name, ", ".join("%s: %s" % (n, KIND_NAMES[k]) for n, k in schema)))
        print("GameConfigBean.asset: {%s}" % ", ".join("%s: %s" % (n, KIND_NAMES[k]) for n, k in GAME_CONFIG_SCHEMA))
        return 0
    os.makedirs(TABLE_DIR, exist_ok=True)
    for name, rows in tables.items():
        schema = SCHEMAS[name]
        out = [shaped(r, schema, "%s row %d" % (name, i)) for i, r in enumerate(rows)]
        with open(os.path.join(TABLE_DIR, name + ".txt"), "w", encoding="utf-8") as fh:
            fh.write(dump_rows(out))
    os.makedirs(os.path.dirname(TUNING_PATH), exist_ok=True)
    config = shaped(GAME_CONFIG, GAME_CONFIG_SCHEMA, "GameConfigBean")
    missing = [n for n, _ in GAME_CONFIG_SCHEMA if n not in GAME_CONFIG]
    if missing:
        raise KeyError("GameConfigBean: missing %s" % missing)
    with open(TUNING_PATH, "w", encoding="utf-8") as fh:
        fh.write(json.dumps(config, indent=2) + "\n")
    print("wrote %d tables to %s and %s" % (len(tables), os.path.relpath(TABLE_DIR, ROOT),
                                           os.path.relpath(TUNING_PATH, ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
