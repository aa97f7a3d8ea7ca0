#!/usr/bin/python3
"""Writes Orvalune.ttf, the symbol font of the analysis symbols, from stroke skeletons drawn here.

Run from this folder with FontForge's Python (Debian package python3-fontforge):
    /usr/bin/python3 dessiner_police.py
The font is committed; the build only ships it. Every sign is a skeleton of polylines (arcs are polylines of
many points) stroked with one round pen, so the whole font has one weight and one look.

Character codes and what they carry:
    digits, "+", "-", "V", "d", "e", space   figures, accidental signs, the numeral V and the link " de "
    "@"  fifth figure, barred            "A"  seventh figure, barred
    "W"  the stroke of a Roman numeral (stands for "I" in degrees)
    "B"-"H"  slashed degrees I to VII
    U+2501  the bar of stacked degrees   U+2197, U+2198  the degree arrows
    U+266F, U+266D, U+266E  sharp, flat, natural
    U+1D12A, U+1D12B  double sharp, double flat (the text page's sign buttons; no installed font has them)
    "ÅÇÉÑÖÜáàâäãå"  melodic degrees 1 to 12 (the Mac Roman codes 0x81 to 0x8C)
    "I"-"P"  interval sizes unison to octave, "Q"-"U" interval qualities (major, minor, diminished, augmented,
    perfect)
"""
import math
import os

import fontforge

ICI = os.path.dirname(os.path.abspath(__file__))
SORTIE = os.path.join(ICI, "Orvalune.ttf")

PLUME = 92          # the pen's width, in em units (1000)
MARGE = 55          # side bearing each side
HAUT = 700          # digit and capital height


def arc(cx, cy, rx, ry, a0, a1, n=28):
    """Points of an elliptic arc from angle a0 to a1 (degrees, counter-clockwise, y up)."""
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


def cercle(cx, cy, rx, ry):
    return arc(cx, cy, rx, ry, 90, 450, 40)


def deplacer(traits, dx=0.0, dy=0.0, k=1.0):
    return [[(x * k + dx, y * k + dy) for (x, y) in t] for t in traits]


# ---------------------------------------------------------------- skeletons (y up, baseline 0)

def chiffre(c):
    if c == "0":
        return [cercle(250, 350, 185, 330)]
    if c == "1":
        return [[(130, 560), (290, 700), (290, 0)], [(140, 0), (440, 0)]]
    if c == "2":
        return [arc(250, 510, 180, 180, 165, -40) + [(70, 0), (450, 0)]]
    if c == "3":
        return [arc(245, 535, 165, 160, 150, -90), arc(245, 205, 205, 170, 90, -155)]
    if c == "4":
        return [[(360, 0), (360, 700), (40, 210), (480, 210)]]
    if c == "5":
        return [[(430, 700), (110, 700), (85, 390)] + arc(255, 230, 205, 215, 135, -150)]
    if c == "6":
        return [cercle(255, 215, 200, 210), arc(470, 215, 415, 485, 180, 112)]
    if c == "7":
        return [[(55, 700), (450, 700), (175, 0)]]
    if c == "8":
        return [cercle(250, 540, 160, 155), cercle(250, 200, 200, 195)]
    if c == "9":
        return deplacer(chiffre("6"), 500, 700, -1.0)
    raise KeyError(c)


def barre(traits, x0, x1):
    """A slash from the lower left to the upper right across a sign."""
    return traits + [[(x0, -60), (x1, HAUT + 60)]]


def trait_romain(x):
    """One stroke of a Roman numeral with its serifs, x its axis."""
    return [[(x, 0), (x, HAUT)], [(x - 95, HAUT), (x + 95, HAUT)], [(x - 95, 0), (x + 95, 0)]]


def v_romain(x):
    """A Roman V whose left serif starts at x."""
    return [[(x + 40, HAUT), (x + 230, 0), (x + 420, HAUT)],
            [(x - 40, HAUT), (x + 130, HAUT)], [(x + 330, HAUT), (x + 500, HAUT)]]


def romain(n):
    """The Roman numeral 1 to 7, with its advance."""
    formes = {1: "I", 2: "II", 3: "III", 4: "IV", 5: "V", 6: "VI", 7: "VII"}[n]
    traits, x = [], 0
    for lettre in formes:
        if lettre == "I":
            traits += trait_romain(x + 95)
            x += 210
        else:
            traits += v_romain(x + 40)
            x += 520
    return traits, x


def fleche(angle):
    """An arrow of 520 units pointing along angle (degrees)."""
    cx, cy, r = 260, 330, 250
    a = math.radians(angle)
    x0, y0 = cx - r * math.cos(a), cy - r * math.sin(a)
    x1, y1 = cx + r * math.cos(a), cy + r * math.sin(a)
    tete = []
    for da in (150, -150):
        b = a + math.radians(da)
        tete.append((x1 + 190 * math.cos(b), y1 + 190 * math.sin(b)))
    return [[(x0, y0), (x1, y1)], [tete[0], (x1, y1), tete[1]]]


def diese():
    return [[(170, -80), (170, 700)], [(330, -40), (330, 740)], [(60, 200), (440, 290)], [(60, 420), (440, 510)]]


def bemol():
    return [[(90, 760), (90, 0)] + arc(90, 150, 250, 190, -90, 110)[::-1][::-1]]


def becarre():
    return [[(120, 740), (120, 170), (380, 250)], [(380, -60), (380, 520), (120, 440)]]


def double_diese():
    """The crossed double sharp, its four ends squared off."""
    traits = [[(80, 110), (420, 450)], [(80, 450), (420, 110)]]
    for (x, y, dx, dy) in ((80, 110, 1, 1), (420, 110, -1, 1), (80, 450, 1, -1), (420, 450, -1, -1)):
        traits.append([(x, y + dy * 110), (x, y), (x + dx * 110, y)])
    return traits


def double_bemol():
    return bemol() + deplacer(bemol(), 330)


def degre_melodique(n):
    """The degree number under a caret."""
    k = 0.62
    traits, largeur = [], 0
    for c in str(n):
        traits += deplacer(chiffre(c), largeur, 0, k)
        largeur += 500 * k
    milieu = largeur / 2
    traits.append([(milieu - 150, 560), (milieu, 700), (milieu + 150, 560)])
    return traits


QUALITES = {
    "Q": [[(40, 0), (40, 700), (260, 250), (480, 700), (480, 0)]],                       # major: M
    "R": [[(40, 0), (40, 460)], arc(165, 340, 125, 120, 180, 0, 14) + [(290, 0)],      # minor: m
          arc(415, 340, 125, 120, 180, 0, 14) + [(540, 0)]],
    "S": [cercle(210, 560, 140, 140)],                                                  # diminished: a ring
    "T": [[(210, 360), (210, 760)], [(10, 560), (410, 560)]],                           # augmented: a raised +
    "U": [[(380, 700), (380, 160)] + arc(230, 160, 150, 160, 0, -180, 16)],             # perfect: J (juste)
}


def glyphes():
    """(code point, strokes) for every sign of the font."""
    g = {}
    for c in "0123456789":
        g[ord(c)] = chiffre(c)
    g[ord("+")] = [[(250, 80), (250, 520)], [(30, 300), (470, 300)]]
    g[ord("-")] = [[(60, 300), (440, 300)]]
    g[ord("@")] = barre(chiffre("5"), 40, 470)
    g[ord("A")] = barre(chiffre("7"), 40, 470)
    g[ord("W")] = trait_romain(95)
    g[ord("V")] = v_romain(40)
    for n, lettre in enumerate("BCDEFGH", start=1):
        traits, largeur = romain(n)
        g[ord(lettre)] = barre(traits, -20, largeur + 20)
    g[ord("d")] = [cercle(220, 240, 190, 240), [(410, 0), (410, 720)]]
    g[ord("e")] = [[(40, 240), (420, 240)] + arc(230, 240, 190, 240, 0, 315)]
    g[0x2501] = [[(0, 320), (700, 320)]]
    g[0x2197] = fleche(45)
    g[0x2198] = fleche(-45)
    g[0x266F] = diese()
    g[0x266D] = bemol()
    g[0x266E] = becarre()
    g[0x1D12A] = double_diese()
    g[0x1D12B] = double_bemol()
    for n, c in enumerate("ÅÇÉÑÖÜáàâäãå", start=1):
        g[ord(c)] = degre_melodique(n)
    for n, c in enumerate("IJKLMNOP", start=1):
        g[ord(c)] = chiffre(str(n))
    for c, traits in QUALITES.items():
        g[ord(c)] = traits
    return g


def dessiner(glyphe, traits):
    pen = glyphe.glyphPen()
    for t in traits:
        ferme = len(t) > 2 and abs(t[0][0] - t[-1][0]) < 1e-6 and abs(t[0][1] - t[-1][1]) < 1e-6
        pts = t[:-1] if ferme else t
        pen.moveTo(pts[0])
        for p in pts[1:]:
            pen.lineTo(p)
        if ferme:
            pen.closePath()
        else:
            pen.endPath()
    pen = None
    glyphe.stroke("circular", PLUME, "round", "round")
    glyphe.removeOverlap()
    glyphe.simplify(0.6)
    glyphe.round()
    glyphe.correctDirection()


def main():
    f = fontforge.font()
    f.encoding = "UnicodeFull"
    f.fontname = "Orvalune-Bold"
    f.familyname = "Orvalune"
    f.fullname = "Orvalune Bold"
    f.weight = "Bold"
    f.os2_weight = 700
    f.macstyle = 1
    f.copyright = "Symbol font of the Orvalune program, drawn by its authors."
    f.version = "1.0"
    f.em = 1000
    f.ascent = 900
    f.descent = 200
    f.os2_winascent = 1000
    f.os2_windescent = 250
    f.hhea_ascent = 1000
    f.hhea_descent = -250

    espace = f.createChar(0x20, "space")
    espace.width = 260

    for code, traits in sorted(glyphes().items()):
        g = f.createChar(code)
        dessiner(g, traits)
        xmin, _, xmax, _ = g.boundingBox()
        g.left_side_bearing = int(MARGE)
        g.width = int(xmax - xmin + 2 * MARGE)
    # The Roman strokes join into one numeral: "WW" reads II, "VW" VI.
    for c in "WV":
        g = f[ord(c)]
        g.left_side_bearing = 10
        xmin, _, xmax, _ = g.boundingBox()
        g.width = int(xmax + 10)
    f.generate(SORTIE)


if __name__ == "__main__":
    main()
