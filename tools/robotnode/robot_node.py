#!/usr/bin/env python3
"""Writes content/layouts/UserNode/RobotNode.csb: the robot's skeleton and its fight timeline.

Run by hand after a change (python3 tools/robotnode/robot_node.py) and commit the layout with it; the
build copies the committed layout, and a test runs the script into a temporary file (its one argument) and
fails when the committed layout differs. The output depends on this script alone, so two runs give the same bytes.

The skeleton is the shared one of docs/art.md: twelve bone pictures, each with its pivot as its anchor,
grouped as the game finds them ("node_robot" -> "B_arms" -> "B_arm" and so on) and drawn back to front.
The bones are flat siblings, so the script poses a small rig (hips, torso lean, shoulder and elbow angles,
two-bone legs that keep the feet planted) and writes every bone's position and rotation per frame, keeping
only the keys a straight line between neighbours would not give back.

Rotations are degrees clockwise as seen; a bone at 0 hangs straight down from its pivot, and a positive
turn swings it forward, towards the monster on the left. Effects (dust, flashes, rocket fists, missiles,
the sword and the finishing beams) are made of the game's effect pictures and keyed directly.
"""
import json
import math
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "layouts",
                                                          "UserNode", "RobotNode.csb")
PARTS = "Image/Robot/Parts/basic/"
CIRCLE = "Image/Effect/ParticleEffect/particle_circle.png"
LINE = "Image/Effect/ParticleEffect/particle_line.png"
RING = "Image/Effect/ParticleEffect/particle_circleoutline.png"
DUST = "Image/Effect/Board/jump_dust.png"
SHOCK = "Image/Effect/Board/jump_ring.png"
STAR = "Image/Effect/Board/star_flash.png"
SPARK = "Image/Effect/Board/spark.png"
ORB = "Image/Effect/Board/orb.png"
ERING = "Image/Effect/Board/energy_ring.png"
BURST = "Image/Effect/Sign/sign_burst.png"
FLASH = "Image/Effect/Sign/sign_flash.png"
STREAK = "Image/UI/HUD/flash_streak.png"

END = 2130
# The frame ranges the game plays (first, last); every effect stays inside the range it belongs to.
RANGES = {
    "IDLE": (35, 68), "APPEARS": (0, 35), "DAMAGE": (1655, 1720), "FINISHREADY": (1820, 1834),
    "FINISHREADY_LOOP": (1834, 1861), "FINISHFAIL": (1861, 1870), "FAIL": (1655, 1815), "CLEAR": (208, 255),
    "ATTACK_1": (290, 396), "ATTACK_2": (68, 180), "ATTACK_3": (406, 504), "ATTACK_4": (504, 673),
    "ATTACK_5": (673, 815), "ATTACK_6": (815, 990), "ATTACK_7": (990, 1260), "ATTACK_8": (1260, 1649),
    "FINISHATTACK_1": (1861, 1970), "FINISHATTACK_2": (1975, 2130),
}

# name: (picture, anchor x, anchor y, rest x, rest y) -- docs/art.md "Robot parts".
BONES = {
    "head": ("head.png", 0.50, 0.10, -6, 372),
    "Body": ("Body.png", 0.50, 0.50, 0, 300),
    "B_Shoulder": ("B_Shoulder.png", 0.50, 0.50, 86, 350),
    "B_altong": ("B_altong.png", 0.50, 0.88, 86, 340),
    "B_arm": ("B_arm.png", 0.50, 0.90, 86, 257),
    "F_Shoulder": ("F_Shoulder.png", 0.50, 0.50, -92, 350),
    "F_altong": ("F_altong.png", 0.50, 0.88, -92, 340),
    "F_arm": ("F_arm.png", 0.50, 0.90, -92, 257),
    "B_Thigh": ("B_Thigh.png", 0.50, 0.90, 30, 224),
    "B_feet": ("B_feet.png", 0.55, 0.92, 30, 126),
    "F_thigh": ("F_thigh.png", 0.50, 0.90, -30, 224),
    "F_feet": ("F_feet.png", 0.55, 0.92, -30, 126),
}
UPPER_ARM = 83.0  # shoulder pivot to elbow pivot
FOREARM = 112.0  # elbow pivot to the middle of the fist
THIGH = 98.0  # hip to knee
SHIN = 119.6  # knee to sole
HIP_Y = 224.0

# The guard every move starts from and comes back to.
IDLE = dict(x=0, y=0, hx=0, hy=-10, lean=6, head=-2, fs=35, fe=75, bs=20, be=95, ffx=-25, ffy=0, bfx=20, bfy=0)


def rot(v, deg):
    """Turns a vector clockwise by deg."""
    r = math.radians(deg)
    return (v[0] * math.cos(r) + v[1] * math.sin(r), -v[0] * math.sin(r) + v[1] * math.cos(r))


def hang(deg, length):
    """The end of a bone of that length hanging from the origin, turned deg."""
    r = math.radians(deg)
    return (-length * math.sin(r), -length * math.cos(r))


def angle_of(v):
    """The turn that makes a hanging bone point along v."""
    return math.degrees(math.atan2(-v[0], -v[1]))


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def leg(hip, foot):
    """Two-bone leg from hip to sole with the knee forward: thigh and shin turns, knee point."""
    d = math.hypot(foot[0] - hip[0], foot[1] - hip[1])
    d = max(min(d, THIGH + SHIN - 0.01), abs(SHIN - THIGH) + 1)
    base = angle_of((foot[0] - hip[0], foot[1] - hip[1]))
    a = math.degrees(math.acos((THIGH * THIGH + d * d - SHIN * SHIN) / (2 * THIGH * d)))
    thigh = base + a
    knee = add(hip, hang(thigh, THIGH))
    return thigh, angle_of((foot[0] - knee[0], foot[1] - knee[1])), knee


def solve(p):
    """Bone transforms {name: (x, y, rotation)} in node_robot space for a pose, plus fist points."""
    hip = (p["hx"], HIP_Y + p["hy"])
    torso = -p["lean"]

    def body_point(rest):
        return add(hip, rot((rest[0], rest[1] - HIP_Y), torso))

    out = {}
    out["Body"] = body_point((0, 300)) + (torso,)
    out["head"] = body_point((-6, 372)) + (torso + p["head"],)
    fists = {}
    for side, sx in (("F", -92), ("B", 86)):
        sh, el = p[side.lower() + "s"], p[side.lower() + "e"]
        upper = torso + sh
        fore = upper + el
        pivot = body_point((sx, 340))
        elbow = add(pivot, hang(upper, UPPER_ARM))
        out[side + "_Shoulder"] = body_point((sx, 350)) + (torso + 0.3 * sh,)
        out[side + "_altong"] = pivot + (upper,)
        out[side + "_arm"] = elbow + (fore,)
        fists[side] = add(elbow, hang(fore, FOREARM))
    for side, sx, thigh_name, shin_name in (("f", -30, "F_thigh", "F_feet"), ("b", 30, "B_Thigh", "B_feet")):
        h = (hip[0] + sx, hip[1])
        foot = (sx + p[side + "fx"], 6.4 + p[side + "fy"])
        t, s, knee = leg(h, foot)
        out[thigh_name] = h + (t,)
        out[shin_name] = knee + (s,)
    return out, fists


EASES = {
    "lin": lambda t: t,
    "in": lambda t: t * t,
    "out": lambda t: 1 - (1 - t) * (1 - t),
    "io": lambda t: 2 * t * t if t < 0.5 else 1 - 2 * (1 - t) * (1 - t),
    "snap": lambda t: 1 - (1 - t) ** 4,
    "step": lambda t: 0.0,
}


class Rig:
    """The pose of every frame, written range by range."""

    def __init__(self):
        self.poses = [dict(IDLE) for _ in range(END + 1)]
        self.fist_paths = {"F": {}, "B": {}}  # frame -> (x, y, rotation) of a flying forearm

    def keys(self, keys):
        """keys: [(frame, changes from IDLE, ease to the next key)]; fills the frames between them."""
        full = [(f, dict(IDLE, **c), e) for f, c, e in keys]
        for (f0, p0, e), (f1, p1, _) in zip(full, full[1:]):
            for f in range(f0, f1 + 1):
                t = EASES[e]((f - f0) / (f1 - f0))
                self.poses[f] = {k: p0[k] + (p1[k] - p0[k]) * t for k in p0}
        last_f, last_p, _ = full[-1]
        self.poses[last_f] = dict(last_p)

    def offset(self, frame):
        return (self.poses[frame]["x"], self.poses[frame]["y"])

    def fist(self, frame):
        """The middle of both fists at a frame, in the layout root's space."""
        return {k: add(v, self.offset(frame)) for k, v in solve(self.poses[frame])[1].items()}

    def bone(self, frame, name):
        """Where a bone's pivot is at a frame, in the layout root's space."""
        x, y, _ = solve(self.poses[frame])[0][name]
        return add((x, y), self.offset(frame))


class Effects:
    """Effect nodes and their keys."""

    def __init__(self):
        self.nodes = {"back": [], "front": []}
        self.tracks = {}  # (node, property) -> {frame: (value, ease)}
        self.pools = {}

    def node(self, layer, desc):
        desc.setdefault("visible", False)
        self.nodes[layer].append(desc)
        return desc["name"]

    def key(self, name, prop, frame, value, ease="linear"):
        track = self.tracks.setdefault((name, prop), {})
        if prop == "visible" and value and track.get(frame, (True,))[0] is False:
            del track[frame]  # shown again straight after: one longer showing
        assert frame not in track or track[frame][0] == value, (name, prop, frame)
        track[frame] = (value, ease)

    def show(self, name, start, end):
        """Visible from start to end (inclusive)."""
        if not any(s <= start and end <= e for s, e in RANGES.values()):
            raise ValueError("%s shown at %d-%d runs out of every range" % (name, start, end))
        self.key(name, "visible", start, True)
        self.key(name, "visible", end + 1, False)

    def hold(self, name, prop, start, end, value):
        """A value kept from start to end (nodes that take turns get other values in between)."""
        self.key(name, prop, start, value)
        self.key(name, prop, end, value)

    def pool(self, kind, count, make):
        if kind not in self.pools:
            self.pools[kind] = [[make(i), -1] for i in range(count)]
        return self.pools[kind]

    def take(self, kind, count, make, start, end):
        """A node of a kind that is free from start to end (a few of each kind take turns)."""
        for slot in self.pool(kind, count, make):
            if slot[1] < start - 1:
                slot[1] = end + 1
                return slot[0]
        raise ValueError("no free %s node at frame %d" % (kind, start))

    def tween(self, name, prop, start, end, v0, v1, ease="linear"):
        self.key(name, prop, start, v0, ease)
        self.key(name, prop, end, v1)


def sprite(name, image, **fields):
    d = {"type": "sprite", "name": name, "image": image}
    d.update(fields)
    return d


FX = Effects()
RIG = Rig()
HITS = []


def pt(p):
    return [round(p[0], 1), round(p[1], 1)]


# --- effect helpers; positions in the robot's own space (origin between the feet) ---


def fit(frame, length):
    """The length, shortened so an effect ends inside the range it starts in."""
    last = max(e for s, e in RANGES.values() if s <= frame <= e)
    return max(2, min(length, last - frame))


def flash(at, frame, size=1.0, color=(255, 220, 120)):
    """A blow landing: white star, coloured flash and three sparks flying out."""
    f9, f10, f12 = fit(frame, 9), fit(frame, 10), fit(frame, 12)
    n = FX.take("star", 6, lambda i: FX.node("front", sprite("fx_star%d" % i, STAR, blend="additive")), frame, frame + f9)
    FX.show(n, frame, frame + f9)
    FX.hold(n, "position", frame, frame + f9, pt(at))
    FX.tween(n, "scale", frame, frame + f9, 2.5 * size, 6 * size, "out")
    FX.tween(n, "opacity", frame, frame + f9, 255, 0, "in")
    FX.tween(n, "rotation", frame, frame + f9, 0, 40)
    g = FX.take("glow", 6, lambda i: FX.node("front", sprite("fx_glow%d" % i, FLASH, blend="additive")), frame, frame + f12)
    FX.show(g, frame, frame + f12)
    FX.hold(g, "position", frame, frame + f12, pt(at))
    FX.hold(g, "color", frame, frame + f12, list(color))
    FX.tween(g, "scale", frame, frame + f12, 0.5 * size, 1.4 * size, "out")
    FX.tween(g, "opacity", frame, frame + f12, 255, 0)
    for turn in (-60, 20, 110):
        s = FX.take("spark", 18, lambda i: FX.node("front", sprite("fx_spark%d" % i, SPARK, blend="additive")),
                    frame, frame + f10)
        FX.show(s, frame, frame + f10)
        r = turn + (frame * 37) % 40
        far = add(at, hang(r + 180, 70 * size))
        FX.hold(s, "rotation", frame, frame + f10, r)
        FX.tween(s, "position", frame, frame + f10, pt(at), pt(far), "out")
        FX.tween(s, "scale", frame, frame + f10, 1.6 * size, 0.4, "in")


def burst(at, frame, size=1.0, color=(255, 150, 60), length=18):
    """An explosion: a ray burst, a flash and smoke."""
    length = fit(frame, length)
    b = FX.take("burst", 5, lambda i: FX.node("front", sprite("fx_burst%d" % i, BURST, blend="additive")),
                frame, frame + length)
    FX.show(b, frame, frame + length)
    FX.hold(b, "position", frame, frame + length, pt(at))
    FX.hold(b, "color", frame, frame + length, list(color))
    FX.tween(b, "scale", frame, frame + length, 0.15 * size, 0.7 * size, "out")
    FX.tween(b, "rotation", frame, frame + length, 0, 30)
    FX.tween(b, "opacity", frame, frame + length, 255, 0, "in")
    smoke(add(at, (10, -20)), frame + 3, size * 1.6, (90, 80, 80), rise=60, length=min(26, length + 6))
    flash(at, frame, size, color)


def smoke(at, frame, size=1.0, color=(200, 190, 170), rise=30, drift=0, length=26):
    length = fit(frame, length)
    d = FX.take("smoke", 40, lambda i: FX.node("front", sprite("fx_smoke%d" % i, DUST)), frame, frame + length)
    FX.show(d, frame, frame + length)
    FX.hold(d, "color", frame, frame + length, list(color))
    FX.tween(d, "position", frame, frame + length, pt(at), pt(add(at, (drift, rise))), "out")
    FX.tween(d, "scale", frame, frame + length, 0.8 * size, 2.2 * size, "out")
    FX.tween(d, "opacity", frame, frame + length, 230, 0, "in")


def dust(frame, x=0.0, size=1.0, length=20):
    """Feet hitting the ground: puffs thrown both ways and a shock ring."""
    length = fit(frame, length)
    smoke((x - 70, 20), frame, size, drift=-90 * size, rise=15, length=length)
    smoke((x + 70, 20), frame, size, drift=90 * size, rise=15, length=length)
    r = FX.take("shock", 3, lambda i: FX.node("front", sprite("fx_shock%d" % i, SHOCK, blend="additive")),
                frame, frame + length)
    FX.show(r, frame, frame + length)
    FX.hold(r, "position", frame, frame + length, [x, 12])
    FX.tween(r, "scale", frame, frame + length, 0.3 * size, 2.4 * size, "out")
    FX.tween(r, "opacity", frame, frame + length, 255, 0)


def hit(frame, at, size=1.0, color=(255, 220, 120)):
    HITS.append(frame)
    flash(at, frame, size, color)


def trail(side, start, end):
    """The flame of a flying forearm (children of the forearm picture, so they go with it)."""
    for part, small, big in (("flame", 0.8, 2.4), ("jet", [0.4, 0.4], [2.4, 3.4])):
        name = "fx_%s_%s" % (side, part)
        FX.show(name, start, end)
        FX.tween(name, "scale", start, start + 4, small, big, "out")
        FX.key(name, "scale", end, big)
        for f in range(start + 4, end - 1, 2):
            FX.key(name, "opacity", f, 255 if (f // 2) % 2 else 170)
        FX.key(name, "opacity", end, 255)


def fly_fist(side, start, out_at, target, back_start, back_end, arc=0.0):
    """A forearm leaving its elbow at `start`, reaching `target` (root space) at `out_at`, home at `back_end`."""
    bone = side + "_arm"
    for f in range(start, back_end + 1):
        home = solve(RIG.poses[f])[0][bone]
        if f <= out_at:
            t = EASES["in"]((f - start) / max(out_at - start, 1))
        elif f < back_start:
            t = 1.0
        else:
            t = 1 - EASES["out"]((f - back_start) / max(back_end - back_start, 1))
        # It flies fist first: the pivot (the elbow end) trails the fist by a forearm.
        ox, oy = RIG.offset(f)
        goal = (target[0] - ox + FOREARM, target[1] - oy + arc * math.sin(math.pi * t))
        x = home[0] + (goal[0] - home[0]) * t
        y = home[1] + (goal[1] - home[1]) * t
        r = home[2] + (90.0 - home[2]) * min(1.0, t * 3)
        RIG.fist_paths[side][f] = (x, y, r)
    trail(side, start, back_end)


def missile(launch, impact, start, target, size=1.0, lift=110):
    """A missile from `start` arcing onto `target`, with smoke puffs behind it; explodes on impact."""
    m = FX.take("missile", 6, make_missile, launch, impact)
    FX.show(m, launch, impact - 1)
    FX.hold(m, "scale", launch, impact, size)
    prev = None
    for f in range(launch, impact + 1):
        t = (f - launch) / (impact - launch)
        x = start[0] + (target[0] - start[0]) * t
        y = start[1] + (target[1] - start[1]) * t + lift * 4 * t * (1 - t)
        if prev is not None:
            # The nose (drawn on the left) points along the flight.
            r = math.degrees(math.atan2(y - prev[1], -(x - prev[0])))
            FX.key(m, "rotation", f - 1, round(r, 1))
            FX.key(m, "position", f - 1, pt(prev))
            if (f - launch) % 3 == 0 and f < impact - 1:
                smoke(prev, f, 0.35 * size, (220, 220, 230), rise=12, length=min(16, impact - f + 10))
        prev = (x, y)
    FX.key(m, "position", impact, pt(prev))
    burst(target, impact, size, (255, 140, 50), length=16)


def make_missile(i):
    return FX.node("front", {
        "name": "fx_missile%d" % i, "children": [
            sprite("fx_missile%d_fire" % i, CIRCLE, position=[26, 0], scale=[2.2, 1.2], color=[255, 160, 60],
                   blend="additive"),
            {"type": "panel", "name": "fx_missile%d_body" % i, "size": [44, 12], "anchor": [0.5, 0.5],
             "background": [225, 228, 236, 255]},
            {"type": "panel", "name": "fx_missile%d_tip" % i, "size": [12, 12], "anchor": [0.5, 0.5],
             "position": [-26, 0], "background": [230, 60, 50, 255]},
            {"type": "panel", "name": "fx_missile%d_fin" % i, "size": [10, 22], "anchor": [0.5, 0.5],
             "position": [18, 0], "background": [70, 80, 100, 255]},
        ]})


def slash(frame, at, angle, size=1.0, color=(160, 230, 255)):
    """A sword cut: a bright streak across the target that stretches and fades."""
    f8 = fit(frame, 8)
    s = FX.take("slash", 4, lambda i: FX.node("front", sprite("fx_slash%d" % i, STREAK, blend="additive")),
                frame, frame + f8)
    FX.show(s, frame, frame + f8)
    FX.hold(s, "position", frame, frame + f8, pt(at))
    FX.hold(s, "rotation", frame, frame + f8, angle)
    FX.hold(s, "color", frame, frame + f8, list(color))
    FX.tween(s, "scale", frame, frame + f8, [0.6 * size, 1.2 * size], [2.0 * size, 0.3 * size], "out")
    FX.tween(s, "opacity", frame, frame + f8, 255, 0, "in")


def beam(start, end, muzzle, thick=1.0, color=(255, 230, 140)):
    """The finishing beam from the muzzle to past the left edge."""
    # A solid core (a panel as long as the view is wide) inside a soft glow.
    for part, sx, sy, col in (("glow", 3.6, 3.4, color), ("core", 1.0, 0.9, (255, 255, 255))):
        name = "fx_beam_" + part
        FX.show(name, start, end)
        FX.hold(name, "position", start, end, pt(muzzle))
        FX.hold(name, "color", start, end, list(col))
        FX.key(name, "scale", start, [0.05 * sx, sy * thick * 0.4])
        FX.key(name, "scale", start + 3, [sx, sy * thick * 1.2])
        for f in range(start + 6, end - 6, 4):
            FX.key(name, "scale", f, [sx, sy * thick * (1.0 if (f // 4) % 2 else 1.25)])
        FX.key(name, "scale", end - 6, [sx, sy * thick])
        FX.key(name, "scale", end, [sx, 0.05])
    m = "fx_muzzle"
    FX.show(m, start - 18, end)
    FX.hold(m, "position", start - 18, end, pt(muzzle))
    FX.hold(m, "color", start - 18, end, list(color))
    FX.tween(m, "scale", start - 18, start, 0.1, 0.5 * thick, "in")
    FX.key(m, "scale", start + 2, 1.2 * thick)
    for f in range(start + 4, end - 4, 3):
        FX.key(m, "scale", f, (0.9 if (f // 3) % 2 else 1.1) * thick)
    FX.key(m, "scale", end, 0.1)


# --- the moves ---


def appears():  # 0-35: drops in, lands hard (14), gets up into the guard
    RIG.keys([
        (0, dict(y=640, hy=0, lean=-4, fs=150, fe=20, bs=140, be=25, ffy=40, bfy=20), "in"),
        (14, dict(y=0, hy=0, lean=8, fs=120, fe=20, bs=110, be=30), "out"),
        (19, dict(hy=-72, lean=28, head=10, fs=20, fe=10, bs=-10, be=40, ffx=-45, bfx=40), "lin"),
        (24, dict(hy=-66, lean=26, head=6, fs=24, fe=14, bs=-5, be=45, ffx=-45, bfx=40), "io"),
        (35, {}, "lin"),
    ])
    dust(14, 0, 1.3, 20)
    smoke((-260, 30), 15, 0.9, drift=-60, rise=30, length=18)


def idle():  # 35-68, looped: breathing in the guard
    RIG.keys([(35, {}, "io"), (51, dict(hy=-17, lean=7.5, head=1, fs=39, fe=71, bs=24, be=91), "io"), (68, {}, "lin")])


def clear():  # 208-255: fist up (226) and held
    RIG.keys([
        (208, {}, "io"), (218, dict(hy=-30, lean=12, fs=10, fe=115, bs=10, be=110), "snap"),
        (226, dict(hy=0, lean=-4, head=14, fs=172, fe=6, bs=-20, be=60, ffx=-15, bfx=15), "io"),
        (236, dict(hy=-4, lean=-3, head=10, fs=168, fe=10, bs=-16, be=62, ffx=-15, bfx=15), "lin"),
        (255, dict(hy=-4, lean=-3, head=10, fs=168, fe=10, bs=-16, be=62, ffx=-15, bfx=15), "lin"),
    ])
    at = RIG.fist(226)["F"]
    flash(at, 226, 1.2, (255, 240, 150))
    flash(at, 236, 0.7, (150, 220, 255))


def attack_1():  # 290-396: dash in (294), jab (320), straight (344), hop back (372)
    RIG.keys([
        (290, {}, "io"), (296, dict(x=18, hy=-28, lean=-2, fs=15, fe=115, bs=10, be=110), "out"),
        (310, dict(x=-115, hy=-18, lean=20, fs=20, fe=110, ffx=-45, bfx=40), "io"),
        (316, dict(x=-110, hy=-20, lean=12, fs=5, fe=125, bs=30, be=100, ffx=-45, bfx=40), "snap"),
        (320, dict(x=-120, hy=-16, lean=24, fs=88, fe=2, bs=15, be=110, ffx=-50, bfx=40), "out"),
        (328, dict(x=-112, hy=-18, lean=14, fs=60, fe=45, bs=10, be=115, ffx=-50, bfx=40), "io"),
        (338, dict(x=-108, hy=-26, lean=4, fs=50, fe=70, bs=-10, be=125, ffx=-50, bfx=40), "snap"),
        (344, dict(x=-130, hy=-20, lean=28, fs=40, fe=80, bs=86, be=2, ffx=-55, bfx=45), "out"),
        (354, dict(x=-118, hy=-18, lean=16, fs=40, fe=80, bs=70, be=30, ffx=-55, bfx=45), "io"),
        (370, dict(x=-110, hy=-24), "out"),
        (382, dict(x=-40, y=40, hy=-5, ffy=20, bfy=30), "in"),
        (388, dict(x=0, y=0, hy=-30), "io"), (396, {}, "lin"),
    ])
    hit(320, RIG.fist(320)["F"])
    hit(344, RIG.fist(344)["B"], 1.3)
    smoke((-80, 20), 298, 0.8, drift=80, rise=10, length=16)
    smoke((-120, 20), 372, 0.7, drift=-60, rise=10, length=14)
    dust(388, 0, 0.6, 7)


def attack_2():  # 68-180: combo power: dash (74), jab (98), cross (122), crouch (135), uppercut (147), back (156)
    RIG.keys([
        (68, {}, "io"), (74, dict(x=22, hy=-30, lean=0, fs=15, fe=115, bs=10, be=110), "out"),
        (86, dict(x=-125, hy=-16, lean=20, fs=20, fe=110, ffx=-45, bfx=40), "io"),
        (94, dict(x=-120, hy=-22, lean=10, fs=5, fe=125, bs=30, be=100, ffx=-45, bfx=40), "snap"),
        (98, dict(x=-130, hy=-16, lean=24, fs=88, fe=2, bs=15, be=110, ffx=-50, bfx=40), "out"),
        (106, dict(x=-122, hy=-20, lean=12, fs=55, fe=55, bs=5, be=120, ffx=-50, bfx=40), "io"),
        (117, dict(x=-118, hy=-26, lean=4, fs=45, fe=75, bs=-15, be=125, ffx=-50, bfx=40), "snap"),
        (122, dict(x=-138, hy=-18, lean=28, fs=40, fe=80, bs=88, be=2, ffx=-55, bfx=45), "out"),
        (130, dict(x=-128, hy=-30, lean=18, fs=30, fe=70, bs=60, be=40, ffx=-55, bfx=45), "io"),
        (140, dict(x=-122, hy=-62, lean=30, head=8, fs=-10, fe=60, bs=30, be=80, ffx=-55, bfx=45), "snap"),
        (147, dict(x=-140, y=36, hy=4, lean=-8, head=-6, fs=162, fe=8, bs=10, be=90, ffx=-40, bfx=30, ffy=20,
                   bfy=34), "out"),
        (156, dict(x=-132, y=30, hy=0, lean=-4, fs=150, fe=20, bs=10, be=90, ffy=20, bfy=30), "io"),
        (166, dict(x=-40, y=30, hy=-5, ffy=24, bfy=30), "in"),
        (171, dict(x=0, y=0, hy=-34), "io"), (180, {}, "lin"),
    ])
    hit(98, RIG.fist(98)["F"], 1.0, (255, 240, 120))
    hit(122, RIG.fist(122)["B"], 1.1, (255, 240, 120))
    hit(147, RIG.fist(147)["F"], 1.6, (255, 200, 90))
    smoke((-80, 20), 76, 0.8, drift=80, rise=10, length=16)
    dust(171, 0, 0.6, 9)


def attack_3():  # 406-504: rocket punch: launch (433), impact (446), turn (450), home (461), lock (480)
    RIG.keys([
        (406, {}, "io"),
        (424, dict(x=20, hy=-34, lean=-8, fs=-35, fe=125, bs=60, be=60, ffx=-60, bfx=45), "io"),
        (430, dict(x=22, hy=-36, lean=-10, fs=-40, fe=130, bs=62, be=58, ffx=-60, bfx=45), "snap"),
        (433, dict(x=0, hy=-28, lean=18, fs=90, fe=0, bs=20, be=100, ffx=-60, bfx=45), "out"),
        (446, dict(x=8, hy=-26, lean=6, fs=86, fe=0, bs=25, be=100, ffx=-60, bfx=45), "io"),
        (462, dict(x=6, hy=-30, lean=10, fs=80, fe=5, bs=25, be=100, ffx=-60, bfx=45), "out"),
        (470, dict(x=4, hy=-26, lean=4, fs=60, fe=40, bs=25, be=100, ffx=-60, bfx=45), "io"),
        (503, {}, "lin"), (504, {}, "lin"),
    ])
    fly_fist("F", 433, 446, (-430, 330), 452, 461, arc=20)
    hit(446, (-430, 330), 1.6, (255, 190, 90))
    flash(add(RIG.fist(461)["F"], (FOREARM * 0.9, 0)), 461, 0.5, (200, 220, 255))
    flash(add(RIG.fist(480)["F"], (60, 0)), 480, 0.35, (150, 230, 255))
    smoke((60, 20), 434, 0.8, drift=60, rise=10, length=16)


def attack_4():  # 504-673: super rocket punch: F (512-518), B (545-560), both (601-630)
    guard = dict(hy=-30, lean=4, ffx=-60, bfx=45)
    RIG.keys([
        (504, {}, "io"), (509, dict(guard, x=14, lean=-8, fs=-30, fe=125), "snap"),
        (512, dict(guard, fs=90, fe=0, lean=16), "io"),
        (531, dict(guard, fs=70, fe=30), "io"),
        (540, dict(guard, x=14, lean=-8, fs=60, fe=50, bs=-30, be=125), "snap"),
        (545, dict(guard, fs=50, fe=60, bs=88, be=0, lean=18), "io"),
        (575, dict(guard, fs=50, fe=60, bs=60, be=50), "io"),
        (596, dict(guard, x=20, hy=-44, lean=-10, fs=-30, fe=125, bs=-30, be=125), "snap"),
        (601, dict(guard, hy=-34, fs=90, fe=0, bs=88, be=0, lean=20), "io"),
        (630, dict(guard, hy=-30, fs=86, fe=0, bs=84, be=0, lean=10), "io"),
        (649, dict(guard, fs=80, fe=5, bs=80, be=5), "io"),
        (672, {}, "lin"), (673, {}, "lin"),
    ])
    fly_fist("F", 512, 518, (-410, 340), 521, 531)
    hit(518, (-410, 340), 1.2)
    fly_fist("B", 545, 560, (-420, 300), 563, 575, arc=-25)
    hit(560, (-420, 300), 1.2)
    fly_fist("F", 601, 630, (-440, 330), 634, 649, arc=60)
    fly_fist("B", 601, 630, (-440, 310), 634, 649, arc=-60)
    flash((-250, 320), 615, 0.8, (160, 220, 255))
    hit(630, (-440, 320), 2.0, (255, 170, 70))
    burst((-440, 320), 631, 1.2)
    for f in (531, 575, 649):
        flash(add(RIG.fist(f)["F"], (70, 0)), f, 0.35, (150, 230, 255))


def attack_5():  # 673-815: missiles: kneel, pods open (730), volley (780), four impacts (792-807)
    kneel = dict(x=30, hy=-62, lean=-6, head=-6, fs=60, fe=50, bs=40, be=70, ffx=-70, bfx=60)
    RIG.keys([
        (673, {}, "io"), (690, dict(kneel, hy=-40, lean=0), "io"), (700, kneel, "lin"),
        (730, dict(kneel, lean=-8), "snap"), (736, dict(kneel, lean=-4, hy=-58), "lin"),
        (778, dict(kneel, lean=-6), "snap"), (781, dict(kneel, lean=-14, hy=-66), "io"),
        (795, dict(kneel, lean=-10, hy=-64), "io"), (806, dict(kneel, lean=-4), "io"),
        (814, {}, "lin"), (815, {}, "lin"),
    ])
    pods(730, 808)
    for k, (impact, target) in enumerate(((792, (-380, 330)), (797, (-450, 240)), (802, (-330, 210)),
                                          (807, (-470, 380)))):
        launch = impact - 12
        start = add(RIG.bone(launch, "B_Shoulder" if k % 2 == 0 else "F_Shoulder"), (0, 40))
        missile(launch, impact, start, target)
        HITS.append(impact)
        smoke(start, launch, 0.5, rise=30, drift=30, length=16)


def pods(open_at, close_at):
    """The shoulder launchers lighting up."""
    for k, bone in enumerate(("B_Shoulder", "F_Shoulder")):
        name = "fx_pod%d" % k
        at = add(RIG.bone(open_at + 10, bone), (0, 30))
        FX.show(name, open_at, close_at)
        FX.hold(name, "position", open_at, close_at, pt(at))
        FX.tween(name, "scale", open_at, open_at + 6, 0.2, 1.6, "out")
        FX.key(name, "scale", close_at - 4, 1.4)
        FX.key(name, "scale", close_at, 0.1)
    flash(add(RIG.bone(open_at, "B_Shoulder"), (0, 30)), open_at, 0.4, (255, 200, 120))


def attack_6():  # 815-990: super missiles: cannon arms (866), locks (883/889/897), super rocket (921), swarm
    cannon = dict(x=40, hy=-44, lean=-10, fs=88, fe=0, bs=86, be=0, ffx=-70, bfx=60)
    RIG.keys([
        (815, {}, "io"), (832, dict(cannon, y=40, hy=-20, ffy=20, bfy=30), "in"), (840, cannon, "io"),
        (866, dict(cannon, hy=-48), "lin"), (900, dict(cannon, hy=-52, lean=-12), "lin"),
        (918, dict(cannon, hy=-54, lean=-13), "snap"), (922, dict(cannon, x=58, hy=-58, lean=-22), "io"),
        (940, dict(cannon, x=48, lean=-12), "lin"), (976, dict(cannon, x=44, lean=-12), "io"),
        (989, {}, "lin"), (990, {}, "lin"),
    ])
    dust(840, 40, 0.7, 12)
    pods(866, 980)
    for f in (883, 889, 897):
        flash(RIG.fist(f)["F"], f, 0.4 + 0.15 * (f - 883) / 7, (150, 230, 255))
    charge = "fx_charge"
    at = RIG.fist(900)["F"]
    FX.show(charge, 866, 921)
    FX.hold(charge, "position", 866, 921, pt(at))
    FX.tween(charge, "scale", 866, 920, 0.2, 1.3, "in")
    FX.key(charge, "rotation", 866, 0)
    FX.key(charge, "rotation", 921, 400)
    missile(921, 935, at, (-410, 300), size=2.2, lift=40)
    HITS.append(935)
    for impact, target in ((942, (-350, 360)), (949, (-460, 230)), (956, (-380, 420)), (966, (-440, 300)),
                           (976, (-360, 250))):
        start = add(RIG.bone(impact - 14, "B_Shoulder"), (0, 40))
        missile(impact - 14, impact, start, target, size=1.1 if impact < 966 else 1.5)
        HITS.append(impact)


SWORD_TURN = -75


def make_sword():
    # The blade carries on from the fist, a little ahead of the forearm's line.
    blade = {"name": "fx_sword", "position": [40, 14], "rotation": SWORD_TURN, "scale": 0.0, "children": [
        sprite("fx_sword_glow", LINE, anchor=[0.5, 0], position=[0, 0], rotation=-90, scale=[5.0, 5.6],
               color=[110, 210, 255], blend="additive"),
        {"type": "panel", "name": "fx_sword_blade", "size": [300, 16], "anchor": [1, 0.5], "position": [-20, 0],
         "background": [235, 250, 255, 255]},
        {"type": "panel", "name": "fx_sword_edge", "size": [300, 5], "anchor": [1, 0.5], "position": [-20, -6],
         "background": [120, 200, 255, 255]},
        {"type": "panel", "name": "fx_sword_guard", "size": [14, 52], "anchor": [0.5, 0.5], "position": [-16, 0],
         "background": [255, 200, 70, 255]},
        {"type": "panel", "name": "fx_sword_grip", "size": [30, 12], "anchor": [0.5, 0.5], "position": [2, 0],
         "background": [60, 50, 80, 255]},
    ]}
    return blade


def sword_on(start, end, size=1.0, color=(110, 210, 255)):
    FX.show("fx_sword", start, end)
    FX.hold("fx_sword_glow", "color", start, end, list(color))
    FX.tween("fx_sword", "scale", start, start + 8, 0.1, size, "out")
    FX.key("fx_sword", "scale", end - 8, size)
    FX.key("fx_sword", "scale", end, 0.05)


def sword_tip(f, length=300):
    """Roughly where the middle of the blade is at frame f."""
    x, y, r = solve(RIG.poses[f])[0]["F_arm"]
    fist = add(add((x, y), RIG.offset(f)), hang(r, FOREARM))
    return add(fist, rot((-length * 0.55, 0), r + SWORD_TURN))


def attack_7():  # 990-1260: sword: drawn (1030), flourish (1049), dash (1115), four cuts, leap (1195/1215), cleave (1221)
    stance = dict(hy=-30, lean=6, fs=120, fe=30, bs=40, be=80, ffx=-55, bfx=45)
    RIG.keys([
        (990, {}, "io"), (1024, dict(hy=-20, lean=-6, head=6, fs=170, fe=70, bs=30, be=90), "snap"),
        (1032, dict(hy=-26, lean=-2, fs=150, fe=40, bs=30, be=90), "io"),
        (1046, dict(hy=-30, lean=4, fs=40, fe=10, bs=40, be=80, ffx=-55, bfx=45), "io"),
        (1056, dict(stance, fs=140), "io"), (1068, stance, "lin"), (1112, dict(stance, hy=-34), "out"),
        (1122, dict(stance, x=-130, lean=18, fs=150, fe=35), "snap"),
        (1127, dict(stance, x=-140, lean=26, fs=68, fe=0), "io"),
        (1144, dict(stance, x=-134, lean=4, fs=150, fe=45), "snap"),
        (1152, dict(stance, x=-142, lean=22, fs=62, fe=-15), "io"),
        (1162, dict(stance, x=-136, hy=-46, lean=20, fs=5, fe=10), "snap"),
        (1169, dict(stance, x=-144, hy=-20, lean=-2, fs=150, fe=10), "io"),
        (1180, dict(stance, x=-138, fs=160, fe=40), "snap"),
        (1186, dict(stance, x=-146, lean=24, fs=70, fe=0), "io"),
        (1195, dict(stance, x=-120, hy=-50, lean=14, fs=60, fe=20), "out"),
        (1206, dict(stance, x=-60, y=110, hy=-10, lean=-6, fs=150, fe=30, ffy=40, bfy=50), "io"),
        (1215, dict(stance, x=-90, y=120, hy=-10, lean=-4, fs=178, fe=20, ffy=40, bfy=50), "in"),
        (1221, dict(stance, x=-160, y=0, hy=-60, lean=34, fs=58, fe=-5, ffx=-70, bfx=55), "io"),
        (1236, dict(stance, x=-156, hy=-58, lean=30, fs=56, fe=0, ffx=-70, bfx=55), "io"),
        (1246, dict(x=-80, y=40, hy=-10, ffy=20, bfy=30), "in"),
        (1252, dict(x=0, y=0, hy=-30), "io"), (1259, {}, "lin"), (1260, {}, "lin"),
    ])
    sword_on(1030, 1244)
    flash(RIG.fist(1030)["F"], 1030, 0.7, (150, 230, 255))
    smoke((-80, 20), 1115, 0.8, drift=80, rise=10, length=14)
    for f, angle in ((1127, 60), (1152, 10), (1169, -55), (1186, 55)):
        hit(f, sword_tip(f), 1.0, (160, 230, 255))
        slash(f, sword_tip(f), angle, 1.2)
    hit(1221, sword_tip(1221), 1.6, (160, 230, 255))
    slash(1221, sword_tip(1221), 80, 1.8)
    burst(sword_tip(1221), 1222, 0.8, (120, 200, 255))
    dust(1221, -160, 1.0, 16)
    dust(1252, 0, 0.5, 7)


def attack_8():  # 1260-1649: super sword: summoned (1295), flourish (1314), flurry (1392-1536), three great cuts
    stance = dict(hy=-34, lean=6, fs=120, fe=30, bs=40, be=80, ffx=-60, bfx=50)
    keys = [
        (1260, {}, "io"), (1285, dict(hy=-10, lean=-6, head=10, fs=176, fe=0, bs=10, be=60), "lin"),
        (1300, dict(hy=-12, lean=-6, head=8, fs=174, fe=2, bs=10, be=60), "io"),
        (1312, dict(stance, fs=160, fe=40), "snap"), (1318, dict(stance, fs=30, fe=0, lean=18), "io"),
        (1330, dict(stance, fs=140), "io"), (1378, stance, "out"),
        (1388, dict(stance, x=-140, lean=18, fs=155, fe=30), "snap"),
    ]
    flurry = [1392, 1417, 1433, 1451, 1463, 1472, 1481, 1491, 1500, 1509, 1518, 1527, 1536]
    for k, f in enumerate(flurry):
        down = k % 2 == 0
        keys.append((f, dict(stance, x=-146 - 4 * (k % 3), lean=24 if down else 4, fs=62 if down else 150,
                             fe=0 if down else 25, hy=-30 if down else -44), "io"))
    keys += [
        (1548, dict(stance, x=-130, lean=-6, fs=170, fe=30), "snap"),
        (1556, dict(stance, x=-150, lean=26, fs=75, fe=-15), "io"),
        (1572, dict(stance, x=-140, hy=-56, lean=24, fs=5, fe=10), "snap"),
        (1580, dict(stance, x=-150, y=60, hy=-10, lean=-8, fs=168, fe=10, ffy=30, bfy=40), "io"),
        (1590, dict(stance, x=-130, y=40, hy=-20, lean=0, fs=150, fe=20, ffy=20, bfy=30), "out"),
        (1605, dict(stance, x=-110, y=200, hy=-10, lean=-8, fs=180, fe=15, ffy=50, bfy=60), "io"),
        (1614, dict(stance, x=-120, y=190, hy=-10, lean=-10, fs=182, fe=20, ffy=50, bfy=60), "in"),
        (1619, dict(stance, x=-165, y=0, hy=-66, lean=40, fs=55, fe=-5, ffx=-75, bfx=60), "io"),
        (1634, dict(stance, x=-160, hy=-62, lean=36, fs=54, fe=0, ffx=-75, bfx=60), "io"),
        (1640, dict(x=-80, y=40, hy=-10, ffy=20, bfy=30), "in"),
        (1644, dict(x=0, y=0, hy=-30), "io"), (1648, {}, "lin"), (1649, {}, "lin"),
    ]
    RIG.keys(keys)
    sword_on(1295, 1637, 1.35, (255, 190, 80))
    summon = "fx_summon"
    FX.show(summon, 1275, 1302)
    FX.hold(summon, "position", 1275, 1302, pt(RIG.fist(1290)["F"]))
    FX.tween(summon, "scale", 1275, 1295, 0.1, 0.9, "in")
    FX.key(summon, "scale", 1302, 0.2)
    FX.tween(summon, "rotation", 1275, 1302, 0, 120)
    flash(RIG.fist(1295)["F"], 1295, 1.0, (255, 210, 120))
    smoke((-80, 20), 1380, 0.8, drift=80, rise=10, length=14)
    hits = {1392, 1433, 1472, 1509, 1536, 1556, 1580, 1619}
    for k, f in enumerate(flurry):
        slash(f, sword_tip(f), 60 if k % 2 == 0 else -60, 1.1, (255, 210, 120))
        if f in hits:
            hit(f, sword_tip(f), 0.9, (255, 210, 120))
    for f, angle, size in ((1556, 10, 1.8), (1580, -70, 1.8), (1619, 85, 2.6)):
        hit(f, sword_tip(f), size, (255, 200, 100))
        slash(f, sword_tip(f), angle, size)
    burst(sword_tip(1619), 1620, 1.5, (255, 180, 80), length=22)
    dust(1619, -165, 1.3, 18)
    dust(1644, 0, 0.5, 4)


def damage():  # 1655-1720: knocked back, flashes red, recovers
    RIG.keys([
        (1655, {}, "out"),
        (1659, dict(x=48, hy=-6, lean=-20, head=18, fs=5, fe=40, bs=-15, be=30, ffx=-10, bfx=30), "io"),
        (1666, dict(x=58, hy=-36, lean=-8, head=10, fs=20, fe=60, bs=0, be=60), "io"),
        (1684, dict(x=44, hy=-22, lean=4), "io"),
        (1704, dict(x=4), "io"), (1719, {}, "lin"), (1720, {}, "lin"),
    ])
    hurt(1656)


def hurt(frame):
    FX.key("node_robot", "color", frame - 1, [255, 255, 255])
    FX.key("node_robot", "color", frame, [255, 90, 80])
    FX.key("node_robot", "color", frame + 10, [255, 200, 190])
    FX.key("node_robot", "color", frame + 18, [255, 255, 255])
    flash(add(RIG.bone(frame + 3, "Body"), (-30, 20)), frame, 1.1, (255, 120, 80))
    smoke((-20, 360), frame + 2, 0.6, (120, 110, 110), rise=50, length=22)


def fail():  # 1655-1815: the blow, then sparks, knees give way and the lights go out
    damage()
    RIG.keys([
        (1720, {}, "io"), (1732, dict(hy=-20, lean=10, head=14, fs=20, fe=50, bs=10, be=60), "io"),
        (1748, dict(hy=-92, lean=32, head=30, fs=-4, fe=16, bs=-6, be=16, ffx=-40, bfx=40), "io"),
        (1758, dict(hy=-84, lean=28, head=26, fs=0, fe=18, bs=-4, be=18, ffx=-40, bfx=40), "io"),
        (1790, dict(hy=-108, lean=46, head=36, fs=-8, fe=10, bs=-10, be=10, ffx=-40, bfx=40), "lin"),
        (1815, dict(hy=-108, lean=46, head=36, fs=-8, fe=10, bs=-10, be=10, ffx=-40, bfx=40), "lin"),
    ])
    FX.key("node_robot", "color", 1719, [255, 255, 255])
    FX.key("node_robot", "color", 1790, [110, 110, 125])
    FX.key("node_robot", "color", 1815, [110, 110, 125])
    FX.key("node_robot", "color", 1816, [255, 255, 255])
    for k, f in enumerate((1724, 1733, 1741, 1752)):
        flash((-40 + 30 * (k % 2), 330 - 20 * k), f, 0.5, (255, 200, 120))
    for k, f in enumerate(range(1745, 1800, 9)):
        smoke((-60 + 20 * (k % 3), 300 - 10 * k), f, 0.8, (70, 66, 70), rise=80, drift=20, length=26)


def finish_ready():  # 1820-1834 into the charge stance; 1834-1861 held, humming, looped
    charge = dict(x=10, hy=-46, lean=-6, head=4, fs=-25, fe=105, bs=-30, be=105, ffx=-60, bfx=50)
    RIG.keys([(1820, {}, "io"), (1834, charge, "lin")])
    keys = [(1834, charge, "lin")]
    for k, f in enumerate(range(1837, 1859, 3)):
        keys.append((f, dict(charge, x=10 + (2 if k % 2 else -2), hy=-46 - (k % 2)), "lin"))
    keys.append((1861, charge, "lin"))
    RIG.keys(keys)
    core = "fx_core"
    chest = add(RIG.bone(1834, "Body"), (-20, 10))
    FX.show(core, 1820, 1834)
    FX.show(core, 1835, 1860)
    FX.hold(core, "position", 1820, 1861, pt(chest))
    FX.tween(core, "scale", 1820, 1834, 0.1, 0.8, "out")
    for f in range(1834, 1856, 6):
        FX.key(core, "scale", f, 0.8)
        FX.key(core, "scale", f + 3, 0.95)
    FX.key(core, "scale", 1861, 0.8)
    ring = "fx_ring"
    FX.show(ring, 1834, 1860)
    FX.hold(ring, "position", 1834, 1861, pt(chest))
    for f in range(1834, 1861, 9):
        FX.key(ring, "scale", f, 2.4)
        FX.key(ring, "opacity", f, 0)
        FX.key(ring, "scale", min(f + 8, 1861), 0.4)
        FX.key(ring, "opacity", min(f + 8, 1861), 255)
    return charge, chest


def finish_attack_1(charge, chest):  # 1861-1970: rises (1861-1869), thrusts both fists, beam (1888-1936)
    fire = dict(hy=-34, lean=12, fs=86, fe=0, bs=84, be=2, ffx=-65, bfx=55)
    RIG.keys([
        (1861, charge, "io"), (1869, {}, "io"), (1876, dict(fire, x=16, lean=-4, fs=60, fe=40), "snap"),
        (1886, dict(fire, x=10), "io"), (1890, dict(fire, x=22, lean=6), "lin"),
        (1930, dict(fire, x=34, lean=8), "io"), (1944, dict(fire, x=30, hy=-30, lean=4, fs=60, fe=40), "io"),
        (1969, {}, "lin"), (1970, {}, "lin"),
    ])
    FX.show("fx_core", 1861, 1869)
    FX.hold("fx_core", "position", 1861, 1869, pt(chest))
    FX.tween("fx_core", "scale", 1861, 1869, 0.8, 0.5)
    muzzle = add(RIG.fist(1888)["F"], (-10, 0))
    beam(1888, 1936, muzzle, 1.0)
    for f in (1888, 1900, 1912, 1924):
        hit(f, (-440, 320), 1.6, (255, 220, 120))
    burst((-440, 320), 1894, 1.6, (255, 200, 90))
    burst((-440, 320), 1918, 1.8, (255, 160, 60))
    for f in (1892, 1906, 1920):
        smoke((40, 20), f, 0.8, drift=60, rise=10, length=14)


def finish_attack_2(charge):  # 1975-2130: rises, forms a sphere between the hands, the great beam (2052-2104), lands
    hold = dict(y=44, hy=-16, lean=0, fs=72, fe=35, bs=68, be=40, ffy=30, bfy=18, ffx=-30, bfx=30)
    RIG.keys([
        (1975, charge, "io"), (1986, dict(charge, hy=-70, lean=14), "out"),
        (2000, dict(hold, fs=-20, fe=100, bs=-20, be=100), "io"),
        (2012, hold, "lin"), (2038, dict(hold, hy=-20), "io"),
        (2048, dict(hold, x=30, lean=-14, fs=50, fe=60, bs=46, be=64), "snap"),
        (2052, dict(hold, x=-10, lean=20, fs=88, fe=0, bs=86, be=0), "io"),
        (2100, dict(hold, x=14, lean=12, fs=86, fe=0, bs=84, be=2), "io"),
        (2110, dict(x=10, y=0, hy=-50, lean=18, ffx=-55, bfx=45), "io"),
        (2129, {}, "lin"), (2130, {}, "lin"),
    ])
    b = "fx_backburst"
    FX.show(b, 1978, 2104)
    FX.hold(b, "position", 1978, 2104, [0, 340])
    FX.tween(b, "scale", 1978, 2000, 0.1, 1.1, "out")
    FX.key(b, "scale", 2090, 1.1)
    FX.key(b, "scale", 2104, 0.2)
    FX.tween(b, "rotation", 1978, 2104, 0, 240)
    FX.tween(b, "opacity", 1978, 1990, 0, 220)
    sphere = "fx_sphere"
    at = add(RIG.fist(2030)["F"], (-20, 10))
    FX.show(sphere, 2000, 2052)
    FX.hold(sphere, "position", 2000, 2052, pt(at))
    FX.tween(sphere, "scale", 2000, 2046, 0.1, 1.6, "in")
    FX.key(sphere, "scale", 2052, 0.6)
    for k, f in enumerate(range(2004, 2046, 7)):
        r = FX.take("implode", 3, lambda i: FX.node("front", sprite("fx_implode%d" % i, ERING, blend="additive")),
                    f, f + 10)
        FX.show(r, f, f + 10)
        FX.hold(r, "position", f, f + 10, pt(at))
        FX.tween(r, "scale", f, f + 10, 2.2, 0.2, "in")
        FX.tween(r, "opacity", f, f + 10, 60, 255)
    muzzle = add(RIG.fist(2052)["F"], (-10, 10))
    beam(2052, 2104, muzzle, 1.7, (140, 230, 255))
    for f in (2052, 2064, 2076, 2088, 2100):
        hit(f, (-450, 300), 2.0, (160, 230, 255))
    for f in (2058, 2082):
        burst((-450, 300), f, 2.0, (140, 220, 255), length=20)
    dust(2110, 10, 1.1, 18)


def build():
    appears()
    idle()
    attack_2()
    clear()
    attack_1()
    attack_3()
    attack_4()
    attack_5()
    attack_6()
    attack_7()
    attack_8()
    fail()  # holds the damage range too
    charge, chest = finish_ready()
    finish_attack_1(charge, chest)
    finish_attack_2(charge)


# --- writing ---


def simplify(values, tol, forced):
    """Frames to key so that straight lines between them stay within tol of every value."""
    keep = set(forced) | {0, len(values) - 1}
    marks = sorted(keep)

    def rdp(a, b):
        if b - a < 2:
            return
        worst, where = 0.0, None
        for f in range(a + 1, b):
            t = (f - a) / (b - a)
            err = max(abs(values[f][i] - (values[a][i] + (values[b][i] - values[a][i]) * t))
                      for i in range(len(values[f])))
            if err > worst:
                worst, where = err, f
        if worst > tol:
            keep.add(where)
            rdp(a, where)
            rdp(where, b)

    for a, b in zip(marks, marks[1:]):
        rdp(a, b)
    return sorted(keep)


RANGE_EDGES = [0, 14, 35, 68, 180, 208, 226, 255, 290, 396, 406, 433, 446, 461, 504, 673, 815, 990, 1260, 1649,
               1655, 1720, 1815, 1820, 1834, 1861, 1869, 1870, 1970, 1975, 2130]


def bone_tracks():
    per_frame = []
    for f in range(END + 1):
        bones = solve(RIG.poses[f])[0]
        for side in ("F", "B"):
            if f in RIG.fist_paths[side]:
                bones[side + "_arm"] = RIG.fist_paths[side][f]
        per_frame.append(bones)
    tracks = []
    forced = RANGE_EDGES + sorted(set(HITS))
    for name in BONES:
        pos = [(b[name][0], b[name][1]) for b in per_frame]
        rotv = [(b[name][2],) for b in per_frame]
        tracks.append({"node": name, "property": "position",
                       "keys": [{"frame": f, "value": pt(pos[f])} for f in simplify(pos, 0.35, forced)]})
        tracks.append({"node": name, "property": "rotation",
                       "keys": [{"frame": f, "value": round(rotv[f][0], 2)} for f in simplify(rotv, 0.3, forced)]})
    robot = [(RIG.poses[f]["x"], RIG.poses[f]["y"]) for f in range(END + 1)]
    tracks.append({"node": "node_robot", "property": "position",
                   "keys": [{"frame": f, "value": pt(robot[f])} for f in simplify(robot, 0.35, forced)]})
    return tracks, per_frame[0]


def effect_tracks():
    tracks = []
    for (name, prop), keys in sorted(FX.tracks.items()):
        frames = sorted(keys)
        if prop == "visible" and 0 not in keys:
            keys[0] = (False, "step")
            frames = sorted(keys)
        out = []
        for f in frames:
            value, ease = keys[f]
            if isinstance(value, tuple):
                value = list(value)
            k = {"frame": f, "value": value}
            if ease != "linear" and prop != "visible":
                k["ease"] = ease
            out.append(k)
        tracks.append({"node": name, "property": prop, "keys": out})
    return tracks


def bone_node(name, first):
    image, ax, ay, _, _ = BONES[name]
    x, y, r = first[name]
    d = {"type": "sprite", "name": name, "image": PARTS + image, "anchor": [ax, ay], "position": pt((x, y)),
         "rotation": round(r, 2)}
    return d


def document():
    build()
    tracks, first = bone_tracks()
    fx_tracks = effect_tracks()
    hit_keys = [{"frame": 0, "value": False}]
    for f in sorted(set(HITS)):
        hit_keys += [{"frame": f, "value": True}, {"frame": f + 1, "value": False}]
    tracks.append({"node": "hitbox01", "property": "visible", "keys": hit_keys})

    def arm_children(side):
        return [
            sprite("fx_%s_jet" % side, LINE, anchor=[0.5, 0], position=[40, 118], color=[255, 190, 90],
                   blend="additive", visible=False),
            sprite("fx_%s_flame" % side, CIRCLE, position=[40, 124], color=[255, 150, 50], blend="additive",
                   visible=False),
        ]

    def bone(name):
        d = bone_node(name, first)
        if name in ("F_arm", "B_arm"):
            d["children"] = arm_children(name[0])
            if name == "F_arm":
                sword = make_sword()
                sword["visible"] = False
                d["children"].append(sword)
        return d

    robot = {
        "name": "node_robot", "position": [0, 640], "cascadeColor": True, "cascadeOpacity": True, "children": [
            {"name": "B_leg", "children": [bone("B_feet"), bone("B_Thigh")]},
            {"name": "B_arms", "children": [bone("B_arm"), bone("B_altong"), bone("B_Shoulder")]},
            {"name": "Head-body", "cascadeColor": True, "children": [bone("Body"), bone("head")]},
            {"name": "F_leg", "children": [bone("F_feet"), bone("F_thigh")]},
            {"name": "F_arms", "children": [bone("F_arm"), bone("F_altong"), bone("F_Shoulder")]},
        ]}
    fixed = [
        sprite("fx_backburst", BURST, color=[255, 210, 120], blend="additive", visible=False),
        sprite("fx_pod0", CIRCLE, color=[255, 170, 70], blend="additive", visible=False),
        sprite("fx_core", ORB, blend="additive", visible=False),
        sprite("fx_summon", BURST, color=[255, 210, 120], blend="additive", visible=False),
    ]
    front_fixed = [
        sprite("fx_pod1", CIRCLE, color=[255, 170, 70], blend="additive", visible=False),
        sprite("fx_ring", RING, color=[255, 230, 150], blend="additive", visible=False),
        sprite("fx_charge", ERING, blend="additive", visible=False),
        sprite("fx_sphere", ORB, blend="additive", visible=False),
        sprite("fx_muzzle", FLASH, blend="additive", visible=False),
        sprite("fx_beam_glow", STREAK, anchor=[1, 0.5], blend="additive", visible=False),
        {"type": "panel", "name": "fx_beam_core", "size": [720, 26], "anchor": [1, 0.5],
         "background": [255, 252, 230, 230], "visible": False},
    ]
    doc = {
        "_comment": "Written by tools/robotnode/robot_node.py; change the script and run it again.",
        "name": "RobotNode",
        "nodes": [
            {"name": "fx_back", "children": fixed + FX.nodes["back"]},
            robot,
            {"name": "fx_front", "children": front_fixed + FX.nodes["front"]},
            {"type": "panel", "name": "hitbox01", "position": [-560, 120], "size": [300, 300],
             "background": [255, 0, 0, 120], "visible": False},
        ],
        "timeline": {"duration": END, "tracks": tracks + fx_tracks},
    }
    return doc


def main():
    doc = document()
    text = json.dumps(doc, separators=(",", ":"), sort_keys=False)
    # One track per line keeps diffs of the committed layout readable.
    text = text.replace(',{"node":', ',\n{"node":')
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    print("%s: %d tracks, %d hit frames" % (os.path.normpath(OUT), len(doc["timeline"]["tracks"]), len(set(HITS))))


if __name__ == "__main__":
    main()
