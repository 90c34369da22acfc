#!/usr/bin/env python3
"""Writes the tutorial's layout, content/layouts/UserNode/tutorial.csb: the seven pages the tutorial dialog
plays over the frozen battle of the first stage.

Run by hand after a change (python3 tools/tutorial/tutorial_layout.py) and commit the layout with it; the
build copies the committed layout, and a test runs the script into a temporary file (its one argument) and
fails when the committed layout differs. The output depends on this script alone, so two runs give the same bytes.

The layout is authored around its origin, which the dialog puts at the screen centre: a screen point (x, y)
is (x - 360, y - 640) here, and the centre of board cell (column c, row r) is (180 c - 270, 105 r - 587.5).
Each page is a group "page_N" shown only in its frames (the dialog's page ranges); inside it, glow frames
ring what the page talks about, a glove shows the drag or the taps, and the caption ("caption_N") holds the
page's words once per language ("!ko" and "ko"). The pictures are tools/artgen/tutorial.cpp's. Timeline
frames: the dialog plays the pages at half speed, so 30 frames are one second. The screen's bottom-left
220 x 84 stays clear: the close button appears there. Every node name is unique, since tracks find nodes by
name.
"""
import json
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "layouts",
                                                          "UserNode", "tutorial.csb")
T = "Image/UI/Tutorial/"
nodes = []
tracks = []

def cell(c, r):
    return [180 * c - 270, 105 * r - 587.5]

def track(node, prop, keys):
    """A timeline track; keys are (frame, value) or (frame, value, ease), in frame order."""
    out = []
    for key in keys:
        k = {"frame": key[0], "value": key[1]}
        if len(key) > 2:
            k["ease"] = key[2]
        out.append(k)
    tracks.append({"node": node, "property": prop, "keys": out})

def sprite(name, image, pos, **kw):
    n = {"type": "sprite", "name": name, "image": image, "position": pos}
    n.update(kw)
    return n

def lang_pair(name, en, ko, pos, **kw):
    n = {"name": name, "position": pos, "cascadeOpacity": True,
         "children": [{"type": "sprite", "image": en, "language": "!ko"},
                      {"type": "sprite", "image": ko, "language": "ko"}]}
    n.update(kw)
    return n

def caption(page, pos, t0):
    name = "caption_%d" % page
    n = lang_pair(name, T + "caption_%d.png" % page, T + "caption_%d_ko.png" % page, pos)
    track(name, "opacity", [(t0, 80), (t0 + 10, 255)])
    track(name, "position", [(t0, [pos[0], pos[1] - 30], "out"), (t0 + 10, pos)])
    return n

def pulse(name, start, end, period=30, lo=1.0, hi=1.06):
    keys = []
    f = start
    up = False
    while f <= end:
        keys.append((f, hi if up else lo, "inOut"))
        up = not up
        f += period // 2
    track(name, "scale", keys)

def pop_in(name, t0, frames=12, big=1.6):
    track(name, "opacity", [(t0, 100), (t0 + frames, 255)])
    track(name, "scale", [(t0, big, "out"), (t0 + frames, 1.0)])

def bob(name, pos, start, end, dx=0, dy=14, period=24):
    keys = []
    f = start
    out = False
    while f <= end:
        keys.append((f, [pos[0] + (dx if out else 0), pos[1] + (dy if out else 0)], "inOut"))
        out = not out
        f += period // 2
    track(name, "position", keys)

def lerp(a, b, t):
    return [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t]

def drag(prefix, cells, t0, per_cell, hide_at=None):
    """A glove that presses on the first cell, drags through the others and lifts, leaving a trail."""
    pts = [cell(*c) for c in cells]
    out = []
    hand = prefix + "_hand"
    ring = prefix + "_press"
    tend = t0 + per_cell * (len(pts) - 1)
    # the trail: dots between cells, lit as the finger passes them
    k = 0
    for i in range(len(pts) - 1):
        for j, t in enumerate([0.0, 0.25, 0.5, 0.75]):
            name = "%s_dot%d" % (prefix, k)
            k += 1
            at = t0 + per_cell * i + int(per_cell * t)
            out.append(sprite(name, T + "trail_dot.png", lerp(pts[i], pts[i + 1], t), visible=False,
                              color=[120, 235, 255]))
            keys = [(0, False), (at, True)]
            if hide_at:
                keys.append((hide_at, False))
            track(name, "visible", keys)
    last = "%s_dot%d" % (prefix, k)
    out.append(sprite(last, T + "trail_dot.png", pts[-1], visible=False, color=[120, 235, 255]))
    track(last, "visible", [(0, False), (tend, True)] + ([(hide_at, False)] if hide_at else []))
    out.append(sprite(ring, T + "tap_ring.png", pts[0], opacity=0, color=[255, 230, 120]))
    track(ring, "scale", [(t0, 0.4, "out"), (t0 + 14, 1.3)])
    track(ring, "opacity", [(t0 - 1, 0, "step"), (t0, 255), (t0 + 14, 0)])
    out.append(sprite(hand, T + "hand.png", pts[0], anchor=[0.31, 0.94], opacity=0))
    track(hand, "opacity", [(t0 - 10, 0), (t0, 255), (tend + 6, 255), (tend + 16, 0)])
    track(hand, "scale", [(t0 - 10, 1.2, "in"), (t0, 1.0), (tend + 6, 1.0, "out"), (tend + 16, 1.2)])
    track(hand, "position", [(t0 + per_cell * i, p, "inOut") for i, p in enumerate(pts)])
    return out

def cell_frames(prefix, cells, start, end):
    out = []
    for i, c in enumerate(cells):
        name = "%s_cell%d" % (prefix, i)
        out.append(sprite(name, T + "frame_cell.png", cell(*c)))
        pulse(name, start, end, period=40, lo=1.0, hi=1.05)
    return out

def page(n, start, end, children, last_page=False):
    name = "page_%d" % n
    nodes.append({"name": name, "visible": n == 1, "_comment": "frames %d to %d" % (start, end),
                  "children": children})
    keys = [(0, n == 1, "step")]
    if n != 1:
        keys.append((start, True, "step"))
    if not last_page:
        keys.append((end + 1, False, "step"))
    track(name, "visible", keys)

HINT = [0, 608]
TIMEBAR = [5, 560]
GAUGE = [-180, 350]
FINISH = [0, 135]
CAP = [0, 80]
CAP_HUD = [0, 110]

# 1: the first hint at the top, and where its cars are on the board
ch = [sprite("p1_hint", T + "frame_hint.png", HINT)]
pulse("p1_hint", 0, 119)
ch += cell_frames("p1", [(0, 3), (1, 3)], 0, 119)
for i, c in enumerate([(0, 3), (1, 3)]):
    p = cell(*c)
    a = [p[0], p[1] + 100]
    ch.append(sprite("p1_arrow%d" % i, T + "arrow.png", a))
    bob("p1_arrow%d" % i, a, 0 + 6 * i, 119)
ch.append(caption(1, CAP, 0))
page(1, 0, 119, ch)

# 2: drag across the two cars
ch = cell_frames("p2", [(0, 3), (1, 3)], 120, 229)
ch += drag("p2", [(0, 3), (1, 3)], 140, 45)
ch.append(caption(2, CAP, 120))
page(2, 120, 229, ch)

# 3: three cars down the right column, before the time bar runs out
ch = [sprite("p3_bar", T + "frame_bar.png", TIMEBAR)]
pop_in("p3_bar", 235, 12, 1.2)
ch += cell_frames("p3", [(3, 4), (3, 3), (3, 2)], 235, 404)
ch += drag("p3", [(3, 4), (3, 3), (3, 2)], 265, 32)
ch.append(caption(3, CAP, 235))
page(3, 235, 404, ch)

# 4: a link that turns a corner, drawn once forwards and once from the other end
cells4 = [(2, 1), (3, 1), (3, 0)]
ch = cell_frames("p4", cells4, 410, 589)
ch += drag("p4a", cells4, 428, 26, hide_at=508)
ch += drag("p4b", list(reversed(cells4)), 518, 26)
ch.append(caption(4, CAP, 410))
page(4, 410, 589, ch)

# 5: the combine gauge: opening (595-645), then the gauge filling to the robot's assembly (645-755)
ch = [sprite("p5_gauge", T + "frame_gauge.png", GAUGE)]
pop_in("p5_gauge", 595)
pulse("p5_gauge", 607, 755)
arrow5 = [GAUGE[0], GAUGE[1] - 90]
ch.append(sprite("p5_arrow", T + "arrow.png", arrow5, rotation=180, opacity=0))
track("p5_arrow", "opacity", [(600, 0), (612, 255)])
bob("p5_arrow", arrow5, 612, 755, dy=-14)
ch.append(caption(5, CAP_HUD, 595))
demo = [0, -40]
ch.append({"name": "p5_demo", "position": demo, "cascadeOpacity": True, "opacity": 0, "children": [
    sprite("p5_demo_frame", "Image/UI/Image/frame_robotpercent.png", [0, 0]),
    sprite("p5_demo_bar", "Image/UI/ProgressBar/progressbar_robotpercent.png", [-200, 0], anchor=[0, 0.5],
           scale=[0.02, 1]),
]})
track("p5_demo", "opacity", [(645, 0), (655, 255)])
track("p5_demo_bar", "scale", [(645, [0.02, 1], "step"), (660, [0.02, 1], "out"), (672, [0.35, 1], "step"),
                               (682, [0.35, 1], "out"), (694, [0.7, 1], "step"), (704, [0.7, 1], "out"),
                               (716, [1, 1])])
ch.append(lang_pair("p5_combine", "Image/Effect/Sign/sign_combine.png", "Image/Effect/Sign/sign_combine_ko.png",
                    [0, -40], opacity=0, scale=0.3))
track("p5_combine", "opacity", [(0, 0, "step"), (718, 0), (726, 255)])
track("p5_combine", "scale", [(718, 0.3, "out"), (730, 0.62), (740, 0.56, "inOut"), (755, 0.6)])
page(5, 595, 755, ch)

# 6: the attack gauge: opening (775-826), then three rounds of three hints and a blow, the third special
ch = [sprite("p6_gauge", T + "frame_gauge.png", GAUGE)]
pop_in("p6_gauge", 775)
pulse("p6_gauge", 787, 1277)
arrow6 = [GAUGE[0], GAUGE[1] - 90]
ch.append(sprite("p6_arrow", T + "arrow.png", arrow6, rotation=180, opacity=0))
track("p6_arrow", "opacity", [(780, 0), (792, 255), (826, 255), (836, 0)])
bob("p6_arrow", arrow6, 792, 836, dy=-14)
ch.append(caption(6, CAP_HUD, 775))
ch.append(sprite("p6_slots", "Image/UI/HUD/attack_slots.png", [0, -40], opacity=0))
track("p6_slots", "opacity", [(826, 0), (836, 255)])
for i in range(3):
    name = "p6_slot%d" % i
    ch.append(sprite(name, "Image/UI/Image/gauge_basic_attack_0%d.png" % (i + 1), [-128 + 128 * i, -40],
                     visible=False))
    keys = [(0, False)]
    for r in range(3):
        c0 = 836 + 145 * r
        keys += [(c0 + 20 + 30 * i, True), (c0 + 125, False)]
    track(name, "visible", keys)
    track(name, "scale", sum([[(836 + 145 * r + 20 + 30 * i, 1.4, "out"), (836 + 145 * r + 32 + 30 * i, 1.0)]
                              for r in range(3)], []))
for r in range(3):
    name = "p6_burst%d" % r
    c0 = 836 + 145 * r + 108
    big = r == 2
    ch.append(sprite(name, T + "burst.png", [-150 + 30 * r, 250 - 10 * r], opacity=0))
    track(name, "opacity", [(c0 - 1, 0, "step"), (c0, 255), (c0 + 22, 0)])
    track(name, "scale", [(c0, 0.3, "out"), (c0 + 12, 1.3 if big else 0.8)])
ch.append(sprite("p6_special", "Image/UI/Image/ico_special_attack_rocketpunch_sp.png", [230, -40], opacity=0))
track("p6_special", "opacity", [(0, 0, "step"), (1126, 0), (1136, 255), (1250, 255), (1262, 0)])
track("p6_special", "scale", [(1126, 2.2, "out"), (1140, 1.2)])
page(6, 775, 1277, ch)

# 7: the finisher: tap cars quickly while the gauge in the middle fills
ch = [sprite("p7_gauge", T + "frame_finish.png", FINISH)]
pop_in("p7_gauge", 1305, 12, 1.3)
pulse("p7_gauge", 1317, 1420, period=20)
taps = [(1, 2), (3, 3), (2, 1), (0, 4), (3, 0), (2, 2)]
hand = "p7_hand"
t0 = 1318
ch_t = []
pos_keys, scale_keys = [], []
for i, c in enumerate(taps):
    t = t0 + 14 * i
    p = cell(*c)
    pos_keys += [(t - 6, p, "step"), (t + 6, p, "inOut")]
    scale_keys += [(t - 4, 1.15, "in"), (t, 0.92, "out"), (t + 5, 1.1)]
    ring = "p7_ring%d" % i
    ch_t.append(sprite(ring, T + "tap_ring.png", p, opacity=0, color=[255, 220, 90]))
    track(ring, "opacity", [(t - 1, 0, "step"), (t, 255), (t + 14, 0)])
    track(ring, "scale", [(t, 0.4, "out"), (t + 14, 1.3)])
ch += ch_t
ch.append(sprite(hand, T + "hand.png", cell(*taps[0]), anchor=[0.31, 0.94], opacity=0))
track(hand, "opacity", [(t0 - 12, 0), (t0 - 4, 255), (t0 + 14 * len(taps), 255), (t0 + 14 * len(taps) + 10, 0)])
# step keys jump the glove from cell to cell; each press is a quick squeeze
track(hand, "position", sorted(pos_keys, key=lambda k: k[0]))
track(hand, "scale", scale_keys)
ch.append(caption(7, [0, 528], 1305))
page(7, 1305, 1420, ch, last_page=True)

doc_comment = ("Written by tools/tutorial/tutorial_layout.py; change the script, not this file. The seven "
               "tutorial pages, authored around the screen centre.")


def write(path):
    """One node per line inside each page, one track per line: readable diffs, stable bytes."""
    one = lambda v: json.dumps(v, ensure_ascii=False)
    lines = ["{", '  "_comment": %s,' % one(doc_comment), '  "name": "tutorial",', '  "nodes": [']
    for i, page_node in enumerate(nodes):
        head = {k: v for k, v in page_node.items() if k != "children"}
        lines.append("    " + one(head)[:-1] + ', "children": [')
        kids = page_node["children"]
        for j, kid in enumerate(kids):
            lines.append("      " + one(kid) + ("," if j + 1 < len(kids) else ""))
        lines.append("    ]}" + ("," if i + 1 < len(nodes) else ""))
    lines += ["  ],", '  "timeline": {"duration": 1420, "speed": 0.5, "tracks": [']
    for i, t in enumerate(tracks):
        lines.append("    " + one(t) + ("," if i + 1 < len(tracks) else ""))
    lines += ["  ]}", "}", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


write(OUT)
