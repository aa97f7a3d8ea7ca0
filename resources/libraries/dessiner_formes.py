#!/usr/bin/env python3
"""Draws the shipped picture library "Formes" (pictures, thumbnails and its list) from simple geometry.

Run from this folder: python3 dessiner_formes.py. Output: Formes/<picture>.png, Formes/VIGNETTES/<picture>.png
and Formes/bibliotheque.tsv (the rows of its lib.orvalune, built by the program when it installs the library).
"""
import math
import os
import struct
import zlib

TITRE = "Formes"
VIGNETTE = 45  # thumbnails fit in 45 by 45 (drawn on a 49 by 49 tile)
ECHANTILLONS = 4  # supersampling per axis


def png(path, w, h, rgba_rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def dist_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def traits(segments, epaisseur):
    """Union of thick segments, in unit coordinates of the picture."""
    def inside(x, y):
        return any(dist_segment(x, y, *s) <= epaisseur / 2 for s in segments)
    return inside


def anneau(cx, cy, r, epaisseur):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= epaisseur / 2


def dessiner(path, forme, w, h, couleur, W, H):
    """Draws the shape, given in coordinates 0..W by 0..H, into a w by h picture."""
    rows = []
    n = ECHANTILLONS
    for y in range(h):
        row = []
        for x in range(w):
            hits = sum(forme((x + (i + 0.5) / n) / w * W, (y + (j + 0.5) / n) / h * H)
                       for i in range(n) for j in range(n))
            row += [*couleur, round(255 * hits / (n * n))]
        rows.append(row)
    png(path, w, h, rows)


# Each picture: file, name, size, shape drawn in its own coordinates (0..W, 0..H) and colour.
FORMES = [
    ("fleche-droite", "Flèche vers la droite", (160, 60),
     lambda: traits([(10, 30, 150, 30), (150, 30, 120, 8), (150, 30, 120, 52)], 8), (200, 30, 30)),
    ("fleche-gauche", "Flèche vers la gauche", (160, 60),
     lambda: traits([(10, 30, 150, 30), (10, 30, 40, 8), (10, 30, 40, 52)], 8), (30, 90, 200)),
    ("cercle", "Cercle", (120, 120), lambda: anneau(60, 60, 50, 8), (20, 140, 60)),
    ("crescendo", "Crescendo", (200, 60), lambda: traits([(10, 30, 190, 8), (10, 30, 190, 52)], 5), (0, 0, 0)),
    ("decrescendo", "Decrescendo", (200, 60), lambda: traits([(10, 8, 190, 30), (10, 52, 190, 30)], 5), (0, 0, 0)),
    ("crochet", "Crochet", (50, 160),
     lambda: traits([(40, 8, 12, 8), (12, 8, 12, 152), (12, 152, 40, 152)], 7), (120, 60, 160)),
]

if __name__ == "__main__":
    dossier = os.path.join(os.path.dirname(os.path.abspath(__file__)), TITRE)
    os.makedirs(os.path.join(dossier, "VIGNETTES"), exist_ok=True)
    lignes = ["1\t" + TITRE]
    for k, (fichier, nom, (w, h), forme, couleur) in enumerate(FORMES):
        nom_fichier = fichier + ".png"
        dessiner(os.path.join(dossier, nom_fichier), forme(), w, h, couleur, w, h)
        s = VIGNETTE / max(w, h)
        dessiner(os.path.join(dossier, "VIGNETTES", nom_fichier), forme(), max(1, round(w * s)), max(1, round(h * s)),
                 couleur, w, h)
        lignes.append("\t".join([str(k + 2), nom, nom_fichier, str(w), str(h)]))
    with open(os.path.join(dossier, "bibliotheque.tsv"), "w", encoding="utf-8") as f:
        f.write("\n".join(lignes) + "\n")
