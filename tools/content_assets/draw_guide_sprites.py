#!/usr/bin/env python3
"""Draws the tutorial's sprites and the reward track's level badges as SVG sources:
the speech bubbles Guide01 to Guide08 (the words are part of the picture) and their tails, the pointing hand (up
and down) and its tap ring, and the milestone badges Reward_guan_blue (not reached) and Reward_guan_yelow
(reached). Same palette and outline style as draw_sprites.py.

    python3 tools/content_assets/draw_guide_sprites.py content/UIKit/Res/UIDesign/Sprites
"""
import os
import sys
from xml.sax.saxutils import escape

OUT = sys.argv[1] if len(sys.argv) > 1 else "."

INK = "#4A2E12"
RIM = "#7a3c04"

BUBBLES = {
    "Guide01": ["Tap PLAY to defend", "the spire!"],
    "Guide02": ["Draw a shape anywhere", "to cast a spell!"],
    "Guide03": ["The spell book shows", "every shape you can draw."],
    "Guide04": ["Take this card", "to grow stronger!"],
    "Guide05": ["Spend your coins", "on upgrades here."],
    "Guide06": ["The store is open!", "Chests hold hero cards."],
    "Guide07": ["Open this chest", "for free!"],
    "Guide08": ["Level up your heroes", "with cards and coins."],
}


def write(name, w, h, body, defs=""):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
                f'<defs>{defs}</defs>\n{body}\n</svg>\n')


def bubble(name, lines, w=640, h=210):
    body_h = h - 10
    # The bubble's body alone: the prompt screen sets its tail (guide_tail_down / _up) on the
    # side that faces the element, under the element's middle.
    path = (f"M30 10 H{w - 30} Q{w - 10} 10 {w - 10} 30 V{body_h - 20} Q{w - 10} {body_h} {w - 30} {body_h} "
            f"H30 Q10 {body_h} 10 {body_h - 20} V30 Q10 10 30 10 Z")
    # Both lines in one size, small enough for the longer to keep clear of the rim (DejaVu Sans
    # Bold runs about two thirds of an em a letter).
    size = min(46, int((w - 80) / (0.66 * max(len(line) for line in lines))))
    text = "".join(
        f'<text x="{w / 2}" y="{78 + i * 64}" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" '
        f'font-size="{size}" fill="{INK}">{escape(line)}</text>' for i, line in enumerate(lines))
    defs = '<linearGradient id="bb" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fffdf4"/><stop offset="1" stop-color="#f6e6c0"/></linearGradient>'
    write(name, w, h, f'<path d="{path}" transform="translate(0 4)" fill="#000" opacity="0.3"/>'
                      f'<path d="{path}" fill="url(#bb)" stroke="{RIM}" stroke-width="7" stroke-linejoin="round"/>{text}', defs)


GLOVE = ("M58 6 Q70 6 70 20 V70 Q76 60 86 62 Q96 64 96 76 V80 Q104 72 112 76 Q120 80 120 92 V96 Q128 90 134 96 "
         "Q140 102 140 112 V150 Q140 190 108 206 H60 Q40 196 28 170 L8 120 Q4 106 16 102 Q28 98 36 110 L46 128 "
         "V20 Q46 6 58 6 Z")


def glove_picture():
    return (f'<path d="{GLOVE}" transform="translate(3 5)" fill="#000" opacity="0.35"/>'
            f'<path d="{GLOVE}" fill="#ffffff" stroke="#1b2a44" stroke-width="7" stroke-linejoin="round"/>'
            '<path d="M70 70 V96 M96 80 V104 M120 96 V112" stroke="#9aa1a8" stroke-width="4" stroke-linecap="round"/>'
            '<rect x="56" y="196" width="60" height="14" rx="6" fill="#2f86e0" stroke="#1b2a44" stroke-width="4"/>')


def hand():
    # A white glove pointing up, its fingertip at the top centre (the sprite's pivot point).
    write("guide_hand", 150, 214, glove_picture())
    # The same glove turned round, pointing down onto an element at the screen's bottom edge
    # (the fingertip at the bottom centre).
    write("guide_hand_down", 150, 214, f'<g transform="rotate(180 75 107)">{glove_picture()}</g>')


def tails():
    # The tail points down from under a bubble (its top row overlaps the bubble's rim, which it
    # covers, so the two read as one shape); the second is the same turned upside down.
    w, h = 90, 64
    fill = f"M4 0 H{w - 4} L{w / 2} {h - 4} Z"
    rim = f"M4 8 L{w / 2} {h - 4} L{w - 4} 8"
    body = (f'<path d="{fill}" fill="#f6e6c0"/>'
            f'<path d="{rim}" fill="none" stroke="{RIM}" stroke-width="7" stroke-linejoin="round" stroke-linecap="round"/>')
    write("guide_tail_down", w, h, body)
    write("guide_tail_up", w, h, f'<g transform="rotate(180 {w / 2} {h / 2})">{body}</g>')


def ring():
    write("guide_ring", 160, 160,
          '<circle cx="80" cy="80" r="70" fill="none" stroke="#ffe98a" stroke-width="10" opacity="0.9"/>'
          '<circle cx="80" cy="80" r="52" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.7"/>')


def badge(name, light, main, dark, rim):
    defs = (f'<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="0.55" stop-color="{main}"/><stop offset="1" stop-color="{dark}"/></linearGradient>')
    shield = "M20 14 H200 Q212 14 212 26 V70 Q212 110 110 134 Q8 110 8 70 V26 Q8 14 20 14 Z"
    write(name, 220, 144,
          f'<path d="{shield}" transform="translate(0 5)" fill="#000" opacity="0.35"/>'
          f'<path d="{shield}" fill="url(#g)" stroke="{rim}" stroke-width="7" stroke-linejoin="round"/>'
          f'<path d="M24 24 H196 V44 Q110 60 24 44 Z" fill="#ffffff" opacity="0.3"/>', defs)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, lines in BUBBLES.items():
        bubble(name, lines)
    hand()
    tails()
    ring()
    badge("Reward_guan_blue", "#8fdcff", "#2f86e0", "#1d5cae", "#0f3268")
    badge("Reward_guan_yelow", "#ffe98a", "#f7a21b", "#d0740a", "#7a3c04")
    print(f"{len(BUBBLES) + 6} sprites written to {OUT}")


if __name__ == "__main__":
    main()
