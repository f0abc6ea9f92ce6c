#!/usr/bin/env python3
"""Builds the fuzzers' seed corpora: the hand-written cases in fuzz/seeds and,
where the real catalogue excerpts are present, their lines, columns and files.

usage: make_corpus.py SEEDS_DIR REAL_DATA_DIR OUT_DIR
OUT_DIR/<fuzzer>/ is emptied and filled, one seed a file.
"""
import gzip
import hashlib
import pathlib
import shutil
import sys

# Bigger files are cut into slices of this size: libFuzzer spends its time
# better on many small inputs than on a few large ones.
SLICE = 8192
MOST_LINES_PER_FUZZER = 3000


def read_seed_lines(path):
    return [line for line in path.read_bytes().split(b"\n") if line]


def catalogue_files(real):
    if not real.is_dir():
        return []
    return sorted(p for p in real.rglob("*")
                  if p.is_file() and p.suffix.lower() in (".txt", ".dat"))


def lines_of(data):
    return data.replace(b"\r\n", b"\n").replace(b"\r", b"\n").split(b"\n")


def spread(items, most):
    """At most `most` items, taken evenly over the whole list."""
    items = list(dict.fromkeys(items))
    if len(items) <= most:
        return items
    step = len(items) / most
    return [items[int(i * step)] for i in range(most)]


def write(folder, seeds):
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)
    for seed in dict.fromkeys(seeds):
        (folder / hashlib.sha1(seed).hexdigest()).write_bytes(seed)


def main():
    seeds_dir, real, out = (pathlib.Path(a) for a in sys.argv[1:4])
    files = catalogue_files(real)
    contents = [f.read_bytes() for f in files]
    lines = spread([l for data in contents for l in lines_of(data) if l], MOST_LINES_PER_FUZZER)

    designations = read_seed_lines(seeds_dir / "designations.txt")
    designations += [l[174:194].strip() for l in lines] + [l[0:7].strip() for l in lines]
    write(out / "fuzz-unpack-designation", designations)

    # The first byte of an epoch or decoding input is the decimal separator.
    epochs = read_seed_lines(seeds_dir / "epochs.txt") + [l[20:25] for l in lines]
    write(out / "fuzz-unpack-epoch", [b"." + e for e in epochs] + [b",K205V"])

    write(out / "fuzz-decode-line", [b"." + l for l in lines] + [b"," + l for l in lines[:50]])

    texts = [b"00001 header\r\n\r\n00001\rx\n\r00002\n", b"a\0b\n00001\n", b"\n\n", b"\r\r\n",
             b"\xef\xbb\xbf00001 a\n\xef\xbb\xbf00002\n", b"\xef\xbb\xbf", b"\xef\xbb\n"]
    for data in contents:
        texts += [data[at:at + SLICE] for at in range(0, min(len(data), 4 * SLICE), SLICE)]
        texts.append(data.replace(b"\n", b"\r\n")[:SLICE])
        texts.append(data.replace(b"\n", b"\r")[:SLICE])
    write(out / "fuzz-split-lines", texts)

    # The control byte of a loader input: 0 for the bytes alone, 0x80 | n for
    # bytes that start n bytes before the border of the loader's first piece.
    loads = [bytes([control]) + t for t in texts for control in (0x00, 0x80, 0x81, 0xFF)]
    for data in contents[:6]:
        loads.append(b"\x00" + gzip.compress(data[:SLICE], mtime=0))
    loads.append(b"\x00" + gzip.compress(b"00001 a\r\n", mtime=0) + gzip.compress(b"b\n", mtime=0))
    loads.append(b"\x00" + gzip.compress(b"", mtime=0))
    # Zero bytes after the last member are padding; anything after them is not.
    padded = gzip.compress(b"\xef\xbb\xbf00001 a\n", mtime=0) + bytes(16)
    loads += [b"\x00" + padded, b"\x00" + padded + b"\x01"]
    write(out / "fuzz-read-catalogue", loads)

    searches = read_seed_lines(seeds_dir / "search_texts.txt")
    chunks = [b"\n".join(lines[at:at + 12]) for at in range(0, len(lines), 120)]
    chunks.append(b"00001 x\n\n0000000\nK07T00A" + b" " * 167 + b"K07T00A\n00433")
    write(out / "fuzz-find-record", [t + b"\n" + c for t in searches for c in chunks[:40]])

    # Condition lines, and the columns of real records written as conditions.
    conditions = read_seed_lines(seeds_dir / "conditions.txt")
    conditions += [b"H:" + l[8:13].strip() + b" e:.." + l[70:79].strip()
                   for l in lines[:200] if len(l) > 80]
    write(out / "fuzz-read-conditions", conditions)


if __name__ == "__main__":
    main()
