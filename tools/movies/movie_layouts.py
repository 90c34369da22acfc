#!/usr/bin/env python3
"""Writes the four cut-scene layouts in content/layouts/UserNode/Movie/: the opening, the movies before act 2
and act 3, and the ending.

Run by hand after a change (python3 tools/movies/movie_layouts.py) and commit the layouts with it; the build
copies the committed layouts, and a test runs the script into a temporary folder (its one argument) and fails
when the committed layouts differ. The output depends on this script alone, so two runs give the same bytes.

Each movie is a few shots: groups shown one after another by a visibility track, over a black fade, a white
flash and two cinema bars. A shot is built from the game's own pictures (monsters, the robot's twelve bones
placed as docs/art.md gives them, buildings, cars, effects) and the movie pictures of tools/artgen/movies.cpp.
Captions are text nodes on the caption plate, once per language ("!ko" and "ko"); the title cards are
pictures in both languages. Frames are timeline frames: the movie player runs at half speed, so 30 frames
are one second. Every node name is unique in its movie, since the tracks find nodes by name.
"""
import json
import math
import os
import random
import re
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "layouts",
                                                          "UserNode", "Movie")
FONT = "Font/NanumBarunGothic.ttf"
M = "Image/Movie/"

class Movie:
    def __init__(self, name, duration):
        self.name = name
        self.duration = duration
        self.tracks = []

    def track(self, node, prop, keys):
        ks = []
        for k in keys:
            d = {"frame": k[0], "value": k[1]}
            if len(k) > 2 and k[2] != "linear":
                d["ease"] = k[2]
            ks.append(d)
        ks.sort(key=lambda d: d["frame"])
        self.tracks.append({"node": node, "property": prop, "keys": ks})

    def shown(self, node, start, end):
        keys = []
        if start > 0:
            keys.append((0, False))
        keys.append((start, True))
        if end < self.duration:
            keys.append((end, False))
        self.track(node, "visible", keys)

    def fade_in_out(self, node, start, end, fade=12, peak=255):
        self.track(node, "opacity", [(start, 0), (start + fade, peak), (end - fade, peak), (end, 0)])

    def shake(self, node, start, frames, power, base=(0, 0)):
        rnd = random.Random(node + str(start))
        keys = [(start, list(base))]
        f = start + 2
        while f < start + frames:
            p = power * (1 - (f - start) / frames)
            keys.append((f, [base[0] + rnd.uniform(-p, p), base[1] + rnd.uniform(-p, p)]))
            f += 2
        keys.append((start + frames, list(base)))
        self.track(node, "position", [(k[0], [round(k[1][0], 1), round(k[1][1], 1)]) for k in keys])

    def write(self, nodes, comment):
        doc = {"_comment": "Written by tools/movies/movie_layouts.py; change the script and run it again. " + comment,
               "name": self.name, "size": [720, 1280], "nodes": nodes,
               "timeline": {"duration": self.duration, "tracks": self.tracks}}
        text = json.dumps(doc, indent=1, ensure_ascii=False)
        # Short lists of numbers (positions, scales, colours) on one line each.
        text = re.sub(r"\[\s*([-0-9.,\s]+?)\s*\]", lambda m: "[" + ", ".join(m.group(1).split()).replace(",,", ",") + "]",
                      text)
        with open(os.path.join(OUT, self.name + ".csb"), "w", encoding="utf-8") as f:
            f.write(text + "\n")


def sprite(name, image, pos, **kw):
    d = {"type": "sprite", "name": name, "image": image, "position": [pos[0], pos[1]]}
    d.update(kw)
    return d


def group(name, children, pos=(0, 0), **kw):
    d = {"name": name, "position": [pos[0], pos[1]], "cascadeOpacity": True, "children": children}
    d.update(kw)
    return d


def panel(name, pos, size, colour, **kw):
    d = {"type": "panel", "name": name, "position": [pos[0], pos[1]], "size": [size[0], size[1]],
         "background": colour}
    d.update(kw)
    return d


def text(name, s, lang, size=38, colour=(255, 255, 255), pos=(0, 0)):
    return {"type": "text", "name": name, "text": s, "font": FONT, "fontSize": size, "textColor": list(colour),
            "language": lang, "position": [pos[0], pos[1]]}


def caption(mv, name, en, ko, start, end, pos=(360, 200), plate=True):
    """A caption in both languages, on its plate (or alone, in a cinema bar), faded in and out."""
    words = [text(name + "_en", en, "!ko"), text(name + "_ko", ko, "ko")]
    node = group(name, ([sprite(name + "_plate", M + "caption_plate.png", (0, 0))] if plate else []) + words, pos,
                 opacity=0)
    mv.fade_in_out(name, start, end)
    mv.track(name, "position", [(start, [pos[0], pos[1] - 20], "out"), (start + 12, list(pos))])
    return node


def word_pair(name, en_image, ko_image, pos, **kw):
    return group(name, [sprite(name + "_en", en_image, (0, 0), language="!ko"),
                        sprite(name + "_ko", ko_image, (0, 0), language="ko")], pos, **kw)


def card(mv, name, start, pos=(360, 720)):
    """A title card that slams in and stays."""
    node = word_pair(name, M + name + ".png", M + name + "_ko.png", pos, opacity=0, scale=2.0)
    mv.track(name, "opacity", [(start, 0), (start + 10, 255)])
    mv.track(name, "scale", [(start, 2.0, "out"), (start + 10, 0.95, "inOut"), (start + 16, 1.0)])
    return node


# The robot: the twelve bones of one part set around the robot's origin (on the ground between the feet),
# drawn back to front, facing left.
BONES = [
    ("B_feet", (0.55, 0.92), (30, 126)), ("B_Thigh", (0.50, 0.90), (30, 224)),
    ("B_arm", (0.50, 0.90), (86, 257)), ("B_altong", (0.50, 0.88), (86, 340)),
    ("B_Shoulder", (0.50, 0.50), (86, 350)), ("Body", (0.50, 0.50), (0, 300)),
    ("head", (0.50, 0.10), (-6, 372)), ("F_feet", (0.55, 0.92), (-30, 126)),
    ("F_thigh", (0.50, 0.90), (-30, 224)), ("F_arm", (0.50, 0.90), (-92, 257)),
    ("F_altong", (0.50, 0.88), (-92, 340)), ("F_Shoulder", (0.50, 0.50), (-92, 350)),
]
PARTS = "Image/Robot/Parts/vovavi1/"


def robot(name, pos, scale, extra_back=(), **kw):
    kids = list(extra_back)
    for bone, anchor, rest in BONES:
        kids.append(sprite(name + "_" + bone, PARTS + bone + ".png", rest, anchor=list(anchor)))
    return group(name, kids, pos, scale=scale, **kw)


def flames(name):
    """Two rocket flames under the robot's feet, flickering."""
    return [sprite(name + "_flame_b", M + "rocket_flame.png", (30, 10), anchor=[0.5, 1.0], blend="additive"),
            sprite(name + "_flame_f", M + "rocket_flame.png", (-30, 10), anchor=[0.5, 1.0], blend="additive")]


def flicker(mv, node, start, end, lo=0.8, hi=1.15):
    keys = []
    f = start
    i = 0
    while f <= end:
        keys.append((f, [1.0, hi if i % 2 else lo]))
        f += 3
        i += 1
    mv.track(node, "scale", keys)


def screen(name, image, **kw):
    return sprite(name, image, (360, 640), **kw)


def city_row(prefix, letter, y_last, y_middle):
    return [sprite(prefix + "_last", "Image/Building/object_%s_last_0.png" % letter, (360, y_last), anchor=[0.5, 0]),
            sprite(prefix + "_middle", "Image/Building/object_%s_middle_0.png" % letter, (360, y_middle), anchor=[0.5, 0])]


def buildings(prefix, letter, y, xs, scale=1.0, order=(0, 1, 2, 3, 4)):
    return [sprite("%s_%d" % (prefix, i), "Image/Building/object_%s_%d.png" % (letter, order[i % len(order)]), (x, y),
                   anchor=[0.5, 0], scale=scale) for i, x in enumerate(xs)]


def ground(name, y_top, colour):
    return panel(name, (0, 0), (720, y_top), colour)


def bars():
    """Cinema bars over everything."""
    return [panel("bar_top", (0, 1160), (720, 120), [0, 0, 0, 255]), panel("bar_bottom", (0, 0), (720, 110), [0, 0, 0, 255])]


def fade_panel(mv, name, keys, colour=(0, 0, 0)):
    mv.track(name, "opacity", keys)
    return panel(name, (0, 0), (720, 1280), [colour[0], colour[1], colour[2], 255], opacity=keys[0][1])


def flash_keys(frames, length=24):
    keys = [(0, 0)]
    for f in frames:
        keys += [(f - 1, 0), (f, 255, "out"), (f + length, 0)]
    return keys


def burst(mv, name, image, pos, start, length, s0, s1, colour=None, rot=0):
    kw = {"opacity": 0, "blend": "additive", "scale": s0}
    if colour:
        kw["color"] = colour
    node = sprite(name, image, pos, **kw)
    mv.track(name, "opacity", [(start - 1 if start > 0 else 0, 0), (start, 255), (start + length, 0)])
    mv.track(name, "scale", [(start, s0, "out"), (start + length, s1)])
    if rot:
        mv.track(name, "rotation", [(start, 0), (start + length, rot)])
    return node


def cars(mv, prefix, kinds, y, start, end, speed, rnd, flip=False, scale=0.8):
    """Cars driving across the street, one after another, each leaving the screen."""
    nodes = []
    for i, kind in enumerate(kinds):
        name = "%s_%d" % (prefix, i)
        t0 = start + int(i * (end - start) / len(kinds))
        x0, x1 = (-150, 870) if not flip else (870, -150)
        lane = y + rnd.randint(-6, 6)
        frames = int(1020 / speed)
        nodes.append(sprite(name, "Image/Car/object_car%d.png" % kind, (x0, lane), scale=scale, anchor=[0.5, 0],
                            flipX=flip))
        mv.track(name, "position", [(t0, [x0, lane]), (t0 + frames, [x1, lane])])
    return nodes


# ---------------------------------------------------------------- the opening
def opening():
    mv = Movie("Opening", 1200)
    rnd = random.Random(1)
    S1, S2, S3, S4 = (0, 420), (420, 660), (660, 960), (960, 1200)

    # Shot 1: a quiet night; the fireball falls and the monster rises behind the skyline.
    mv.shake("shot1_world", 226, 40, 18)
    mv.track("op_fireball", "position", [(140, [800, 1300]), (226, [330, 470])])
    mv.track("op_fireball", "opacity", [(139, 0), (140, 255), (226, 255), (227, 0)])
    mv.track("op_monster", "position", [(0, [330, -560]), (240, [330, -560], "out"), (310, [330, 150])])
    mv.track("op_monster", "scale", [(310, 1.3, "inOut"), (330, 1.4, "inOut"), (350, 1.3), (380, 1.38, "inOut"), (400, 1.3)])
    mv.track("op_warning", "opacity", [(330, 0), (336, 255), (410, 255), (420, 0)])
    mv.track("op_warning", "scale", [(330, [1, 0.2], "out"), (340, [1, 1])])
    mv.track("op_alarm", "opacity", [(300, 0), (320, 200), (340, 60), (360, 200), (380, 60), (400, 200), (420, 0)])
    mv.track("shot1_city", "color", [(0, [255, 255, 255]), (226, [255, 255, 255]), (240, [255, 200, 190])])
    shot1 = group("shot1", [group("shot1_world", [
        screen("op_sky1", M + "sky_night.png"),
        sprite("op_monster", "Image/Monster/monster_11.png", (330, -560), anchor=[0.5, 0], scale=1.3),
        group("shot1_city", city_row("op1", "b", 160, 130) + buildings("op1_bld", "b", 90, [60, 220, 380, 520, 680])
              + [ground("op1_ground", 100, [30, 28, 48, 255])], cascadeColor=True),
        *cars(mv, "op_calm", [0, 6, 9], 104, 0, 120, 6, rnd, scale=0.5),
        sprite("op_fireball", M + "fireball.png", (820, 1330), rotation=35, opacity=0, anchor=[0.5, 0.1]),
        burst(mv, "op_impact", "Image/Effect/Sign/sign_burst.png", (330, 420), 226, 40, 0.3, 1.6, [255, 180, 90]),
        burst(mv, "op_dust1", M + "dust.png", (250, 150), 228, 80, 0.6, 1.8),
        burst(mv, "op_dust2", M + "dust.png", (430, 140), 232, 80, 0.6, 1.9),
    ]),
        sprite("op_alarm", "Image/UI/HUD/damage_edge.png", (360, 640), scale=[2, 2], opacity=0),
        group("op_warning", [sprite("op_warning_band", "Image/Effect/Sign/sign_warning_band.png", (0, 0)),
                             sprite("op_warning_en", "Image/Effect/Sign/sign_warning.png", (0, 0), language="!ko"),
                             sprite("op_warning_ko", "Image/Effect/Sign/sign_warning_ko.png", (0, 0), language="ko")],
              (360, 950), opacity=0),
        caption(mv, "op_cap1", "Another quiet night in the city...", "평화로운 도시의 밤...", 30, 140),
        caption(mv, "op_cap2", "A giant monster has appeared!", "거대 괴수가 나타났다!", 300, 415),
    ])
    mv.shown("shot1", *S1)

    # Shot 2: the street; people and cars flee while the monster's shadow looms.
    mv.track("op_shadow", "position", [(420, [-60, 560]), (660, [120, 600])])
    mv.track("op_shadow", "scale", [(420, 2.0), (520, 2.1, "inOut"), (540, 2.0), (600, 2.12, "inOut"), (620, 2.05)])
    mv.track("op_crowd1", "position", [(420, [-260, 180]), (600, [900, 180])])
    mv.track("op_crowd2", "position", [(470, [-260, 140]), (650, [900, 140])])
    mv.track("op_alarm2", "opacity", [(420, 0), (440, 180), (460, 40), (480, 180), (500, 40), (520, 180), (540, 40),
                                      (560, 180), (580, 40), (600, 180), (620, 40), (640, 180), (660, 0)])
    shot2 = group("shot2", [
        screen("op_sky2", M + "sky_night.png", scale=1.2),
        sprite("op_shadow", "Image/Monster/monster_11.png", (-60, 560), scale=2.0, color=[70, 50, 90]),
        *buildings("op2_bld", "b", 260, [80, 250, 430, 610], scale=1.35, order=(2, 0, 4, 1)),
        panel("op2_walk", (0, 110), (720, 160), [74, 70, 92, 255]),
        sprite("op2_kerb", "Image/Road/object_road_city_sub.png", (360, 270)),
        *cars(mv, "op_car", [1, 3, 5, 2, 7, 4], 112, 430, 640, 9, rnd),
        sprite("op_crowd1", M + "crowd_flee.png", (-260, 180), anchor=[0.5, 0]),
        sprite("op_crowd2", M + "crowd_flee.png", (-260, 140), anchor=[0.5, 0], scale=1.2),
        sprite("op_alarm2", "Image/UI/HUD/damage_edge.png", (360, 640), scale=[2, 2], opacity=0),
        caption(mv, "op_cap3", "Everyone, run for your lives!", "모두 대피하라!", 440, 650, pos=(360, 1040)),
    ], visible=False)
    mv.shown("shot2", *S2)

    # Shot 3: the robot assembles in its bay, part by part.
    rbones = []
    for i, (bone, anchor, rest) in enumerate(BONES):
        name = "op_robot_" + bone
        t0 = 690 + i * 12
        ang = (i * 137) % 360
        off = (rest[0] + 900 * math.cos(math.radians(ang)), rest[1] + 900 * math.sin(math.radians(ang)))
        mv.track(name, "position", [(0, [round(off[0]), round(off[1])]), (t0, [round(off[0]), round(off[1])], "out"),
                                    (t0 + 30, list(rest))])
        mv.track(name, "rotation", [(t0, 180 if i % 2 else -180, "out"), (t0 + 30, 0)])
        rbones.append(name)
    mv.track("op_bay_beam", "opacity", [(660, 0), (690, 200), (700, 120), (710, 200), (720, 120), (730, 200), (740, 120),
                                        (750, 200), (760, 120), (770, 200), (780, 120), (790, 200), (800, 120), (810, 200),
                                        (820, 120), (830, 200), (840, 120), (850, 200), (870, 0)])
    mv.track("op_lines3", "position", [(660, [360, 1280]), (960, [360, 0])])
    mv.track("op_combine", "opacity", [(870, 0), (874, 255), (950, 255), (960, 0)])
    mv.track("op_combine", "scale", [(870, 2.2, "out"), (880, 1.0)])
    mv.track("op_robot", "scale", [(870, 0.9, "out"), (880, 0.96, "inOut"), (890, 0.9)])
    mv.track("shot3_world", "color", [(660, [120, 130, 170]), (870, [120, 130, 170]), (871, [255, 255, 255])])
    shot3 = group("shot3", [
        group("shot3_world", [
            screen("op_sky3", M + "sky_night.png"),
            sprite("op_bay", "Image/Combine/combine_bay.png", (360, 640), scale=[1.0, 1.6]),
            sprite("op_bay_beam", "Image/Combine/combine_beam.png", (360, 620), scale=[2.0, 1.4], opacity=0, blend="additive"),
            sprite("op_platform", "Image/Combine/combine_platform.png", (360, 300)),
        ], cascadeColor=True),
        sprite("op_lines3", M + "speedlines_v.png", (360, 1280), opacity=120, color=[150, 220, 255]),
        robot("op_robot", (360, 330), 0.9),
        burst(mv, "op_flash3", "Image/Effect/Sign/sign_burst.png", (360, 560), 870, 30, 0.5, 1.7, [160, 230, 255]),
        word_pair("op_combine", "Image/Effect/Sign/sign_combine.png", "Image/Effect/Sign/sign_combine_ko.png", (360, 980),
                  opacity=0),
        caption(mv, "op_cap4", "Defence robot VOLTARIS, combine!", "방위 로봇 볼타리스, 합체!", 680, 860, pos=(360, 1040)),
    ], visible=False)
    mv.shown("shot3", *S3)

    # Shot 4: the face-off and the title.
    mv.track("op_face_monster", "position", [(960, [-200, 240], "out"), (1000, [200, 240])])
    mv.track("op_face_robot", "position", [(960, [920, 130], "out"), (1000, [540, 130])])
    mv.track("op_lines4", "opacity", [(960, 0), (970, 200), (1010, 200), (1030, 0)])
    mv.track("op_logo", "opacity", [(1010, 0), (1020, 255)])
    mv.track("op_logo", "scale", [(1010, 2.5, "out"), (1020, 0.95, "inOut"), (1026, 1.0)])
    shot4 = group("shot4", [
        screen("op_sky4", M + "sky_night.png"),
        *city_row("op4", "b", 140, 110),
        sprite("op_face_monster", "Image/Monster/monster_11.png", (-200, 240), anchor=[0.5, 0], scale=0.95),
        robot("op_face_robot", (920, 130), 0.72),
        ground("op4_ground", 130, [30, 28, 48, 255]),
        sprite("op_lines4", M + "speedlines_h.png", (360, 500), opacity=0),
        sprite("op_logo", "Image/UI/Image/title_logo.png", (360, 930), opacity=0, scale=2.5),
        card(mv, "card_opening", 1060, pos=(360, 700)),
        burst(mv, "op_flash4", "Image/Effect/Sign/sign_flash.png", (360, 930), 1020, 24, 1.0, 4.0),
    ], visible=False)
    mv.shown("shot4", *S4)

    fade = fade_panel(mv, "op_fade", [(0, 255), (24, 0), (405, 0), (420, 255, "out"), (432, 0), (648, 0), (660, 255),
                                        (672, 0), (955, 0), (960, 255), (972, 0)])
    flash = fade_panel(mv, "op_flash", flash_keys([226, 871, 1020], 26), (255, 255, 255))
    mv.write([shot1, shot2, shot3, shot4, flash, *bars(), fade],
             "The opening: a fireball falls on the city at night and a monster rises from it; people and cars flee "
             "down the street under its shadow; the defence robot assembles in its bay; the two face off under "
             "the title. 1200 frames, 40 s at the player's half speed.")


# ---------------------------------------------------------------- act 2
def act2():
    mv = Movie("Act2Movie", 900)
    S1, S2, S3 = (0, 300), (300, 600), (600, 900)
    # Shot 1: the robot flies after the monsters over the sands.
    mv.track("a2_far", "position", [(0, [360, 120]), (300, [-120, 120])])
    mv.track("a2_far2", "position", [(0, [1080, 120]), (300, [600, 120])])
    mv.track("a2_lines", "position", [(0, [520, 700]), (20, [200, 700]), (21, [520, 700]), (40, [200, 700]),
                                      (41, [520, 700]), (60, [200, 700]), (61, [520, 700]), (80, [200, 700]),
                                      (81, [520, 700]), (100, [200, 700]), (101, [520, 700]), (120, [200, 700]),
                                      (121, [520, 700]), (140, [200, 700]), (141, [520, 700]), (160, [200, 700]),
                                      (161, [520, 700]), (180, [200, 700]), (181, [520, 700]), (200, [200, 700]),
                                      (201, [520, 700]), (220, [200, 700]), (221, [520, 700]), (240, [200, 700]),
                                      (241, [520, 700]), (260, [200, 700]), (261, [520, 700]), (280, [200, 700]),
                                      (281, [520, 700]), (300, [200, 700])])
    mv.track("a2_fly", "position", [(0, [900, 620], "out"), (60, [420, 660], "inOut"), (160, [380, 700], "inOut"),
                                    (240, [400, 660], "in"), (300, [-300, 760])])
    flicker(mv, "a2_fly_flame_b", 0, 300)
    flicker(mv, "a2_fly_flame_f", 1, 300, 0.9, 1.2)
    shot1 = group("shot1", [
        screen("a2_sky1", M + "sky_desert.png"),
        sprite("a2_far", "Image/Building/object_d_last_0.png", (360, 120), anchor=[0.5, 0]),
        sprite("a2_far2", "Image/Building/object_d_last_0.png", (1080, 120), anchor=[0.5, 0]),
        ground("a2_sand1", 130, [200, 140, 80, 255]),
        sprite("a2_lines", M + "speedlines_h.png", (520, 700), opacity=170),
        robot("a2_fly", (900, 620), 0.6, extra_back=flames("a2_fly"), rotation=-18),
        caption(mv, "a2_cap1", "The monsters fled to the desert...", "괴수들이 사막으로 달아났다...", 30, 170),
        caption(mv, "a2_cap2", "VOLTARIS gives chase!", "볼타리스가 뒤를 쫓는다!", 180, 295),
    ])
    mv.shown("shot1", *S1)

    # Shot 2: the desert city; a monster bursts out of the sand.
    mv.shake("shot2_world", 380, 60, 16)
    mv.track("a2_monster", "position", [(360, [330, -300], "out"), (440, [330, 190])])
    mv.track("a2_monster", "scale", [(440, 1.25, "inOut"), (470, 1.32, "inOut"), (500, 1.25), (530, 1.32, "inOut"), (560, 1.25)])
    mv.track("a2_storm1", "position", [(300, [-200, 420]), (600, [900, 470])])
    mv.track("a2_storm2", "position", [(300, [-500, 300]), (600, [800, 260])])
    mv.track("a2_storm3", "position", [(300, [100, 600]), (600, [1100, 640])])
    shot2 = group("shot2", [group("shot2_world", [
        screen("a2_sky2", M + "sky_desert.png"),
        *city_row("a2", "d", 230, 200),
        sprite("a2_monster", "Image/Monster/monster_23.png", (330, -300), anchor=[0.5, 0], scale=1.25),
        *buildings("a2_bld", "d", 150, [70, 230, 400, 560, 700], order=(3, 0, 1, 4, 2)),
        ground("a2_sand2", 160, [206, 150, 86, 255]),
        burst(mv, "a2_dust1", M + "dust.png", (260, 220), 382, 90, 0.7, 2.0),
        burst(mv, "a2_dust2", M + "dust.png", (440, 200), 390, 90, 0.7, 2.1),
        sprite("a2_storm1", M + "dust.png", (-200, 420), opacity=140, scale=1.6),
        sprite("a2_storm2", M + "dust.png", (-500, 300), opacity=120, scale=2.0),
        sprite("a2_storm3", M + "dust.png", (100, 600), opacity=100, scale=1.4),
    ]),
        caption(mv, "a2_cap3", "A new threat wakes in the desert!", "사막 도시에 새로운 위협이 깨어났다!", 430, 590,
                pos=(360, 1040)),
    ], visible=False)
    mv.shown("shot2", *S2)

    # Shot 3: the robot lands, and the act's title.
    mv.track("a2_land", "position", [(600, [470, 1500], "in"), (640, [470, 150]), (700, [470, 150], "in"),
                                     (712, [370, 160], "out"), (740, [470, 150])])
    mv.track("a2_land", "rotation", [(700, 0, "in"), (712, -10, "out"), (740, 0)])
    mv.track("a2_mon3", "color", [(711, [255, 255, 255]), (712, [255, 110, 110]), (730, [255, 255, 255])])
    mv.track("a2_land", "scale", [(640, [0.75, 0.66], "out"), (650, [0.72, 0.74], "inOut"), (660, 0.72)])
    mv.shake("shot3_world", 640, 40, 20)
    mv.track("a2_mon3", "position", [(600, [150, 150]), (712, [160, 150], "out"), (724, [90, 160], "inOut"),
                                     (770, [150, 150]), (900, [170, 150])])
    shot3 = group("shot3", [group("shot3_world", [
        screen("a2_sky3", M + "sky_desert.png"),
        *city_row("a2s3", "d", 170, 140),
        sprite("a2_mon3", "Image/Monster/monster_23.png", (150, 150), anchor=[0.5, 0], scale=0.9),
        robot("a2_land", (470, 1500), 0.72),
        ground("a2_sand3", 160, [206, 150, 86, 255]),
        burst(mv, "a2_dust3", M + "dust.png", (400, 190), 640, 70, 0.6, 1.8),
        burst(mv, "a2_dust4", M + "dust.png", (560, 180), 642, 70, 0.6, 1.7),
        burst(mv, "a2_hit", "Image/Effect/Board/star_flash.png", (270, 360), 712, 24, 1.0, 6.0, [255, 230, 150], rot=30),
        burst(mv, "a2_hitring", "Image/Effect/ParticleEffect/particle_circleoutline.png", (270, 360), 712, 24, 0.5, 5.0,
              [255, 200, 120]),
    ]),
        card(mv, "card_act2", 760, pos=(360, 880)),
    ], visible=False)
    mv.shown("shot3", *S3)

    fade = fade_panel(mv, "a2_fade", [(0, 255), (24, 0), (288, 0), (300, 255, "out"), (312, 0), (588, 0), (600, 255), (612, 0)])
    flash = fade_panel(mv, "a2_flash", flash_keys([380, 640, 712], 16), (255, 255, 255))
    mv.write([shot1, shot2, shot3, flash, *bars(), fade],
             "Between act 1 and act 2: the robot flies after the monsters over the sands; in the desert city a "
             "monster bursts out of the ground; the robot lands to meet it under the act's title. 900 frames, "
             "30 s at the player's half speed.")


# ---------------------------------------------------------------- act 3
def act3():
    mv = Movie("Act3Movie", 900)
    S1, S2, S3 = (0, 300), (300, 570), (570, 900)
    # Shot 1: a rift opens over the desert and the monsters rise into it.
    mv.track("a3_portal", "scale", [(30, 0.0, "out"), (90, 1.0)])
    mv.track("a3_portal", "rotation", [(0, 0), (300, 240)])
    mv.track("a3_pull", "opacity", [(60, 0), (90, 220), (110, 150), (130, 220), (150, 150), (170, 220), (190, 150),
                                    (210, 220), (230, 150), (250, 220), (280, 0)])
    mv.track("a3_rise1", "position", [(60, [200, 260], "in"), (250, [340, 900])])
    mv.track("a3_rise1", "scale", [(60, 0.8), (250, 0.05)])
    mv.track("a3_rise2", "position", [(110, [520, 240], "in"), (290, [380, 900])])
    mv.track("a3_rise2", "scale", [(110, 0.75), (290, 0.05)])
    shot1 = group("shot1", [
        screen("a3_sky1", M + "sky_desert.png", color=[150, 110, 160]),
        sprite("a3_portal", M + "portal.png", (360, 920), scale=0.0, blend="additive"),
        sprite("a3_pull", "Image/Combine/combine_beam.png", (360, 560), scale=[2.2, 1.5], opacity=0, blend="additive",
               color=[200, 120, 255]),
        sprite("a3_rise1", "Image/Monster/monster_24.png", (200, 260), scale=0.8),
        sprite("a3_rise2", "Image/Monster/monster_30.png", (520, 240), scale=0.75),
        *city_row("a3", "d", 130, 110),
        ground("a3_sand", 120, [120, 80, 70, 255]),
        caption(mv, "a3_cap1", "They came from beyond the sky...", "괴수들은 하늘 너머에서 왔다...", 30, 180,
                pos=(360, 600)),
    ])
    mv.shown("shot1", *S1)

    # Shot 2: the launch; the sky turns to space.
    mv.track("a3_launch", "position", [(300, [360, 140], "in"), (360, [360, 420], "out"), (570, [360, 520])])
    flicker(mv, "a3_launch_flame_b", 300, 570, 1.0, 1.5)
    flicker(mv, "a3_launch_flame_f", 301, 570, 1.1, 1.6)
    mv.track("a3_space2", "opacity", [(360, 0), (540, 255)])
    mv.track("a3_lines2", "position", [(300, [360, 1280]), (340, [360, 0]), (341, [360, 1280]), (380, [360, 0]),
                                       (381, [360, 1280]), (420, [360, 0]), (421, [360, 1280]), (460, [360, 0]),
                                       (461, [360, 1280]), (500, [360, 0]), (501, [360, 1280]), (540, [360, 0]),
                                       (541, [360, 1280]), (570, [360, 300])])
    mv.track("a3_cloud1", "position", [(330, [200, 1500]), (400, [260, -300])])
    mv.track("a3_cloud2", "position", [(360, [560, 1500]), (440, [500, -300])])
    shot2 = group("shot2", [
        screen("a3_sky2", M + "sky_desert.png"),
        screen("a3_space2", M + "sky_space.png", opacity=0),
        sprite("a3_cloud1", M + "dust.png", (200, 1500), scale=2.0, color=[255, 255, 255], opacity=200),
        sprite("a3_cloud2", M + "dust.png", (560, 1500), scale=1.7, color=[255, 255, 255], opacity=180),
        sprite("a3_lines2", M + "speedlines_v.png", (360, 1280), opacity=160),
        robot("a3_launch", (360, 140), 0.7, extra_back=flames("a3_launch")),
        caption(mv, "a3_cap2", "VOLTARIS, launch! To space!", "볼타리스, 발진! 우주로!", 330, 560, pos=(360, 1040)),
    ], visible=False)
    mv.shown("shot2", *S2)

    # Shot 3: the space city, the great monster, the act's title.
    mv.track("a3_planet", "position", [(570, [560, 1000]), (900, [520, 980])])
    mv.track("a3_boss", "position", [(570, [220, -100], "out"), (650, [220, 150])])
    mv.track("a3_boss", "color", [(650, [255, 255, 255]), (680, [255, 180, 230]), (710, [255, 255, 255]),
                                  (740, [255, 180, 230]), (770, [255, 255, 255]), (800, [255, 180, 230]), (830, [255, 255, 255])])
    mv.track("a3_hero", "position", [(600, [900, 300], "out"), (660, [560, 145])])
    shot3 = group("shot3", [
        screen("a3_sky3", M + "sky_space.png"),
        sprite("a3_planet", M + "planet.png", (560, 1000), scale=0.8),
        *city_row("a3s", "s", 140, 110),
        sprite("a3_boss", "Image/Monster/monster_38.png", (220, -100), anchor=[0.5, 0], scale=1.15),
        robot("a3_hero", (900, 300), 0.62, extra_back=flames("a3_hero")),
        ground("a3_ground", 130, [40, 30, 80, 255]),
        card(mv, "card_act3", 700, pos=(360, 880)),
    ], visible=False)
    mv.shown("shot3", *S3)
    mv.track("a3_hero_flame_b", "opacity", [(660, 255), (680, 0)])
    mv.track("a3_hero_flame_f", "opacity", [(660, 255), (680, 0)])

    fade = fade_panel(mv, "a3_fade", [(0, 255), (24, 0), (288, 0), (300, 255, "out"), (312, 0), (558, 0), (570, 255), (590, 0)])
    flash = fade_panel(mv, "a3_flash", flash_keys([90, 650], 24), (255, 255, 255))
    mv.write([shot1, shot2, shot3, flash, *bars(), fade],
             "Between act 2 and act 3: a rift opens over the desert and the monsters rise into it; the robot "
             "launches after them as the sky turns to space; the great monster waits over the space city under "
             "the act's title. 900 frames, 30 s at the player's half speed.")


# ---------------------------------------------------------------- ending
def ending():
    mv = Movie("Ending", 1080)
    rnd = random.Random(4)
    S1, S2, S3 = (0, 330), (330, 690), (690, 1080)
    # Shot 1: the final beam; the monster falls.
    mv.track("en_beam", "opacity", [(60, 0), (66, 255), (200, 255), (215, 0)])
    mv.track("en_beam", "scale", [(60, [0.2, 2.6], "out"), (70, [1.9, 2.6]), (80, [1.9, 3.2]), (90, [1.9, 2.4]),
                                  (100, [1.9, 3.2]), (110, [1.9, 2.4]), (120, [1.9, 3.2]), (130, [1.9, 2.4]),
                                  (140, [1.9, 3.2]), (150, [1.9, 2.4]), (160, [1.9, 3.2]), (170, [1.9, 2.4]),
                                  (180, [1.9, 3.2]), (200, [1.9, 2.4]), (215, [1.9, 0.2])])
    mv.track("en_core", "opacity", [(60, 0), (66, 255), (200, 255), (215, 0)])
    mv.track("en_core", "scale", [(60, [0.2, 1.0], "out"), (70, [1.9, 1.0])])
    mv.shake("en_boss_shake", 80, 140, 14, base=(230, 150))
    mv.track("en_boss", "color", [(80, [255, 255, 255]), (84, [255, 120, 120]), (88, [255, 255, 255]), (92, [255, 120, 120]),
                                  (100, [255, 255, 255]), (140, [255, 200, 200]), (220, [255, 255, 255], "linear"),
                                  (240, [120, 120, 130])])
    mv.track("en_boss", "opacity", [(240, 255), (300, 0)])
    mv.track("en_boss", "position", [(220, [0, 0], "in"), (300, [0, -220])])
    mv.track("en_robot1", "position", [(0, [800, 200], "out"), (40, [580, 200])])
    shot1 = group("shot1", [
        screen("en_sky1", M + "sky_space.png"),
        sprite("en_planet", M + "planet.png", (600, 1020), scale=0.6),
        *city_row("en1", "s", 140, 110),
        group("en_boss_shake", [sprite("en_boss", "Image/Monster/monster_39.png", (0, 0), anchor=[0.5, 0], scale=0.85)], (230, 150)),
        robot("en_robot1", (800, 200), 0.62),
        ground("en_ground1", 140, [40, 30, 80, 255]),
        sprite("en_beam", "Image/Effect/AssistBot/assistbot_beam.png", (515, 370), anchor=[1, 0.5], scale=[0.2, 2.6],
               opacity=0, blend="additive", color=[255, 210, 90]),
        sprite("en_core", "Image/Effect/AssistBot/assistbot_beam.png", (515, 370), anchor=[1, 0.5], scale=[0.2, 1.0],
               opacity=0, blend="additive"),
        burst(mv, "en_hit1", "Image/Effect/Board/star_flash.png", (200, 430), 70, 30, 1.0, 4.0, [255, 230, 140]),
        burst(mv, "en_hit2", "Image/Effect/Board/star_flash.png", (230, 470), 110, 30, 1.0, 4.5, [255, 200, 120]),
        burst(mv, "en_hit3", "Image/Effect/Board/star_flash.png", (170, 400), 150, 30, 1.0, 4.5, [255, 240, 160]),
        burst(mv, "en_boom", "Image/Effect/Sign/sign_burst.png", (210, 430), 222, 60, 0.3, 1.6, [255, 190, 100], rot=40),
        burst(mv, "en_smoke1", "Image/Effect/AssistBot/assistbot_smoke.png", (180, 300), 230, 90, 1.0, 4.0),
        burst(mv, "en_smoke2", "Image/Effect/AssistBot/assistbot_smoke.png", (260, 260), 240, 90, 1.0, 4.5),
        caption(mv, "en_cap1", "The final blow!", "최후의 일격!", 20, 140, pos=(360, 1040)),
        caption(mv, "en_cap2", "The monster is defeated!", "괴수를 물리쳤다!", 250, 328, pos=(360, 1040)),
    ])
    mv.shown("shot1", *S1)

    # Shot 2: dawn over the city; the people come back out and cheer.
    mv.track("en_sun", "position", [(330, [470, 380], "out"), (690, [470, 700])])
    mv.track("en_crowd1", "position", [(330, [230, 150]), (345, [230, 168], "out"), (360, [230, 150]), (375, [230, 168], "out"),
                                       (390, [230, 150]), (405, [230, 168], "out"), (420, [230, 150]), (435, [230, 168], "out"),
                                       (450, [230, 150]), (465, [230, 168], "out"), (480, [230, 150]), (495, [230, 168], "out"),
                                       (510, [230, 150]), (525, [230, 168], "out"), (540, [230, 150]), (555, [230, 168], "out"),
                                       (570, [230, 150]), (585, [230, 168], "out"), (600, [230, 150])])
    mv.track("en_crowd2", "position", [(330, [520, 130]), (350, [520, 146], "out"), (370, [520, 130]), (390, [520, 146], "out"),
                                       (410, [520, 130]), (430, [520, 146], "out"), (450, [520, 130]), (470, [520, 146], "out"),
                                       (490, [520, 130]), (510, [520, 146], "out"), (530, [520, 130]), (550, [520, 146], "out"),
                                       (570, [520, 130]), (590, [520, 146], "out"), (610, [520, 130])])
    shot2 = group("shot2", [
        screen("en_sky2", M + "sky_dawn.png"),
        sprite("en_sun", M + "sun.png", (470, 380)),
        *city_row("en2", "b", 200, 170),
        *buildings("en2_bld", "b", 120, [80, 240, 420, 600], order=(1, 3, 0, 4)),
        panel("en2_street", (0, 0), (720, 130), [70, 72, 96, 255]),
        *cars(mv, "en_car", [6, 0, 8, 11], 40, 340, 660, 4, rnd, scale=0.7),
        sprite("en_crowd1", M + "crowd_cheer.png", (230, 150), anchor=[0.5, 0]),
        sprite("en_crowd2", M + "crowd_cheer.png", (520, 130), anchor=[0.5, 0], scale=1.15),
        caption(mv, "en_cap3", "Peace returns to the city.", "도시에 평화가 돌아왔다.", 380, 600, pos=(360, 1040)),
    ], visible=False)
    mv.shown("shot2", *S2)

    # Shot 3: the robot in the morning light, fireworks, the end.
    fw = []
    colours = [[255, 120, 120], [120, 220, 255], [255, 230, 120], [180, 140, 255], [140, 255, 170]]
    for i in range(14):
        t = 720 + i * 24
        pos = (rnd.randint(80, 640), rnd.randint(820, 1100))
        fw.append(burst(mv, "en_fw%d" % i, "Image/Effect/Board/star_flash.png", pos, t, 40, 0.8, 5.5, colours[i % 5], rot=45))
        fw.append(burst(mv, "en_fwr%d" % i, "Image/Effect/ParticleEffect/particle_circleoutline.png", pos, t + 2, 40, 0.5, 4.6,
                        colours[i % 5]))
    mv.track("en_robot3", "scale", [(690, 0.95), (1080, 1.0)])
    shot3 = group("shot3", [
        screen("en_sky3", M + "sky_dawn.png"),
        sprite("en_sun3", M + "sun.png", (300, 640), scale=1.4),
        *city_row("en3", "b", 130, 100),
        *fw,
        robot("en_robot3", (420, 108), 0.95),
        panel("en3_ground", (0, 0), (720, 110), [60, 62, 90, 255]),
        card(mv, "card_end", 760, pos=(360, 980)),
    ], visible=False)
    # In the bottom cinema bar, so drawn over it.
    thanks = caption(mv, "en_cap4", "Thank you for playing!", "플레이해 주셔서 감사합니다!", 880, 1080, pos=(360, 55),
                     plate=False)
    mv.shown("shot3", *S3)

    fade = fade_panel(mv, "en_fade", [(0, 255), (24, 0), (318, 0), (330, 255, "out"), (345, 0), (678, 0), (690, 255), (705, 0)])
    flash = fade_panel(mv, "en_flash", flash_keys([66, 222], 30), (255, 255, 255))
    mv.write([shot1, shot2, shot3, flash, *bars(), thanks, fade],
             "The ending: the robot's final beam brings the great monster down over the space city; dawn comes up "
             "over the home city and the people come out to cheer; the robot stands in the morning light with "
             "fireworks under the closing card. 1080 frames, 36 s at the player's half speed.")


opening()
act2()
act3()
ending()
