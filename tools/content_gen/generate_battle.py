#!/usr/bin/env python3
"""Writes the enemy prefabs (one per Monster row), their animation controllers, the tower's
controller and the five battlefields Scene1..Scene5.

    python3 tools/content_gen/generate_battle.py

Output is committed; the build does not run this. Scene 1 is read back from its own file and
only gains the battle objects, so its look stays as it was made.
"""
import copy
import json
import math
import os
import random

# The game's collision layers by slot (LayerInfo defines them). Content names them by number so
# that a prefab reads the same before the game has named its layers (engine-level loads).
LAYER_PLAYER = 9
LAYER_ENEMY = 10
LAYER_PLAYER_ITEM = 11

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "UIKit", "Res")
ENEMIES = os.path.join(ROOT, "Lvobjs", "Enemies")
SCENES = os.path.join(ROOT, "Scenes")
ADDR = "Assets/UIKit/Res/"
EFFECTS = ADDR + "Lvobjs/Effects/"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def mesh(name, kind, color, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, emissive=None, variation=0.12):
    mat = {"color": color, "variation": variation}
    if emissive:
        mat["emissive"] = emissive
    node = {"name": name, "position": list(pos), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "fields": {"mesh": kind, "material": mat}}]}
    if rot:
        node["rotation"] = list(rot)
    return node


def group(name, pos=(0, 0, 0), children=None, rot=None, scale=None, active=None):
    node = {"name": name, "position": list(pos), "children": children or []}
    if rot:
        node["rotation"] = list(rot)
    if scale:
        node["scale"] = list(scale)
    if active is not None:
        node["active"] = active
    return node


def particles(name, color, end, size=(0.15, 0.3), life=(0.4, 0.8), speed=(0.5, 1.5), rate=12, looping=True,
              play=True, shape="Sphere", radius=0.4, gravity=-0.2, blend="Additive", pos=(0, 0, 0), bursts=None,
              duration=1.0, maxp=48):
    return {"name": name, "position": list(pos), "components": [{"type": "ParticleSystem", "fields": {
        "duration": duration, "looping": looping, "playOnAwake": play, "prewarm": looping,
        "startLifetime": list(life), "startSpeed": list(speed), "startSize": list(size),
        "startColor": color, "endColor": end, "sizeOverLife": [1.0, 0.4], "gravity": gravity,
        "rateOverTime": rate, "bursts": bursts or [], "shape": shape, "shapeRadius": radius,
        "maxParticles": maxp, "worldSpace": True, "blend": blend}}]}


def nested(name, prefab, pos=(0, 0, 0), scale=None, active=False):
    node = {"name": name, "prefab": prefab, "position": list(pos), "active": active}
    if scale:
        node["scale"] = list(scale)
    return node


# ------------------------------------------------------------------ animation controllers

def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[t, list(v) if isinstance(v, (list, tuple)) else v] for t, v in keys]}


RIG = "Model/Rig"
FLAGS = {"Attack": "bool", "Reaction": "bool", "Dead": "bool"}
TRANSITIONS = [
    {"from": "Any", "to": "Death", "conditions": [{"parameter": "Dead", "mode": "if"}]},
    {"from": "Any", "to": "Reaction", "conditions": [{"parameter": "Reaction", "mode": "if"},
                                                    {"parameter": "Dead", "mode": "ifNot"},
                                                    {"parameter": "Attack", "mode": "ifNot"}]},
    {"from": "Run", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "if"},
                                                  {"parameter": "Dead", "mode": "ifNot"}]},
    {"from": "Attack", "to": "Run", "conditions": [{"parameter": "Attack", "mode": "ifNot"}]},
    {"from": "Reaction", "to": "Run", "conditions": [{"parameter": "Reaction", "mode": "ifNot"}]},
]


def controller(clips):
    return {"parameters": FLAGS, "clips": clips, "layers": [{
        "name": "Base Layer", "default": "Run",
        "states": [{"name": n, "clip": n} for n in ("Run", "Attack", "Reaction", "Death")],
        "transitions": TRANSITIONS}]}


def death_clip():
    return {"length": 0.8, "loop": False, "curves": [
        curve(RIG, "localEulerAngles", [(0, (0, 0, 0)), (0.35, (-85, 0, 0)), (0.8, (-90, 0, 0))]),
        curve(RIG, "localPosition", [(0, (0, 0, 0)), (0.35, (0, 0.25, -0.3)), (0.8, (0, 0.1, -0.4))]),
        curve(RIG, "localScale", [(0, (1, 1, 1)), (0.5, (1, 1, 1)), (0.8, (0.05, 0.05, 0.05))]),
    ]}


def reaction_clip():
    return {"length": 0.3, "loop": False, "curves": [
        curve(RIG, "localEulerAngles", [(0, (0, 0, 0)), (0.08, (-22, 0, 0)), (0.3, (0, 0, 0))]),
        curve(RIG, "localScale", [(0, (1, 1, 1)), (0.06, (1.15, 0.85, 1.15)), (0.3, (1, 1, 1))]),
        curve(RIG, "localPosition", [(0, (0, 0, 0)), (0.08, (0, 0, -0.25)), (0.3, (0, 0, 0))]),
    ]}


def rest_pose(length, *, body_rot=True, head=True):
    # Every pose the other clips touch is keyed here too, so an enemy that comes back from the
    # pool (last seen shrunk by its death) or leaves an attack half-way stands up straight again.
    keys = lambda v: [(0, v), (length, v)]
    curves = [curve(RIG, "localPosition", keys((0, 0, 0))),
              curve(RIG, "localEulerAngles", keys((0, 0, 0))),
              curve(RIG, "localScale", keys((1, 1, 1)))]
    if body_rot:
        curves.append(curve(RIG + "/Body", "localEulerAngles", keys((0, 0, 0))))
    if head:
        curves.append(curve(RIG + "/Body/Head", "localScale", keys((1, 1, 1))))
    return curves


def run_clip(speed=0.6):
    h = speed / 2
    q = speed / 4
    return {"length": speed, "loop": True, "curves": rest_pose(speed) + [
        curve(RIG + "/LegL", "localEulerAngles", [(0, (35, 0, 0)), (h, (-35, 0, 0)), (speed, (35, 0, 0))]),
        curve(RIG + "/LegR", "localEulerAngles", [(0, (-35, 0, 0)), (h, (35, 0, 0)), (speed, (-35, 0, 0))]),
        curve(RIG + "/Body/ArmL", "localEulerAngles", [(0, (-30, 0, 0)), (h, (30, 0, 0)), (speed, (-30, 0, 0))]),
        curve(RIG + "/Body/ArmR", "localEulerAngles", [(0, (30, 0, 0)), (h, (-30, 0, 0)), (speed, (30, 0, 0))]),
        curve(RIG + "/Body", "localPosition", [(0, (0, 0.95, 0)), (q, (0, 1.02, 0)), (h, (0, 0.95, 0)),
                                                (h + q, (0, 1.02, 0)), (speed, (0, 0.95, 0))]),
    ]}


def melee_attack():
    return {"length": 0.6, "loop": False, "curves": [
        curve(RIG + "/Body/ArmR", "localEulerAngles", [(0, (0, 0, 0)), (0.25, (-165, 0, 0)), (0.3, (-165, 0, 0)),
                                                       (0.36, (-60, 0, 0)), (0.6, (0, 0, 0))]),
        curve(RIG + "/Body", "localEulerAngles", [(0, (0, 0, 0)), (0.25, (-12, 0, 0)), (0.36, (18, 0, 0)), (0.6, (0, 0, 0))]),
        curve(RIG, "localPosition", [(0, (0, 0, 0)), (0.25, (0, 0, -0.1)), (0.36, (0, 0, 0.35)), (0.6, (0, 0, 0))]),
        curve(RIG + "/LegL", "localEulerAngles", [(0, (0, 0, 0)), (0.36, (-25, 0, 0)), (0.6, (0, 0, 0))]),
        curve(RIG + "/LegR", "localEulerAngles", [(0, (0, 0, 0)), (0.36, (20, 0, 0)), (0.6, (0, 0, 0))]),
    ]}


def ranged_attack():
    return {"length": 0.6, "loop": False, "curves": [
        curve(RIG + "/Body/ArmR", "localEulerAngles", [(0, (0, 0, 0)), (0.25, (-95, 0, 0)), (0.3, (-100, 0, 0)),
                                                       (0.36, (-80, 0, 0)), (0.6, (0, 0, 0))]),
        curve(RIG + "/Body/ArmL", "localEulerAngles", [(0, (0, 0, 0)), (0.25, (-70, 0, 0)), (0.6, (0, 0, 0))]),
        curve(RIG + "/Body", "localEulerAngles", [(0, (0, 0, 0)), (0.28, (-6, 0, 0)), (0.36, (-14, 0, 0)), (0.6, (0, 0, 0))]),
        curve(RIG + "/Body/Head", "localScale", [(0, (1, 1, 1)), (0.3, (1.1, 1.1, 1.1)), (0.6, (1, 1, 1))]),
    ]}


def totem_clips():
    return {
        "Run": {"length": 1.2, "loop": True, "curves": [
            curve(RIG, "localPosition", [(0, (0, 0, 0)), (1.2, (0, 0, 0))]),
            curve(RIG, "localEulerAngles", [(0, (0, 0, 0)), (1.2, (0, 0, 0))]),
            curve(RIG + "/Body/Head", "localPosition", [(0, (0, 0.9, 0)), (1.2, (0, 0.9, 0))]),
            curve(RIG, "localScale", [(0, (1, 1, 1)), (0.6, (1.05, 0.96, 1.05)), (1.2, (1, 1, 1))]),
            curve(RIG + "/Body/Head", "localEulerAngles", [(0, (0, 0, 0)), (0.6, (0, 180, 0)), (1.2, (0, 360, 0))]),
        ]},
        "Attack": {"length": 0.6, "loop": False, "curves": [
            curve(RIG, "localScale", [(0, (1, 1, 1)), (0.3, (1.2, 1.25, 1.2)), (0.36, (0.9, 0.85, 0.9)), (0.6, (1, 1, 1))]),
            curve(RIG + "/Body/Head", "localPosition", [(0, (0, 0.9, 0)), (0.3, (0, 1.2, 0)), (0.6, (0, 0.9, 0))]),
        ]},
        "Reaction": {"length": 0.3, "loop": False, "curves": [
            curve(RIG, "localEulerAngles", [(0, (0, 0, 0)), (0.08, (0, 0, 12)), (0.16, (0, 0, -12)), (0.3, (0, 0, 0))]),
        ]},
        "Death": {"length": 0.8, "loop": False, "curves": [
            curve(RIG, "localPosition", [(0, (0, 0, 0)), (0.8, (0, -1.2, 0))]),
            curve(RIG, "localScale", [(0, (1, 1, 1)), (0.3, (1.2, 0.8, 1.2)), (0.8, (0.05, 0.05, 0.05))]),
        ]},
    }


def write_controllers():
    write(os.path.join(ENEMIES, "Controllers", "Melee.controller"), controller(
        {"Run": run_clip(), "Attack": melee_attack(), "Reaction": reaction_clip(), "Death": death_clip()}))
    write(os.path.join(ENEMIES, "Controllers", "Ranged.controller"), controller(
        {"Run": run_clip(0.7), "Attack": ranged_attack(), "Reaction": reaction_clip(), "Death": death_clip()}))
    write(os.path.join(ENEMIES, "Controllers", "Totem.controller"), controller(totem_clips()))
    write(os.path.join(ENEMIES, "Controllers", "Shield.controller"), {
        "parameters": {},
        "clips": {
            "shield_born": {"length": 0.35, "loop": False, "curves": [
                curve("Bubble", "localScale", [(0, (0.2, 0.2, 0.2)), (0.25, (1.15, 1.15, 1.15)), (0.35, (1, 1, 1))])]},
            "shield_idle": {"length": 1.0, "loop": True, "curves": [
                curve("Bubble", "localScale", [(0, (1, 1, 1)), (0.5, (1.05, 1.05, 1.05)), (1.0, (1, 1, 1))])]},
        },
        "layers": [{"name": "Base Layer", "default": "shield_born",
                    "states": [{"name": "shield_born", "clip": "shield_born"}, {"name": "shield_idle", "clip": "shield_idle"}],
                    "transitions": [{"from": "shield_born", "to": "shield_idle", "exitTime": 1.0}]}]})


# ------------------------------------------------------------------ enemy kinds

# id: (file stem, class, style, size, colours {body, skin, accent, weapon}, weapon kind, extras)
KINDS = {
    101: ("Grunt", "EnemyBase", "melee", 1.0, ("#5E8C3A", "#8CC063", "#6B4A2E", "#7A5533"), "club", {}),
    102: ("Runner", "EnemyBase", "melee", 0.85, ("#E3A233", "#F2D27A", "#8A3D1C", "#C9CED6"), "dagger", {"hat": "#B0451E"}),
    103: ("Brute", "EnemyBase", "melee", 1.35, ("#8E4A32", "#C98A6A", "#4A3328", "#6E6E78"), "hammer", {"wide": True}),
    104: ("Shieldbearer", "EnemyInvincible", "melee", 1.1, ("#4C6A96", "#C8B49A", "#2E3F5C", "#A9B2BF"), "sword",
          {"shield": "#3B5D9E", "helmet": "#8E9AAE"}),
    105: ("Splitter", "EnemyBorn", "melee", 1.0, ("#8A4FC9", "#B68AE8", "#5A2D8A", "#5A2D8A"), "none", {"blob": True}),
    106: ("Blinker", "EnemyBlink", "melee", 1.0, ("#2E9C9A", "#1F3B44", "#7FF5EE", "#7FF5EE"), "claws", {"cloak": True}),
    111: ("Archer", "EnemyBase", "ranged", 0.95, ("#7D5A3A", "#E0B88C", "#3F6B2E", "#5A3A22"), "bow", {"hood": "#3F6B2E"}),
    112: ("Hexer", "EnemyBase", "ranged", 0.95, ("#4B2A6B", "#A68BC2", "#C26BFF", "#3A2A1C"), "staff",
          {"cloak": True, "orb": "#D27BFF"}),
    113: ("Spitter", "EnemyBase", "ranged", 1.05, ("#6F7F2A", "#A9BA4C", "#D8E860", "#6F7F2A"), "none", {"toad": True}),
    121: ("BloodTotem", "EnemyDebuff", "totem", 1.0, ("#7A1E1E", "#C43A3A", "#FF5A5A", "#3A1A12"), "none",
          {"debuff": "HeroBleed", "aura": ("#FF3030", "#80000000")}),
    122: ("WarDrummer", "EnemyDebuff", "totem", 1.0, ("#B5651D", "#E9B36A", "#FFD040", "#5A3A1E"), "none",
          {"debuff": "EnemyAddSpeed", "aura": ("#FFE060", "#FF800000"), "drum": True}),
    131: ("EliteKnight", "EnemyBase", "melee", 1.4, ("#B8BFC9", "#E6D2B5", "#D4A72C", "#DDE3EA"), "sword",
          {"elite": True, "helmet": "#9AA3AF", "shield": "#D4A72C"}),
    132: ("EliteSniper", "EnemyBase", "ranged", 1.35, ("#2F5A3A", "#D6B48C", "#D4A72C", "#4A3526"), "crossbow",
          {"elite": True, "hood": "#23452C"}),
    133: ("EliteBerserker", "EnemyBase", "melee", 1.45, ("#B03A2E", "#E08A6A", "#D4A72C", "#8A8F99"), "axes",
          {"elite": True, "wide": True}),
    134: ("EliteWarlock", "EnemyBase", "ranged", 1.4, ("#24162E", "#7A5A8C", "#D4A72C", "#2A1A10"), "staff",
          {"elite": True, "cloak": True, "orb": "#9C5BFF", "horns": "#D8CFC0"}),
    141: ("OgreChief", "EnemyBase", "melee", 2.1, ("#6B7A4A", "#9CAE6A", "#FFD23D", "#5A3A22"), "club",
          {"boss": True, "wide": True}),
    142: ("BoneLich", "EnemyBase", "ranged", 2.0, ("#CFC8B0", "#F0EAD8", "#FFD23D", "#3A2A4A"), "staff",
          {"boss": True, "cloak": True, "orb": "#7DFFB0", "skull": True}),
    143: ("StoneGolem", "EnemyInvincible", "melee", 2.3, ("#7D7A74", "#A19C92", "#FFD23D", "#5F5B55"), "fists",
          {"boss": True, "wide": True, "rocky": True}),
    144: ("EmberDrake", "EnemyBase", "ranged", 2.1, ("#C2411E", "#F08A3A", "#FFD23D", "#FFB02E"), "none",
          {"boss": True, "wings": "#8A2A14", "horns": "#3A2A20"}),
    145: ("DemonLord", "EnemyBase", "melee", 2.4, ("#5A1418", "#A8322E", "#FFD23D", "#2A2A30"), "swords",
          {"boss": True, "wide": True, "horns": "#1A1A1A", "wings": "#3A0E12"}),
}

SHOT_COLOURS = {111: "#E8D8A0", 112: "#C26BFF", 113: "#B8E040", 121: "#FF3A3A", 122: "#FFD040", 132: "#FFE070",
                134: "#9C5BFF", 142: "#7DFFB0", 144: "#FF7A1E"}


def darker(colour, k):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % (int(r * k), int(g * k), int(b * k))


def ground_ring(name, colour, radius, segments=18):
    # A dashed circle on the ground: a torus's tube grows with its diameter, dashes stay thin.
    dashes = []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        dashes.append(mesh("Dash%d" % i, "Box", colour, (radius * math.cos(a), 0, radius * math.sin(a)),
                           (0.07, 0.03, 2 * math.pi * radius / segments * 0.6), rot=(0, -math.degrees(a), 0),
                           emissive=colour, variation=0.0))
    return group(name, (0, 0.04, 0), dashes)


def weapon_nodes(kind, colour, accent):
    w = []
    if kind == "club":
        w += [mesh("Handle", "Cylinder", colour, (0, -0.55, 0.05), (0.09, 0.45, 0.09)),
              mesh("Head", "Capsule", colour, (0, -0.95, 0.05), (0.22, 0.22, 0.22))]
    elif kind == "dagger":
        w += [mesh("Blade", "Box", colour, (0, -0.7, 0.05), (0.05, 0.4, 0.12))]
    elif kind == "hammer":
        w += [mesh("Handle", "Cylinder", "#5A3A22", (0, -0.6, 0.05), (0.08, 0.55, 0.08)),
              mesh("Head", "Box", colour, (0, -1.05, 0.05), (0.5, 0.3, 0.3))]
    elif kind == "sword":
        w += [mesh("Blade", "Box", colour, (0, -0.85, 0.05), (0.07, 0.75, 0.16), emissive="#202020"),
              mesh("Guard", "Box", accent, (0, -0.47, 0.05), (0.3, 0.06, 0.1))]
    elif kind == "claws":
        for i, x in enumerate((-0.06, 0, 0.06)):
            w.append(mesh("Claw%d" % i, "Cone", colour, (x, -0.62, 0.06), (0.05, 0.25, 0.05), rot=(180, 0, 0), emissive=colour))
    elif kind == "bow":
        w += [mesh("Bow", "Torus", colour, (0, -0.5, 0.15), (0.8, 0.6, 0.8), rot=(0, 0, 90)),
              mesh("String", "Box", "#EEE6D0", (0, -0.5, 0.15), (0.02, 0.78, 0.02))]
    elif kind == "crossbow":
        w += [mesh("Stock", "Box", colour, (0, -0.55, 0.25), (0.1, 0.1, 0.7)),
              mesh("Limbs", "Box", "#8A8F99", (0, -0.55, 0.5), (0.7, 0.06, 0.08))]
    elif kind == "staff":
        w += [mesh("Staff", "Cylinder", colour, (0, -0.5, 0.05), (0.07, 0.9, 0.07))]
    elif kind == "axes":
        w += [mesh("Handle", "Cylinder", "#5A3A22", (0, -0.55, 0.05), (0.07, 0.45, 0.07)),
              mesh("Blade", "Box", colour, (0, -0.9, 0.18), (0.06, 0.35, 0.3))]
    elif kind == "swords":
        w += [mesh("Blade", "Box", colour, (0, -0.9, 0.05), (0.08, 0.9, 0.18), emissive="#5A0A0A")]
    elif kind == "fists":
        w += [mesh("Fist", "Sphere", colour, (0, -0.55, 0), (0.4, 0.4, 0.4))]
    return w


def build_model(mid, info):
    stem, cls, style, size, (body, skin, accent, weapon), wkind, extra = info
    wide = 1.3 if extra.get("wide") else 1.0
    parts = []
    if style == "totem":
        # A standing idol: stacked drums or carved blocks with a spinning top.
        pieces = [mesh("Base", "Cylinder", weapon, (0, -0.75, 0), (0.9, 0.3, 0.9)),
                  mesh("Trunk", "Cylinder", body, (0, -0.2, 0), (0.6, 0.9, 0.6)),
                  mesh("Band", "Torus", accent, (0, 0.0, 0), (0.75, 0.8, 0.75), emissive=accent)]
        if extra.get("drum"):
            pieces.append(mesh("Drum", "Cylinder", skin, (0, 0.35, 0), (0.9, 0.4, 0.9)))
            pieces.append(mesh("DrumTop", "Cylinder", "#F5E6C8", (0, 0.56, 0), (0.85, 0.03, 0.85)))
        head = group("Head", (0, 0.9, 0), [
            mesh("Face", "Box", skin, (0, 0, 0), (0.55, 0.45, 0.55)),
            mesh("EyeL", "Sphere", accent, (-0.13, 0.05, 0.28), (0.12, 0.12, 0.06), emissive=accent),
            mesh("EyeR", "Sphere", accent, (0.13, 0.05, 0.28), (0.12, 0.12, 0.06), emissive=accent),
            mesh("Spike", "Cone", accent, (0, 0.4, 0), (0.25, 0.35, 0.25), emissive=accent)])
        parts.append(group("Body", (0, 0.95, 0), pieces + [head]))
        aura_colour, aura_end = extra["aura"]
        parts.append(particles("Aura", aura_colour, aura_end, size=(0.12, 0.25), life=(0.8, 1.3), speed=(0.3, 0.8),
                               rate=10, radius=0.8, gravity=-0.3, pos=(0, 0.3, 0)))
        parts.append(ground_ring("Ring", aura_colour, 0.9))
    else:
        legs_colour = accent if not extra.get("blob") else body
        if extra.get("boss") or extra.get("elite"):
            legs_colour = darker(body, 0.65)  # gold is kept for the rank marks
        for side, x in (("L", -0.17 * wide), ("R", 0.17 * wide)):
            parts.append(group("Leg" + side, (x, 0.5, 0), [
                mesh("Mesh", "Box", legs_colour, (0, -0.24, 0), (0.18 * wide, 0.5, 0.2)),
                mesh("Foot", "Box", "#3A2A1C", (0, -0.47, 0.05), (0.2 * wide, 0.08, 0.3))]))
        body_children = []
        if extra.get("blob"):
            body_children.append(mesh("Torso", "Sphere", body, (0, 0.0, 0), (1.0, 0.9, 1.0), emissive="#2A0A40"))
            body_children.append(mesh("Core", "Sphere", skin, (0, 0.05, 0.25), (0.4, 0.4, 0.4), emissive=skin))
        elif extra.get("toad"):
            body_children.append(mesh("Torso", "Sphere", body, (0, 0.0, 0), (1.0, 0.8, 1.1)))
            body_children.append(mesh("Belly", "Sphere", accent, (0, -0.08, 0.22), (0.7, 0.55, 0.6)))
        elif extra.get("cloak"):
            body_children.append(mesh("Torso", "Cone", body, (0, -0.05, 0), (0.75 * wide, 1.1, 0.75 * wide)))
        elif extra.get("rocky"):
            body_children.append(mesh("Torso", "Sphere", body, (0, 0.05, 0), (0.95, 0.85, 0.8), variation=0.3))
            body_children.append(mesh("Rock1", "Sphere", skin, (0.3, 0.3, 0.1), (0.35, 0.3, 0.35), variation=0.3))
            body_children.append(mesh("Rock2", "Sphere", skin, (-0.3, -0.15, 0.15), (0.3, 0.28, 0.3), variation=0.3))
            body_children.append(mesh("Cracks", "Box", accent, (0, 0.05, 0.38), (0.5, 0.06, 0.05), emissive="#FF9A2E"))
        else:
            body_children.append(mesh("Torso", "Box", body, (0, 0.05, 0), (0.55 * wide, 0.65, 0.35)))
            body_children.append(mesh("Belt", "Box", accent, (0, -0.22, 0), (0.58 * wide, 0.09, 0.38)))
        head_children = []
        if extra.get("skull"):
            head_children += [mesh("Skull", "Sphere", skin, (0, 0, 0), (0.45, 0.45, 0.45)),
                              mesh("Jaw", "Box", skin, (0, -0.2, 0.05), (0.28, 0.12, 0.28))]
        elif not extra.get("blob") and not extra.get("toad"):
            head_children.append(mesh("Face", "Sphere", skin, (0, 0, 0), (0.42, 0.42, 0.42)))
        eye = "#FFF4A0" if extra.get("boss") or extra.get("elite") else "#1A1A1A"
        eye_emissive = "#FFD040" if extra.get("boss") or extra.get("elite") else None
        if mid == 106:
            eye, eye_emissive = "#7FF5EE", "#7FF5EE"
        if extra.get("skull") or mid == 112 or mid == 134:
            eye, eye_emissive = extra.get("orb", "#7DFFB0"), extra.get("orb", "#7DFFB0")
        ey = 0.0 if not extra.get("blob") and not extra.get("toad") else -0.15
        head_children += [mesh("EyeL", "Sphere", eye, (-0.09, 0.03 + ey, 0.18), (0.09, 0.09, 0.05), emissive=eye_emissive),
                          mesh("EyeR", "Sphere", eye, (0.09, 0.03 + ey, 0.18), (0.09, 0.09, 0.05), emissive=eye_emissive)]
        if extra.get("hat"):
            head_children.append(mesh("Hat", "Cone", extra["hat"], (0, 0.3, 0), (0.4, 0.35, 0.4)))
        if extra.get("hood"):
            head_children.append(mesh("Hood", "Cone", extra["hood"], (0, 0.15, -0.03), (0.52, 0.6, 0.52)))
        if extra.get("helmet"):
            head_children.append(mesh("Helmet", "Sphere", extra["helmet"], (0, 0.08, -0.02), (0.47, 0.35, 0.47)))
            head_children.append(mesh("Plume", "Box", accent, (0, 0.3, -0.05), (0.06, 0.2, 0.3)))
        if extra.get("horns"):
            for s, x in (("L", -0.18), ("R", 0.18)):
                head_children.append(mesh("Horn" + s, "Cone", extra["horns"], (x, 0.25, 0), (0.1, 0.3, 0.1),
                                          rot=(0, 0, 25 if x < 0 else -25)))
        head_y = 0.55 if not extra.get("blob") and not extra.get("toad") else 0.1
        body_children.append(group("Head", (0, head_y, 0.02), head_children))
        arm_colour = skin if not extra.get("cloak") else body
        for side, x in (("L", -0.36 * wide), ("R", 0.36 * wide)):
            arm = [mesh("Mesh", "Box", arm_colour, (0, -0.22, 0), (0.14 * wide, 0.45, 0.14)),
                   mesh("Hand", "Sphere", skin, (0, -0.47, 0), (0.15, 0.15, 0.15))]
            if side == "R" or wkind in ("axes", "swords", "fists"):
                arm.append(group("Weapon", (0, 0, 0), weapon_nodes(wkind, weapon, accent)))
            if side == "L" and extra.get("shield"):
                arm.append(mesh("Shield", "Box", extra["shield"], (0, -0.3, 0.14), (0.08, 0.55, 0.45), rot=(0, 90, 0)))
            if side == "R" and extra.get("orb"):
                arm.append(mesh("Orb", "Sphere", extra["orb"], (0, -0.05, 0.05), (0.2, 0.2, 0.2), emissive=extra["orb"]))
            body_children.append(group("Arm" + side, (x, 0.25, 0), arm))
        if extra.get("wings"):
            for s, x in (("L", -0.45), ("R", 0.45)):
                body_children.append(mesh("Wing" + s, "Box", extra["wings"], (x * 1.2, 0.25, -0.25), (0.9, 0.5, 0.05),
                                          rot=(0, 30 if x < 0 else -30, 20 if x < 0 else -20)))
        parts.append(group("Body", (0, 0.95, 0), body_children))
    # Rank marks, read from above: elites wear a gold ring, bosses a crown and a banner ring.
    if extra.get("elite"):
        parts.append(mesh("EliteHalo", "Torus", "#FFD23D", (0, 2.0, 0), (0.42, 1.0, 0.42), emissive="#C89A20"))
        parts.append(ground_ring("EliteRing", "#FFD23D", 0.6))
    if extra.get("boss"):
        crown = [mesh("Band", "Cylinder", "#FFD23D", (0, 0, 0), (0.5, 0.15, 0.5), emissive="#A07810")]
        for i in range(5):
            a = i * 2 * math.pi / 5
            crown.append(mesh("Tine%d" % i, "Cone", "#FFD23D", (0.2 * math.cos(a), 0.15, 0.2 * math.sin(a)),
                              (0.1, 0.2, 0.1), emissive="#A07810"))
        crown.append(mesh("Gem", "Sphere", "#FF3A5A", (0, 0.05, 0.24), (0.1, 0.1, 0.06), emissive="#FF3A5A"))
        parts.append(group("Crown", (0, 2.05, 0), crown))
        parts.append(ground_ring("BossRing", "#FF3A3A", 0.65, segments=22))
    return group("Model", (0, 0, 0), [group("Rig", (0, 0, 0), parts)], scale=(size, size, size))


# Enemies stand next to a ten-metre tower on a phone screen: every kind is drawn this much larger
# than its model units.
SIZE_SCALE = 1.6


def enemy_prefab(mid, info, monster):
    stem, cls, style, size, colours, wkind, extra = info
    size = round(size * SIZE_SCALE, 3)
    info = (stem, cls, style, size, colours, wkind, extra)
    ranged = monster["is_ADC"]
    fields = {"mId": mid, "mAgent": ".", "mAnimator": ".", "mHitPos": "HitPos", "mCoinShootPos": "CoinShootPos",
              "mHitEffect": "Fx/Hit", "mFieldEffect": "Fx/Field", "mBallEffect": "Fx/Ball", "mKillEffect": "Fx/Kill",
              "mHolylightEffect": "Fx/Holylight", "mAttackRate": 0.5, "mModel": "Model"}
    fx = [nested("Hit", EFFECTS + "ATK_Des.lvobj", (0, 1.0 * size, 0.2)),
          nested("Field", EFFECTS + "Field_Des.lvobj", (0, 0.3, 0)),
          nested("Ball", EFFECTS + "Orbs_Des.lvobj", (0, 1.0 * size, 0)),
          nested("Kill", EFFECTS + "Boom_Des.lvobj", (0, 0.8 * size, 0), scale=(size, size, size)),
          nested("Holylight", EFFECTS + "Column.lvobj", (0, 0, 0))]
    if cls == "EnemyBlink":
        fields.update({"mBlinkRange": [3, 6], "mBlinkEffect": "Fx/Blink"})
        fx.append(nested("Blink", EFFECTS + "ST_Des.lvobj", (0, 0.9, 0)))
    if cls == "EnemyBorn":
        fields.update({"mRange": 1.0, "mCreatCount": 2, "mbornEffect": "Fx/Born"})
        fx.append(nested("Born", EFFECTS + "TGB_Des.lvobj", (0, 0.5, 0)))
    if cls == "EnemyDebuff":
        fields.update({"mCurrentType": extra["debuff"], "mDebuffRate": 0.5})
    if cls == "EnemyInvincible":
        fields.update({"mInvincibleTime": 2.0, "mInvincibleBetween": 4.0 if extra.get("boss") else 3.0,
                       "mShieldShowEffect": "Fx/Shield"})
        r = 1.3 * size
        fx.append({"name": "Shield", "active": False, "position": [0, 0.95 * size, 0],
                   "components": [{"type": "Animator", "fields": {"controller": ADDR + "Lvobjs/Enemies/Controllers/Shield.controller"}}],
                   "children": [mesh("Bubble", "Sphere", "#7FC8FF", (0, 0, 0), (2 * r * 0.8, 2 * r, 2 * r * 0.8), emissive="#3A7AD0", variation=0.0),
                                particles("Sparks", "#BFE6FF", "#4D8BFF00", size=(0.1, 0.2), life=(0.3, 0.6), rate=20,
                                          radius=r, gravity=0.0)]})
    children = [build_model(mid, info),
                {"name": "HitPos", "position": [0, 1.0 * size, 0]},
                {"name": "CoinShootPos", "position": [0, 0.8 * size, 0]},
                group("Fx", (0, 0, 0), fx)]
    if ranged:
        fields["mBullet"] = "Bullet"
        colour = SHOT_COLOURS.get(mid, "#FFE070")
        shot_size = 0.3 if not extra.get("boss") else 0.5
        bullet = {"name": "Bullet", "active": False, "position": [0.3 * size, 1.25 * size, 0.55 * size],
                  "components": [{"type": "EnemyBulletBase", "fields": {"mShootSpeed": monster["Bullet_speed"], "mId": mid}},
                                 {"type": "SphereCollider", "fields": {"radius": 0.3, "isTrigger": True}},
                                 {"type": "TrailRenderer", "fields": {"time": 0.25, "startWidth": shot_size * 0.8, "endWidth": 0.0,
                                                                      "startColor": colour, "endColor": colour[:7] + "00",
                                                                      "minVertexDistance": 0.1}}],
                  "children": [mesh("Ball", "Sphere", colour, (0, 0, 0), (shot_size,) * 3, emissive=colour, variation=0.0),
                               particles("Glow", colour, colour[:7] + "00", size=(0.15, 0.25), life=(0.15, 0.3),
                                         speed=(0.1, 0.3), rate=30, radius=0.1, gravity=0.0)]}
        # Under the root, not the scaled model: copies keep the template's own scale.
        children.append(bullet)
    agent_radius = 0.45 * size
    controller_name = {"melee": "Melee", "ranged": "Ranged", "totem": "Totem"}[style]
    components = [
        {"type": cls, "fields": fields},
        {"type": "NavAgent", "fields": {"speed": 3.0, "acceleration": 24, "angularSpeed": 540,
                                        "stoppingDistance": 1.2, "radius": agent_radius}},
        {"type": "Animator", "fields": {"controller": ADDR + "Lvobjs/Enemies/Controllers/%s.controller" % controller_name,
                                        "speed": 1.0 if size < 2 else 0.8}},
        {"type": "CapsuleCollider", "fields": {"isTrigger": True, "radius": agent_radius, "height": max(1.8 * size, 2 * agent_radius),
                                               "center": [0, 0.9 * size, 0]}},
        {"type": "BlobShadow", "fields": {"radius": 0.55 * size * (1.3 if extra.get("wide") else 1.0), "opacity": 0.4}},
    ]
    return {"name": "Enemy_%d" % mid, "layer": LAYER_ENEMY, "comment": "layer Enemy", "active": False, "components": components, "children": children}


def write_enemies():
    monsters = {m["id"]: m for m in json.load(open(os.path.join(ROOT, "JsonText", "Monster.txt")))}
    missing = set(monsters) - set(KINDS)
    if missing:
        raise SystemExit("generate_battle: Monster rows without a look: %s" % sorted(missing))
    for mid, info in KINDS.items():
        write(os.path.join(ENEMIES, "Enemy_%d.lvobj" % mid), enemy_prefab(mid, info, monsters[mid]))
    return sorted(KINDS)


# ------------------------------------------------------------------ tower controller

def write_tower_controller():
    write(os.path.join(SCENES, "Tower.controller"), {
        "parameters": {},
        "clips": {
            "Idle": {"length": 1.0, "loop": True, "curves": []},
            "TowerShow": {"length": 0.7, "loop": False, "curves": [
                curve("", "localScale", [(0, (0.3, 0.05, 0.3)), (0.45, (1.06, 1.08, 1.06)), (0.7, (1, 1, 1))]),
                curve("", "localPosition", [(0, (0, -0.5, 0)), (0.45, (0, 0, 0)), (0.7, (0, 0, 0))])]},
            "Ta_xiaoshi": {"length": 1.4, "loop": False, "curves": [
                curve("", "localEulerAngles", [(0, (0, 0, 0)), (0.3, (0, 0, 6)), (0.6, (0, 0, -4)), (1.4, (8, 0, 12))]),
                curve("", "localPosition", [(0, (0, 0, 0)), (0.3, (0, -0.3, 0)), (1.4, (0, -5.5, 0))]),
                curve("", "localScale", [(0, (1, 1, 1)), (1.4, (1.1, 0.4, 1.1))])]},
        },
        "layers": [{"name": "Base Layer", "default": "Idle",
                    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "TowerShow", "clip": "TowerShow"},
                               {"name": "Ta_xiaoshi", "clip": "Ta_xiaoshi"}],
                    "transitions": [{"from": "TowerShow", "to": "Idle", "exitTime": 1.0}]}]})


# ------------------------------------------------------------------ battlefields

# The battle camera looks at the focus (Level/CameraFocus) from behind the south gate, high and
# far enough that, with the lens at its starting field of view, the whole field the enemies cross
# (every spawn area, the hero's reach) shows between the HUD's top band and the bottom buttons
# on a 9:16 and on a 9:21 phone held upright. The lens then widens with the hero's reach.
CAMERA_POS = (0, 48, -38)
CAMERA_FOCUS = (0, 0, 6)
CAMERA_FOV = 65
# Each theme's fog starts and ends this far beyond the tower as the camera sees it, so the field
# stays clear and only the far ground fades.
FOG_FROM_TOWER = {1: (2.7, 44.7), 2: (0.7, 40.7), 3: (-3.3, 32.7), 4: (-1.3, 36.7), 5: (-5.3, 29.7)}


def fog_range(theme):
    near, far = FOG_FROM_TOWER[theme]
    d = math.dist(CAMERA_POS, (0, 0, 0))
    return (round(d + near, 1), round(d + far, 1))


THEMES = {
    1: {"name": "forest"},
    2: {"name": "desert", "field": "#CFAE6A", "inner": "#D8B878", "clearing": "#C9A264", "path": "#BE9656",
        "light": ([1.0, 0.9, 0.72], 0.95), "sky": "#F3D9A2", "ambient": ([0.62, 0.55, 0.45], [0.42, 0.34, 0.24]),
        },
    3: {"name": "snow", "field": "#E4ECF3", "inner": "#F1F5FA", "clearing": "#B9C6D3", "path": "#CAD6E2",
        "light": ([0.86, 0.92, 1.0], 0.85), "sky": "#C9DCEB", "ambient": ([0.55, 0.62, 0.74], [0.42, 0.46, 0.54]),
        },
    4: {"name": "volcano", "field": "#3B2B27", "inner": "#4A342D", "clearing": "#5E4A40", "path": "#6B3A28",
        "light": ([1.0, 0.62, 0.42], 0.9), "sky": "#5C2A20", "ambient": ([0.5, 0.3, 0.26], [0.3, 0.16, 0.12]),
        },
    5: {"name": "abyss", "field": "#2A2238", "inner": "#342A46", "clearing": "#4A3D5E", "path": "#3D3052",
        "light": ([0.8, 0.7, 1.0], 0.75), "sky": "#1B1530", "ambient": ([0.38, 0.32, 0.52], [0.2, 0.16, 0.3]),
        },
}


def themed_props(theme, rng):
    props = []

    def around(count, rmin, rmax, avoid_path=True):
        spots = []
        while len(spots) < count:
            x = rng.uniform(-11, 11)
            z = rng.uniform(-8, 24)
            if abs(x) < 4.5 and z < 12 and z > -6:
                continue  # the battle ground stays clear
            if avoid_path and abs(x) < 2.0:
                continue
            spots.append((round(x, 2), round(z, 2)))
        return spots

    if theme == 2:
        for i, (x, z) in enumerate(around(10, 5, 12)):
            h = rng.uniform(1.2, 2.2)
            props.append(group("Cactus", (x, 0, z), [
                mesh("Trunk", "Capsule", "#5F8F3A", (0, h / 2, 0), (0.45, h / 2, 0.45)),
                mesh("ArmL", "Capsule", "#6A9A40", (-0.4, h * 0.6, 0), (0.25, 0.35, 0.25), rot=(0, 0, 35)),
                mesh("ArmR", "Capsule", "#6A9A40", (0.4, h * 0.45, 0), (0.25, 0.3, 0.25), rot=(0, 0, -35))],
                rot=(0, rng.uniform(0, 360), 0)))
        for i, (x, z) in enumerate(around(8, 5, 12)):
            props.append(mesh("Dune", "Sphere", "#D4B06C", (x, -0.25, z), (rng.uniform(3, 5), 0.8, rng.uniform(2.5, 4)), variation=0.06))
        for i, (x, z) in enumerate(around(6, 5, 12)):
            props.append({"name": "Rock", "prefab": ADDR + "Lvobjs/Props/Rock.lvobj", "position": [x, 0, z],
                          "rotation": [0, round(rng.uniform(0, 360)), 0], "scale": [1.2, 0.9, 1.2]})
        props.append(group("Ruin", (-7.5, 0, 15), [
            mesh("ColumnA", "Cylinder", "#E0C48E", (0, 1.6, 0), (0.7, 3.2, 0.7)),
            mesh("ColumnB", "Cylinder", "#E0C48E", (2.2, 1.0, 0.3), (0.7, 2.0, 0.7)),
            mesh("Lintel", "Box", "#D4B47C", (1.0, 3.3, 0.1), (3.0, 0.4, 0.8), rot=(0, 0, -8))]))
    elif theme == 3:
        for i, (x, z) in enumerate(around(16, 5, 12)):
            s = rng.uniform(0.9, 1.4)
            props.append(group("Pine", (x, 0, z), [
                mesh("Trunk", "Cylinder", "#5A4030", (0, 0.5, 0), (0.25, 1.0, 0.25)),
                mesh("Low", "Cone", "#2E5A48", (0, 1.4, 0), (1.8, 1.6, 1.8)),
                mesh("High", "Cone", "#35664F", (0, 2.4, 0), (1.3, 1.4, 1.3)),
                mesh("Snow", "Cone", "#F4F8FC", (0, 3.0, 0), (0.7, 0.6, 0.7))], scale=(s, s, s)))
        for i, (x, z) in enumerate(around(6, 5, 12)):
            props.append({"name": "Crystal", "prefab": ADDR + "Lvobjs/Props/Crystal.lvobj", "position": [x, 0, z],
                          "rotation": [0, round(rng.uniform(0, 360)), 0]})
        for i, (x, z) in enumerate(around(6, 5, 12)):
            props.append(mesh("Drift", "Sphere", "#F6F9FC", (x, -0.3, z), (rng.uniform(2, 3.5), 1.0, rng.uniform(1.5, 3)), variation=0.05))
        props.append(particles("Snowfall", "#FFFFFF", "#FFFFFF00", size=(0.08, 0.16), life=(4, 6), speed=(0.2, 0.5),
                               rate=40, radius=18, gravity=0.15, blend="Alpha", pos=(0, 12, 8), maxp=300))
    elif theme == 4:
        for i, (x, z) in enumerate(around(8, 5, 12)):
            props.append(mesh("LavaPool", "Cylinder", "#FF6A1A", (x, 0.02, z), (rng.uniform(1.5, 3), 0.04, rng.uniform(1.5, 3)),
                              emissive="#FF4A0A", variation=0.2))
        for i, (x, z) in enumerate(around(12, 5, 12)):
            h = rng.uniform(1.0, 3.0)
            props.append(mesh("Basalt", "Cylinder", "#2A201E", (x, h / 2, z), (rng.uniform(0.6, 1.2), h, rng.uniform(0.6, 1.2)),
                              rot=(0, rng.uniform(0, 360), 0), variation=0.25))
        for i, (x, z) in enumerate(around(6, 5, 12)):
            props.append({"name": "Rock", "prefab": ADDR + "Lvobjs/Props/Rock.lvobj", "position": [x, 0, z],
                          "rotation": [0, round(rng.uniform(0, 360)), 0]})
        props.append(particles("Embers", "#FFB040", "#FF400000", size=(0.08, 0.18), life=(2, 4), speed=(0.5, 1.2),
                               rate=25, radius=16, gravity=-0.1, pos=(0, 0.5, 8), maxp=200))
        props.append(group("Volcano", (0, 0, 34), [
            mesh("Cone", "Cone", "#3A2622", (0, 6, 0), (22, 12, 14)),
            mesh("Crater", "Cylinder", "#FF5A12", (0, 12.0, 0), (3, 0.2, 2), emissive="#FF5A12")]))
    elif theme == 5:
        for i, (x, z) in enumerate(around(12, 5, 12)):
            h = rng.uniform(1.0, 2.5)
            props.append(mesh("VoidCrystal", "Cone", "#8A4FE0", (x, h / 2, z), (0.6, h, 0.6), emissive="#5A2AB0",
                              rot=(rng.uniform(-15, 15), 0, rng.uniform(-15, 15))))
        for i, (x, z) in enumerate(around(6, 5, 12)):
            props.append(group("Obelisk", (x, 0, z), [
                mesh("Stone", "Box", "#1E1828", (0, 1.8, 0), (0.8, 3.6, 0.8)),
                mesh("Rune", "Box", "#B070FF", (0, 2.2, 0.41), (0.3, 0.6, 0.02), emissive="#B070FF")],
                rot=(0, rng.uniform(0, 360), 0)))
        for i, (x, z) in enumerate(around(5, 5, 12)):
            props.append(mesh("Rift", "Cylinder", "#100818", (x, 0.02, z), (rng.uniform(1.5, 2.5), 0.03, rng.uniform(1.5, 2.5)),
                              emissive="#3A1060"))
        props.append(particles("Motes", "#C080FF", "#40108000", size=(0.08, 0.2), life=(3, 5), speed=(0.1, 0.4),
                               rate=20, radius=16, gravity=-0.05, pos=(0, 1, 8), maxp=150))
    return props


def themed_ground(t):
    return {"name": "Ground", "children": [
        {"name": "Field", "scale": [140, 1, 140], "components": [{"type": "MeshRenderer", "fields": {
            "mesh": "Plane", "alwaysVisible": True, "material": {"color": t["field"], "variation": 0.1}}}]},
        mesh("Inner", "Plane", t["inner"], (0, 0.01, 6), (34, 1, 40), variation=0.14),
        mesh("Clearing", "Cylinder", t["clearing"], (0, 0.02, 0), (7.0, 0.04, 7.0), variation=0.2),
        mesh("Path", "Box", t["path"], (0, 0.025, 14), (2.6, 0.04, 20), variation=0.25)]}


def themed_light(t, theme):
    colour, intensity = t["light"]
    fog_start, fog_end = fog_range(theme)
    sky, ground = t["ambient"]
    return {"name": "Directional Light", "rotation": [48, -32, 0], "components": [{"type": "Light", "fields": {
        "color": colour, "intensity": intensity, "ambientSky": sky, "ambientGround": ground,
        "skyColor": t["sky"], "fogStart": fog_start, "fogEnd": fog_end}}]}


def camera_rotation():
    dx, dy, dz = (CAMERA_FOCUS[i] - CAMERA_POS[i] for i in range(3))
    return [round(math.degrees(math.atan2(-dy, math.hypot(dx, dz))), 2), 0, 0]


def camera(pos, rot, fov):
    return {"name": "Main Camera", "tag": "MainCamera", "position": list(pos), "rotation": list(rot), "components": [
        {"type": "Camera", "fields": {"fieldOfView": fov, "nearClipPlane": 0.5, "farClipPlane": 120}},
        {"type": "CameraRig", "fields": {"lookAt": "Level/CameraFocus", "fieldOfView": fov, "amplitudeGain": 0,
                                         "positionAmplitude": [0.25, 0.25, 0.0], "rotationAmplitude": [1.0, 1.0, 0.5],
                                         "frequency": 9.0}},
        {"type": "CameraShake", "fields": {"mRig": "Main Camera"}}]}


# Spawn areas lie just outside the hero's starting reach (13.5), so every enemy walks in under fire.
SPAWNS = [("North", (0, 0, 24), (10, 1, 3)), ("NorthWest", (-12, 0, 18), (3, 1, 6)),
          ("NorthEast", (12, 0, 18), (3, 1, 6)), ("West", (-15, 0, 4), (2, 1, 6)),
          ("East", (15, 0, 4), (2, 1, 6)), ("South", (0, 0, -16), (8, 1, 2))]


def range_ring(colour, segments=56):
    # A ring of short dashes on a unit circle; the marker's own scale (2 x range) sizes it, and
    # dashes keep a thin line at any range, which a scaled torus would not.
    dashes = []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        dashes.append(mesh("Dash%d" % i, "Box", colour, (0.5 * math.cos(a), 0, 0.5 * math.sin(a)), (0.006, 0.03, 0.032),
                           rot=(0, -math.degrees(a), 0), emissive=colour, variation=0.0))
    return dashes


def level_root(ids, fov, marker_colour="#FFE9A0"):
    templates = []
    for mid in ids:
        templates.append({"name": "Enemy_%d" % mid, "prefab": ADDR + "Lvobjs/Enemies/Enemy_%d.lvobj" % mid,
                          "position": [0, 0, 40], "active": False})
    spawn = [{"name": n, "position": list(p), "scale": list(s)} for n, p, s in SPAWNS]
    tower = {"name": "Tower", "prefab": ADDR + "Lvobjs/Tower.lvobj", "position": [0, 0, 0],
             "components": [{"type": "Animator", "fields": {"controller": ADDR + "Scenes/Tower.controller"}}]}
    player = {"name": "Player", "layer": "Default", "position": [0, 0, 0], "components": [
        {"type": "PlayerBase", "fields": {"mRange": "Level/Player", "mCheckRangeEffect": "Level/Player/RangeMarker",
                                          "mNormalShootPos": "Level/Player/NormalShootPos",
                                          "mShengjiEffect": "Level/Player/ShengjiEffect",
                                          "mEnemyShootPos": "Level/Player/EnemyShootPos",
                                          "mChooseEffectPos": "Level/Player/ChooseEffectPos"}},
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 13.5}},
        {"type": "PlayerManaCtrl"}],
        "children": [
            tower,
            {"name": "TowerBody", "layer": LAYER_PLAYER_ITEM, "comment": "layer PlayerItem: melee enemies hit what they touch", "components": [
                {"type": "CapsuleCollider", "fields": {"isTrigger": True, "radius": 2.3, "height": 9.0, "center": [0, 4.5, 0]}},
                {"type": "PlayerBody", "fields": {"mPalyer": "Level/Player"}}]},
            {"name": "TowerSolid", "layer": "Default", "components": [
                {"type": "CapsuleCollider", "fields": {"radius": 1.8, "height": 8, "center": [0, 4, 0], "navObstacle": True}}]},
            {"name": "RangedStop", "layer": LAYER_PLAYER, "comment": "layer Player: ranged enemies stop and shoot inside", "components": [
                {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 9.0}}]},
            {"name": "RangeMarker", "position": [0, 0.06, 0], "scale": [27, 1, 27], "children": range_ring(marker_colour)},
            {"name": "EnemyShootPos", "position": [0, 4.5, 0]},
            # Low on the tower: the ring volley and the side arrows fly flat, at the enemies' height.
            {"name": "NormalShootPos", "position": [0, 1.4, 0]},
            {"name": "ChooseEffectPos", "position": [0, 7.0, 0]},
            nested("Weapons", ADDR + "Lvobjs/Skills/Weapons.lvobj", active=True),
            particles("ShengjiEffect", "#FFE680", "#FFB00000", size=(0.2, 0.4), life=(0.6, 1.0), speed=(2, 4),
                      rate=0, looping=False, play=False, radius=1.2, gravity=-0.5, pos=(0, 6, 0),
                      bursts=[[0, 40]], duration=0.8, maxp=64),
            particles("CollapseDust", "#8A8078", "#5A504800", size=(0.8, 1.4), life=(1.2, 1.8), speed=(1, 3),
                      rate=0, looping=False, play=False, radius=2.0, gravity=-0.05, blend="Alpha", pos=(0, 1.0, 0),
                      bursts=[[0, 50], [0.4, 30]], duration=1.2, maxp=96),
            particles("CollapseSparks", "#FFB060", "#FF400000", size=(0.15, 0.3), life=(0.5, 0.9), speed=(4, 8),
                      rate=0, looping=False, play=False, radius=1.5, gravity=0.6, pos=(0, 3.0, 0),
                      bursts=[[0, 60]], duration=1.0, maxp=80),
        ]}
    coins = {"name": "Coins", "components": [{"type": "CoinManager", "fields": {
        "mDefaultCoin": "Level/Coins/Coin", "mDefaultDiamond": "Level/Coins/Diamond",
        "mFlyEndPos": "Level/Coins/CollectPoint", "mDropTime": 1.0, "mGetTime": 0.8,
        "mMaxCoinCount": 60, "mCreatArea": [1.2, 1, 1.2]}}],
        "children": [
            {"name": "Coin", "prefab": ADDR + "Lvobjs/Drops/Coin.lvobj", "active": False},
            {"name": "Diamond", "prefab": ADDR + "Lvobjs/Drops/Diamond.lvobj", "active": False},
            {"name": "CollectPoint", "position": [-5.0, 4.0, 19.0]}]}
    enemies = {"name": "Enemies", "components": [{"type": "EnemyControl", "fields": {
        "mEnemies": ["Level/Enemies/Templates/Enemy_%d" % mid for mid in ids],
        "mBornPos": ["Level/Enemies/Spawn/%s" % n for n, _, _ in SPAWNS],
        "mDebuffEnemyBornRange": [3.5, 6.0]}}],
        "children": [group("Templates", (0, 0, 0), templates), group("Spawn", (0, 0, 0), spawn)]}
    return {"name": "Level", "components": [{"type": "LevelBase", "fields": {
        "mEnemyCtrl": "Level/Enemies", "mPlayer": "Level/Player", "mCamera": "Main Camera",
        "mCameraRangeRate": 1.1, "mCameraFieldOfView": fov, "mCamerashakeintensity": 1.2,
        "mCamerashaketime": 0.35, "mTower": "Level/Player/Tower",
        "mTowerEffects": ["Level/Player/CollapseDust", "Level/Player/CollapseSparks"]}}],
        "children": [{"name": "CameraFocus", "position": list(CAMERA_FOCUS)}, player, enemies, coins, floor()]}


def floor():
    # The solid ground the drops land on and the shots that miss end at (layer 8: Ground).
    return {"name": "Floor", "layer": 8, "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [140, 1, 140], "friction": 0.8, "bounciness": 0.2}}]}


def write_scenes(ids):
    scene1_path = os.path.join(SCENES, "Scene1.lvscene")
    base = json.load(open(scene1_path))
    # Scene 1 keeps what it had; its battle objects are (re)built each run of this script.
    keep = [o for o in base["objects"] if o["name"] not in ("Main Camera", "Tower", "Level")]
    fog_start, fog_end = fog_range(1)
    for o in keep:
        for c in o.get("components", []):
            if c["type"] == "Light":
                c["fields"].update({"fogStart": fog_start, "fogEnd": fog_end})
    scene1 = {"name": "Scene1", "objects": [camera(CAMERA_POS, camera_rotation(), CAMERA_FOV)] + keep +
              [level_root(ids, CAMERA_FOV)]}
    write(scene1_path, scene1)
    for sid in range(2, 6):
        t = THEMES[sid]
        rng = random.Random(1000 + sid)
        objects = [camera(CAMERA_POS, camera_rotation(), CAMERA_FOV), themed_light(t, sid), themed_ground(t),
                   {"name": "Props", "children": themed_props(sid, rng)}, level_root(ids, CAMERA_FOV)]
        write(os.path.join(SCENES, "Scene%d.lvscene" % sid), {"name": "Scene%d" % sid, "objects": objects})


def main():
    write_controllers()
    write_tower_controller()
    ids = write_enemies()
    write_scenes(ids)
    print("generate_battle: %d enemy kinds, 5 scenes" % len(ids))


if __name__ == "__main__":
    main()
