#!/usr/bin/env python3
"""Synthesises the tone-sample files of the door phone's signals into data/.

Each signal is described by what it is on the line (dial-tone-like bursts for
pick-up and hang-up, short beeps for confirmation and errors, and so on) and
made from sine segments: 8 kHz, 16-bit mono WAV, a few milliseconds of fade at
every edge so that nothing clicks. Run it again after changing a signal:

    tools/make_tones.py [OUTDIR]
"""
import math
import os
import struct
import sys
import wave

RATE = 8000
AMPLITUDE = 0.45
FADE_S = 0.004


def segment(freqs, seconds):
    """A tone of one or more summed frequencies (Hz); no frequency: silence."""
    n = int(RATE * seconds)
    fade = int(RATE * FADE_S)
    out = []
    for i in range(n):
        if not freqs:
            out.append(0.0)
            continue
        v = sum(math.sin(2 * math.pi * f * i / RATE) for f in freqs) / len(freqs)
        edge = min(i, n - 1 - i)
        if edge < fade:
            v *= edge / fade
        out.append(v)
    return out


def pattern(steps, repeat=1):
    """steps: (frequencies, seconds) pairs, played `repeat` times."""
    samples = []
    for _ in range(repeat):
        for freqs, seconds in steps:
            samples += segment(freqs, seconds)
    return samples


SILENCE = ()

# What each signal is. Frequencies follow the usual line signals of the region:
# 425 Hz for dial and busy tones, higher beeps for the door phone's own prompts.
SIGNALS = {
    # Line pick-up: the exchange answers with a dial-tone burst.
    "Pickup1.WAV": pattern([((425,), 1.2)]),
    "Pickup2.WAV": pattern([((425,), 0.33), (SILENCE, 0.33)], repeat=3),
    # Line hang-up: a busy tone, fast for type 1, slower for type 2.
    "Hangup1.WAV": pattern([((425,), 0.33), (SILENCE, 0.33)], repeat=4),
    "Hangup2.WAV": pattern([((425,), 0.5), (SILENCE, 0.5)], repeat=3),
    # Confirmation: two rising beeps; error: a low buzz three times.
    "Confirm.WAV": pattern([((1000,), 0.12), (SILENCE, 0.05), ((1400,), 0.18)]),
    "Error.WAV": pattern([((300, 330), 0.2), (SILENCE, 0.1)], repeat=3),
    # The tick heard during a conversation before its time runs out.
    "Tick.WAV": pattern([((1000,), 0.04), (SILENCE, 0.46)], repeat=2),
    # The lock relay closes: a bright steady signal while it is held.
    "Lock.WAV": pattern([((800, 1200), 0.8)]),
    # Programming mode: entering it, and the prompt tone inside it.
    "Entertoprogram.WAV": pattern([((700,), 0.1), ((900,), 0.1), ((1100,), 0.1), ((1300,), 0.2)]),
    "Programing.WAV": pattern([((1300,), 0.08), (SILENCE, 0.08)], repeat=3),
    # Start after a reset: a short rising sweep of four steps.
    "Start.WAV": pattern([((500,), 0.1), ((700,), 0.1), ((900,), 0.1), ((1200,), 0.3)]),
    # Empty memory: a falling pair, twice.
    "Emptymemory.WAV": pattern([((900,), 0.15), ((600,), 0.25), (SILENCE, 0.15)], repeat=2),
    # End of conversation: an alert of alternating tones.
    "Allert.WAV": pattern([((950,), 0.15), ((1400,), 0.15)], repeat=4),
}


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * AMPLITUDE * 32767)) for s in samples))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    for name, samples in SIGNALS.items():
        write(os.path.join(out, name), samples)
        print(f"{name}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
