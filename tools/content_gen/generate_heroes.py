#!/usr/bin/env python3
"""Writes the six hero models, their attack controllers and the coin and diamond drops.

    python3 tools/content_gen/generate_heroes.py

Each hero is a low-poly figure of primitives standing on the tower's platform, with:
  - "Model": the part that turns to the target, carrying the Animator ("Idle", "Attack");
  - "Model/Arm": the weapon arm the attack swings; at its tip "Muzzle" with the muzzle flash
    and the shot template "Shot" (hidden; BulletBase + trigger + trail), whose position is
    where every shot starts;
  - "Check": the volley template (PlayerShootCheck) with the shots per volley by hero level;
  - "InsideBall": the inner ring of orbiting balls (hidden until the skill switches it on).
The attack clip pulls the arm back, releases at 0.5 of its length (mAttackRate) and recovers,
so the volley leaves at the visible release. The figure names follow the Hero table.
"""
import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
HERO_DIR = os.path.join(ROOT, "content", "UIKit", "Res", "Lvobjs", "Heroes")
DROP_DIR = os.path.join(ROOT, "content", "UIKit", "Res", "Lvobjs", "Drops")
HERO_ADDRESS = "Assets/UIKit/Res/Lvobjs/Heroes/"

# Where the hero stands: on the front of the tower's platform (top at y 5.3), clear of the spire.
STAND = [0, 5.3, -1.0]


def mesh(name, kind, pos, scale, color, rot=None, emissive=None, variation=0.1, unlit=False):
    mat = {"color": color, "variation": variation}
    if emissive:
        mat["emissive"] = emissive
    if unlit:
        mat["unlit"] = True
    node = {"name": name, "position": pos, "scale": scale,
            "components": [{"type": "MeshRenderer", "fields": {"mesh": kind, "material": mat}}]}
    if rot:
        node["rotation"] = rot
    return node


def flash(color):
    return {"name": "Flash", "active": False, "components": [{"type": "ParticleSystem", "fields": {
        "duration": 0.15, "looping": False, "playOnAwake": True,
        "startLifetime": [0.15, 0.25], "startSpeed": [1.5, 3.0], "startSize": [0.25, 0.4],
        "startColor": color, "endColor": color[:7] + "00", "sizeOverLife": [1, 0.2],
        "gravity": 0.0, "rateOverTime": 0, "bursts": [[0, 10]], "shape": "Cone",
        "shapeRadius": 0.05, "shapeAngle": 25, "maxParticles": 16, "worldSpace": True,
        "blend": "Additive"}}]}


def shot(hero, local_pos):
    """The shot template: a glowing head with a long trail that reads at game speed 3."""
    head = []
    c, glow = hero["shot_color"], hero["shot_glow"]
    if hero["shot"] == "arrow":
        head = [mesh("Shaft", "Box", [0, 0, -0.3], [0.12, 0.12, 1.2], c, emissive=glow),
                mesh("Tip", "Cone", [0, 0, 0.4], [0.3, 0.4, 0.3], "#F2F2F2", rot=[90, 0, 0], emissive=glow),
                mesh("Fletch", "Box", [0, 0, -0.85], [0.35, 0.04, 0.25], glow, emissive=glow)]
    elif hero["shot"] == "bolt":
        head = [mesh("Bolt", "Box", [0, 0, 0], [0.24, 0.24, 0.9], c, emissive=glow),
                mesh("Tip", "Cone", [0, 0, 0.55], [0.36, 0.4, 0.36], c, rot=[90, 0, 0], emissive=glow)]
    else:  # orb
        head = [mesh("Orb", "Sphere", [0, 0, 0], [0.7, 0.7, 0.7], c, emissive=glow, unlit=True),
                mesh("Core", "Sphere", [0, 0, 0], [0.38, 0.38, 0.38], "#FFFFFF", unlit=True)]
    return {
        "name": "Shot", "active": False, "layer": 12, "position": local_pos,
        "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.35, "isTrigger": True}},
            {"type": "BulletBase", "fields": {"mId": hero["id"], "mShootSpeed": 30, "mRender": "Model/Arm/Shot/Trail"}},
        ],
        "children": head + [{"name": "Trail", "components": [{"type": "TrailRenderer", "fields": {
            "time": 0.45, "startWidth": hero["trail_width"], "endWidth": 0.0,
            "startColor": glow, "endColor": glow[:7] + "00", "minVertexDistance": 0.15,
            "maxPoints": 24, "blend": "Additive"}}]}],
    }


def inside_balls(color):
    balls = []
    for i in range(3):
        a = i * 2 * math.pi / 3
        ball = mesh(f"Ball{i}", "Sphere", [round(1.2 * math.cos(a), 3), 1.0, round(1.2 * math.sin(a), 3)],
                    [0.3, 0.3, 0.3], color, emissive=color, unlit=True)
        # The hero's own inner balls: one more every few hero levels, circling the hero.
        ball["layer"] = 12
        ball["components"] += [{"type": "SphereCollider", "fields": {"radius": 0.5, "isTrigger": True}},
                               {"type": "CircleBallItem", "fields": {"isInside": True}}]
        balls.append(ball)
    return {"name": "InsideBall", "components": [{"type": "CircleBallInsideCtrl", "fields": {
        "mItems": [f"InsideBall/Ball{i}" for i in range(3)],
        "mCircleBallCount": [1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3], "mSpeed": 90, "mRadious": 1.2}}],
        "children": balls}


def figure(h):
    """Body parts of each hero, distinct in outline and colour."""
    k, p, s, a = h["key"], h["primary"], h["secondary"], h["accent"]
    skin = "#E8B894"
    parts = []
    if k == "archer":  # slim, green hood and cloak, long bow
        parts += [mesh("Legs", "Cylinder", [0, 0.35, 0], [0.36, 0.7, 0.3], "#5A4632"),
                  mesh("Cloak", "Cone", [0, 0.95, 0.05], [0.75, 1.0, 0.6], p),
                  mesh("Chest", "Cylinder", [0, 1.05, 0], [0.42, 0.6, 0.34], s),
                  mesh("Head", "Sphere", [0, 1.55, 0], [0.36, 0.4, 0.36], skin),
                  mesh("Hood", "Cone", [0, 1.75, 0.03], [0.5, 0.55, 0.5], p),
                  mesh("Quiver", "Cylinder", [0.12, 1.2, 0.22], [0.14, 0.6, 0.14], "#7A4E2A", rot=[15, 0, 0])]
    elif k == "knight":  # broad, blue plate, square helmet, shield
        parts += [mesh("Legs", "Box", [0, 0.38, 0], [0.5, 0.76, 0.34], "#5B6470"),
                  mesh("Chest", "Box", [0, 1.05, 0], [0.8, 0.7, 0.5], p),
                  mesh("Pauldron", "Sphere", [-0.42, 1.32, 0], [0.34, 0.28, 0.34], s),
                  mesh("Helm", "Box", [0, 1.62, 0], [0.42, 0.42, 0.42], s),
                  mesh("Visor", "Box", [0, 1.62, 0.2], [0.3, 0.07, 0.05], "#222831"),
                  mesh("Plume", "Cone", [0, 1.95, -0.05], [0.12, 0.35, 0.3], a),
                  mesh("Shield", "Box", [-0.48, 1.0, 0.12], [0.1, 0.7, 0.5], a)]
    elif k == "ranger":  # wide-brimmed hat, orange coat, short
        parts += [mesh("Legs", "Cylinder", [0, 0.32, 0], [0.4, 0.64, 0.32], "#4B3A2A"),
                  mesh("Coat", "Cylinder", [0, 0.95, 0], [0.56, 0.75, 0.46], p),
                  mesh("Belt", "Cylinder", [0, 0.78, 0], [0.58, 0.08, 0.48], "#3A2A1A"),
                  mesh("Head", "Sphere", [0, 1.5, 0], [0.36, 0.38, 0.36], skin),
                  mesh("Brim", "Cylinder", [0, 1.66, 0], [0.95, 0.05, 0.95], s),
                  mesh("Crown", "Cylinder", [0, 1.8, 0], [0.42, 0.26, 0.42], s),
                  mesh("Scarf", "Torus", [0, 1.3, 0], [0.45, 0.3, 0.45], a)]
    elif k == "mage":  # tall cone hat, purple robe, floating orbs
        parts += [mesh("Robe", "Cone", [0, 0.65, 0], [0.85, 1.3, 0.85], p),
                  mesh("Chest", "Cylinder", [0, 1.15, 0], [0.4, 0.5, 0.36], p),
                  mesh("Head", "Sphere", [0, 1.55, 0], [0.34, 0.36, 0.34], skin),
                  mesh("Beard", "Cone", [0, 1.37, 0.12], [0.26, 0.35, 0.15], "#DDDDDD", rot=[180, 0, 0]),
                  mesh("HatBrim", "Cylinder", [0, 1.72, 0], [0.7, 0.04, 0.7], s),
                  mesh("Hat", "Cone", [0, 2.12, -0.05], [0.5, 0.85, 0.5], s, rot=[-12, 0, 0]),
                  mesh("Star", "Sphere", [0, 1.95, 0.2], [0.1, 0.1, 0.1], a, emissive=a, unlit=True)]
    elif k == "priestess":  # white and gold, halo, long gown
        parts += [mesh("Gown", "Cone", [0, 0.7, 0], [0.8, 1.4, 0.8], p),
                  mesh("Sash", "Torus", [0, 0.95, 0], [0.48, 0.4, 0.48], s),
                  mesh("Chest", "Cylinder", [0, 1.2, 0], [0.38, 0.45, 0.32], p),
                  mesh("Head", "Sphere", [0, 1.58, 0], [0.34, 0.38, 0.34], skin),
                  mesh("Hair", "Sphere", [0, 1.62, -0.06], [0.4, 0.42, 0.38], "#F0D27A"),
                  mesh("Halo", "Torus", [0, 1.98, 0], [0.5, 0.25, 0.5], a, emissive=a, unlit=True)]
    else:  # dwarf: squat and wide, red beard, horned helmet, heavy crossbow
        parts += [mesh("Legs", "Box", [0, 0.28, 0], [0.6, 0.56, 0.4], "#4A3B30"),
                  mesh("Belly", "Sphere", [0, 0.85, 0], [0.9, 0.8, 0.7], p),
                  mesh("Head", "Sphere", [0, 1.35, 0], [0.4, 0.4, 0.4], skin),
                  mesh("Beard", "Cone", [0, 1.12, 0.18], [0.45, 0.55, 0.22], a, rot=[180, 0, 0]),
                  mesh("Helm", "Sphere", [0, 1.5, 0], [0.46, 0.32, 0.46], s),
                  mesh("HornL", "Cone", [-0.3, 1.62, 0], [0.12, 0.35, 0.12], "#EDE4D0", rot=[0, 0, 40]),
                  mesh("HornR", "Cone", [0.3, 1.62, 0], [0.12, 0.35, 0.12], "#EDE4D0", rot=[0, 0, -40])]
    return parts


def weapon(h):
    k, s, a = h["key"], h["secondary"], h["accent"]
    if k in ("archer", "ranger"):
        return [mesh("Bow", "Torus", [0, 0, 0.3], [0.7, 0.9, 0.25], "#8B5A2B", rot=[0, 90, 90]),
                mesh("Hand", "Sphere", [0, 0, 0.1], [0.14, 0.14, 0.14], "#E8B894")]
    if k == "knight":
        return [mesh("Gun", "Box", [0, 0, 0.35], [0.16, 0.16, 0.8], "#A8B4C0"),
                mesh("Crank", "Cylinder", [0, 0.1, 0.1], [0.12, 0.1, 0.12], a)]
    if k in ("mage", "priestess"):
        return [mesh("Staff", "Cylinder", [0, 0, 0.3], [0.07, 1.1, 0.07], "#6B4A2E", rot=[70, 0, 0]),
                mesh("Focus", "Sphere", [0, 0.18, 0.75], [0.26, 0.26, 0.26], a, emissive=a, unlit=True)]
    return [mesh("Stock", "Box", [0, 0, 0.3], [0.18, 0.18, 0.75], "#6B4A2E"),
            mesh("Limbs", "Box", [0, 0, 0.62], [0.9, 0.08, 0.1], s)]


def controller(h):
    # Arm pivot at the shoulder: rest pointing forward, pull back to 0.4, snap out at 0.5.
    rest = [0, 0, 0]
    back = [-35, 0, 0] if h["key"] not in ("mage", "priestess") else [-60, 0, 0]
    out = [10, 0, 0]
    return {
        "parameters": {"Attack": "trigger"},
        "clips": {
            "Idle": {"length": 1.6, "loop": True, "curves": [
                {"path": "Body", "property": "localPosition", "keys": [[0, [0, 0, 0]], [0.8, [0, 0.04, 0]], [1.6, [0, 0, 0]]]},
                {"path": "Arm", "property": "localEulerAngles", "keys": [[0, rest], [0.8, [-4, 0, 0]], [1.6, rest]]}]},
            "Attack": {"length": 0.8, "loop": False, "curves": [
                {"path": "Arm", "property": "localEulerAngles",
                 "keys": [[0, rest], [0.32, back], [0.4, out], [0.56, out], [0.8, rest]]},
                {"path": "Body", "property": "localEulerAngles",
                 "keys": [[0, [0, 0, 0]], [0.32, [-6, 0, 0]], [0.4, [8, 0, 0]], [0.8, [0, 0, 0]]]},
                {"path": "Body", "property": "localScale",
                 "keys": [[0, [1, 1, 1]], [0.32, [1.04, 0.96, 1.04]], [0.4, [0.97, 1.05, 0.97]], [0.8, [1, 1, 1]]]}]},
            # The tower's rise and fall (LevelBase.ShowTower / HiddenTower) carry the hero along.
            "HeroAppear": {"length": 0.6, "loop": False, "curves": [
                {"path": "", "property": "localScale", "keys": [[0, [0.01, 0.01, 0.01]], [0.4, [1.15, 1.15, 1.15]], [0.6, [1, 1, 1]]]}]},
            "HeroDisappear": {"length": 0.5, "loop": False, "curves": [
                {"path": "", "property": "localScale", "keys": [[0, [1, 1, 1]], [0.15, [1.15, 1.15, 1.15]], [0.5, [0.01, 0.01, 0.01]]]}]},
        },
        "layers": [{"name": "Base Layer", "default": "Idle",
                    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Attack", "clip": "Attack"},
                               {"name": "HeroAppear", "clip": "HeroAppear"},
                               {"name": "HeroDisappear", "clip": "HeroDisappear"}],
                    "transitions": [
                        {"from": "HeroAppear", "to": "Idle", "exitTime": 1.0},
                        {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "if"}]},
                        {"from": "Attack", "to": "Idle", "exitTime": 1.0}]}],
    }


# The heroes' names as the player reads them; each is also the name of the hero's model and
# controller files, which the Hero table's Hero_name points at.
HERO_NAMES = ["Wren", "Aldric", "Tamsin", "Morwen", "Seraphine", "Brokk"]

HEROES = [
    # Hero_name, look, colours, shot, shots per volley by level (15 entries)
    dict(name=HERO_NAMES[0], id=1, key="archer", primary="#2F7D3A", secondary="#8DBF5A", accent="#F2E3A0",
         shot="arrow", shot_color="#C8F08A", shot_glow="#9CFF6A", trail_width=0.4,
         counts=[1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3], arm_y=1.25),
    dict(name=HERO_NAMES[1], id=2, key="knight", primary="#2F5DA8", secondary="#B8C4D6", accent="#E0B43A",
         shot="bolt", shot_color="#8FC8FF", shot_glow="#5AB4FF", trail_width=0.5,
         counts=[1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3], arm_y=1.15),
    dict(name=HERO_NAMES[2], id=3, key="ranger", primary="#C8642A", secondary="#5A3A22", accent="#E8D25A",
         shot="arrow", shot_color="#FFC27A", shot_glow="#FF9A3A", trail_width=0.4,
         counts=[1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3], arm_y=1.2),
    dict(name=HERO_NAMES[3], id=4, key="mage", primary="#5B2E8C", secondary="#3A1F5E", accent="#E08CFF",
         shot="orb", shot_color="#C77DFF", shot_glow="#B45AFF", trail_width=0.6,
         counts=[1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2], arm_y=1.2),
    dict(name=HERO_NAMES[4], id=5, key="priestess", primary="#F2EEE6", secondary="#D8B64A", accent="#FFE27A",
         shot="orb", shot_color="#FFF0A0", shot_glow="#FFD84A", trail_width=0.6,
         counts=[1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2], arm_y=1.25),
    dict(name=HERO_NAMES[5], id=6, key="dwarf", primary="#8C2A22", secondary="#7A7F88", accent="#D2542A",
         shot="bolt", shot_color="#FF8A6A", shot_glow="#FF4A2A", trail_width=0.5,
         counts=[1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3], arm_y=1.0),
]


def hero_prefab(h):
    muzzle_z = 0.85
    arm = {"name": "Arm", "position": [0.28, h["arm_y"], 0.05],
           "children": weapon(h) + [{"name": "Muzzle", "position": [0, 0.05, muzzle_z], "children": [flash(h["shot_glow"])]},
                                    shot(h, [0, 0.05, muzzle_z])]}
    model = {"name": "Model",
             "components": [{"type": "Animator", "fields": {"controller": HERO_ADDRESS + h["name"] + ".controller"}}],
             "children": [{"name": "Body", "children": figure(h)}, arm]}
    check = {"name": "Check", "active": False,
             "components": [{"type": "PlayerShootCheck", "fields": {"mDelay": 0.05, "mKey": "BulletSootCheck",
                                                                    "mCircleBallCount": h["counts"]}}]}
    return {
        "name": h["name"], "position": STAND, "scale": [1.4, 1.4, 1.4],
        "components": [
            {"type": "BlobShadow", "fields": {"radius": 0.6, "opacity": 0.4}},
            {"type": "PlayerConfig", "fields": {
                "InsideBall": "InsideBall", "mBullet": "Model/Arm/Shot", "mAnimator": "Model",
                "mRangeAnimationTime": 0.5, "mCheck": "Check", "mAttackRate": 0.5,
                "mShootEffect": "Model/Arm/Muzzle/Flash"}}],
        "children": [model, check, inside_balls(h["shot_glow"])],
    }


def drop(name, is_coin):
    if is_coin:
        look = [mesh("Face", "Cylinder", [0, 0, 0], [0.5, 0.1, 0.5], "#FFC933", emissive="#6A4A00"),
                mesh("Rim", "Torus", [0, 0, 0], [0.5, 0.5, 0.5], "#E0A020", emissive="#4A3000")]
    else:
        look = [mesh("Top", "Cone", [0, 0.14, 0], [0.5, 0.28, 0.5], "#7FE8FF", emissive="#1A6A8A"),
                mesh("Bottom", "Cone", [0, -0.2, 0], [0.5, 0.4, 0.5], "#4AC8F0", rot=[180, 0, 0], emissive="#10506A")]
    return {
        "name": name, "active": False,
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 1, "useGravity": True, "drag": 0.2, "angularDrag": 0.5}},
            {"type": "SphereCollider", "fields": {"radius": 0.25, "bounciness": 0.3, "friction": 0.8}},
            {"type": "CoinItem", "fields": {"mRig": ".", "mCollider": ".", "mIsCoin": is_coin}},
            {"type": "BlobShadow", "fields": {"radius": 0.3, "opacity": 0.35}}],
        "children": [{"name": "Look", "children": look}],
    }


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    for h in HEROES:
        write(os.path.join(HERO_DIR, h["name"] + ".lvobj"), hero_prefab(h))
        write(os.path.join(HERO_DIR, h["name"] + ".controller"), controller(h))
    write(os.path.join(DROP_DIR, "Coin.lvobj"), drop("Coin", True))
    write(os.path.join(DROP_DIR, "Diamond.lvobj"), drop("Diamond", False))


if __name__ == "__main__":
    main()
