#!/usr/bin/env python3
"""Writes a storm: a replay script of random keys, typed texts and mouse steps that only its
last lines end (Esc on the form, QUIT in the menu), so that `scatter2d-replay` ending with
`exit 0` shows every event was taken. Keys that quit from the menu are left out (Enter and
Space choose in it; PgDn's scan code reads there as the letter Q), and the mouse stays below the
menu's buttons.

usage: bench/soak/storm.py SEED EVENTS ADAPTER on|off > storm.script
       ./build/scatter2d-replay storm.script     # the last line is "exit 0"
"""
import random
import sys

seed, events_wanted, adapter, mouse = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
r = random.Random(seed)
keys = ("Tab Backspace F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 Up Down Left Right Home End PgUp "
        "Ins Del n a E - . + x").split()
texts = ["0", "1", "2", "3", "5", "-1", "-2.5", "0.15", "1E-3", "abc", ".", "-", "1E", "7.5",
         "1E38", "-1E38", "1e-38", "2."]
print(f"adapter {adapter}\nmouse {mouse}\ndate 2026-12-21")
events = 0
while events < events_wanted:
    k = r.random()
    if k < 0.35:
        print("key", r.choice(keys))
        events += 1
    elif k < 0.5:
        text = r.choice(texts)
        print("type", text)
        events += len(text)
    elif k < 0.7:
        print("move", r.randint(-20, 660), r.randint(25, 500))
        events += 1
    elif k < 0.85:
        print("click", r.randint(0, 639), r.randint(25, 479))
        events += 3
    elif k < 0.9:
        print(r.choice(["press", "release"]))
        events += 1
    else:
        print("idle", r.randint(0, 5))
for _ in range(3):
    print("release\nkey Esc\nkey q")
