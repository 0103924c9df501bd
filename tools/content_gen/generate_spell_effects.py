#!/usr/bin/env python3
"""Writes the three drawn-spell effects (mana01, Mana02, Mana03): particles that cover the
hero's range around the tower, a trigger sphere that hits every enemy inside it while the
effect plays, and the PlayerManaSkillItem values that decide the damage.

    python3 tools/content_gen/generate_spell_effects.py

The effect is shown under the game manager's object, at the tower; its size is the volume's.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "UIKit", "Res", "Lvobjs", "Effects")


def particles(name, start, end, pos=(0, 0, 0), rot=None, duration=0.6, life=(0.5, 0.7), speed=(1, 2),
              size=(0.3, 0.5), bursts=None, rate=0, shape="Sphere", radius=1.0, angle=20.0, gravity=0.0,
              drag=0.0, maxp=128, size_over=(1.0, 0.3)):
    node = {"name": name, "position": list(pos), "components": [{"type": "ParticleSystem", "fields": {
        "startDelay": 0.0, "duration": duration, "looping": False, "playOnAwake": True,
        "startLifetime": list(life), "startSpeed": list(speed), "startSize": list(size),
        "startColor": start, "endColor": end, "sizeOverLife": list(size_over), "gravity": gravity,
        "drag": drag, "rateOverTime": rate, "bursts": bursts or [], "shape": shape,
        "shapeRadius": radius, "shapeAngle": angle, "maxParticles": maxp, "worldSpace": True,
        "blend": "Additive"}}]}
    if rot:
        node["rotation"] = list(rot)
    return node


def hit_volume(radius):
    # The shots' layer: it meets only enemies and the ground, so a large volume costs few pairs.
    return {"name": "Check", "layer": "PlayerBullet", "position": [0, 1.0, 0], "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": radius}},
        {"type": "PlayerManaSkillCheck"}]}


def spell(name, comment, item, radius, children):
    return {"name": name, "comment": comment,
            "components": [{"type": "PlayerManaSkillItem", "fields": item}],
            "children": children + [hit_volume(radius)]}


def ring(n, r):
    return [(r * math.cos(2 * math.pi * i / n), r * math.sin(2 * math.pi * i / n)) for i in range(n)]


def mana01():
    # A storm of bolts striking all round the tower, then sparks on the ground.
    bolts = [particles("Bolt%d" % i, "#E0F4FF", "#3D8BFF00", pos=(x, 9, z), rot=(180, 0, 0), duration=0.5,
                       life=(0.3, 0.36), speed=(26, 30), size=(0.35, 0.5), bursts=[[0.05 * (i % 4), 24]],
                       shape="Cone", radius=0.3, angle=3, maxp=32, size_over=(1.0, 1.0))
             for i, (x, z) in enumerate(ring(8, 8.5))]
    sparks = particles("Sparks", "#FFFFFF", "#4FA8FF00", pos=(0, 0.3, 0), duration=0.6, life=(0.4, 0.6),
                       speed=(6, 12), size=(0.25, 0.4), bursts=[[0.15, 160]], shape="Circle", radius=9,
                       gravity=1.5, drag=1.0, maxp=192)
    return spell("mana01", "Drawn circle: a lightning storm over the hero's range, by attack.",
                 {"mUseATK": True, "mAtkDamageRate": 3.0}, 14.0, bolts + [sparks])


def mana02():
    # A wall of fire that rolls over the field, burning by attack and the hero's health.
    flames = particles("Flames", "#FFD070", "#FF300000", pos=(0, 0.2, 0), duration=0.9, life=(0.6, 0.9),
                       speed=(1.5, 3), size=(0.9, 1.4), bursts=[[0, 220], [0.3, 160]], shape="Circle",
                       radius=12, gravity=-2.5, drag=0.5, maxp=400)
    embers = particles("Embers", "#FFF2C0", "#FF600000", pos=(0, 0.5, 0), duration=0.8, life=(0.7, 1.1),
                       speed=(3, 6), size=(0.15, 0.25), bursts=[[0.1, 120]], shape="Hemisphere", radius=10,
                       gravity=-1.0, maxp=160)
    return spell("Mana02", "Drawn triangle: a ring of fire over the hero's range, by attack and health.",
                 {"mUseATK": True, "mAtkDamageRate": 2.0, "mUseHP": True, "mHPDamageRate": 0.1}, 14.0,
                 [flames, embers])


def mana03():
    # Holy light: a nova from the tower and columns of light on every enemy it touches.
    nova = particles("Nova", "#FFF6D0", "#FFD04000", pos=(0, 3, 0), duration=0.6, life=(0.7, 0.8),
                     speed=(16, 20), size=(0.6, 0.9), bursts=[[0, 220]], shape="Sphere", radius=0.5,
                     drag=0.6, maxp=240)
    ground = particles("Ground", "#FFFFFF", "#FFE08000", pos=(0, 0.2, 0), duration=0.6, life=(0.6, 0.8),
                       speed=(14, 18), size=(0.5, 0.7), bursts=[[0.05, 200]], shape="Circle", radius=0.5,
                       drag=0.4, maxp=220)
    motes = particles("Motes", "#FFFFFF", "#FFE8A000", pos=(0, 1, 0), duration=0.9, life=(0.7, 1.0),
                      speed=(0.3, 0.8), size=(0.2, 0.3), rate=200, shape="Sphere", radius=12, gravity=-0.6,
                      maxp=220)
    return spell("Mana03", "Drawn star: holy light over the hero's range, by attack and health; enemies light up.",
                 {"mUseATK": True, "mAtkDamageRate": 5.0, "mUseHP": True, "mHPDamageRate": 0.2,
                  "mIsHolylight": True}, 16.0, [nova, ground, motes])


def main():
    for doc in (mana01(), mana02(), mana03()):
        with open(os.path.join(ROOT, doc["name"] + ".lvobj"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
