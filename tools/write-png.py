#!/usr/bin/env python3
"""Writes raw 8-bit RGB pixels as a PNG file laid out as the launcher's pictures are.

Usage: write-png.py PIXELS.rgb WIDTH HEIGHT PIXELS_PER_METRE IDAT_CHUNKS OUT.png

The file holds, in order: IHDR (8 bits per sample, colour type 2 (RGB), not
interlaced), gAMA 45455, cHRM with the sRGB white point and primaries, pHYs in
pixels per metre, the compressed image data split into IDAT_CHUNKS chunks of
about equal size, and IEND. Each row takes the filter that makes it smallest.
"""
import struct
import sys
import zlib


def chunk(kind, payload):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filtered_rows(pixels, width, height):
    stride = width * 3
    previous = bytes(stride)
    for y in range(height):
        row = pixels[y * stride:(y + 1) * stride]
        left = bytes(3) + row[:-3]
        upper_left = bytes(3) + previous[:-3]
        candidates = [
            bytes([0]) + row,
            bytes([1]) + bytes((x - a) & 255 for x, a in zip(row, left)),
            bytes([2]) + bytes((x - b) & 255 for x, b in zip(row, previous)),
            bytes([3]) + bytes((x - (a + b) // 2) & 255 for x, a, b in zip(row, left, previous)),
            bytes([4]) + bytes((x - paeth(a, b, c)) & 255 for x, a, b, c in zip(row, left, previous, upper_left)),
        ]
        # The usual heuristic: the smallest sum of the bytes read as signed values.
        yield min(candidates, key=lambda line: sum(v if v < 128 else 256 - v for v in line[1:]))
        previous = row


def main():
    source, width, height, pixels_per_metre, idat_chunks, target = sys.argv[1:]
    width, height = int(width), int(height)
    pixels_per_metre, idat_chunks = int(pixels_per_metre), int(idat_chunks)
    with open(source, "rb") as f:
        pixels = f.read()
    if len(pixels) != width * height * 3:
        sys.exit(f"{source}: {len(pixels)} bytes, expected {width * height * 3}")

    data = zlib.compress(b"".join(filtered_rows(pixels, width, height)), 9)
    part = -(-len(data) // idat_chunks)
    with open(target, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"gAMA", struct.pack(">I", 45455)))
        f.write(chunk(b"cHRM", struct.pack(">8I", 31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000)))
        f.write(chunk(b"pHYs", struct.pack(">IIB", pixels_per_metre, pixels_per_metre, 1)))
        for start in range(0, len(data), part):
            f.write(chunk(b"IDAT", data[start:start + part]))
        f.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    main()
