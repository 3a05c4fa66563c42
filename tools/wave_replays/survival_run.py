#!/usr/bin/env python3
"""Writes the survival replay (tests/replays/gameplay.json): the hero shoots
both ways from the floor, climbs to the middle ledge (a hop onto the low
left ledge, then a jump and an air jump), shoots both ways from there, then
stops shooting and steps on and off the spikes until its last life is gone.

    python3 tools/wave_replays/survival_run.py tests/replays/gameplay.json

Arguments: output file, then optionally: floor shooting ends, climb starts,
ledge shooting ends, end of the replay (seconds; 25 25 90 104).
"""
import json
import sys

out = sys.argv[1]
shoot_until, climb_at, ledge_until, end = (float(a) for a in (sys.argv[2:6] or [25, 25, 90, 104]))
events = []


def shoot(t0, t1, period=0.3):
    t, k = t0, 0
    while t < t1:
        face = -1 if k % 2 else 1
        events.extend([{"t": round(t, 3), "axis": "Horizontal", "value": face},
                       {"t": round(t + 0.02, 3), "axis": "Horizontal", "value": 0},
                       {"t": round(t + 0.05, 3), "button": "Fire", "down": True},
                       {"t": round(t + 0.1, 3), "button": "Fire", "down": False}])
        t += period
        k += 1


shoot(0.5, shoot_until)
# From x 9: a step right, a hop left onto the low ledge, then right with a jump and an air jump.
climb = [(0, {"axis": "Horizontal", "value": 1}), (0.25, {"axis": "Horizontal", "value": 0}),
         (0.6, {"button": "Jump", "down": True}), (0.7, {"axis": "Horizontal", "value": -1}),
         (0.75, {"button": "Jump", "down": False}), (1.2, {"axis": "Horizontal", "value": 0}),
         (2.0, {"axis": "Horizontal", "value": 1}), (2.05, {"button": "Jump", "down": True}),
         (2.15, {"button": "Jump", "down": False}), (2.35, {"button": "Jump", "down": True}),
         (2.45, {"button": "Jump", "down": False}), (2.9, {"axis": "Horizontal", "value": 0})]
for dt, e in climb:
    events.append({"t": round(climb_at + dt, 3), **e})
shoot(climb_at + 4, ledge_until)
# Off the ledge's right end onto the spikes, then off and on again after each shield.
t, k = ledge_until, 0
while t < end:
    events.append({"t": round(t, 3), "axis": "Horizontal", "value": 1 if k % 2 == 0 else -1})
    events.append({"t": round(t + (0.5 if k == 0 else 0.2), 3), "axis": "Horizontal", "value": 0})
    t += 4.0
    k += 1
events.sort(key=lambda e: e["t"])
json.dump(events, open(out, "w"), indent=0)
