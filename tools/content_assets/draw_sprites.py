#!/usr/bin/env python3
"""Draws the shared UI sprite set as SVG sources.

The SVG files under content/UIKit/Res/UIDesign/Sprites are the sources the build rasterises;
this script wrote the common set (buttons, panels, bars, icons, chests, markers) so that they
share one palette and one bevel style. Re-run it after changing a palette or a shape:

    python3 tools/content_assets/draw_sprites.py content/UIKit/Res/UIDesign/Sprites

It only rewrites the files it draws; hand-made SVGs in the folder are left alone.
The root element's data-slice="left bottom right top" gives the 9-slice border in pixels.
"""
import math
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else "."

# name: (light, main, dark, rim)
PALETTE = {
    "green": ("#b6f06a", "#4cb13a", "#2f7f27", "#174d15"),
    "blue": ("#8fdcff", "#2f86e0", "#1d5cae", "#0f3268"),
    "yellow": ("#ffe98a", "#f7a21b", "#d0740a", "#7a3c04"),
    "red": ("#ff9b8a", "#dd3b2e", "#a8231b", "#5e0f0b"),
    "grey": ("#e2e5e8", "#9aa1a8", "#737a82", "#3f444a"),
    "purple": ("#e2b0ff", "#9446de", "#6a2aa8", "#3a1163"),
}
GOLD = ("#fff2a8", "#f4c02c", "#c98a10", "#6e4204")
WOOD = ("#a8703f", "#7a4a24", "#5a3317", "#2e1808")
PARCH = ("#fbf1d9", "#f0dcb0", "#dcc08a", "#8a6a3a")
SLATE = ("#4c5a80", "#2e3856", "#222a42", "#10152a")

written = []


def svg(name, w, h, body, defs="", slice_=None):
    attr = f' data-slice="{slice_[0]} {slice_[1]} {slice_[2]} {slice_[3]}"' if slice_ else ""
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{attr}>\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)
    written.append(name)


def vgrad(gid, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">{s}</linearGradient>'


def rgrad(gid, stops, cx=0.5, cy=0.4, r=0.6):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


GLOSS = vgrad("gloss", [(0, "#ffffff"), (1, "#ffffff00")])
SHADOW = '<filter id="ds" x="-20%" y="-20%" width="140%" height="150%"><feDropShadow dx="0" dy="3" stdDeviation="2" flood-color="#000" flood-opacity="0.45"/></filter>'


# ---- bevelled buttons --------------------------------------------------------------

def bevel_rect(w, h, pal, r, x=0, y=0, gid="body"):
    light, main, dark, rim = pal
    return (f'<rect x="{x+2}" y="{y+4}" width="{w-4}" height="{h-6}" rx="{r}" fill="{rim}"/>'
            f'<rect x="{x+2}" y="{y+2}" width="{w-4}" height="{h-8}" rx="{r}" fill="{rim}"/>'
            f'<rect x="{x+6}" y="{y+6}" width="{w-12}" height="{h-16}" rx="{r-4}" fill="{dark}"/>'
            f'<rect x="{x+6}" y="{y+6}" width="{w-12}" height="{h-22}" rx="{r-4}" fill="url(#{gid})"/>'
            f'<rect x="{x+12}" y="{y+9}" width="{w-24}" height="{(h-22)*0.42:.1f}" rx="{max(2,r-8)}" fill="url(#gloss)" opacity="0.55"/>')


def button(name, pal, w=256, h=112, r=30):
    light, main, dark, rim = pal
    defs = vgrad("body", [(0, light), (0.55, main), (1, main)]) + GLOSS
    svg(name, w, h, bevel_rect(w, h, pal, r), defs, (48, 44, 48, 44))


def round_button(name, pal, d=112):
    light, main, dark, rim = pal
    defs = vgrad("body", [(0, light), (0.6, main), (1, dark)]) + GLOSS
    c = d / 2
    body = (f'<circle cx="{c}" cy="{c+2}" r="{c-2}" fill="{rim}"/>'
            f'<circle cx="{c}" cy="{c}" r="{c-4}" fill="{rim}"/>'
            f'<circle cx="{c}" cy="{c}" r="{c-8}" fill="{dark}"/>'
            f'<circle cx="{c}" cy="{c-2}" r="{c-9}" fill="url(#body)"/>'
            f'<ellipse cx="{c}" cy="{c*0.62}" rx="{c*0.62}" ry="{c*0.36}" fill="url(#gloss)" opacity="0.55"/>')
    svg(name, d, d, body, defs)


def tab(name, pal, active):
    w, h, r = 176, 120, 28
    light, main, dark, rim = pal
    defs = vgrad("body", [(0, light), (1, main if active else dark)]) + GLOSS
    body = (f'<path d="M2 {h} V{r+2} Q2 2 {r+2} 2 H{w-r-2} Q{w-2} 2 {w-2} {r+2} V{h} Z" fill="{rim}"/>'
            f'<path d="M7 {h} V{r+4} Q7 7 {r+4} 7 H{w-r-4} Q{w-7} 7 {w-7} {r+4} V{h} Z" fill="url(#body)"/>'
            f'<path d="M14 {h*0.5} V{r+6} Q14 12 {r+6} 12 H{w-r-6} Q{w-14} 12 {w-14} {r+6} V{h*0.5} Z" fill="url(#gloss)" opacity="{0.5 if active else 0.25}"/>')
    if active:
        body += f'<rect x="7" y="{h-8}" width="{w-14}" height="8" fill="{GOLD[1]}"/>'
    svg(name, w, h, body, defs, (44, 24, 44, 44))


# ---- panels and frames ----------------------------------------------------------------

def panel(name, outer, inner, size=128, border=44, rim_w=10, rivets=False, trim=GOLD[2]):
    s = size
    defs = vgrad("face", [(0, inner[0]), (1, inner[2])]) + vgrad("edge", [(0, outer[0]), (1, outer[2])])
    body = (f'<rect x="1" y="3" width="{s-2}" height="{s-4}" rx="22" fill="#00000055"/>'
            f'<rect x="1" y="1" width="{s-2}" height="{s-4}" rx="22" fill="{outer[3]}"/>'
            f'<rect x="4" y="4" width="{s-8}" height="{s-10}" rx="19" fill="url(#edge)"/>'
            f'<rect x="{rim_w}" y="{rim_w}" width="{s-2*rim_w}" height="{s-2*rim_w-2}" rx="{22-rim_w+4}" fill="{outer[3]}"/>'
            f'<rect x="{rim_w+2}" y="{rim_w+2}" width="{s-2*rim_w-4}" height="{s-2*rim_w-6}" rx="{22-rim_w+2}" fill="url(#face)"/>'
            f'<rect x="{rim_w+6}" y="{rim_w+6}" width="{s-2*rim_w-12}" height="{s-2*rim_w-14}" rx="{22-rim_w}" fill="none" stroke="{trim}" stroke-opacity="0.5" stroke-width="2"/>')
    if rivets:
        for cx, cy in ((rim_w - 3, rim_w - 3), (s - rim_w + 3, rim_w - 3), (rim_w - 3, s - rim_w + 1), (s - rim_w + 3, s - rim_w + 1)):
            body += (f'<circle cx="{cx}" cy="{cy}" r="7" fill="{GOLD[3]}"/><circle cx="{cx}" cy="{cy-1}" r="5" fill="{GOLD[1]}"/>'
                     f'<circle cx="{cx-1.5}" cy="{cy-2.5}" r="1.6" fill="#fff" opacity="0.8"/>')
    svg(name, s, s, body, defs, (border, border, border, border))


def frame(name, pal, size=96, border=32):
    s = size
    defs = vgrad("edge", [(0, pal[0]), (0.5, pal[1]), (1, pal[2])])
    body = (f'<rect x="3" y="3" width="{s-6}" height="{s-6}" rx="16" fill="none" stroke="{pal[3]}" stroke-width="6"/>'
            f'<rect x="3" y="3" width="{s-6}" height="{s-6}" rx="16" fill="none" stroke="url(#edge)" stroke-width="3.5"/>'
            f'<rect x="9" y="9" width="{s-18}" height="{s-18}" rx="11" fill="none" stroke="{pal[3]}" stroke-opacity="0.6" stroke-width="1.5"/>')
    svg(name, s, s, body, defs, (border, border, border, border))


def popup_bg():
    s, b = 256, 96
    defs = (vgrad("face", [(0, PARCH[0]), (1, PARCH[2])]) + vgrad("edge", [(0, WOOD[0]), (1, WOOD[2])])
            + vgrad("gold", [(0, GOLD[0]), (0.5, GOLD[1]), (1, GOLD[2])]))
    body = (f'<rect x="2" y="6" width="{s-4}" height="{s-8}" rx="34" fill="#00000066"/>'
            f'<rect x="2" y="2" width="{s-4}" height="{s-8}" rx="34" fill="{WOOD[3]}"/>'
            f'<rect x="6" y="6" width="{s-12}" height="{s-16}" rx="30" fill="url(#edge)"/>'
            f'<rect x="14" y="14" width="{s-28}" height="{s-32}" rx="24" fill="url(#gold)"/>'
            f'<rect x="19" y="19" width="{s-38}" height="{s-42}" rx="20" fill="{WOOD[3]}"/>'
            f'<rect x="22" y="22" width="{s-44}" height="{s-48}" rx="18" fill="url(#face)"/>'
            f'<rect x="30" y="30" width="{s-60}" height="{s-64}" rx="12" fill="none" stroke="{PARCH[3]}" stroke-opacity="0.45" stroke-width="2" stroke-dasharray="6 5"/>')
    for cx, cy in ((16, 16), (s - 16, 16), (16, s - 20), (s - 16, s - 20)):
        body += (f'<path d="M{cx} {cy-13} L{cx+13} {cy} L{cx} {cy+13} L{cx-13} {cy} Z" fill="{GOLD[3]}"/>'
                 f'<path d="M{cx} {cy-9} L{cx+9} {cy} L{cx} {cy+9} L{cx-9} {cy} Z" fill="url(#gold)"/>'
                 f'<circle cx="{cx}" cy="{cy}" r="3" fill="{GOLD[3]}"/>')
    svg("popup_bg", s, s, body, defs, (b, b, b, b))


def popup_title():
    w, h = 320, 104
    defs = vgrad("rib", [(0, "#ff8a6a"), (0.5, "#d83a2a"), (1, "#9a1c14")]) + GLOSS
    body = (f'<path d="M4 34 H52 V92 H4 L22 63 Z" fill="#7a140e"/>'
            f'<path d="M{w-4} 34 H{w-52} V92 H{w-4} L{w-22} 63 Z" fill="#7a140e"/>'
            f'<path d="M40 80 L52 92 V80 Z" fill="#3e0805"/><path d="M{w-40} 80 L{w-52} 92 V80 Z" fill="#3e0805"/>'
            f'<rect x="36" y="8" width="{w-72}" height="74" rx="10" fill="#5e0f0b"/>'
            f'<rect x="40" y="12" width="{w-80}" height="66" rx="8" fill="url(#rib)"/>'
            f'<rect x="40" y="16" width="{w-80}" height="4" fill="{GOLD[1]}" opacity="0.9"/>'
            f'<rect x="40" y="70" width="{w-80}" height="4" fill="{GOLD[1]}" opacity="0.9"/>'
            f'<rect x="48" y="22" width="{w-96}" height="22" rx="6" fill="url(#gloss)" opacity="0.35"/>')
    svg("popup_title", w, h, body, defs, (88, 30, 88, 30))


# ---- bars ------------------------------------------------------------------------------

def bar_bg():
    w, h = 64, 32
    defs = vgrad("bg", [(0, "#141824"), (1, "#2c3346")])
    body = (f'<rect x="1" y="1" width="{w-2}" height="{h-2}" rx="{(h-2)/2}" fill="#0a0c14"/>'
            f'<rect x="3" y="3" width="{w-6}" height="{h-6}" rx="{(h-6)/2}" fill="url(#bg)"/>'
            f'<rect x="6" y="{h-9}" width="{w-12}" height="3" rx="1.5" fill="#ffffff" opacity="0.08"/>')
    svg("bar_bg", w, h, body, defs, (16, 14, 16, 14))


def bar_fill(name, light, main, dark):
    w, h = 64, 26
    defs = vgrad("f", [(0, light), (0.5, main), (1, dark)]) + GLOSS
    body = (f'<rect x="0" y="0" width="{w}" height="{h}" rx="{h/2}" fill="{dark}"/>'
            f'<rect x="1" y="1" width="{w-2}" height="{h-3}" rx="{(h-3)/2}" fill="url(#f)"/>'
            f'<rect x="7" y="3" width="{w-14}" height="7" rx="3.5" fill="url(#gloss)" opacity="0.7"/>')
    svg(name, w, h, body, defs, (14, 12, 14, 12))


# ---- icons -----------------------------------------------------------------------------

def coin_body(c, r):
    return (f'<circle cx="{c}" cy="{c+3}" r="{r}" fill="{GOLD[3]}"/>'
            f'<circle cx="{c}" cy="{c}" r="{r}" fill="{GOLD[3]}"/>'
            f'<circle cx="{c}" cy="{c}" r="{r-3}" fill="url(#cg)"/>'
            f'<circle cx="{c}" cy="{c}" r="{r*0.7:.1f}" fill="none" stroke="{GOLD[2]}" stroke-width="3"/>'
            f'<path d="M{c} {c-r*0.45:.1f} L{c+r*0.3:.1f} {c} L{c} {c+r*0.45:.1f} L{c-r*0.3:.1f} {c} Z" fill="{GOLD[2]}"/>'
            f'<path d="M{c} {c-r*0.45:.1f} L{c+r*0.3:.1f} {c} L{c} {c} Z" fill="{GOLD[0]}" opacity="0.9"/>'
            f'<ellipse cx="{c-r*0.35:.1f}" cy="{c-r*0.45:.1f}" rx="{r*0.28:.1f}" ry="{r*0.14:.1f}" fill="#fff" opacity="0.7" transform="rotate(-35 {c-r*0.35:.1f} {c-r*0.45:.1f})"/>')


COIN_DEFS = rgrad("cg", [(0, GOLD[0]), (0.6, GOLD[1]), (1, GOLD[2])], 0.4, 0.35, 0.7)


def coin(name, size=96):
    svg(name, size, size, coin_body(size / 2, size / 2 - 6), COIN_DEFS)


def gem_shape(cx, cy, s, pal=("#bff6ff", "#4fd2ff", "#1f8fd8", "#0d3f78")):
    light, main, dark, rim = pal
    top, mid, bot = cy - 0.42 * s, cy - 0.12 * s, cy + 0.5 * s
    l, r = cx - 0.5 * s, cx + 0.5 * s
    il, ir = cx - 0.26 * s, cx + 0.26 * s
    P = lambda pts: " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)
    return (f'<polygon points="{P([(il, top), (ir, top), (r, mid), (cx, bot), (l, mid)])}" fill="{rim}" stroke="{rim}" stroke-width="6" stroke-linejoin="round"/>'
            f'<polygon points="{P([(il, top), (ir, top), (r, mid), (l, mid)])}" fill="{light}"/>'
            f'<polygon points="{P([(il, top), (cx, top), (cx - 0.1*s, mid), (l, mid)])}" fill="#ffffff" opacity="0.55"/>'
            f'<polygon points="{P([(l, mid), (r, mid), (cx, bot)])}" fill="{main}"/>'
            f'<polygon points="{P([(cx - 0.1*s, mid), (cx + 0.1*s, mid), (cx, bot)])}" fill="{light}" opacity="0.7"/>'
            f'<polygon points="{P([(cx + 0.1*s, mid), (r, mid), (cx, bot)])}" fill="{dark}"/>')


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        rr = ro if i % 2 == 0 else ri
        pts.append(f"{cx + rr*math.cos(a):.1f},{cy + rr*math.sin(a):.1f}")
    return " ".join(pts)


def star(name, filled=True, size=96):
    c = size / 2
    defs = vgrad("sg", [(0, "#fff6a0"), (0.6, "#ffc42a"), (1, "#f08a10")])
    pts = star_points(c, c + 4, c - 4, (c - 4) * 0.45)
    if filled:
        body = (f'<polygon points="{pts}" fill="#7a3c04" stroke="#7a3c04" stroke-width="8" stroke-linejoin="round"/>'
                f'<polygon points="{pts}" fill="url(#sg)"/>'
                f'<polygon points="{star_points(c, c + 4, (c-4)*0.55, (c-4)*0.25)}" fill="#fff" opacity="0.35"/>')
    else:
        body = (f'<polygon points="{pts}" fill="#2a2f3a" stroke="#14171e" stroke-width="8" stroke-linejoin="round"/>'
                f'<polygon points="{pts}" fill="#474f60"/>')
    svg(name, size, size, body, defs)


def outlined(path_d, fill, rim, width=7, extra=""):
    return (f'<path d="{path_d}" fill="{rim}" stroke="{rim}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"/>'
            f'<path d="{path_d}" fill="{fill}"/>{extra}')


HEART = "M48 84 C22 66 8 52 8 34 A20 20 0 0 1 48 24 A20 20 0 0 1 88 34 C88 52 74 66 48 84 Z"
DROP = "M48 8 C48 8 18 44 18 62 A30 30 0 0 0 78 62 C78 44 48 8 48 8 Z"
BOLT = "M56 6 L20 54 H44 L36 90 L76 38 H52 Z"
SWORD = "M70 10 L86 10 L86 26 L44 68 L36 60 Z M26 58 L38 70 M20 64 L32 52 L44 64 L32 76 Z M18 78 L28 88 L22 92 L8 90 L6 78 Z"


def icon(name, body, defs="", size=96):
    svg(name, size, size, body, defs)


def gear_path(cx, cy, ro, ri, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = ro if (i % 4) in (1, 2) else ri
        pts.append(f"{cx + rr*math.cos(a):.1f} {cy + rr*math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def chest(name, pal, w, h, open_=False, glow=False):
    light, main, dark, rim = pal
    defs = (vgrad("wood", [(0, WOOD[0]), (1, WOOD[2])]) + vgrad("band", [(0, light), (0.5, main), (1, dark)])
            + rgrad("glow", [(0, "#fffbe0"), (0.4, "#ffe680aa"), (1, "#ffe68000")], 0.5, 0.5, 0.5))
    x0, x1 = w * 0.1, w * 0.9
    yb0, yb1 = h * 0.48, h * 0.92
    body = ""
    if glow:
        body += f'<ellipse cx="{w/2}" cy="{h*0.42}" rx="{w*0.5}" ry="{h*0.42}" fill="url(#glow)"/>'
        for i in range(9):
            a = -160 + i * 17.5
            body += (f'<path d="M{w/2} {h*0.46} L{w/2 + w*0.6*math.cos(math.radians(a-3)):.1f} {h*0.46 + h*0.6*math.sin(math.radians(a-3)):.1f} '
                     f'L{w/2 + w*0.6*math.cos(math.radians(a+3)):.1f} {h*0.46 + h*0.6*math.sin(math.radians(a+3)):.1f} Z" fill="#fff6c0" opacity="0.45"/>')
    body += f'<ellipse cx="{w/2}" cy="{yb1+2}" rx="{w*0.42}" ry="{h*0.05}" fill="#00000055"/>'
    # box
    body += (f'<rect x="{x0}" y="{yb0}" width="{x1-x0}" height="{yb1-yb0}" rx="8" fill="{WOOD[3]}"/>'
             f'<rect x="{x0+5}" y="{yb0+4}" width="{x1-x0-10}" height="{yb1-yb0-9}" rx="5" fill="url(#wood)"/>'
             f'<rect x="{x0}" y="{yb0}" width="{x1-x0}" height="{h*0.07}" fill="{rim}"/>'
             f'<rect x="{x0+3}" y="{yb0+2}" width="{x1-x0-6}" height="{h*0.07-4}" fill="url(#band)"/>')
    for bx in (x0 + w * 0.08, x1 - w * 0.08 - w * 0.08):
        body += (f'<rect x="{bx}" y="{yb0}" width="{w*0.08}" height="{yb1-yb0}" fill="{rim}"/>'
                 f'<rect x="{bx+2}" y="{yb0}" width="{w*0.08-4}" height="{yb1-yb0-3}" fill="url(#band)"/>')
    if open_:
        # the lid thrown back, the inside shining
        body += (f'<path d="M{x0+4} {yb0} L{x0+w*0.06} {h*0.16} H{x1-w*0.06} L{x1-4} {yb0} Z" fill="{WOOD[3]}"/>'
                 f'<path d="M{x0+10} {yb0} L{x0+w*0.09} {h*0.2} H{x1-w*0.09} L{x1-10} {yb0} Z" fill="#3a1e0a"/>'
                 f'<ellipse cx="{w/2}" cy="{yb0+2}" rx="{(x1-x0)*0.42}" ry="{h*0.06}" fill="#fff3b0"/>'
                 + coin_body(w * 0.36, h * 0.07).replace('url(#cg)', GOLD[1]).replace(f'cx="{w*0.36}"', f'cx="{w*0.36}"')
                 )
        body += gem_shape(w * 0.58, yb0 - h * 0.04, w * 0.16)
    else:
        ly0 = h * 0.2
        body += (f'<path d="M{x0} {yb0} V{ly0+h*0.12} Q{x0} {ly0} {x0+w*0.12} {ly0} H{x1-w*0.12} Q{x1} {ly0} {x1} {ly0+h*0.12} V{yb0} Z" fill="{WOOD[3]}"/>'
                 f'<path d="M{x0+5} {yb0-3} V{ly0+h*0.13} Q{x0+5} {ly0+5} {x0+w*0.13} {ly0+5} H{x1-w*0.13} Q{x1-5} {ly0+5} {x1-5} {ly0+h*0.13} V{yb0-3} Z" fill="url(#wood)"/>')
        for bx in (x0 + w * 0.08, x1 - w * 0.16):
            body += (f'<rect x="{bx}" y="{ly0+2}" width="{w*0.08}" height="{yb0-ly0-2}" fill="{rim}"/>'
                     f'<rect x="{bx+2}" y="{ly0+4}" width="{w*0.08-4}" height="{yb0-ly0-6}" fill="url(#band)"/>')
        body += (f'<rect x="{x0}" y="{yb0-h*0.05}" width="{x1-x0}" height="{h*0.07}" fill="{rim}"/>'
                 f'<rect x="{x0+3}" y="{yb0-h*0.05+2}" width="{x1-x0-6}" height="{h*0.07-4}" fill="url(#band)"/>'
                 f'<path d="M{x0+w*0.12} {ly0+h*0.05} H{x1-w*0.2}" stroke="#ffffff" stroke-opacity="0.25" stroke-width="4" stroke-linecap="round"/>')
    # lock plate
    lx, ly = w / 2, yb0 + h * 0.03
    body += (f'<rect x="{lx-w*0.09}" y="{ly-h*0.08}" width="{w*0.18}" height="{h*0.2}" rx="6" fill="{rim}"/>'
             f'<rect x="{lx-w*0.09+3}" y="{ly-h*0.08+3}" width="{w*0.18-6}" height="{h*0.2-6}" rx="4" fill="url(#band)"/>'
             f'<circle cx="{lx}" cy="{ly}" r="{w*0.025:.1f}" fill="{rim}"/><rect x="{lx-w*0.012:.1f}" y="{ly}" width="{w*0.024:.1f}" height="{h*0.06:.1f}" fill="{rim}"/>')
    svg(name, w, h, body, defs)


def skull(cx, cy, s, fill="#f4efe4", rim="#2a1a1a"):
    return (f'<path d="M{cx-s*0.42} {cy} A{s*0.42} {s*0.42} 0 1 1 {cx+s*0.42} {cy} V{cy+s*0.12} L{cx+s*0.26} {cy+s*0.2} V{cy+s*0.36} H{cx-s*0.26} V{cy+s*0.2} L{cx-s*0.42} {cy+s*0.12} Z" '
            f'fill="{fill}" stroke="{rim}" stroke-width="{s*0.07:.1f}" stroke-linejoin="round"/>'
            f'<ellipse cx="{cx-s*0.17:.1f}" cy="{cy+s*0.02:.1f}" rx="{s*0.12:.1f}" ry="{s*0.13:.1f}" fill="{rim}"/>'
            f'<ellipse cx="{cx+s*0.17:.1f}" cy="{cy+s*0.02:.1f}" rx="{s*0.12:.1f}" ry="{s*0.13:.1f}" fill="{rim}"/>'
            f'<path d="M{cx} {cy+s*0.12} L{cx-s*0.06} {cy+s*0.22} H{cx+s*0.06} Z" fill="{rim}"/>'
            f'<path d="M{cx-s*0.13} {cy+s*0.28} V{cy+s*0.36} M{cx} {cy+s*0.28} V{cy+s*0.36} M{cx+s*0.13} {cy+s*0.28} V{cy+s*0.36}" stroke="{rim}" stroke-width="{s*0.04:.1f}"/>')


def badge(name, pal, inner, size=64):
    light, main, dark, rim = pal
    c = size / 2
    defs = rgrad("bd", [(0, light), (0.7, main), (1, dark)], 0.45, 0.35, 0.7)
    body = (f'<circle cx="{c}" cy="{c+1.5}" r="{c-2}" fill="{rim}"/><circle cx="{c}" cy="{c}" r="{c-2}" fill="{rim}"/>'
            f'<circle cx="{c}" cy="{c}" r="{c-5}" fill="url(#bd)"/>{inner}')
    svg(name, size, size, body, defs)


def pill_toggle(name, on, w=160, h=72, label=None):
    pal = PALETTE["green"] if on else PALETTE["grey"]
    light, main, dark, rim = pal
    r = h / 2
    defs = vgrad("tr", [(0, dark), (1, main)]) + vgrad("kn", [(0, "#ffffff"), (1, "#d8dde2")])
    kx = w - r if on else r
    body = (f'<rect x="2" y="4" width="{w-4}" height="{h-6}" rx="{r-2}" fill="{rim}"/>'
            f'<rect x="2" y="2" width="{w-4}" height="{h-6}" rx="{r-2}" fill="{rim}"/>'
            f'<rect x="6" y="6" width="{w-12}" height="{h-14}" rx="{r-6}" fill="url(#tr)"/>')
    if label:
        tx = (w - h + 6) / 2 if on else (w + h - 6) / 2  # middle of the track beside the knob
        body += (f'<text x="{tx:.1f}" y="{h/2+7}" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" '
                 f'font-size="19" fill="#ffffff" stroke="{rim}" stroke-width="3" paint-order="stroke">{label}</text>')
    else:
        glyph = (f'<path d="M{w*0.22} {h/2} l8 8 l16 -16" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>' if on else
                 f'<circle cx="{w*0.72}" cy="{h/2-2}" r="10" fill="none" stroke="#fff" stroke-width="5"/>')
        body += glyph
    body += (f'<circle cx="{kx}" cy="{h/2+1}" r="{r-6}" fill="{rim}"/>'
             f'<circle cx="{kx}" cy="{h/2-1}" r="{r-9}" fill="url(#kn)"/>')
    svg(name, w, h, body, defs)


def store_card(name, pal):
    w, h = 300, 360
    light, main, dark, rim = pal
    defs = (vgrad("bg", [(0, light), (0.5, main), (1, dark)])
            + rgrad("shine", [(0, "#ffffffaa"), (1, "#ffffff00")], 0.5, 0.42, 0.5))
    body = (f'<rect x="2" y="6" width="{w-4}" height="{h-8}" rx="26" fill="#00000055"/>'
            f'<rect x="2" y="2" width="{w-4}" height="{h-8}" rx="26" fill="{rim}"/>'
            f'<rect x="8" y="8" width="{w-16}" height="{h-20}" rx="20" fill="url(#bg)"/>')
    for i in range(12):
        a = i * 30
        body += (f'<path d="M{w/2} {h*0.42} L{w/2+260*math.cos(math.radians(a-6)):.1f} {h*0.42+260*math.sin(math.radians(a-6)):.1f} '
                 f'L{w/2+260*math.cos(math.radians(a+6)):.1f} {h*0.42+260*math.sin(math.radians(a+6)):.1f} Z" fill="#ffffff" opacity="0.09" clip-path="url(#clip)"/>')
    defs += f'<clipPath id="clip"><rect x="8" y="8" width="{w-16}" height="{h-20}" rx="20"/></clipPath>'
    body += (f'<ellipse cx="{w/2}" cy="{h*0.42}" rx="{w*0.42}" ry="{h*0.32}" fill="url(#shine)"/>'
             f'<rect x="14" y="14" width="{w-28}" height="{h-32}" rx="16" fill="none" stroke="{GOLD[1]}" stroke-opacity="0.8" stroke-width="3"/>')
    svg(name, w, h, body, defs)


def card(name, pal, back=False):
    # Frames stretch, so they are drawn small; the card back does not and keeps its size.
    w, h = (200, 280) if back else (120, 160)
    light, main, dark, rim = pal
    defs = vgrad("bg", [(0, light), (1, dark)]) + vgrad("gold", [(0, GOLD[0]), (0.5, GOLD[1]), (1, GOLD[2])])
    body = (f'<rect x="2" y="5" width="{w-4}" height="{h-7}" rx="18" fill="#00000055"/>'
            f'<rect x="2" y="2" width="{w-4}" height="{h-7}" rx="18" fill="{rim}"/>'
            f'<rect x="7" y="7" width="{w-14}" height="{h-17}" rx="14" fill="url(#gold)"/>'
            f'<rect x="12" y="12" width="{w-24}" height="{h-27}" rx="10" fill="{rim}"/>'
            f'<rect x="15" y="15" width="{w-30}" height="{h-33}" rx="8" fill="url(#bg)"/>')
    if back:
        c = w / 2
        cy = h / 2 - 4
        for k in range(6):
            body += f'<path d="M15 {40+k*40} L{w-15} {20+k*40}" stroke="#ffffff" stroke-opacity="0.07" stroke-width="10"/>'  # sheen
        body += (f'<circle cx="{c}" cy="{cy}" r="46" fill="{rim}"/><circle cx="{c}" cy="{cy}" r="41" fill="url(#gold)"/>'
                 f'<circle cx="{c}" cy="{cy}" r="33" fill="{dark}"/>'
                 f'<polygon points="{star_points(c, cy + 2, 26, 11)}" fill="url(#gold)"/>')
        for cx, cy2 in ((30, 30), (w - 30, 30), (30, h - 38), (w - 30, h - 38)):
            body += f'<path d="M{cx} {cy2-9} L{cx+9} {cy2} L{cx} {cy2+9} L{cx-9} {cy2} Z" fill="url(#gold)"/>'
        svg(name, w, h, body, defs)
    else:
        svg(name, w, h, body, defs, (40, 44, 40, 40))



# ---- sprites named by the configuration tables --------------------------------------

ARROW = "M16 80 L66 30 M54 22 L80 16 L74 42 Z M16 80 L12 64 M16 80 L32 84 M24 72 L20 58 M24 72 L38 76"
FLAME = "M48 6 C62 28 82 40 78 64 A30 30 0 0 1 18 64 C16 48 28 40 32 26 C40 40 44 44 48 48 C54 36 54 22 48 6 Z"
SHIELD = "M48 8 L82 20 V46 C82 68 66 82 48 90 C30 82 14 68 14 46 V20 Z"
EYE = "M6 48 Q48 8 90 48 Q48 88 6 48 Z"
UP = "M48 10 L84 48 H62 V86 H34 V48 H12 Z"


def snowflake(cx, cy, r, colour, rim):
    lines = ""
    for k in range(3):
        a = math.radians(90 + k * 60)
        dx, dy = r * math.cos(a), r * math.sin(a)
        lines += f"M{cx-dx:.1f} {cy-dy:.1f} L{cx+dx:.1f} {cy+dy:.1f} "
        for sgn in (1, -1):
            bx, by = cx + sgn * dx * 0.6, cy + sgn * dy * 0.6
            for t in (30, -30):
                b = a + math.radians(t) + (0 if sgn > 0 else math.pi)
                lines += f"M{bx:.1f} {by:.1f} L{bx + r*0.3*math.cos(b):.1f} {by + r*0.3*math.sin(b):.1f} "
    return (f'<path d="{lines}" stroke="{rim}" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="{lines}" stroke="{colour}" stroke-width="6" stroke-linecap="round"/>')


def symbol(kind):
    """A 96 x 96 emblem drawn in white-outlined colour, for badges."""
    stroke_arrow = lambda col: (f'<path d="{ARROW}" fill="none" stroke="#1a1a2a" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>'
                                f'<path d="{ARROW}" fill="{col}" stroke="{col}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>')
    orb = lambda col, hi: (f'<circle cx="48" cy="48" r="30" fill="#1a1a2a"/><circle cx="48" cy="48" r="26" fill="{col}"/>'
                           f'<circle cx="40" cy="38" r="10" fill="{hi}" opacity="0.8"/>')
    ring = lambda col: (f'<circle cx="48" cy="48" r="30" fill="none" stroke="#1a1a2a" stroke-width="18"/>'
                        f'<circle cx="48" cy="48" r="30" fill="none" stroke="{col}" stroke-width="10"/>')
    table = {
        "sword": outlined(SWORD, "#e8eef4", "#1a1a2a", 8),
        "bolt": outlined(BOLT, "#ffd23a", "#1a1a2a", 8),
        "heart": outlined(HEART, "#ff5a46", "#1a1a2a", 8),
        "regen": outlined(HEART, "#ff5a46", "#1a1a2a", 8) + outlined("M42 34 H54 V46 H66 V58 H54 V70 H42 V58 H30 V46 H42 Z", "#9cf06a", "#1a1a2a", 5),
        "drop": outlined(DROP, "#5fb4ff", "#1a1a2a", 8),
        "blood": outlined(DROP, "#e8302a", "#1a1a2a", 8),
        "flame": outlined(FLAME, "#ff9a1a", "#1a1a2a", 8) + '<path d="M48 40 C54 52 62 58 60 68 A12 12 0 0 1 36 68 C36 58 44 54 48 40 Z" fill="#fff1a0"/>',
        "snow": snowflake(48, 48, 36, "#d8f4ff", "#1a1a2a"),
        "shield": outlined(SHIELD, "#8fb0d0", "#1a1a2a", 8) + '<path d="M48 18 L72 27 V46 C72 62 62 72 48 78 Z" fill="#ffffff" opacity="0.3"/>',
        "ice_shield": outlined(SHIELD, "#a8e8ff", "#1a1a2a", 8) + snowflake(48, 48, 18, "#ffffff", "#2a6ee0"),
        "eye": outlined(EYE, "#ffffff", "#1a1a2a", 8) + '<circle cx="48" cy="48" r="15" fill="#2f86e0"/><circle cx="48" cy="48" r="7" fill="#10152a"/><circle cx="43" cy="43" r="4" fill="#fff"/>',
        "arrow": stroke_arrow("#f4e2b8"),
        "hawk": stroke_arrow("#ffd23a"),
        "pierce": stroke_arrow("#e8eef4") + '<path d="M30 30 L66 66" stroke="#ff5a46" stroke-width="4" stroke-dasharray="6 6"/>',
        "orb": orb("#b06af0", "#f0d8ff"),
        "orb_gold": orb("#f4c02c", "#fff7d0"),
        "bounce": orb("#4fd2ff", "#e0f8ff") + '<path d="M14 80 Q30 40 48 80 Q66 40 82 80" fill="none" stroke="#fff" stroke-width="4" stroke-dasharray="5 5"/>',
        "ring": ring("#ffc42a"),
        "fire_ring": ring("#ff6a1a") + outlined(FLAME, "#ffd23a", "#1a1a2a", 6).replace("<path", '<path transform="translate(30 28) scale(0.38)"'),
        "field": ring("#5fb4ff") + '<circle cx="48" cy="48" r="14" fill="#5fb4ff" opacity="0.6"/>',
        "target": ('<circle cx="48" cy="48" r="34" fill="#1a1a2a"/><circle cx="48" cy="48" r="30" fill="#fff"/>'
                   '<circle cx="48" cy="48" r="22" fill="#e8402f"/><circle cx="48" cy="48" r="14" fill="#fff"/><circle cx="48" cy="48" r="7" fill="#e8402f"/>'),
        "crit": outlined("M" + star_points(48, 48, 40, 18, 8, -90).replace(" ", " L"), "#ffb21a", "#1a1a2a", 7),
        "coin": coin_body(48, 32).replace("url(#cg)", GOLD[1]),
        "gem": gem_shape(48, 46, 66),
        "skull": skull(48, 44, 62),
        "up": outlined(UP, "#9cf06a", "#1a1a2a", 8),
        "play": outlined("M32 18 L78 48 L32 78 Z", "#ffffff", "#1a1a2a", 8),
        "speed": outlined("M14 22 L48 48 L14 74 Z M48 22 L82 48 L48 74 Z", "#ffffff", "#1a1a2a", 8),
        "auto": ('<text x="48" y="60" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="30" '
                 'fill="#ffffff" stroke="#1a1a2a" stroke-width="5" paint-order="stroke">AUTO</text>'),
        "shards": gem_shape(34, 56, 34) + gem_shape(62, 58, 30, ("#e0f8ff", "#a8e8ff", "#5fb4ff", "#0d3f78")) + gem_shape(48, 36, 40, ("#e0f8ff", "#a8e8ff", "#5fb4ff", "#0d3f78")),
    }
    return table[kind]


def emblem(name, pal, kind, size=96):
    light, main, dark, rim = pal
    c = size / 2
    defs = rgrad("bd", [(0, light), (0.7, main), (1, dark)], 0.45, 0.35, 0.7) + COIN_DEFS
    k = size / 96
    body = (f'<circle cx="{c}" cy="{c+2}" r="{c-2}" fill="{rim}"/><circle cx="{c}" cy="{c}" r="{c-2}" fill="{rim}"/>'
            f'<circle cx="{c}" cy="{c}" r="{c-5}" fill="url(#bd)"/>'
            f'<circle cx="{c}" cy="{c}" r="{c-5}" fill="none" stroke="{GOLD[1]}" stroke-width="3"/>'
            f'<g transform="translate({c - 48*0.78*k:.1f} {c - 48*0.78*k:.1f}) scale({0.78*k:.3f})">{symbol(kind)}</g>')
    svg(name, size, size, body, defs)


def scene_card(name, sky, ground, shapes):
    w, h = 320, 200
    defs = (vgrad("sky", [(0, sky[0]), (1, sky[1])]) + vgrad("gnd", [(0, ground[0]), (1, ground[1])])
            + f'<clipPath id="clip"><rect x="8" y="8" width="{w-16}" height="{h-16}" rx="16"/></clipPath>')
    tower = ('<path d="M150 150 L154 96 H166 L170 150 Z" fill="#3a3f4a"/><path d="M146 98 H174 V88 H146 Z" fill="#4a505c"/>'
             '<path d="M146 88 V82 H152 V88 M157 88 V82 H163 V88 M168 88 V82 H174 V88" fill="#4a505c"/>'
             '<path d="M160 60 L160 82" stroke="#2a2f36" stroke-width="2"/><path d="M160 60 L174 65 L160 70 Z" fill="#ff5a46"/>')
    body = (f'<rect x="2" y="5" width="{w-4}" height="{h-7}" rx="22" fill="#00000055"/>'
            f'<rect x="2" y="2" width="{w-4}" height="{h-7}" rx="22" fill="{WOOD[3]}"/>'
            f'<g clip-path="url(#clip)"><rect x="8" y="8" width="{w-16}" height="{h-16}" fill="url(#sky)"/>{shapes}'
            f'<path d="M8 150 Q90 132 160 146 T312 140 V200 H8 Z" fill="url(#gnd)"/>{tower}</g>'
            f'<rect x="8" y="8" width="{w-16}" height="{h-16}" rx="16" fill="none" stroke="{GOLD[1]}" stroke-width="4"/>')
    svg(name, w, h, body, defs)


def portrait(name, bg, skin, hair, outfit, hat=""):
    s = 160
    defs = rgrad("bg", [(0, bg[0]), (1, bg[1])], 0.5, 0.4, 0.7)
    body = (f'<rect x="2" y="5" width="{s-4}" height="{s-7}" rx="24" fill="#00000055"/>'
            f'<rect x="2" y="2" width="{s-4}" height="{s-7}" rx="24" fill="{GOLD[3]}"/>'
            f'<rect x="7" y="7" width="{s-14}" height="{s-17}" rx="19" fill="url(#bg)"/>'
            f'<clipPath id="c"><rect x="7" y="7" width="{s-14}" height="{s-17}" rx="19"/></clipPath><g clip-path="url(#c)">'
            f'<path d="M24 160 C28 118 52 108 80 108 C108 108 132 118 136 160 Z" fill="{outfit}" stroke="#1a1a2a" stroke-width="4"/>'
            f'<path d="M64 108 L80 130 L96 108" fill="none" stroke="{GOLD[1]}" stroke-width="5"/>'
            f'<rect x="70" y="88" width="20" height="24" fill="{skin}" stroke="#1a1a2a" stroke-width="3"/>'
            f'<ellipse cx="80" cy="70" rx="30" ry="33" fill="{skin}" stroke="#1a1a2a" stroke-width="4"/>'
            f'<path d="M50 66 C50 36 110 36 110 66 C104 52 92 48 80 48 C68 48 56 52 50 66 Z" fill="{hair}" stroke="#1a1a2a" stroke-width="3"/>'
            f'<ellipse cx="69" cy="72" rx="4" ry="5" fill="#1a1a2a"/><ellipse cx="91" cy="72" rx="4" ry="5" fill="#1a1a2a"/>'
            f'<path d="M72 88 Q80 93 88 88" fill="none" stroke="#1a1a2a" stroke-width="3" stroke-linecap="round"/>'
            f'{hat}</g>')
    svg(name, s, s, body, defs)


def table_sprites():
    card("skill_card_common", PALETTE["blue"])
    card("skill_card_special", PALETTE["purple"])
    card("skill_card_legend", PALETTE["yellow"])
    card("skill_card_weapon", PALETTE["red"])
    card("hero_card_normal", PALETTE["blue"])
    card("hero_card_epic", PALETTE["purple"])
    card("hero_card_legend", PALETTE["yellow"])

    coin("reward_coin", 112)
    icon("reward_gems", gem_shape(40, 56, 52, ("#ffc6f0", "#ff5ac8", "#c0288e", "#5e0c44"))
         + gem_shape(68, 60, 46, ("#c6ffd0", "#4fe07a", "#1f9a44", "#0d4a20")) + gem_shape(54, 46, 60), size=112)
    chest("reward_chest_wood", WOOD, 128, 112)
    chest("reward_chest_gold", GOLD, 128, 112)
    chest("reward_chest_royal", PALETTE["purple"], 128, 112)
    emblem("reward_auto_choose", PALETTE["green"], "auto", 112)
    emblem("reward_speed_up", PALETTE["blue"], "speed", 112)

    emblem("quest_boss", PALETTE["red"], "skull")
    emblem("quest_kill", PALETTE["red"], "sword")
    emblem("quest_play", PALETTE["green"], "play")
    emblem("quest_upgrade", PALETTE["blue"], "up")
    emblem("quest_chest", GOLD, "coin")

    skills = {
        "arrow": "arrow", "bounce": "bounce", "chainfire": "flame", "chill": "snow", "dragon": "flame",
        "dragonring": "fire_ring", "field": "field", "focus": "eye", "freeze": "snow", "frostskin": "ice_shield",
        "hawk": "hawk", "lifesteal": "blood", "mana": "drop", "orbpower": "orb_gold", "orbs": "orb",
        "pierce": "pierce", "range": "target", "regen": "regen", "ring": "ring", "shards": "shards",
        "speed": "bolt", "walls": "shield", "weakspot": "target", "wrath": "skull",
    }
    for key, kind in skills.items():
        emblem("hero_skill_" + key, PALETTE["blue"], kind)
    passives = {"coins": "coin", "crit": "crit", "critdmg": "crit", "damage": "sword", "health": "heart", "regen": "regen"}
    for key, kind in passives.items():
        emblem("hero_passive_" + key, PALETTE["purple"], kind)

    trees = "".join(f'<path d="M{x} 150 L{x+14} 108 L{x+28} 150 Z" fill="#1f6a2a"/><path d="M{x+4} 132 L{x+14} 100 L{x+24} 132 Z" fill="#2f8a34"/>'
                    for x in (30, 70, 210, 250))
    scene_card("scene_greenwood", ("#8fd8ff", "#e0f6ff"), ("#6cc04a", "#2f7f27"),
               '<path d="M8 140 Q80 96 150 132 T312 120 V160 H8 Z" fill="#8fd06a"/>' + trees)
    scene_card("scene_sunscorch", ("#ffd88a", "#fff2d0"), ("#f0c070", "#c8883a"),
               '<circle cx="250" cy="56" r="26" fill="#fff6c0"/><path d="M8 146 Q70 110 140 140 Q210 104 312 138 V160 H8 Z" fill="#e8b060"/>'
               '<path d="M60 150 V122 M60 132 H52 V124 M60 138 H68 V128" stroke="#4a7a2a" stroke-width="6" stroke-linecap="round" fill="none"/>')
    scene_card("scene_frostpeak", ("#9ab8e8", "#e8f0ff"), ("#f4f8ff", "#b8c8e0"),
               '<path d="M8 150 L70 60 L120 130 L180 40 L250 130 L290 90 L312 110 V160 H8 Z" fill="#7a8ab0"/>'
               '<path d="M58 78 L70 60 L84 80 L76 76 L70 84 Z M166 62 L180 40 L196 64 L186 60 L180 70 Z" fill="#ffffff"/>')
    scene_card("scene_ember", ("#5a1a1a", "#e86a2a"), ("#4a2a20", "#1a0a08"),
               '<path d="M8 150 L110 70 H150 L250 150 Z" fill="#3a1a14"/><path d="M118 70 L130 110 L142 70 Z" fill="#ff6a1a"/>'
               '<path d="M124 62 Q130 30 120 10 M134 62 Q146 34 140 14" stroke="#6a5a5a" stroke-width="10" fill="none" opacity="0.6"/>'
               '<path d="M8 168 Q80 156 150 170 T312 164" stroke="#ff8a1a" stroke-width="5" fill="none"/>')
    scene_card("scene_abyss", ("#1a0a2a", "#4a2a6a"), ("#2a1a3a", "#0a0414"),
               '<circle cx="70" cy="50" r="16" fill="#e0d0ff" opacity="0.8"/>'
               '<path d="M40 150 L52 100 L64 150 Z M240 150 L256 90 L272 150 Z M270 150 L280 116 L290 150 Z" fill="#b06af0"/>'
               '<path d="M46 150 L52 110 L56 150 Z M248 150 L256 104 L262 150 Z" fill="#f0d8ff" opacity="0.7"/>')

    helm = '<path d="M48 62 C48 30 112 30 112 62 H100 C98 50 90 44 80 44 C70 44 62 50 60 62 Z" fill="#c8d0d8" stroke="#1a1a2a" stroke-width="3"/>'
    hood = '<path d="M44 80 C40 30 120 30 116 80 C110 56 100 44 80 44 C60 44 50 56 44 80 Z" fill="#2f7f27" stroke="#1a1a2a" stroke-width="3"/>'
    wizard = '<path d="M46 58 L80 2 L114 58 Z" fill="#5a2aa8" stroke="#1a1a2a" stroke-width="3"/><path d="M40 58 H120" stroke="#1a1a2a" stroke-width="8"/><path d="M40 58 H120" stroke="#9446de" stroke-width="4"/>'
    crown = '<path d="M56 48 L60 26 L70 40 L80 22 L90 40 L100 26 L104 48 Z" fill="#f4c02c" stroke="#1a1a2a" stroke-width="3"/>'
    horns = '<path d="M54 50 Q36 30 44 14 Q50 34 62 42 Z M106 50 Q124 30 116 14 Q110 34 98 42 Z" fill="#f4efe4" stroke="#1a1a2a" stroke-width="3"/>'
    portrait("hero1_portrait", ("#8fdcff", "#1d5cae"), "#f4c8a0", "#8a4a20", "#2f86e0", hood.replace("#2f7f27", "#2f6ab0"))
    portrait("hero2_portrait", ("#b6f06a", "#2f7f27"), "#f0c098", "#e0b040", "#4cb13a", hood)
    portrait("hero3_portrait", ("#ff9b8a", "#a8231b"), "#e8b890", "#3a2a1a", "#a8231b", helm)
    portrait("hero4_portrait", ("#e2b0ff", "#6a2aa8"), "#f4d0b0", "#e8e8f0", "#6a2aa8", wizard)
    portrait("hero5_portrait", ("#ffe98a", "#d0740a"), "#f0c8a0", "#c86a20", "#d0740a", crown)
    portrait("hero6_portrait", ("#9aa1a8", "#222a42"), "#c8d8e0", "#2a2f36", "#2e3856", horns)


def store_sprites():
    chest("store_chest_wood", WOOD, 160, 140)
    chest("store_chest_gold", GOLD, 160, 140)
    chest("store_chest_royal", PALETTE["purple"], 160, 140)
    for n in (1, 2, 3):
        spots = [(28, 40), (8, 52), (48, 52), (16, 24), (40, 22), (28, 60)][:n * 2]
        svg(f"store_coins_{n}", 112, 112,
            "".join(f'<g transform="translate({dx} {dy}) scale(0.5)">{coin_body(56, 50)}</g>' for dx, dy in spots), COIN_DEFS)
        gems = [(56, 60, 56)] if n == 1 else [(38, 64, 40), (74, 64, 40), (56, 48, 50)][: 2 if n == 2 else 3]
        svg(f"store_gems_{n}", 112, 112, "".join(gem_shape(x, y, z) for x, y, z in gems))


# Skill card pictures: the tables name them after the card's title, plus the number of times the
# card was taken for cards whose picture changes; each gets the emblem of its theme.
SKILL_CARDS = {
    "Arrow Hurricane": ("blue", "hawk"), "Arrow Ring": ("blue", "ring"), "Arrow Shower": ("blue", "arrow"),
    "Arrow Storm": ("blue", "pierce"), "Black Hole0": ("purple", "orb"), "Black Hole1": ("purple", "orb_gold"),
    "Burning Ground": ("red", "flame"), "Chain Mastery": ("yellow", "bolt"), "Deadly Aim": ("red", "target"),
    "Deathblow": ("red", "skull"), "Eagle Eye": ("blue", "eye"), "Endless Chain": ("yellow", "bolt"),
    "Executioner Orbs": ("red", "orb"), "Fortify": ("grey", "shield"), "Frost Field": ("blue", "snow"),
    "Frost Orbs": ("blue", "bounce"), "Golden Touch": ("yellow", "coin"), "Guardian Orbs": ("green", "orb_gold"),
    "Heavy Orb": ("purple", "orb"), "Heroic Might": ("red", "sword"), "Iron Walls": ("grey", "shield"),
    "Keen Edge": ("grey", "sword"), "Life Burn": ("red", "fire_ring"), "Long Chain": ("yellow", "bolt"),
    "Mana Spring": ("blue", "drop"), "Master Fletcher": ("green", "arrow"), "More Orbs0": ("purple", "orb"),
    "More Orbs1": ("purple", "orb_gold"), "Orb Power": ("purple", "orb_gold"), "Orb Velocity": ("purple", "bounce"),
    "Power Shot": ("red", "pierce"), "Quick Draw": ("green", "bolt"), "Quick Pulse": ("blue", "field"),
    "Rebound Orb": ("blue", "bounce"), "Regeneration": ("green", "regen"), "Ricochet0": ("yellow", "bounce"),
    "Ricochet1": ("yellow", "bounce"), "Ricochet2": ("yellow", "bounce"), "Ring Expansion0": ("yellow", "ring"),
    "Ring Expansion1": ("yellow", "fire_ring"), "Ring Tempo": ("yellow", "ring"), "Searing Heat": ("red", "flame"),
    "Sharp Arrows": ("grey", "arrow"), "Shock Wave": ("blue", "field"), "Short Fuse": ("red", "fire_ring"),
    "Soul Drain": ("purple", "blood"), "Split Shot0": ("green", "arrow"), "Split Shot1": ("green", "pierce"),
    "Spreading Flames": ("red", "flame"), "Swift Arrows": ("green", "bolt"), "Time Bomb0": ("red", "fire_ring"),
    "Time Bomb1": ("red", "fire_ring"), "Time Bomb2": ("red", "skull"), "Titan Heart": ("red", "heart"),
    "Treasure Hunter": ("yellow", "gem"), "Trinity Ward": ("green", "shards"), "Vampiric Arrows": ("purple", "blood"),
    "Warlord Fury": ("red", "crit"), "Wide Shower": ("blue", "arrow"),
}


def skill_cards():
    for name, (colour, kind) in SKILL_CARDS.items():
        emblem(name, PALETTE[colour], kind, 96)


def main():
    os.makedirs(OUT, exist_ok=True)
    for colour in ("green", "blue", "yellow", "red", "grey", "purple"):
        button("btn_" + colour, PALETTE[colour])
        round_button("btn_round_" + colour, PALETTE[colour])
    button("Task_button_claim", PALETTE["green"], 220, 96, 26)
    button("Task_button_claim2", PALETTE["grey"], 220, 96, 26)
    tab("tab_on", PALETTE["yellow"], True)
    tab("tab_off", SLATE, False)

    panel("panel", WOOD, PARCH, rivets=True)
    panel("panel_dark", SLATE, ("#3a4566", "#2a3350", "#1e2640", "#0c1020"), trim=GOLD[1])
    panel("panel_light", PARCH, ("#fffaf0", "#f6ecd6", "#ecdcb8", "#a08050"), rim_w=6, border=32, trim=PARCH[3])
    frame("frame", GOLD)
    frame("frame_silver", ("#ffffff", "#c8d0d8", "#8a949e", "#3a4048"))
    popup_bg()
    popup_title()
    svg("white", 8, 8, '<rect width="8" height="8" fill="#fff"/>', "", (3, 3, 3, 3))

    bar_bg()
    bar_fill("bar_fill_red", "#ff9a8a", "#e8402f", "#9c1b12")
    bar_fill("bar_fill_blue", "#a0e4ff", "#2f8ae8", "#14489a")
    bar_fill("bar_fill_yellow", "#fff3a0", "#ffc21e", "#c87a06")
    bar_fill("bar_fill_green", "#c6f58a", "#52c23a", "#26761b")
    bar_fill("bar_fill_purple", "#e6b8ff", "#a14ee8", "#5a1c9a")

    coin("icon_coin")
    coin("Asd_icon_gold")
    icon("icon_gem", gem_shape(48, 46, 80))
    icon("Store_icon_gems1", gem_shape(40, 56, 52, ("#ffc6f0", "#ff5ac8", "#c0288e", "#5e0c44"))
         + gem_shape(68, 60, 46, ("#c6ffd0", "#4fe07a", "#1f9a44", "#0d4a20")) + gem_shape(54, 46, 60), size=112)
    star("icon_star", True)
    star("icon_star_empty", False)

    icon("icon_lock", (
        f'<path d="M28 44 V32 A20 20 0 0 1 68 32 V44" fill="none" stroke="#3f444a" stroke-width="16"/>'
        f'<path d="M28 44 V32 A20 20 0 0 1 68 32 V44" fill="none" stroke="#c8ced4" stroke-width="8"/>'
        f'<rect x="16" y="42" width="64" height="48" rx="10" fill="#5a3306"/>'
        f'<rect x="20" y="46" width="56" height="40" rx="7" fill="url(#lk)"/>'
        f'<circle cx="48" cy="62" r="7" fill="#5a3306"/><rect x="45" y="62" width="6" height="14" rx="2" fill="#5a3306"/>'
        f'<rect x="24" y="49" width="48" height="8" rx="4" fill="#fff" opacity="0.35"/>'), vgrad("lk", [(0, GOLD[0]), (0.5, GOLD[1]), (1, GOLD[2])]))

    light, main, dark, rim = PALETTE["red"]
    icon("btn_close", (
        f'<circle cx="48" cy="50" r="44" fill="{rim}"/><circle cx="48" cy="48" r="44" fill="{rim}"/>'
        f'<circle cx="48" cy="48" r="39" fill="{dark}"/><circle cx="48" cy="46" r="37" fill="url(#cb)"/>'
        f'<ellipse cx="48" cy="30" rx="24" ry="13" fill="url(#gloss)" opacity="0.55"/>'
        f'<path d="M33 31 L63 61 M63 31 L33 61" stroke="{rim}" stroke-width="16" stroke-linecap="round"/>'
        f'<path d="M33 31 L63 61 M63 31 L33 61" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>'),
        vgrad("cb", [(0, light), (0.6, main), (1, dark)]) + GLOSS)

    icon("icon_settings", (
        f'<path d="{gear_path(48, 50, 42, 32, 8)}" fill="#2a2f36"/>'
        f'<path d="{gear_path(48, 47, 40, 30, 8)}" fill="url(#gr)" stroke="#2a2f36" stroke-width="3" stroke-linejoin="round"/>'
        f'<circle cx="48" cy="47" r="14" fill="#2a2f36"/><circle cx="48" cy="47" r="9" fill="#5a6470"/>'),
        vgrad("gr", [(0, "#f4f6f8"), (1, "#98a2ae")]))

    white_glyph = lambda d: outlined(d, "#ffffff", "#1b2a44", 10)
    icon("icon_pause", white_glyph("M26 20 H40 V76 H26 Z M56 20 H70 V76 H56 Z"))
    icon("icon_play", white_glyph("M30 18 L78 48 L30 78 Z"))
    icon("icon_speed1", white_glyph("M32 22 L70 48 L32 74 Z"))
    icon("icon_speed2", white_glyph("M14 22 L48 48 L14 74 Z M48 22 L82 48 L48 74 Z"))
    icon("icon_speed3", white_glyph("M6 26 L32 48 L6 70 Z M35 26 L61 48 L35 70 Z M64 26 L90 48 L64 70 Z"))
    icon("icon_check", outlined("M14 50 L38 74 L84 24 L74 14 L38 52 L24 38 Z", "#5ed04a", "#174d15", 8))
    icon("Task_img_gou", outlined("M14 50 L38 74 L84 24 L74 14 L38 52 L24 38 Z", "#5ed04a", "#174d15", 8), size=96)
    icon("icon_back", white_glyph("M60 16 L28 48 L60 80 L70 70 L48 48 L70 26 Z"))
    icon("icon_plus", outlined("M40 14 H56 V40 H82 V56 H56 V82 H40 V56 H14 V40 H40 Z", "#ffffff", "#174d15", 8))
    icon("icon_video", (
        f'<rect x="8" y="22" width="80" height="54" rx="12" fill="#5e0f0b"/>'
        f'<rect x="12" y="26" width="72" height="46" rx="9" fill="url(#vb)"/>'
        f'<path d="M40 36 L62 49 L40 62 Z" fill="#fff"/>'), vgrad("vb", [(0, "#ff8a7a"), (1, "#c8281c")]))

    # stat icons
    icon("icon_atk", outlined(SWORD, "url(#st)", "#2a1a10", 8)
         + '<path d="M70 10 L86 10 L86 26 L58 54" stroke="#ffffff" stroke-opacity="0.6" stroke-width="3" fill="none"/>',
         vgrad("st", [(0, "#ffffff"), (1, "#a8b4c0")]))
    icon("icon_asp", outlined(BOLT, "url(#bo)", "#5a3306", 8), vgrad("bo", [(0, "#fff7a0"), (1, "#ffb21a")]))
    icon("icon_hp", outlined(HEART, "url(#he)", "#5e0f0b", 8)
         + '<ellipse cx="30" cy="34" rx="9" ry="6" fill="#fff" opacity="0.6" transform="rotate(-30 30 34)"/>',
         vgrad("he", [(0, "#ff8a7a"), (1, "#d0281c")]))
    icon("icon_mana", outlined(DROP, "url(#ma)", "#0f3268", 8)
         + '<ellipse cx="36" cy="58" rx="6" ry="10" fill="#fff" opacity="0.6" transform="rotate(20 36 58)"/>',
         vgrad("ma", [(0, "#a8e8ff"), (1, "#2a6ee0")]))
    icon("icon_range", (
        '<circle cx="48" cy="48" r="40" fill="#5e0f0b"/><circle cx="48" cy="48" r="36" fill="#ffffff"/>'
        '<circle cx="48" cy="48" r="28" fill="#e8402f"/><circle cx="48" cy="48" r="20" fill="#ffffff"/>'
        '<circle cx="48" cy="48" r="11" fill="#e8402f"/>'
        '<path d="M48 2 V22 M48 74 V94 M2 48 H22 M74 48 H94" stroke="#2a1a10" stroke-width="5" stroke-linecap="round"/>'))
    icon("icon_crit", outlined("M" + star_points(48, 48, 44, 20, 8, -90).replace(" ", " L"), "url(#cr)", "#7a1a04", 7)
         + f'<polygon points="{star_points(48, 48, 20, 9, 8, -67.5)}" fill="#fff" opacity="0.7"/>',
         vgrad("cr", [(0, "#fff1a0"), (0.5, "#ff9a1a"), (1, "#e8402f")]))

    # chests: rewarded-video (green), small diamond (gold), large diamond (purple)
    for tag, pal in (("lv", PALETTE["green"]), ("huang", GOLD), ("zi", PALETTE["purple"])):
        chest(f"Box_img_{tag}1", pal, 256, 224, open_=False)
        chest(f"Box_img_{tag}2", pal, 256, 224, open_=True, glow=True)
    chest("Store_icon_lv", PALETTE["green"], 160, 140)
    chest("Store_icon_jin", GOLD, 160, 140)
    chest("Store_icon_zi", PALETTE["purple"], 160, 140)
    store_card("Store_img_smBG", PALETTE["green"])
    store_card("Store_img_myBG", PALETTE["yellow"])
    store_card("Store_img_roBG", PALETTE["purple"])

    card("card_frame", PALETTE["blue"])
    card("card_frame_blue", PALETTE["blue"])
    card("card_frame_purple", PALETTE["purple"])
    card("card_frame_yellow", PALETTE["yellow"])
    card("Box_img_bei", PALETTE["blue"], back=True)

    # battle HUD markers and the level strip
    badge("Game_icon_boss", PALETTE["red"], skull(32, 29, 36))
    badge("Game_img_guan", GOLD, '<circle cx="32" cy="32" r="20" fill="#fff7d8" opacity="0.35"/>')
    badge("Game_img_wiin", PALETTE["green"],
          '<path d="M20 52 V12" stroke="#3a2a10" stroke-width="5" stroke-linecap="round"/>'
          '<path d="M22 13 H48 L42 22 L48 31 H22 Z" fill="#ffd23a" stroke="#7a3c04" stroke-width="3" stroke-linejoin="round"/>')
    for name, pal in (("Gmae_icon_green", PALETTE["green"]), ("Game_icon_huang", PALETTE["yellow"]), ("Game_icon_hui", PALETTE["grey"])):
        light, main, dark, rim = pal
        svg(name, 20, 20, f'<circle cx="10" cy="10" r="9" fill="{rim}"/><circle cx="10" cy="10" r="7" fill="url(#d)"/>'
            f'<circle cx="8" cy="7" r="2.5" fill="#fff" opacity="0.6"/>', rgrad("d", [(0, light), (1, main)]))
    for name, pal in (("Game_icon_lv", PALETTE["green"]), ("Game_icon_yellor", PALETTE["yellow"]), ("Game_icon_grey", PALETTE["grey"])):
        badge(name, pal, skull(24, 22, 26), size=48)
    pill_toggle("Game_button_on", True, 140, 64, "AUTO")
    pill_toggle("Game_button_off", False, 140, 64, "AUTO")
    pill_toggle("Setting_button_on", True)
    pill_toggle("Setting_button_off", False)

    # notices for drawn spells: no shape recognised, not enough mana
    icon("img_lan1", (
        '<circle cx="80" cy="82" r="74" fill="#0f3268"/><circle cx="80" cy="80" r="70" fill="url(#lb)"/>'
        '<path d="M40 100 C 40 40, 120 40, 120 80 C 120 110, 70 120, 60 90" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="8" stroke-linecap="round" stroke-dasharray="4 14"/>'
        '<text x="80" y="108" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="84" fill="#ffffff" stroke="#0f3268" stroke-width="6" paint-order="stroke">?</text>'),
        rgrad("lb", [(0, "#8fdcff"), (1, "#1d5cae")]), size=160)
    icon("img_lan2", (
        '<circle cx="80" cy="82" r="74" fill="#0f3268"/><circle cx="80" cy="80" r="70" fill="url(#lb)"/>'
        '<g transform="translate(32 28)">' + outlined(DROP, "#cfe9ff", "#0f3268", 8)
        + '<path d="M18 62 A30 30 0 0 0 78 62 Z" fill="#2a6ee0" opacity="0.35"/></g>'
        '<path d="M36 124 L124 36" stroke="#5e0f0b" stroke-width="18" stroke-linecap="round"/>'
        '<path d="M36 124 L124 36" stroke="#ff5a46" stroke-width="10" stroke-linecap="round"/>'),
        rgrad("lb", [(0, "#8fdcff"), (1, "#1d5cae")]), size=160)

    table_sprites()
    store_sprites()
    skill_cards()
    print(f"{len(written)} sprites written to {OUT}")


if __name__ == "__main__":
    main()
