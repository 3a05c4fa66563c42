#!/usr/bin/env python3
"""Writes the replay of the wave levels (tests/replays/level9.json, level10.json):
the hero stands where the level puts it and shoots left and right in turn, a
short stick tap to face each way, then a short press of Fire.

    python3 tools/wave_replays/standing_shooter.py tests/replays/level9.json 45

Arguments: output file, seconds of play, optional period between shots (0.3).
"""
import json
import sys

out, seconds = sys.argv[1], float(sys.argv[2])
period = float(sys.argv[3]) if len(sys.argv) > 3 else 0.3
events = []
t, k = 0.5, 0
while t < seconds:
    face = -1 if k % 2 else 1
    events += [{"t": round(t, 3), "axis": "Horizontal", "value": face},
               {"t": round(t + 0.02, 3), "axis": "Horizontal", "value": 0},
               {"t": round(t + 0.05, 3), "button": "Fire", "down": True},
               {"t": round(t + 0.1, 3), "button": "Fire", "down": False}]
    t += period
    k += 1
json.dump(events, open(out, "w"), indent=0)
