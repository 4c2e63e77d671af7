#!/usr/bin/env python3
"""Builds a five-choice question file (.5tq, "ごたく問題データ") from a UTF-8 source.

Source format (see data/examples-src/kotowaza.5tq.txt): "[name]" starts a genre,
a "Q " line holds a question and the following "A " line its five choices
separated by "|", the correct one first. "#" lines and empty lines are skipped.

The output is the binary layout the program reads: eight 256-byte genre blocks
(name padded with 0xA0, question count little-endian at offsets 18-19), then one
256-byte record per question, genre by genre, every byte XOR 0x80 (question in
116 bytes, five choices in 28 bytes each, all padded with 0xA0). Texts are code
page 932; a text that does not fit its field is refused rather than cut.
After writing, the file is read back and compared with the source.

Usage: make-fivechoice.py [SOURCE [OUTPUT]]
"""

import os
import sys

GENRES = 8
BLOCK = 256
NAME_BYTES = 16
QUESTION_BYTES = 116
CHOICE_BYTES = 28
CHOICES = 5
PAD = 0xA0

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_SOURCE = os.path.join(ROOT, "data", "examples-src", "kotowaza.5tq.txt")
DEFAULT_OUTPUT = os.path.join(ROOT, "data", "examples", "kotowaza.5tq")


class SourceError(Exception):
    pass


def encode_field(text, size, where):
    """Code page 932 bytes of text padded with 0xA0 to size bytes."""
    try:
        raw = text.encode("cp932")
    except UnicodeEncodeError as e:
        raise SourceError(f"{where}: {text[e.start]!r} has no code page 932 form")
    if raw.decode("cp932") != text:
        # Python maps a few characters (such as U+301C) to the code of a look-alike.
        raise SourceError(f"{where}: reads back as {raw.decode('cp932')!r}: {text}")
    if len(raw) > size:
        raise SourceError(f"{where}: {len(raw)} bytes, the field holds {size}: {text}")
    # The reader strips every trailing 0xA0 byte as padding, so a text whose
    # last byte is 0xA0 (the trail byte of "あ" and others) would lose half a
    # character.
    if raw and raw[-1] == PAD:
        raise SourceError(f"{where}: ends in byte 0xA0, which reads back as padding: {text}")
    return raw + bytes([PAD]) * (size - len(raw))


def parse(path):
    """List of (genre name, [(question, [5 choices])])."""
    genres = []
    question = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            where = f"{path}:{number}"
            if not line.strip() or line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                if question is not None:
                    raise SourceError(f"{where}: question without its A line")
                genres.append((line[1:-1], []))
            elif line.startswith("Q "):
                if not genres:
                    raise SourceError(f"{where}: question before the first [genre]")
                if question is not None:
                    raise SourceError(f"{where}: question without its A line")
                question = (line[2:], where)
            elif line.startswith("A "):
                if question is None:
                    raise SourceError(f"{where}: A line without a question")
                choices = line[2:].split("|")
                if len(choices) != CHOICES:
                    raise SourceError(f"{where}: {len(choices)} choices, need {CHOICES}")
                genres[-1][1].append((question[0], choices, question[1], where))
                question = None
            else:
                raise SourceError(f"{where}: not a [genre], Q or A line: {line}")
    if question is not None:
        raise SourceError(f"{question[1]}: question without its A line")
    if len(genres) > GENRES:
        raise SourceError(f"{path}: {len(genres)} genres, the format holds {GENRES}")
    return genres


def build(genres):
    header = bytearray()
    records = bytearray()
    for g in range(GENRES):
        name, questions = genres[g] if g < len(genres) else ("", [])
        block = bytearray(BLOCK)  # bytes 16-17 and 20-255 are not read: zero
        block[0:NAME_BYTES] = encode_field(name, NAME_BYTES, f"genre {g + 1} name")
        block[18:20] = len(questions).to_bytes(2, "little")
        header += block
        for text, choices, qwhere, awhere in questions:
            record = encode_field(text, QUESTION_BYTES, qwhere)
            for choice in choices:
                record += encode_field(choice, CHOICE_BYTES, awhere)
            records += bytes(b ^ 0x80 for b in record)
    return bytes(header + records)


def read_back(data):
    """Genres and questions decoded from the file's bytes, as the program reads them."""

    def trim(raw):
        return raw.rstrip(bytes([PAD])).decode("cp932")

    counts = [int.from_bytes(data[g * BLOCK + 18 : g * BLOCK + 20], "little") for g in range(GENRES)]
    if len(data) != BLOCK * (GENRES + sum(counts)):
        raise SourceError(f"length {len(data)} is not 2048 + 256 x {sum(counts)}")
    genres = []
    pos = GENRES * BLOCK
    for g in range(GENRES):
        name = trim(data[g * BLOCK : g * BLOCK + NAME_BYTES])
        questions = []
        for _ in range(counts[g]):
            record = bytes(b ^ 0x80 for b in data[pos : pos + BLOCK])
            pos += BLOCK
            choices = [
                trim(record[QUESTION_BYTES + i * CHOICE_BYTES : QUESTION_BYTES + (i + 1) * CHOICE_BYTES])
                for i in range(CHOICES)
            ]
            questions.append((trim(record[:QUESTION_BYTES]), choices))
        genres.append((name, questions))
    return genres


def main(argv):
    source = argv[1] if len(argv) > 1 else DEFAULT_SOURCE
    output = argv[2] if len(argv) > 2 else DEFAULT_OUTPUT
    try:
        genres = parse(source)
        data = build(genres)
        expected = [(n, [(q, c) for q, c, _, _ in qs]) for n, qs in genres]
        expected += [("", [])] * (GENRES - len(genres))
        if read_back(data) != expected:
            raise SourceError("the file does not read back as its source")
    except (OSError, SourceError) as e:
        print(f"make-fivechoice: {e}", file=sys.stderr)
        return 1
    temporary = output + ".tmp"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, output)
    total = sum(len(qs) for _, qs in genres)
    print(f"wrote {output}: {len(genres)} genres, {total} questions, {len(data)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
