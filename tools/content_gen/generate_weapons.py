#!/usr/bin/env python3
"""Writes the tower's weapons prefab (every launcher and area skill with its projectile
templates, looks and sounds), the animation controllers of the time bomb and the field
stages, and the weapons' sound sources.

    python3 tools/content_gen/generate_weapons.py

Output is committed; the build does not run this. Each weapon has its own colour and shape so
that at game speed 3 on a phone they read apart: cyan ring arrows, lime side arrows, a magenta
rebound orb, black fused bombs with an orange blast, white arrows raining in a sky-blue circle,
violet black holes, the burning field (orange, red, purple, white-blue by stage), golden
triangle zones, electric-blue orbs and a pale shock-wave ring.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "UIKit", "Res")
SKILLS = os.path.join(ROOT, "Lvobjs", "Skills")
SOUNDS = os.path.join(ROOT, "AudioClips", "Sources")
ADDR = "Assets/UIKit/Res/"
CLIPS = ADDR + "AudioClips/"
W = ""  # references inside the prefab are paths from its root
# Weapon volumes sit on the shot layer (slot 12), which meets only enemies and the ground.


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def mesh(name, kind, color, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, emissive=None, unlit=False, variation=0.05):
    mat = {"color": color, "variation": variation}
    if emissive:
        mat["emissive"] = emissive
    if unlit:
        mat["unlit"] = True
    node = {"name": name, "position": list(pos), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "fields": {"mesh": kind, "material": mat}}]}
    if rot:
        node["rotation"] = list(rot)
    return node


def particles(name, color, end, size=(0.15, 0.3), life=(0.4, 0.8), speed=(0.5, 1.5), rate=12, looping=True,
              play=True, shape="Sphere", radius=0.4, gravity=0.0, blend="Additive", pos=(0, 0, 0), bursts=None,
              duration=1.0, maxp=48, angle=25, world=True, rot=None):
    node = {"name": name, "position": list(pos), "components": [{"type": "ParticleSystem", "fields": {
        "duration": duration, "looping": looping, "playOnAwake": play, "prewarm": False,
        "startLifetime": list(life), "startSpeed": list(speed), "startSize": list(size),
        "startColor": color, "endColor": end, "sizeOverLife": [1.0, 0.3], "gravity": gravity,
        "rateOverTime": rate, "bursts": bursts or [], "shape": shape, "shapeRadius": radius,
        "shapeAngle": angle, "maxParticles": maxp, "worldSpace": world, "blend": blend}}]}
    if rot:
        node["rotation"] = list(rot)
    return node


def trail(color, width, time=0.3, points=20):
    return {"name": "Trail", "components": [{"type": "TrailRenderer", "fields": {
        "time": time, "startWidth": width, "endWidth": 0.0, "startColor": color, "endColor": color[:7] + "00",
        "minVertexDistance": 0.15, "maxPoints": points, "blend": "Additive"}}]}


def sound(name, volume=0.8):
    return {"type": "AudioSource", "fields": {"mClipAddress": CLIPS + name + ".wav", "mVolume": volume,
                                              "mPlayOnAwake": False}}


def spin(deg, pulse=0.0, period=1.0):
    return {"type": "IdleMotion", "fields": {"spin": [0, deg, 0], "pulse": pulse, "pulsePeriod": period}}


def curve(path, prop, keys):
    return {"path": path, "property": prop,
            "keys": [[t, list(v) if isinstance(v, (list, tuple)) else v] for t, v in keys]}


# ------------------------------------------------------------------ projectiles

def arrow(name, component, colour, glow, path, extra=None):
    """A straight arrow: shaft, head, fletching and a long trail in its colour."""
    fields = {"mShootSpeed": 30, "mRender": path + "/Trail"}
    fields.update(extra or {})
    return {"name": name, "active": False, "layer": 12,
            "components": [{"type": "SphereCollider", "fields": {"radius": 0.4, "isTrigger": True}},
                           {"type": component, "fields": fields}],
            "children": [mesh("Shaft", "Box", colour, (0, 0, -0.3), (0.09, 0.09, 1.1), emissive=glow),
                         mesh("Head", "Cone", "#FFFFFF", (0, 0, 0.35), (0.26, 0.36, 0.26), rot=(90, 0, 0), emissive=glow),
                         mesh("Fletch", "Box", glow, (0, 0, -0.85), (0.32, 0.04, 0.22), emissive=glow, unlit=True),
                         trail(glow, 0.32, time=0.35)]}


def rebound_ball():
    return {"name": "Ball", "active": False, "layer": 12,
            "components": [{"type": "SphereCollider", "fields": {"radius": 0.6, "isTrigger": True}},
                           {"type": "ReboundBullet", "fields": {"mShootSpeed": 24, "mRender": W + "Rebound/Ball/Trail"}},
                           sound("Skill_Rebound", 0.6)],
            "children": [mesh("Orb", "Sphere", "#FF4AD8", scale=(0.8, 0.8, 0.8), emissive="#FF4AD8", unlit=True),
                         mesh("Core", "Sphere", "#FFFFFF", scale=(0.45, 0.45, 0.45), unlit=True),
                         {"name": "Halo", "rotation": [90, 0, 0], "components": [spin(0, 0.15, 0.4)],
                          "children": [mesh("Ring", "Torus", "#FF9AF0", scale=(1.4, 1.4, 1.4), emissive="#FF4AD8", unlit=True)]},
                         particles("Sparks", "#FF8AE8", "#FF00C000", size=(0.12, 0.24), life=(0.25, 0.45),
                                   speed=(0.5, 1.5), rate=30, radius=0.3, maxp=24),
                         trail("#FF4AD8", 0.55, time=0.45, points=28)]}


def time_bomb():
    path = W + "Bomb/Bomb"
    return {"name": "Bomb", "active": False, "layer": 12,
            "components": [{"type": "SphereCollider", "fields": {"radius": 2.8, "isTrigger": True}},
                           {"type": "TimeBombBullet", "fields": {
                               "mShootSpeed": 30, "mAnimator": path, "mFlyTime": 1.0,
                               "mCenterPosRate": [0.5, 3.0, 0.5], "mBlast": path, "mBombTime": 0.6,
                               "mRender": path + "/Trail"}},
                           {"type": "Animator", "fields": {"controller": ADDR + "Lvobjs/Skills/TimeBomb.controller"}},
                           sound("Skill_Bomb", 0.9)],
            "children": [{"name": "Shell", "children": [
                            mesh("Body", "Sphere", "#1E1E24", scale=(0.9, 0.9, 0.9), variation=0.0),
                            mesh("Band", "Torus", "#FF7A1A", scale=(0.95, 0.95, 0.95), emissive="#A03A00"),
                            mesh("Cap", "Cylinder", "#6A6A70", (0, 0.5, 0), (0.25, 0.16, 0.25)),
                            mesh("Fuse", "Cylinder", "#C8A060", (0, 0.7, 0), (0.06, 0.3, 0.06)),
                            particles("Spark", "#FFE060", "#FF400000", size=(0.14, 0.28), life=(0.15, 0.3),
                                      speed=(1.5, 3.0), rate=40, radius=0.05, pos=(0, 0.88, 0), maxp=24,
                                      gravity=0.4)]},
                         {"name": "Blast", "active": False, "children": [
                             mesh("Fire", "Sphere", "#FFB030", scale=(1, 1, 1), emissive="#FF6A00", unlit=True),
                             mesh("Shock", "Torus", "#FFE6A0", (0, -0.3, 0), (1, 1, 1), emissive="#FFA040", unlit=True),
                             particles("Burst", "#FFD060", "#FF200000", size=(0.5, 0.9), life=(0.35, 0.6),
                                       speed=(5, 9), rate=0, looping=False, radius=0.4, bursts=[[0, 40]],
                                       duration=0.6, maxp=48, gravity=0.3),
                             particles("Smoke", "#50484480", "#30303000", size=(0.9, 1.5), life=(0.6, 1.0),
                                       speed=(1, 2.5), rate=0, looping=False, radius=1.0, bursts=[[0.05, 14]],
                                       duration=0.8, maxp=16, blend="Alpha", gravity=-0.3)]},
                         trail("#FF8A30", 0.25, time=0.3)]}


def bomb_controller():
    fly = {"length": 0.4, "loop": True, "curves": [
        curve("Shell", "localEulerAngles", [(0, (0, 0, 0)), (0.2, (0, 180, 20)), (0.4, (0, 360, 0))]),
        curve("Shell", "localScale", [(0, (1, 1, 1)), (0.2, (1.12, 1.12, 1.12)), (0.4, (1, 1, 1))]),
        curve("Shell", "active", [(0, True)]), curve("Blast", "active", [(0, False)])]}
    bomb = {"length": 0.6, "loop": False, "curves": [
        curve("Shell", "active", [(0, False)]), curve("Blast", "active", [(0, True)]),
        curve("Blast/Fire", "localScale", [(0, (0.5, 0.5, 0.5)), (0.15, (5.2, 5.2, 5.2)), (0.6, (6.0, 0.3, 6.0))]),
        curve("Blast/Shock", "localScale", [(0, (1, 1, 1)), (0.35, (7.5, 7.5, 7.5)), (0.6, (8.5, 8.5, 8.5))])]}
    write(os.path.join(SKILLS, "TimeBomb.controller"), {
        "parameters": {}, "clips": {"BombFly": fly, "Bomb": bomb},
        "layers": [{"name": "Base Layer", "default": "BombFly",
                    "states": [{"name": "BombFly", "clip": "BombFly"}, {"name": "Bomb", "clip": "Bomb"}],
                    "transitions": []}]})


def arrow_shower():
    path = W + "Shower/Shower"
    falling = []
    for i in range(7):
        a = 2 * math.pi * i / 7
        r = 0.5 + (i % 3) * 0.15
        falling.append({"name": "Drop%d" % i, "position": [round(r * math.cos(a), 3), 0, round(r * math.sin(a), 3)],
                        "children": [{"name": "Arrow", "rotation": [90, 0, 0],
                                      "components": [{"type": "ItemFrontMove", "fields": {"mMoveSpeed": 0}},
                                                     {"type": "IdleMotion", "fields": {
                                                         "bobOffset": [0, 0, 0.9], "bobPeriod": 0.45,
                                                         "phase": round(i / 7.0, 3)}}],
                                      "children": [mesh("Shaft", "Box", "#F4FAFF", (0, 0, 0), (0.015, 0.015, 0.16),
                                                        emissive="#9AD8FF", unlit=True)]}]})
    return {"name": "Shower", "active": False, "layer": 12,
            "components": [{"type": "SphereCollider", "fields": {"radius": 5, "isTrigger": True}},
                           {"type": "ArrowShowerBullet", "fields": {
                               "mShootSpeed": 30, "mEffect": path + "/Rain", "mCollider": path,
                               "mAttackBetween": 0.3, "mAttackTime": 3.0, "mDamageRate": 0.5,
                               "mEffects": [path + "/Rain/Circle"], "mEffectScaleRate": 1.1}},
                           sound("Skill_Shower", 0.7)],
            "children": [{"name": "Rain", "children": [
                {"name": "Circle", "position": [0, 0.08, 0], "children": [
                    mesh("Ring", "Torus", "#8AD4FF", scale=(1.75, 1.75, 1.75), emissive="#4AB8FF", unlit=True),
                    mesh("Inner", "Torus", "#DFF4FF", scale=(0.9, 0.9, 0.9), emissive="#8AD4FF", unlit=True),
                    {"name": "Sky", "position": [0, 1.4, 0], "children": falling}]},
                particles("Streaks", "#EAF6FFFF", "#8AD4FF00", size=(0.12, 0.2), life=(0.5, 0.7),
                          speed=(0, 0), rate=70, shape="Circle", radius=4.0, pos=(0, 7, 0), gravity=3.0, maxp=64),
                particles("Splash", "#CFEFFF", "#4AB8FF00", size=(0.2, 0.35), life=(0.2, 0.35),
                          speed=(1, 2), rate=30, shape="Circle", radius=4.0, pos=(0, 0.15, 0), maxp=24)]}]}


def black_hole():
    path = W + "Field/BlackHoles/Hole"
    return {"name": "Hole", "active": False, "layer": 12,
            "components": [{"type": "SphereCollider", "fields": {"radius": 1.6, "isTrigger": True}},
                           {"type": "BlackHoleBullet", "fields": {"mEffect": path + "/Vortex", "mCollider": path,
                                                                  "mLifeTime": 5.0, "mPullRadius": 6.0,
                                                                  "mPullSpeed": 3.0}},
                           sound("Skill_BlackHole", 0.8)],
            "children": [{"name": "Vortex", "children": [
                mesh("Core", "Sphere", "#050008", (0, 0.5, 0), (1.5, 1.5, 1.5), variation=0.0, unlit=True),
                {"name": "Disc", "position": [0, 0.1, 0], "components": [spin(-220)], "children": [
                    mesh("Outer", "Torus", "#4A18B0", scale=(3.6, 1.5, 3.6), emissive="#2A0880", unlit=True),
                    mesh("Mid", "Torus", "#7A50F0", scale=(2.6, 1.2, 2.6), emissive="#4A20C0", unlit=True),
                    mesh("Arm0", "Box", "#6A40E0", (1.2, 0, 0), (1.4, 0.05, 0.14), rot=(0, 35, 0), emissive="#3A10A0", unlit=True),
                    mesh("Arm1", "Box", "#6A40E0", (-1.2, 0, 0), (1.4, 0.05, 0.14), rot=(0, 35, 0), emissive="#3A10A0", unlit=True),
                    mesh("Arm2", "Box", "#6A40E0", (0, 0, 1.2), (0.14, 0.05, 1.4), rot=(0, 35, 0), emissive="#3A10A0", unlit=True),
                    mesh("Arm3", "Box", "#6A40E0", (0, 0, -1.2), (0.14, 0.05, 1.4), rot=(0, 35, 0), emissive="#3A10A0", unlit=True)]},
                # Particles start on a wide disc and fly inwards: the hole pulls.
                particles("Pull", "#9A80FF", "#10004000", size=(0.2, 0.35), life=(0.6, 0.8), speed=(-4.5, -3.5),
                          rate=50, shape="Circle", radius=3.2, pos=(0, 0.3, 0), maxp=64)]}]}


# ------------------------------------------------------------------ area skills

def dashed_ring(colour, glow, radius=1.0, segments=40, width=0.035, height=0.06, y=0.06):
    """Short glowing dashes on a circle: a thin line at any scale, where a scaled torus grows fat."""
    dashes = []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        dashes.append(mesh("Dash%d" % i, "Box", colour, (radius * math.cos(a), y, radius * math.sin(a)),
                           (width, height, 2 * math.pi * radius / segments * 0.7), rot=(0, -math.degrees(a), 0),
                           emissive=glow, unlit=True))
    return dashes


def field():
    stages = []
    colours = [("#FF8A20", "#FF5A00"), ("#FF3A2A", "#C01000"), ("#C040FF", "#7010D0"), ("#BFE8FF", "#40A0FF")]
    for i, (c, e) in enumerate(colours):
        stages.append({"name": "Stage%d" % (i + 1), "active": False,
                       "components": [{"type": "Animator", "fields": {
                           "controller": ADDR + "Lvobjs/Skills/FieldStage.controller"}}],
                       "children": [{"name": "Glow", "children": dashed_ring(c, e, radius=0.9 - 0.06 * i, segments=36,
                                                                             width=0.05, height=0.1)}]})
    flames = particles("Flames", "#FF9A30", "#FF200000", size=(0.3, 0.6), life=(0.5, 0.9), speed=(0.5, 1.5),
                       rate=60, shape="Circle", radius=1.0, gravity=-0.6, maxp=96)
    flames["components"].append({"type": "FieldEffectItem", "fields": {"mEffect": W + "Field/Flames",
                                                                        "isParticle": False}})
    embers = {"name": "Embers", "components": [{"type": "FieldEffectItem", "fields": {"isParticle": True}}],
              "children": [particles("Rise", "#FFD070", "#FF600000", size=(0.08, 0.16), life=(0.8, 1.2),
                                     speed=(0.5, 1.2), rate=30, shape="Circle", radius=3.6, gravity=-0.8,
                                     maxp=48, world=False)]}
    look = {"name": "Look", "scale": [0, 0, 0], "active": False,
            "children": [{"name": "Edge", "components": [spin(12)], "children": dashed_ring("#FF7A20", "#FF4A00")}]
            + stages}
    zones = []
    for i in range(3):
        side = []
        for k in range(3):
            a0 = 2 * math.pi * k / 3 + math.pi / 2
            a1 = 2 * math.pi * (k + 1) / 3 + math.pi / 2
            x0, z0, x1, z1 = 2.2 * math.cos(a0), 2.2 * math.sin(a0), 2.2 * math.cos(a1), 2.2 * math.sin(a1)
            length = math.hypot(x1 - x0, z1 - z0)
            yaw = -math.degrees(math.atan2(z1 - z0, x1 - x0))
            side.append(mesh("Edge%d" % k, "Box", "#FFD83A", ((x0 + x1) / 2, 0.1, (z0 + z1) / 2), (length, 0.12, 0.22),
                             rot=(0, yaw, 0), emissive="#FFB000", unlit=True))
        zones.append({"name": "Zone%d" % i, "active": False, "children": side + [
            mesh("Floor", "Cylinder", "#806000", (0, 0.02, 0), (2.6, 0.01, 2.6), emissive="#503A00"),
            particles("Rays", "#FFE870", "#FFB00000", size=(0.2, 0.35), life=(0.5, 0.8), speed=(2.0, 3.5),
                      rate=30, shape="Circle", radius=1.3, gravity=-0.2, maxp=32, rot=(-90, 0, 0))]})
    triangle = {"name": "Triangle", "layer": 12,
                "components": [{"type": "SphereCollider", "fields": {"radius": 2.4, "isTrigger": True}},
                               {"type": "SphereCollider", "fields": {"radius": 2.4, "isTrigger": True}},
                               {"type": "SphereCollider", "fields": {"radius": 2.4, "isTrigger": True}},
                               {"type": "TriangleFieldCtrl", "fields": {
                                   "mItems": [W + "Field/Triangle/Zone%d" % i for i in range(3)],
                                   "mDamageRate": 0.5, "mCd": 5, "mStateTime": 5, "mTakeDamageBetween": 1}},
                               sound("Skill_Triangle", 0.6)],
                "children": zones}
    holes = {"name": "BlackHoles", "components": [{"type": "FieldBlackHoleCtrl", "fields": {
        "mBullet": W + "Field/BlackHoles/Hole", "mCd": 6, "mCreatRange": 3}}], "children": [black_hole()]}
    return {"name": "Field", "layer": 12,
            "components": [{"type": "SphereCollider", "fields": {"radius": 0, "isTrigger": True}},
                           {"type": "FieldCtrl", "fields": {
                               "mCollider": W + "Field", "mFields": [W + "Field/Look/Stage%d" % (i + 1) for i in range(4)],
                               "mField": W + "Field/Look", "mRate": 1.0, "mTriangleFieldCtrl": W + "Field/Triangle",
                               "mFieldBlackHoleCtrl": W + "Field/BlackHoles"}},
                           sound("Skill_Field", 0.5)],
            "children": [look, flames, embers, triangle, holes]}


def field_stage_controller():
    pulse = {"length": 1.2, "loop": True, "curves": [
        curve("Glow", "localScale", [(0, (1, 1, 1)), (0.6, (1.06, 1.6, 1.06)), (1.2, (1, 1, 1))])]}
    write(os.path.join(SKILLS, "FieldStage.controller"), {
        "parameters": {"Show": "bool"}, "clips": {"Pulse": pulse, "Idle": {"length": 1.0, "loop": True, "curves": []}},
        "layers": [{"name": "Base Layer", "default": "Idle",
                    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Pulse", "clip": "Pulse"}],
                    "transitions": [{"from": "Idle", "to": "Pulse", "conditions": [{"parameter": "Show", "mode": "if"}]},
                                    {"from": "Pulse", "to": "Idle", "conditions": [{"parameter": "Show", "mode": "ifNot"}]}]}]})


def orbs():
    balls = []
    for i in range(6):
        balls.append({"name": "Ball%d" % i, "active": False, "layer": 12, "position": [0, 1.4, 0],
                      "components": [{"type": "SphereCollider", "fields": {"radius": 1.0, "isTrigger": True}},
                                     {"type": "CircleBallItem", "fields": {"isInside": False}}],
                      "children": [mesh("Orb", "Sphere", "#3AB0FF", scale=(1.1, 1.1, 1.1), emissive="#1A70FF", unlit=True),
                                   mesh("Core", "Sphere", "#E8F6FF", scale=(0.55, 0.55, 0.55), unlit=True),
                                   particles("Crackle", "#A0DAFF", "#2060FF00", size=(0.12, 0.24), life=(0.15, 0.3),
                                             speed=(1.5, 3.0), rate=25, radius=0.45, maxp=16),
                                   trail("#50B8FF", 0.7, time=0.5, points=28)]})
    return {"name": "Orbs", "components": [{"type": "CircleBallCtrl", "fields": {
        "mItems": [W + "Orbs/Ball%d" % i for i in range(6)]}}], "children": balls}


def shock_wave():
    return {"name": "ShockWave", "active": False, "layer": 12,
            "components": [{"type": "SphereCollider", "fields": {"radius": 0, "isTrigger": True}},
                           {"type": "ShockWaveItem", "fields": {
                               "mMaxSize": 10, "mAnimationTime": 1.5, "mEffect": W + "ShockWave/Burst",
                               "mCollider": W + "ShockWave", "mRing": W + "ShockWave/Ring", "mPush": 2.5}},
                           sound("Skill_Wave", 0.8)],
            "children": [{"name": "Ring", "position": [0, 0.4, 0], "scale": [0, 1, 0], "children": [
                mesh("Wave", "Torus", "#E8F4FF", scale=(1, 3, 1), emissive="#90C8FF", unlit=True),
                mesh("Inner", "Torus", "#90C8FF", (0, 0, 0), (0.94, 1.5, 0.94), emissive="#5090FF", unlit=True)]},
                particles("Burst", "#E0F0FF", "#6090FF00", size=(0.4, 0.8), life=(1.0, 1.4), speed=(6, 7.5),
                          rate=0, looping=False, shape="Circle", radius=0.5, bursts=[[0, 80]], duration=1.5,
                          pos=(0, 0.4, 0), maxp=96)]}


def weapons():
    ring = {"name": "Ring", "components": [{"type": "PlayerArrowCtrl", "fields": {
                "mArrow": W + "Ring/Arrow", "mArrowKey": "SkillArrw"}}, sound("Skill_Ring", 0.7)],
            "children": [arrow("Arrow", "TowerBullet", "#2AC8F0", "#40E0FF", W + "Ring/Arrow", {"mKey": "SkillArrw"})]}
    side = {"name": "Side", "components": [{"type": "PlayerMultiArrowCtrl", "fields": {
                "mBullet": W + "Side/Arrow", "mMultiArrowBulletKey": "MultiArrowBullet"}}],
            "children": [arrow("Arrow", "MultiArrowBullet", "#7AD82A", "#B0FF4A", W + "Side/Arrow",
                               {"mKey": "MultiArrowBullet"})]}
    rebound = {"name": "Rebound", "components": [{"type": "PlayerReboundCtrl", "fields": {
        "mBullet": W + "Rebound/Ball", "mReboundKey": "mReboundKey"}}], "children": [rebound_ball()]}
    bomb = {"name": "Bomb", "layer": 12,
            "components": [{"type": "SphereCollider", "fields": {"radius": 15, "isTrigger": True}},
                           {"type": "PlayerTimeBombCtrl", "fields": {"mBullet": W + "Bomb/Bomb", "mTimeBombKey": "mTimeBombKey"}}],
            "children": [time_bomb()]}
    shower = {"name": "Shower", "components": [{"type": "PlayerArrowShowerCtrl", "fields": {
        "mBullet": W + "Shower/Shower", "mArrowShowerKey": "mArrowShowerKey", "mPlayerShootCount": 10}}],
        "children": [arrow_shower()]}
    return {"name": "Weapons", "components": [
        {"type": "TowerWeapons", "fields": {
            "mTowerCtrl": W + "Ring", "mMultiArrowCtrl": W + "Side", "mReboundCtrl": W + "Rebound",
            "mTimeBombCtrl": W + "Bomb", "mArrowShowerCtrl": W + "Shower", "mFieldCtrl": W + "Field",
            "mCircleCtrl": W + "Orbs", "mShockWave": W + "ShockWave"}},
        {"type": "UserSkillManager", "fields": {"mIsHaveUserSkill": False}}],
        "children": [ring, side, rebound, bomb, shower, field(), orbs(), shock_wave()]}


# ------------------------------------------------------------------ sounds

SOUND_SOURCES = {
    # A chord of plucked whooshes: many arrows leaving at once.
    "Skill_Ring": {"layers": [
        {"wave": "noise", "freq": 44100, "duration": 0.22, "env": {"a": 0.01, "d": 0.2, "s": 0.1, "r": 0.08},
         "lowpass": 1800, "lowpassEnd": 7000, "highpass": 500, "volume": 0.5},
        {"wave": "triangle", "freq": 660, "freqEnd": 990, "duration": 0.12, "chord": [0, 4, 7],
         "env": {"a": 0.002, "d": 0.1, "s": 0.1, "r": 0.06}, "volume": 0.35}]},
    # A rubbery boing.
    "Skill_Rebound": {"layers": [
        {"wave": "sine", "freq": 300, "freqEnd": 720, "duration": 0.12, "env": {"a": 0.002, "d": 0.1, "s": 0.2, "r": 0.05},
         "vibrato": {"rate": 30, "depth": 0.05}, "volume": 0.6}]},
    # A deep thump with a noisy crack.
    "Skill_Bomb": {"length": 0.9, "layers": [
        {"wave": "sine", "freq": 110, "freqEnd": 38, "duration": 0.45, "env": {"a": 0.002, "d": 0.4, "s": 0.2, "r": 0.3},
         "volume": 0.9},
        {"wave": "noise", "freq": 22050, "duration": 0.35, "env": {"a": 0.001, "d": 0.3, "s": 0.1, "r": 0.25},
         "lowpass": 3000, "lowpassEnd": 400, "volume": 0.7}]},
    # A patter of many small ticks.
    "Skill_Shower": {"layers": [
        {"wave": "noise", "freq": 44100, "duration": 0.03, "env": {"a": 0.001, "d": 0.03, "s": 0.0, "r": 0.02},
         "highpass": 2500, "volume": 0.5,
         "repeat": {"count": 12, "interval": 0.045, "intervalScale": 1.05, "volume": 0.93}}]},
    # A falling, wobbling hum.
    "Skill_BlackHole": {"length": 1.3, "layers": [
        {"wave": "saw", "freq": 220, "freqEnd": 55, "duration": 1.0, "env": {"a": 0.05, "d": 0.3, "s": 0.6, "r": 0.25},
         "lowpass": 1200, "lowpassEnd": 200, "vibrato": {"rate": 7, "depth": 0.06}, "volume": 0.5, "detune": 12}]},
    # A crackling roar.
    "Skill_Field": {"layers": [
        {"wave": "noise", "freq": 8000, "duration": 0.3, "env": {"a": 0.03, "d": 0.2, "s": 0.3, "r": 0.15},
         "lowpass": 900, "volume": 0.6}]},
    # A rising whoomp that spreads out.
    "Skill_Wave": {"length": 1.0, "layers": [
        {"wave": "sine", "freq": 70, "freqEnd": 160, "duration": 0.5, "env": {"a": 0.01, "d": 0.4, "s": 0.3, "r": 0.3},
         "volume": 0.8},
        {"wave": "noise", "freq": 44100, "duration": 0.6, "env": {"a": 0.05, "d": 0.5, "s": 0.1, "r": 0.3},
         "lowpass": 600, "lowpassEnd": 3500, "volume": 0.4}]},
    # A bright triad chime.
    "Skill_Triangle": {"layers": [
        {"wave": "triangle", "freq": 880, "duration": 0.25, "chord": [0, 5, 9],
         "env": {"a": 0.002, "d": 0.2, "s": 0.2, "r": 0.2}, "volume": 0.4}]},
}


def main():
    bomb_controller()
    field_stage_controller()
    write(os.path.join(SKILLS, "Weapons.lvobj"), weapons())
    for name, data in SOUND_SOURCES.items():
        write(os.path.join(SOUNDS, name + ".json"), data)
    print("generate_weapons: weapons prefab, 2 controllers, %d sounds" % len(SOUND_SOURCES))


if __name__ == "__main__":
    main()
