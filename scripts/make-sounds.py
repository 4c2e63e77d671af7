#!/usr/bin/env python3
"""Writes the program's three sounds into data/ (16-bit mono, 22050 Hz).

  syutudai.wav  a question is shown: a soft short chime
  seikai.wav    correct answer: a bright rising two-note ding
  gotou.wav     wrong answer: a low, soft, falling buzz

Everything is computed, so running the script again gives the same files.
Each sound starts and ends with a short fade so that it never clicks.
"""

import math
import os
import struct
import wave

RATE = 22050
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def bell(freq, start, length, volume, decay):
    """A struck note: fundamental plus two soft partials, decaying exponentially."""
    partials = ((1.0, 1.0), (2.0, 0.35), (3.0, 0.12))

    def sample(t):
        t -= start
        if t < 0 or t >= length:
            return 0.0
        tone = sum(a * math.sin(2 * math.pi * freq * m * t) for m, a in partials)
        attack = min(1.0, t / 0.004)  # a 4 ms strike instead of a step
        return attack * volume * math.exp(-decay * t) * tone / sum(a for _, a in partials)

    return sample


def falling_buzz(f0, f1, length, volume):
    """A low tone gliding from f0 to f1 with a few odd harmonics (a rounded square)."""

    def sample(t):
        if t >= length:
            return 0.0
        # Phase of a linear glide: integral of f0 + (f1 - f0) * t / length.
        phase = 2 * math.pi * (f0 * t + (f1 - f0) * t * t / (2 * length))
        tone = math.sin(phase) + math.sin(3 * phase) / 4 + math.sin(5 * phase) / 12
        return volume * tone / (1 + 1 / 4 + 1 / 12)

    return sample


def render(length, voices, fade_in=0.006, fade_out=0.05):
    frames = []
    count = int(length * RATE)
    for n in range(count):
        t = n / RATE
        value = sum(v(t) for v in voices)
        # Raised-cosine edges keep the first and last samples at zero.
        if t < fade_in:
            value *= 0.5 - 0.5 * math.cos(math.pi * t / fade_in)
        remaining = (count - 1 - n) / RATE
        if remaining < fade_out:
            value *= 0.5 - 0.5 * math.cos(math.pi * remaining / fade_out)
        value = max(-1.0, min(1.0, value))
        frames.append(struct.pack("<h", int(round(value * 32767))))
    return b"".join(frames)


def write(name, data):
    path = os.path.join(ROOT, "data", name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)
    print(f"wrote data/{name}: {len(data) // 2 / RATE:.2f} s")


def main():
    # A5 with its octave partial: short and quiet, heard before every question.
    write("syutudai.wav", render(0.25, [bell(880.0, 0.0, 0.25, 0.30, 14.0)]))
    # C6 then G6, the second note ringing longer.
    write(
        "seikai.wav",
        render(
            0.40,
            [
                bell(1046.5, 0.0, 0.40, 0.35, 10.0),
                bell(1568.0, 0.11, 0.29, 0.40, 8.0),
            ],
            fade_out=0.08,
        ),
    )
    # From 196 Hz down to 130 Hz, with a slower attack so it sounds soft.
    write(
        "gotou.wav",
        render(0.40, [falling_buzz(196.0, 130.0, 0.40, 0.32)], fade_in=0.02, fade_out=0.12),
    )


if __name__ == "__main__":
    main()
