#!/usr/bin/env python3
"""Writes the stencils of the analysis symbols as SVG files, and the resource list that ships them with the
symbol font (src/functions/symboles.qrc).

Run from this folder: python3 dessiner_pochoirs.py. A stencil is drawn into a picture's mask, so it is black
where the symbol shows and white where it is transparent; every file therefore starts with a white page and
draws in black only, with one stroke weight per page size. The program renders each file once, at its own
size, the first time a symbol needs it.

    C1-01 .. C5-07    the 45 object-function pictograms, 512 x 256
    montage01 .. 05   the five montage transitions, 256 x 128; montageMask the backing of the cross-fade
    setTheory         the pitch-class clock's dial, 140 x 140, its twelve marks on the clock points
"""
import math
import os

ICI = os.path.dirname(os.path.abspath(__file__))
QRC = os.path.join(ICI, "..", "..", "src", "functions", "symboles.qrc")

NOIR = "#000"
TRAIT = 14          # stroke on the 512 x 256 pictograms
FIN = 7             # secondary strokes

POCHOIRS = {}


def page(nom, w, h, corps):
    POCHOIRS[nom] = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                     '<rect width="%d" height="%d" fill="#fff"/>%s</svg>\n' % (w, h, w, h, w, h, corps))


def ligne(pts, l=TRAIT, pointille=None):
    d = "M" + " L".join("%g %g" % p for p in pts)
    tiret = ' stroke-dasharray="%s"' % pointille if pointille else ''
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" '
            'stroke-linejoin="round"%s/>' % (d, NOIR, l, tiret))


def plein(pts):
    return '<path d="M%sZ" fill="%s"/>' % (" L".join("%g %g" % p for p in pts), NOIR)


def rond(x, y, r, rempli=True, l=TRAIT):
    if rempli:
        return '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (x, y, r, NOIR)
    return '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="%g"/>' % (x, y, r, NOIR, l)


def boite(x, y, w, h, rempli=False, l=TRAIT):
    if rempli:
        return '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (x, y, w, h, NOIR)
    return ('<rect x="%g" y="%g" width="%g" height="%g" fill="none" stroke="%s" stroke-width="%g" '
            'stroke-linejoin="round"/>' % (x, y, w, h, NOIR, l))


def fleche(x0, y0, x1, y1, l=TRAIT, tete=30):
    a = math.atan2(y1 - y0, x1 - x0)
    p1 = (x1 - tete * math.cos(a - 0.45), y1 - tete * math.sin(a - 0.45))
    p2 = (x1 - tete * math.cos(a + 0.45), y1 - tete * math.sin(a + 0.45))
    return ligne([(x0, y0), (x1, y1)], l) + plein([(x1, y1), p1, p2])


def onde(x0, x1, y, amp, periodes, l=TRAIT):
    n = 60
    return ligne([(x0 + (x1 - x0) * i / n, y + amp * math.sin(2 * math.pi * periodes * i / n)) for i in range(n + 1)], l)


def motif(x, y, k=1.0, l=TRAIT, pointille=None):
    """A short melodic zigzag, the figure of a theme."""
    pts = [(x, y), (x + 40 * k, y - 50 * k), (x + 80 * k, y + 10 * k), (x + 120 * k, y - 40 * k), (x + 160 * k, y)]
    return ligne(pts, l, pointille)


def double_barre(x, y0, y1):
    return ligne([(x, y0), (x, y1)], FIN) + boite(x + 14, y0, 12, y1 - y0, True)


# ---------------------------------------------------------------- object functions (512 x 256, centre 256, 128)

C = 128
OBJETS = {
    # Category 1: orientation.
    (1, 1): boite(300, 60, 160, 136) + fleche(40, C, 290, C),
    (1, 2): plein([(120, 40), (70, 140), (120, 140), (90, 220), (190, 110), (135, 110), (170, 40)]) + fleche(210, C, 470, C),
    (1, 3): ligne([(40, C), (230, C)]) + ligne([(250, 60), (250, 196)]) + ligne([(280, 60), (280, 196)]) + ligne([(300, C), (470, C)], FIN, "14 16"),
    (1, 4): fleche(40, C, 380, C) + double_barre(410, 60, 196),
    (1, 5): ligne([(40, 170), (400, 170)]) + '<path d="M180 130 A80 80 0 0 1 340 130" fill="none" stroke="#000" stroke-width="14"/>' + rond(260, 120, 14),
    (1, 6): rond(170, 160, 26) + ligne([(196, 160), (196, 70)], FIN) + rond(340, 150, 44) + ligne([(384, 150), (384, 30)]) + fleche(200, 100, 300, 130, FIN, 22),
    (1, 7): rond(110, C, 50, False) + fleche(170, C, 320, C) + rond(400, C, 50, False),
    (1, 8): rond(110, C, 50, False) + fleche(170, 110, 330, 70) + fleche(170, 146, 330, 186) + rond(400, 60, 40, False) + rond(400, 196, 40, False),
    (1, 9): ligne([(150, C), (362, C)]) + fleche(150, C, 40, C) + fleche(362, C, 472, C) + ligne([(256, 70), (256, 186)], FIN),
    (1, 10): ligne([(40, C), (280, C)]) + ligne([(300, C), (470, C)], TRAIT, "4 30"),
    (1, 11): boite(40, 70, 140, 116, True) + ligne([(180, 186), (332, 70)]) + boite(332, 70, 140, 116),
    # Category 2: stratification.
    (2, 1): plein([(256, 30), (330, 120), (256, 180), (182, 120)]) + ligne([(40, 220), (472, 220)], FIN),
    (2, 2): ligne([(40, 60), (472, 60)], FIN) + boite(100, 140, 312, 80, True),
    (2, 3): ligne([(40, 80), (472, 80)], 30) + ligne([(40, 150), (472, 150)], FIN, "10 14") + ligne([(40, 200), (472, 200)], FIN, "10 14"),
    (2, 4): ligne([(40, 70), (472, 70)], 26) + onde(40, 472, 170, 24, 5),
    (2, 5): ligne([(30, C), (482, C)]) + rond(256, C, 36) + ligne([(256, 40), (256, 216)], FIN),
    (2, 6): ligne([(30, C), (482, C)]) + rond(226, 110, 24) + rond(286, 110, 24) + rond(256, 152, 24) + ligne([(256, 40), (256, 216)], FIN),
    (2, 7): onde(40, 430, C, 50, 2) + fleche(430, C, 480, C),
    (2, 8): "".join(ligne([(40, y), (472, y)], FIN) for y in (50, 90, 130, 170, 210)),
    # Category 3: processes.
    (3, 1): "".join(rond(60 + 42 * i, 200 - 20 * j, 12) for i in range(10) for j in range(i // 2 + 1)),
    (3, 2): "".join(rond(256 + r * math.cos(a), C + 0.5 * r * math.sin(a), 12)
                    for r, n in ((0, 1), (70, 6), (150, 10), (220, 14)) for a in [2 * math.pi * k / n for k in range(n)]),
    (3, 3): ligne([(30, C), (482, C)], FIN) + "".join(ligne([(x, 80), (x, 176)]) for x in (40, 150, 240, 310, 360, 396, 422, 440, 452)),
    (3, 4): ligne([(30, C), (482, C)], FIN) + "".join(ligne([(x, 80), (x, 176)]) for x in (60, 72, 90, 116, 152, 202, 270, 360, 470)),
    (3, 5): ligne([(472, 50), (40, C), (472, 206)]),
    (3, 6): ligne([(40, 50), (472, C), (40, 206)]),
    (3, 7): fleche(50, 210, 150, 150) + fleche(180, 140, 290, 100) + fleche(320, 90, 460, 40),
    # Category 4: relational rhetoric.
    (4, 1): motif(40, 150) + fleche(230, 130, 470, 130),
    (4, 2): fleche(470, 130, 240, 130) + motif(40, 150),
    (4, 3): motif(40, 150, 0.6, FIN) + motif(220, 160, 1.5),
    (4, 4): motif(40, 160, 1.4) + motif(330, 150, 0.8, FIN, "10 12") + fleche(330, 210, 120, 210, FIN, 22),
    (4, 5): motif(60, 160, 2.4),
    (4, 6): motif(30, 150, 1.3) + ligne([(272, 150), (316, 90), (338, 170), (380, 110), (420, 160), (480, 120)]),
    (4, 7): motif(30, 150, 1.2, FIN, "10 12") + fleche(240, 200, 290, 200, FIN, 20) + motif(300, 150, 1.2),
    (4, 8): motif(40, 160, 2.0) + ligne([(440, 40), (440, 150)], 22) + rond(440, 200, 14),
    (4, 9): motif(30, 150, 0.85) + motif(180, 150, 0.85) + motif(330, 150, 0.85),
    (4, 10): motif(40, 110, 1.3) + motif(230, 200, 1.3),
    (4, 11): fleche(40, 90, 470, 90) + fleche(470, 170, 40, 170),
    (4, 12): fleche(40, C, 230, C) + fleche(470, C, 280, C) + ligne([(256, 60), (256, 196)], FIN),
    # Category 5: rupture.
    (5, 1): ligne([(40, 170), (240, 170)]) + ligne([(240, 170), (460, 50)]) + ligne([(240, 170), (460, 170)], FIN, "12 14"),
    (5, 2): ligne([(40, C), (472, C)]) + '<path d="M200 40 Q150 128 200 216 M312 40 Q362 128 312 216" fill="none" stroke="#000" stroke-width="14" stroke-linecap="round"/>',
    (5, 3): ligne([(40, 190), (472, 190)], FIN) + fleche(256, 40, 256, 170) + rond(256, 190, 16),
    (5, 4): ligne([(40, C), (220, C)]) + rond(256, C, 30, False) + ligne([(292, C), (472, C)]),
    (5, 5): fleche(40, C, 300, C) + ligne([(330, 50), (330, 206)], 26) + ligne([(360, C), (472, C)], FIN, "10 14"),
    (5, 6): ligne([(40, C), (220, C)]) + ligne([(220, C), (240, 70), (270, 190), (290, C)], FIN) + ligne([(290, C), (472, C)]),
    (5, 7): rond(256, C, 16) + "".join('<path d="M%g %g A%g %g 0 0 1 %g %g" fill="none" stroke="#000" stroke-width="%g" stroke-linecap="round"/>'
                                       % (256 - r, C, r, r * 0.8, 256 + r, C, FIN if r > 100 else TRAIT) for r in (50, 100, 150, 200)),
}

# ---------------------------------------------------------------- montage (256 x 128)

M = 64
CADRE_A = boite(20, 24, 100, 80, True)
CADRE_B = boite(136, 24, 100, 80, True)
MONTAGES = {
    "montage01": CADRE_A + CADRE_B,
    "montage02": boite(30, 16, 120, 76, True) + boite(106, 36, 120, 76, False, 10),
    "montage03": plein([(20, M), (236, 14), (236, 114)]),
    "montage04": plein([(20, 14), (236, M), (20, 114)]),
    "montage05": plein([(20, 14), (128, M), (20, 114)]) + plein([(236, 14), (128, M), (236, 114)]) + ligne([(20, 14), (236, 114)], 6) + ligne([(20, 114), (236, 14)], 6),
}
MASQUE_MONTAGE = plein([(14, 8), (242, 8), (242, 120), (14, 120)])

# ---------------------------------------------------------------- the pitch-class clock (140 x 140)

POINTS = [(67, 8), (98, 16), (119, 37), (128, 68), (119, 97), (97, 120), (67, 128), (38, 119), (16, 97), (5, 68),
          (15, 38), (37, 16)]
HORLOGE = (rond(67, 68, 60, False, 2) + "".join(rond(x, y, 4) for x, y in POINTS)
           + rond(67, 68, 2.5))


def main():
    for (c, m), corps in OBJETS.items():
        page("C%d-%02d" % (c, m), 512, 256, corps)
    for nom, corps in MONTAGES.items():
        page(nom, 256, 128, corps)
    page("montageMask", 256, 128, MASQUE_MONTAGE)
    page("setTheory", 140, 140, HORLOGE)
    for nom, svg in POCHOIRS.items():
        with open(os.path.join(ICI, nom + ".svg"), "w") as f:
            f.write(svg)
    with open(QRC, "w") as f:
        f.write('<!DOCTYPE RCC><RCC version="1.0">\n<!-- Written by resources/stencils/dessiner_pochoirs.py. -->\n'
                '<qresource prefix="/">\n')
        f.write('    <file alias="fonts/Orvalune.ttf">../../resources/fonts/Orvalune.ttf</file>\n')
        for nom in sorted(POCHOIRS):
            f.write('    <file alias="stencils/%s.svg">../../resources/stencils/%s.svg</file>\n' % (nom, nom))
        f.write('</qresource>\n</RCC>\n')


if __name__ == "__main__":
    main()
