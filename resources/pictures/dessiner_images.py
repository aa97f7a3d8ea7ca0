#!/usr/bin/env python3
"""Draws the pictures of the splash window and the about box from simple geometry.

Run from this folder: python3 dessiner_images.py. Output: fondinit.png (backdrop of the splash window, 414 by 78),
icone-2.0.png (the application's icon in its top left 128 by 128 square) and icone-2.0-Mask.png (its grey mask:
black opaque, white transparent).
"""
import math
import struct
import zlib

ECHANTILLONS = 4  # supersampling per axis


def png(path, w, h, rows, channels=3):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    colour_type = 2 if channels == 3 else 0
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def melange(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def rendre(w, h, couleur_en):
    """Averages couleur_en(x, y) over ECHANTILLONS^2 points of each pixel; returns rows of RGB bytes."""
    rows = []
    n = ECHANTILLONS
    for y in range(h):
        row = []
        for x in range(w):
            acc = [0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    c = couleur_en(x + (sx + 0.5) / n, y + (sy + 0.5) / n)
                    for i in range(3):
                        acc[i] += c[i]
            row.extend(max(0, min(255, int(round(v / (n * n))))) for v in acc)
        rows.append(row)
    return rows


def onde(x, periode, graine):
    """A recorded-sound-like envelope: a few sines of different periods."""
    return (0.55 * math.sin(x / periode + graine) + 0.3 * math.sin(x / (periode * 0.37) + 2 * graine)
            + 0.15 * math.sin(x / (periode * 0.13) + 3 * graine))


# Splash backdrop: the window's grey, a pale band of waveform bars along the bottom edge, a thin line on top.
FOND_W, FOND_H = 414, 78
GRIS = (232, 232, 232)
BLEU_PALE = (196, 206, 232)


def fond(x, y):
    c = melange((244, 244, 246), GRIS, y / FOND_H)
    # Waveform bars every 6 pixels, 3 wide, under the progress bar (rows 66 to 78) and faint above the text.
    colonne = int(x) // 6
    if x - colonne * 6 < 3:
        amp = abs(onde(colonne * 6.0, 23.0, 0.7))
        haut = 3 + 9 * amp
        if y > FOND_H - haut:
            c = melange(c, BLEU_PALE, 0.85)
        if y < 2 + 8 * amp and y < 10:
            c = melange(c, BLEU_PALE, 0.35)
    if y < 1.0:
        c = (170, 178, 204)
    return c


# The icon: a disc with a deep blue to violet gradient, a white waveform across it and a note head above.
ICONE = 128
CX = CY = ICONE / 2
RAYON = 60


def dans_icone(x, y):
    return (x - CX) ** 2 + (y - CY) ** 2 <= RAYON ** 2


def icone(x, y):
    if not dans_icone(x, y):
        return (255, 255, 255)
    t = (x + y) / (2 * ICONE)
    c = melange((32, 58, 150), (120, 52, 170), t)
    # A lighter rim.
    d = math.hypot(x - CX, y - CY)
    if d > RAYON - 4:
        c = melange(c, (190, 200, 240), 0.6)
    # Waveform bars centred on the middle line.
    if 24 <= x <= 104:
        colonne = int((x - 24) // 5)
        if (x - 24) - colonne * 5 < 3:
            amp = abs(onde(colonne * 5.0, 9.0, 1.3)) * (1 - abs(colonne - 8) / 10)
            if abs(y - 78) <= 2 + 22 * amp:
                c = melange(c, (255, 255, 255), 0.92)
    # A note: an oval head and a stem, over the waveform.
    hx, hy = 74.0, 44.0
    u, v = (x - hx), (y - hy)
    cu, su = math.cos(-0.45), math.sin(-0.45)
    a, b = u * cu - v * su, u * su + v * cu
    if (a / 9.0) ** 2 + (b / 6.5) ** 2 <= 1.0:
        c = (255, 236, 160)
    if 81.0 <= x <= 84.0 and 14.0 <= y <= 42.0:
        c = (255, 236, 160)
    return c


def masque(x, y):
    return (0, 0, 0) if dans_icone(x, y) else (255, 255, 255)


if __name__ == "__main__":
    png("fondinit.png", FOND_W, FOND_H, rendre(FOND_W, FOND_H, fond))
    png("icone-2.0.png", ICONE, ICONE, rendre(ICONE, ICONE, icone))
    grey = [row[0::3] for row in rendre(ICONE, ICONE, masque)]
    png("icone-2.0-Mask.png", ICONE, ICONE, grey, channels=1)
