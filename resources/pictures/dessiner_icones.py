#!/usr/bin/env python3
"""Writes the program's icons as SVG files, one per picture name, in one style, and the resource list that
ships them (src/controls/images.qrc).

Run from this folder: python3 dessiner_icones.py. The SVG files are the sources the program draws from (at the
size and pixel density each control asks); this script only keeps their style consistent: one ink colour for
outlines, a small set of flat fills, rounded joins, the same stroke weight per grid (1.5 on the 32 grids of the
toolbars and transport, 1.1 on the 16 and 20 grids of the palette and the track rows).
"""
import os

ICI = os.path.dirname(os.path.abspath(__file__))
QRC = os.path.join(ICI, "..", "..", "src", "controls", "images.qrc")

INK = "#2f3640"       # outlines and dark marks
GRIS = "#8c96a0"      # inactive, neutral
GRIS_C = "#dfe3e8"    # light neutral fill
PAPIER = "#ffffff"
BLEU = "#2f7fd0"
BLEU_C = "#cfe2f6"
AMBRE = "#f0a830"
AMBRE_C = "#fde6bd"
ROUGE = "#d8443c"
VERT = "#36a15a"
VIOLET = "#7657c2"
VIOLET_C = "#e3dbf6"
JAUNE = "#ffe066"

ICONES = {}


def icone(nom, taille, corps):
    """Registers one picture: taille is (w, h) or a square side; corps the SVG elements on that grid."""
    w, h = (taille, taille) if isinstance(taille, int) else taille
    ICONES[nom] = (w, h, corps)


def trait(g):
    """Stroke attributes of the grid's weight."""
    return 'stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"' % (INK, 1.5 if g >= 32 else 1.1)


def t(g, couleur=INK, largeur=None):
    lw = largeur if largeur is not None else (1.5 if g >= 32 else 1.1)
    return 'stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"' % (couleur, lw)


# ---------------------------------------------------------------- shared pieces (32 grid)

def badge_plus(cx=24.5, cy=24.5, r=6.0, couleur=VERT):
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="1.2"/>'
            '<path d="M%s %sH%sM%s %sV%s" stroke="#fff" stroke-width="2" stroke-linecap="round"/>'
            % (cx, cy, r, couleur, PAPIER, cx - r * 0.55, cy, cx + r * 0.55, cx, cy - r * 0.55, cy + r * 0.55))


def badge_plus16(cx=12, cy=12, r=3.6):
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="0.9"/>'
            '<path d="M%s %sH%sM%s %sV%s" stroke="#fff" stroke-width="1.3" stroke-linecap="round"/>'
            % (cx, cy, r, VERT, PAPIER, cx - 2, cy, cx + 2, cx, cy - 2, cy + 2))


def feuille(x, y, w, h, coin=6, fond=PAPIER, g=32):
    """A sheet with its top right corner folded."""
    return ('<path d="M%s %sH%sL%s %sV%sH%sZ" fill="%s" %s/>'
            '<path d="M%s %sV%sH%s" fill="none" %s/>'
            % (x, y, x + w - coin, x + w, y + coin, y + h, x, fond, t(g),
               x + w - coin, y, y + coin, x + w, t(g)))


def paysage(x, y, w, h, g=32, cadre=True):
    """A picture: frame, sky, sun and two hills."""
    s = ''
    if cadre:
        s += '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" %s/>' % (x, y, w, h, 1.5 if g >= 32 else 1, BLEU_C, t(g))
    s += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (x + w * 0.72, y + h * 0.3, min(w, h) * 0.13, AMBRE)
    s += ('<path d="M%s %sL%s %sL%s %sL%s %sL%s %sV%sH%sZ" fill="%s" %s/>'
          % (x + 0.6, y + h - 0.6, x + w * 0.32, y + h * 0.42, x + w * 0.52, y + h * 0.68, x + w * 0.68, y + h * 0.55,
             x + w - 0.6, y + h * 0.85, y + h - 0.6, x + 0.6, VERT, t(g, INK, 0.9 if g < 32 else 1.2)))
    return s


def drapeau(x, y, couleur, g=32):
    """A marker: a pole and its flag (32 grid, about 18 x 24 from x, y)."""
    return ('<path d="M%s %sV%s" %s/>'
            '<path d="M%s %sH%sL%s %sL%s %sH%sZ" fill="%s" %s/>'
            % (x + 2, y, y + 24, t(g, INK, 2),
               x + 2, y + 1, x + 17, x + 13, y + 6, x + 17, y + 11, x + 2, couleur, t(g)))


def boite_curseur(x, y, w, h, couleur=BLEU, g=32):
    """The moving cursor of a slide: a translucent box over staff lines."""
    s = ''
    for i in range(5):
        yy = y + 3 + i * (h - 6) / 4.0
        s += '<path d="M%s %sH%s" %s/>' % (x - 3, yy, x + w + 3, t(g, GRIS, 1))
    s += '<rect x="%s" y="%s" width="%s" height="%s" rx="2" fill="%s" fill-opacity="0.35" %s/>' % (x, y, w, h, couleur, t(g, couleur, 1.8))
    return s


def livres(x, y):
    return ('<rect x="%s" y="%s" width="6" height="20" rx="1" fill="%s" %s/>'
            '<rect x="%s" y="%s" width="6" height="17" rx="1" fill="%s" %s/>'
            '<rect x="%s" y="%s" width="6" height="20" rx="1" fill="%s" %s transform="rotate(-14 %s %s)"/>'
            '<path d="M%s %sH%s" %s/>'
            % (x, y, BLEU, t(32), x + 7, y + 3, AMBRE, t(32), x + 15, y + 1, VERT, t(32), x + 18, y + 20,
               x - 2, y + 20.5, x + 25, t(32, INK, 2)))


def oeil(cx, cy, rx, ry, g=20, paupiere=False, iris=BLEU):
    s = ('<path d="M%s %sQ%s %s %s %sQ%s %s %s %sZ" fill="%s" %s/>'
         % (cx - rx, cy, cx, cy - ry * 2, cx + rx, cy, cx, cy + ry * 2, cx - rx, cy, PAPIER, t(g)))
    s += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (cx, cy, ry * 0.85, iris)
    s += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (cx, cy, ry * 0.38, INK)
    if paupiere:
        s += ('<path d="M%s %sQ%s %s %s %sZ" fill="%s" %s/>'
              % (cx - rx, cy, cx, cy - ry * 2, cx + rx, cy, GRIS, t(g)))
    return s


def bouton_rond(g=32):
    return ('<defs><linearGradient id="f" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#fbfcfd"/><stop offset="1" stop-color="#d3d9df"/></linearGradient></defs>'
            '<circle cx="16" cy="16" r="14.5" fill="url(#f)" stroke="#8a949e" stroke-width="1.2"/>')


def cadenas(ferme, g, echelle):
    """A padlock on a 20 grid scaled by echelle; closed: amber body, both legs in; open: lifted shackle."""
    k = echelle
    haut = 2.5 if ferme else 0.5
    d = 'M%s %sV%sA%s %s 0 0 1 %s %sV%s' % (6 * k, 10 * k, (haut + 4.5) * k, 4 * k, 4 * k, 14 * k, (haut + 4.5) * k,
                                            (10 if ferme else haut + 6.5) * k)
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" %s/>'
            '<circle cx="%s" cy="%s" r="%s" fill="%s"/><path d="M%s %sV%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
            % (d, INK, 1.8 * k, 3.5 * k, 9.5 * k, 13 * k, 9 * k, 1.8 * k, AMBRE, t(g, INK, 1.1 * k),
               10 * k, 13.2 * k, 1.4 * k, INK, 10 * k, 13.5 * k, 16 * k, INK, 1.2 * k))


# ---------------------------------------------------------------- main toolbar (32 x 32)

icone("ouvrirNouveau", 32,
      '<path d="M3 9.5V26a1.5 1.5 0 0 0 1.5 1.5h21A1.5 1.5 0 0 0 27 26V12.5a1.5 1.5 0 0 0-1.5-1.5H14l-2.5-3H4.5A1.5 1.5 0 0 0 3 9.5Z" fill="%s" %s/>'
      % (AMBRE, trait(32))
      + feuille(8, 4, 15, 17)
      + '<path d="M11 11H19M11 14H19M11 17H16" %s/>' % t(32, GRIS, 1.2)
      + '<path d="M3 14.5h24V26a1.5 1.5 0 0 1-1.5 1.5h-21A1.5 1.5 0 0 1 3 26Z" fill="%s" %s/>' % (AMBRE_C, trait(32))
      + badge_plus(25, 24.5, 5.5, BLEU))

icone("mMarkGris", 32, drapeau(8, 4, GRIS_C))
icone("mMarkMarqueur", 32, drapeau(8, 4, BLEU))
icone("mMarkLien", 32, drapeau(6, 4, BLEU)
      + '<path d="M18 27c6 0 9-3 9-8" fill="none" %s/><path d="M24 19.5l3-2.5 2.5 3" fill="none" %s/>' % (t(32, VIOLET, 2), t(32, VIOLET, 2)))
icone("mMarkUrl", 32, drapeau(4, 4, BLEU)
      + '<circle cx="23" cy="23" r="6.5" fill="%s" %s/><path d="M16.5 23h13M23 16.5c-3 3.5-3 9.5 0 13M23 16.5c3 3.5 3 9.5 0 13" fill="none" %s/>'
      % (BLEU_C, trait(32), t(32, INK, 1)))
icone("mMarkFile", 32, drapeau(4, 4, BLEU) + feuille(17, 15, 11, 14, 4)
      + '<path d="M19.5 21H25M19.5 24H25" %s/>' % t(32, GRIS, 1))
icone("mMarkSon", 32, drapeau(4, 4, BLEU)
      + '<path d="M17 21.5h3l4-3.5v11l-4-3.5h-3Z" fill="%s" %s/><path d="M26.5 21c1.3 1.3 1.3 4.7 0 6" fill="none" %s/>'
      % (AMBRE, trait(32), t(32)))
icone("mMarkVideo", 32, drapeau(4, 4, BLEU)
      + '<rect x="16" y="18" width="13" height="10" rx="1.5" fill="%s" %s/><path d="M21 20.5v5l4-2.5Z" fill="%s"/>'
      % (INK, trait(32), PAPIER))


# ---------------------------------------------------------------- marker kinds on the time line (14 x 14)
# Drawn over the left end of a marker's flag, whatever its colour: a white badge with an ink mark.

def pastille(corps):
    return ('<rect x="0.5" y="0.5" width="13" height="13" rx="2.5" fill="%s" stroke="%s" stroke-width="1"/>'
            % (PAPIER, INK)) + corps


icone("smarkLien", 14, pastille('<path d="M3.5 10.5V7a3 3 0 0 1 3-3h4" fill="none" %s/>'
                                 '<path d="M8.5 2l2.5 2-2.5 2" fill="none" %s/>' % (t(14), t(14))))
icone("smarkurl", 14, pastille('<circle cx="7" cy="7" r="4.3" fill="%s" %s/>'
                               '<path d="M2.7 7h8.6M7 2.7c-1.9 2.3-1.9 6.3 0 8.6M7 2.7c1.9 2.3 1.9 6.3 0 8.6" fill="none" %s/>'
                               % (BLEU_C, t(14), t(14, INK, 0.8))))
icone("smarkFile", 14, pastille('<path d="M3.5 2.5H8L10.5 5V11.5H3.5Z" fill="%s" %s/><path d="M8 2.5V5H10.5" fill="none" %s/>'
                                % (PAPIER, t(14), t(14))))
icone("smarkSon", 14, pastille('<path d="M2.5 5.5h2l3-2.5v8l-3-2.5h-2Z" fill="%s" %s/>'
                               '<path d="M9.5 5c.9.9.9 3.1 0 4" fill="none" %s/>' % (AMBRE, t(14), t(14))))
icone("smarkvideo", 14, pastille('<rect x="2.5" y="3.5" width="9" height="7" rx="1" fill="%s" %s/>'
                                 '<path d="M6 5.3v3.4L8.8 7Z" fill="%s"/>' % (INK, t(14), PAPIER)))
# The missing-file list's locate mark (24 x 24): two chain links.
icone("lier", 24, '<g transform="rotate(-45 12 12)">'
      '<rect x="2" y="8.5" width="11" height="7" rx="3.5" fill="none" %s/>'
      '<rect x="11" y="8.5" width="11" height="7" rx="3.5" fill="none" %s/></g>'
      % (t(24, INK, 1.8), t(24, BLEU, 1.8)))

icone("image21", 32, paysage(3, 6, 24, 19) + badge_plus(25, 24.5, 5.5))

icone("curseur2", 32, boite_curseur(10, 5, 12, 22))
icone("curseur1", 32, boite_curseur(8, 5, 12, 22) + '<circle cx="25" cy="24.5" r="5" fill="%s" stroke="%s" stroke-width="1.2"/>' % (ROUGE, PAPIER))
icone("curseur3", 32, boite_curseur(8, 5, 12, 22)
      + '<circle cx="25" cy="24.5" r="5.5" fill="%s" stroke="%s" stroke-width="1.2"/><path d="M23.3 22v5M26.7 22v5" stroke="#fff" stroke-width="1.8" stroke-linecap="round"/>'
      % (AMBRE, PAPIER))
icone("curseur4", 32, boite_curseur(8, 5, 12, 22)
      + '<circle cx="25" cy="24.5" r="5.5" fill="%s" stroke="%s" stroke-width="1.2"/><path d="M22.3 24.6l2 2 3.6-4" fill="none" stroke="#fff" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>'
      % (VERT, PAPIER))


def interpolation(couleur, fond):
    return ('<rect x="3" y="18" width="9" height="9" rx="1.5" fill="%s" %s/>'
            '<rect x="20" y="5" width="9" height="9" rx="1.5" fill="%s" %s/>'
            '<path d="M8 17C8 10 14 9.5 19 9.5" fill="none" %s stroke-dasharray="2.2 2.6"/>'
            '<path d="M16 6.5l3 3-3 3" fill="none" %s/>'
            % (fond, t(32, couleur), couleur, t(32, couleur), t(32, couleur, 1.6), t(32, couleur, 1.6)))


icone("interpo2", 32, interpolation(BLEU, BLEU_C))
icone("interpo3", 32, interpolation(GRIS, GRIS_C))

icone("mPlan", 32,
      '<rect x="3" y="5" width="26" height="20" rx="1.5" fill="%s" %s/>' % (PAPIER, trait(32))
      + ''.join('<path d="M6 %sH26" %s/>' % (9 + 2.5 * i, t(32, GRIS, 1)) for i in range(5))
      + '<ellipse cx="12" cy="17.5" rx="2.2" ry="1.6" fill="%s" transform="rotate(-20 12 17.5)"/><path d="M14 17V9.5" %s/>'
      % (INK, t(32, INK, 1.3))
      + '<ellipse cx="20" cy="15" rx="2.2" ry="1.6" fill="%s" transform="rotate(-20 20 15)"/><path d="M22 14.5V7.5" %s/>'
      % (INK, t(32, INK, 1.3))
      + '<path d="M14 9.5L22 7.5" %s/>' % t(32, INK, 2)
      + '<path d="M12 25l-2 4M20 25l2 4" %s/>' % trait(32))

icone("timelist", 32,
      '<circle cx="9.5" cy="9.5" r="6.5" fill="%s" %s/><path d="M9.5 6v3.7l2.6 1.6" fill="none" %s/>'
      % (BLEU_C, trait(32), trait(32))
      + '<path d="M19 8H29M19 12H26" %s/>' % t(32, INK, 1.8)
      + ''.join('<circle cx="5" cy="%s" r="1.6" fill="%s"/><path d="M9 %sH29" %s/>' % (y, BLEU, y, t(32, GRIS, 1.8)) for y in (20, 25))
      + '<path d="M3 16.5H29" %s/>' % t(32, GRIS_C, 1.2))

icone("library", 32, livres(5, 6))
icone("library2", 32, livres(3, 5) + badge_plus(25, 24.5, 5.5))

icone("affichage3", 32,
      '<rect x="3" y="5" width="26" height="18" rx="2" fill="%s" %s/>' % (INK, trait(32))
      + '<rect x="5.5" y="7.5" width="21" height="13" rx="0.5" fill="%s"/>' % BLEU_C
      + oeil(16, 14, 7.5, 3.2, 32)
      + '<path d="M12 27.5h8M16 23v4.5" %s/>' % trait(32))

icone("pleinEcran", 32,
      '<rect x="4" y="6" width="24" height="20" rx="1.5" fill="%s" %s/>' % (BLEU_C, trait(32))
      + '<path d="M9 11l4.5 4M23 11l-4.5 4M9 21l4.5-4M23 21l-4.5-4" %s/>' % t(32, BLEU, 1.8)
      + '<path d="M9 14.5V11h3.5M23 14.5V11h-3.5M9 17.5V21h3.5M23 17.5V21h-3.5" fill="none" %s/>' % t(32, BLEU, 1.8))

# ---------------------------------------------------------------- export window (32 x 32)

icone("expIMG", 32,
      '<rect x="9" y="3" width="20" height="16" rx="1.5" fill="%s" %s/>' % (GRIS_C, trait(32))
      + '<rect x="6" y="6.5" width="20" height="16" rx="1.5" fill="%s" %s/>' % (GRIS_C, trait(32))
      + paysage(3, 10, 20, 16))
icone("expQT", 32,
      '<rect x="3" y="7" width="26" height="19" rx="2" fill="%s" %s/>' % (INK, trait(32))
      + ''.join('<rect x="%s" y="8.5" width="2.6" height="2.4" rx="0.5" fill="%s"/><rect x="%s" y="22" width="2.6" height="2.4" rx="0.5" fill="%s"/>'
                % (5 + 4.3 * i, PAPIER, 5 + 4.3 * i, PAPIER) for i in range(6))
      + '<rect x="5" y="12.5" width="22" height="8" fill="%s"/><path d="M14 13.5v6l5.5-3Z" fill="%s"/>' % (BLEU, PAPIER))
icone("expIpod", 32,
      '<rect x="8" y="2.5" width="16" height="27" rx="3" fill="%s" %s/>' % (GRIS_C, trait(32))
      + '<rect x="10.5" y="5" width="11" height="9" rx="1" fill="%s" %s/>' % (BLEU, t(32, INK, 1))
      + '<circle cx="16" cy="21.5" r="5" fill="%s" %s/><circle cx="16" cy="21.5" r="1.8" fill="%s" %s/>'
      % (PAPIER, trait(32), GRIS_C, t(32, INK, 1))
      + '<path d="M13 9.5l2 -2 2 2 2-2" fill="none" %s/>' % t(32, PAPIER, 1.2))
icone("expFlash", 32,
      '<circle cx="16" cy="16" r="12.5" fill="%s" %s/>' % (BLEU_C, trait(32))
      + '<path d="M3.5 16h25M16 3.5c-5 4-5 21 0 25M16 3.5c5 4 5 21 0 25M6 9.5h20M6 22.5h20" fill="none" %s/>' % t(32, BLEU, 1.1)
      + '<circle cx="22" cy="22" r="7" fill="%s" stroke="%s" stroke-width="1.2"/><path d="M20 18.8v6.4l5.2-3.2Z" fill="%s"/>'
      % (ROUGE, PAPIER, PAPIER))
icone("expTXT", 32, feuille(6, 3, 20, 26, 6)
      + ''.join('<path d="M10 %sH%s" %s/>' % (12 + 3.5 * i, 22 if i % 2 == 0 else 19, t(32, INK, 1.4)) for i in range(4))
      + '<path d="M10 8.5H16" %s/>' % t(32, INK, 1.4))
icone("expXML", 32, feuille(6, 3, 20, 26, 6)
      + '<path d="M13 13l-4 4 4 4M19 13l4 4-4 4" fill="none" %s/><path d="M17.3 11.5l-2.6 11" %s/>'
      % (t(32, BLEU, 1.8), t(32, VIOLET, 1.6)))
icone("expOM", 32, feuille(6, 3, 20, 26, 6)
      + '<path d="M12 11c-3 3-3 10 0 13M20 11c3 3 3 10 0 13" fill="none" %s/>' % t(32, VIOLET, 1.6)
      + '<ellipse cx="14.6" cy="20.8" rx="2.1" ry="1.5" fill="%s" transform="rotate(-20 14.6 20.8)"/><path d="M16.5 20.4V13.5l2.5 1.5" fill="none" %s/>'
      % (INK, t(32, INK, 1.3)))

# ---------------------------------------------------------------- picture import window (32 x 32)

icone("imgplusieurs", 32,
      '<path d="M3 9.5V26a1.5 1.5 0 0 0 1.5 1.5h21A1.5 1.5 0 0 0 27 26V12.5a1.5 1.5 0 0 0-1.5-1.5H14l-2.5-3H4.5A1.5 1.5 0 0 0 3 9.5Z" fill="%s" %s/>'
      % (AMBRE, trait(32))
      + '<g transform="rotate(-8 16 14)">%s</g>' % paysage(8, 5, 14, 11)
      + paysage(12, 8, 14, 11)
      + '<path d="M3 15.5h24V26a1.5 1.5 0 0 1-1.5 1.5h-21A1.5 1.5 0 0 1 3 26Z" fill="%s" %s/>' % (AMBRE_C, trait(32)))
icone("imgiPhoto", 32,
      '<path d="M6 4h19a2 2 0 0 1 2 2v21a2 2 0 0 1-2 2H6Z" fill="%s" %s/>' % (VIOLET, trait(32))
      + '<path d="M6 4v25" %s/><path d="M8.5 4v25" %s/>' % (t(32, INK, 2), t(32, VIOLET_C, 1))
      + paysage(11, 9, 13, 11)
      + '<path d="M12 24h11" %s/>' % t(32, VIOLET_C, 1.4))
icone("imgPDF", 32, feuille(6, 3, 20, 26, 6)
      + '<rect x="3" y="15" width="17" height="8" rx="1.5" fill="%s" %s/>' % (ROUGE, trait(32))
      + '<path d="M6 19h3M11 17v4M14 17v4M16 19h2" stroke="#fff" stroke-width="1.3" stroke-linecap="round"/>'
      + '<path d="M10 9H20M10 11.5H17M14 26H22" %s/>' % t(32, GRIS, 1.2))

# ---------------------------------------------------------------- tool palette (16 x 16)

icone("oTexte2", 16,
      '<rect x="1.5" y="2.5" width="13" height="11" rx="1" fill="%s" %s/>' % (PAPIER, t(16))
      + '<path d="M4 6H9M4 8.5H10M4 11H7.5" %s/>' % t(16, GRIS, 1.1)
      + '<path d="M11.5 5v6.5M10.3 5h2.4M10.3 11.5h2.4" %s/>' % t(16, BLEU, 1.1))
icone("oRectangle", 16, '<rect x="2" y="3.5" width="12" height="9" rx="0.8" fill="%s" %s/>' % (BLEU_C, t(16)))
icone("oOval", 16, '<ellipse cx="8" cy="8" rx="6.2" ry="4.8" fill="%s" %s/>' % (BLEU_C, t(16)))
icone("oLigne", 16, '<path d="M3 13L13 3" %s/><circle cx="3" cy="13" r="1.4" fill="%s"/><circle cx="13" cy="3" r="1.4" fill="%s"/>'
      % (t(16, INK, 1.3), BLEU, BLEU))
icone("oLiaison", 16,
      '<path d="M3.5 9C5 4.5 11 4.5 12.5 9" fill="none" %s/>' % t(16, INK, 1.3)
      + '<ellipse cx="3.5" cy="11.5" rx="2" ry="1.5" fill="%s" transform="rotate(-20 3.5 11.5)"/>' % BLEU
      + '<ellipse cx="12.5" cy="11.5" rx="2" ry="1.5" fill="%s" transform="rotate(-20 12.5 11.5)"/>' % BLEU)
icone("oImage", 16, paysage(1.5, 2.5, 13, 11, 16))
icone("ofonction1", 16,
      '<path d="M2 3.5h9l3 4.5-3 4.5H2Z" fill="%s" %s/>' % (BLEU_C, t(16))
      + ''.join('<ellipse cx="6.5" cy="%s" rx="1.6" ry="1.1" fill="%s" transform="rotate(-20 6.5 %s)"/>' % (y, INK, y) for y in (5.6, 8, 10.4)))
icone("ofonction2", 16,
      '<path d="M2 3.5h9l3 4.5-3 4.5H2Z" fill="%s" %s/>' % (VIOLET_C, t(16))
      + '<circle cx="7" cy="8" r="2.9" fill="none" %s/>' % t(16, VIOLET, 1.1)
      + ''.join('<circle cx="%s" cy="%s" r="0.9" fill="%s"/>' % (x, y, VIOLET) for x, y in ((7, 5.1), (9.5, 9.4), (4.5, 9.4))))
icone("oPolygone", 16, '<path d="M8 2L14 6.5L11.5 13.5H4.5L2 6.5Z" fill="%s" %s/>' % (BLEU_C, t(16)))
icone("oNote", 16, paysage(1.5, 2.5, 13, 11, 16)
      + '<path d="M1.5 2.5h13v11h-13Z M4.5 5.5v5h7v-5Z" fill="%s" fill-opacity="0.8" fill-rule="evenodd"/>' % INK
      + '<rect x="4.5" y="5.5" width="7" height="5" fill="none" %s/>' % t(16, PAPIER, 0.8))
icone("oDevant", 16,
      '<rect x="1.5" y="1.5" width="8" height="8" rx="0.8" fill="%s" %s/>' % (GRIS_C, t(16, GRIS))
      + '<rect x="6.5" y="6.5" width="8" height="8" rx="0.8" fill="%s" %s/>' % (BLEU, t(16)))
icone("oDerriere", 16,
      '<rect x="1.5" y="1.5" width="8" height="8" rx="0.8" fill="%s" %s/>' % (BLEU, t(16))
      + '<rect x="6.5" y="6.5" width="8" height="8" rx="0.8" fill="%s" fill-opacity="0.85" %s/>' % (GRIS_C, t(16, GRIS)))


def alignement(barres, ligne):
    s = ''.join('<rect x="%s" y="%s" width="%s" height="%s" rx="0.6" fill="%s" %s/>' % (x, y, w, h, BLEU_C, t(16)) for x, y, w, h in barres)
    return s + '<path d="%s" %s/>' % (ligne, t(16, BLEU, 1.3))


icone("oAlignHor", 16, alignement([(2, 4, 5, 8), (9, 5.5, 5, 5)], "M1 8H15"))
icone("oAlignVert", 16, alignement([(4, 2, 8, 5), (5.5, 9, 5, 5)], "M8 1V15"))
icone("oAlignG", 16, alignement([(3, 3, 10, 4), (3, 9, 6, 4)], "M2 1.5V14.5"))
icone("oAlignD", 16, alignement([(3, 3, 10, 4), (7, 9, 6, 4)], "M14 1.5V14.5"))
icone("oAlignH", 16, alignement([(3, 3, 4, 10), (9, 3, 4, 6)], "M1.5 2H14.5"))
icone("oAlignB", 16, alignement([(3, 3, 4, 10), (9, 7, 4, 6)], "M1.5 14H14.5"))
icone("eyedropper", 16,
      '<path d="M9.5 3.5l3 3-6.5 6.5-2.2.8-1.1-1.1.8-2.2Z" fill="%s" %s/>' % (BLEU_C, t(16))
      + '<path d="M9 2.5l1.6-1.1 4 4-1.1 1.6Z" fill="%s" %s/>' % (INK, t(16))
      + '<path d="M4.3 11.6l2.7-2.7" %s/>' % t(16, BLEU, 1.4))
icone("tolpaintbucket", 16,
      '<path d="M2.5 7.5L7 3l5 5-4.5 4.5a1.4 1.4 0 0 1-2 0l-3-3a1.4 1.4 0 0 1 0-2Z" fill="%s" %s/>' % (GRIS_C, t(16))
      + '<path d="M2.7 8h9" %s/><path d="M5.5 1.5L8 4" %s/>' % (t(16, INK, 1), t(16))
      + '<path d="M13.3 9.5c.9 1.4 1.4 2.3 1.4 3a1.4 1.4 0 0 1-2.8 0c0-.7.5-1.6 1.4-3Z" fill="%s" %s/>' % (BLEU, t(16, INK, 0.8)))
icone("oGuideV", 16,
      '<path d="M8 3V13" fill="none" %s stroke-dasharray="1.6 1.6"/>' % t(16, BLEU, 1.3)
      + '<path d="M5 1.5h6L8 4.5Z M5 14.5h6L8 11.5Z" fill="%s" %s/>' % (BLEU, t(16, INK, 0.8)))
icone("oGuideH", 16,
      '<path d="M3 8H13" fill="none" %s stroke-dasharray="1.6 1.6"/>' % t(16, BLEU, 1.3)
      + '<path d="M1.5 5v6L4.5 8Z M14.5 5v6L11.5 8Z" fill="%s" %s/>' % (BLEU, t(16, INK, 0.8)))
icone("oPostIt", 16,
      '<path d="M2 2h12v8l-4 4H2Z" fill="%s" %s/><path d="M10 14v-4h4" fill="%s" %s/>' % (JAUNE, t(16), AMBRE, t(16))
      + '<path d="M4.5 5.5H11.5M4.5 8H9" %s/>' % t(16, AMBRE, 1.1))
icone("oBulle", 16,
      '<path d="M3 2.5h10a1.5 1.5 0 0 1 1.5 1.5v5.5A1.5 1.5 0 0 1 13 11H7.5L4 14v-3H3A1.5 1.5 0 0 1 1.5 9.5V4A1.5 1.5 0 0 1 3 2.5Z" fill="%s" %s/>'
      % (PAPIER, t(16))
      + '<path d="M4.5 5.5H11.5M4.5 8H9.5" %s/>' % t(16, BLEU, 1.1))
icone("oVideo", 16,
      '<rect x="1.5" y="3" width="13" height="10" rx="1.2" fill="%s" %s/>' % (INK, t(16))
      + ''.join('<rect x="%s" y="4" width="1.4" height="1.3" fill="%s"/><rect x="%s" y="10.7" width="1.4" height="1.3" fill="%s"/>' % (3 + 2.6 * i, PAPIER, 3 + 2.6 * i, PAPIER) for i in range(4))
      + '<path d="M6.5 6v4l3.5-2Z" fill="%s"/>' % BLEU_C)
icone("oMulti", 16,
      '<path d="M1.5 6h2.5l3.5-3v10l-3.5-3H1.5Z" fill="%s" %s/>' % (AMBRE, t(16))
      + '<path d="M10 5.5c1.2 1.2 1.2 3.8 0 5M12.3 3.5c2.3 2.3 2.3 6.7 0 9" fill="none" %s/>' % t(16, BLEU, 1.2))
icone("obezier", 16,
      '<path d="M2 13C3 5 13 11 14 3" fill="none" %s/>' % t(16, INK, 1.3)
      + '<path d="M2 13L6 5.5M14 3L10 10.5" %s/>' % t(16, BLEU, 0.9)
      + '<circle cx="6" cy="5.5" r="1.3" fill="%s"/><circle cx="10" cy="10.5" r="1.3" fill="%s"/>' % (BLEU, BLEU)
      + '<rect x="0.8" y="11.8" width="2.4" height="2.4" fill="%s" %s/><rect x="12.8" y="1.8" width="2.4" height="2.4" fill="%s" %s/>'
      % (PAPIER, t(16, INK, 0.9), PAPIER, t(16, INK, 0.9)))
icone("oDessin", 16,
      '<path d="M1.5 13c2-3 3.5 1 5.5-1.5s1-4 3-4.5" fill="none" %s/>' % t(16, BLEU, 1.2)
      + '<path d="M12.3 1.7l2 2L8 10l-2.7.7.7-2.7Z" fill="%s" %s/>' % (AMBRE, t(16))
      + '<path d="M11 3l2 2" %s/>' % t(16, INK, 0.9))
icone("oPrev", 13, '<circle cx="6.5" cy="6.5" r="5.8" fill="%s" %s/><path d="M8 3.8L4.6 6.5 8 9.2Z" fill="%s" %s/>'
      % (GRIS_C, t(16, GRIS, 0.9), INK, t(16, INK, 0.8)))
icone("oSuiv", 13, '<circle cx="6.5" cy="6.5" r="5.8" fill="%s" %s/><path d="M5 3.8L8.4 6.5 5 9.2Z" fill="%s" %s/>'
      % (GRIS_C, t(16, GRIS, 0.9), INK, t(16, INK, 0.8)))

# ---------------------------------------------------------------- time line row heads (16 x 16)

icone("oSelect2", 16,
      '<rect x="4" y="3" width="8" height="10" fill="%s" fill-opacity="0.45"/>' % BLEU
      + '<path d="M5 2.5H3.5v11H5M11 2.5h1.5v11H11" fill="none" %s/>' % t(16, INK, 1.3)
      + '<path d="M1 8H3M13 8h2" %s/>' % t(16, GRIS, 1.1))
icone("oAddMarqueur", 16,
      '<path d="M3 1.5V14" %s/><path d="M3 2h7l-2 2.5 2 2.5H3Z" fill="%s" %s/>' % (t(16, INK, 1.3), BLEU, t(16)) + badge_plus16(11.5, 11.5))
icone("oAddCurseur", 16,
      ''.join('<path d="M1 %sH11" %s/>' % (3 + 2.2 * i, t(16, GRIS, 0.8)) for i in range(4))
      + '<rect x="4" y="1.5" width="4.5" height="10" rx="1" fill="%s" fill-opacity="0.35" %s/>' % (BLEU, t(16, BLEU, 1.2))
      + badge_plus16(11.5, 11.5))
icone("oAddDiapo2", 16,
      '<rect x="1.5" y="2" width="10" height="8" rx="0.8" fill="%s" %s/>' % (PAPIER, t(16))
      + paysage(2.5, 3, 8, 6, 16, cadre=False)
      + badge_plus16(11.5, 11.5))
icone("curseurGo", 16,
      '<path d="M11.5 1.5V14.5" %s/>' % t(16, ROUGE, 1.6)
      + '<path d="M2 8H8.5" %s/><path d="M6 5l3 3-3 3" fill="none" %s/>' % (t(16, INK, 1.3), t(16, INK, 1.3)))
icone("phi", 16,
      # The golden section: a rectangle cut into a square and the smaller rectangle, with the spiral through them.
      '<rect x="1.5" y="3.5" width="13" height="8" fill="%s" %s/>' % (AMBRE_C, t(16))
      + '<path d="M9.5 3.5V11.5M9.5 6.5H14.5" %s/>' % t(16, INK, 0.8)
      + '<path d="M1.5 11.5A8 8 0 0 1 9.5 3.5A5 5 0 0 1 14.5 8.5A3 3 0 0 1 11.5 11.5" fill="none" %s/>' % t(16, ROUGE, 1.2))
icone("oFonction", (12, 21),
      '<path d="M1.5 1.5h9v15l-4.5 3-4.5-3Z" fill="%s" %s/>' % (BLEU_C, t(16))
      + ''.join('<ellipse cx="6" cy="%s" rx="2" ry="1.35" fill="%s" transform="rotate(-20 6 %s)"/>' % (y, INK, y) for y in (5.5, 9, 12.5)))
icone("oAnno", 17,
      '<rect x="1.5" y="3.5" width="9" height="8" rx="0.8" fill="%s" %s/>' % (BLEU_C, t(16))
      + '<ellipse cx="10.5" cy="11" rx="5" ry="4" fill="%s" fill-opacity="0.9" %s/>' % (AMBRE_C, t(16))
      + '<path d="M13 1.5l2.5 2.5-4 4-2.8.3.3-2.8Z" fill="%s" %s/>' % (AMBRE, t(16, INK, 0.9)))
icone("bigzoomdude", 16, paysage(1, 2, 14, 12, 16))
icone("littlezoomdude", 16, paysage(4.5, 5.5, 7, 6, 16))

# ---------------------------------------------------------------- track switches (20 x 20)

icone("eye", 20, oeil(10, 10, 8, 3.6))
icone("eyeN2", 20, oeil(10, 10, 8, 3.6, paupiere=True))
icone("eyeN3", 20, oeil(9, 10, 7, 3.2) + '<path d="M14.5 15.5H19M17 13.5l2 2-2 2" fill="none" %s/>' % t(20, BLEU, 1.2))
icone("unlock", 20, '<circle cx="10" cy="10" r="3.4" fill="%s" %s/>' % (GRIS_C, t(20, GRIS, 1.2)))
icone("lock", 20, cadenas(True, 20, 1.0))

# ---------------------------------------------------------------- transport (32 x 32) and the file lock

icone("stop", 32, bouton_rond() + '<rect x="11" y="11" width="10" height="10" rx="1.2" fill="%s"/>' % INK)
icone("play", 32, bouton_rond() + '<path d="M12.5 9.5v13l10.5-6.5Z" fill="%s" %s/>' % (INK, t(32, INK, 1)))
icone("pause", 32, bouton_rond() + '<rect x="10.5" y="10" width="4" height="12" rx="1" fill="%s"/><rect x="17.5" y="10" width="4" height="12" rx="1" fill="%s"/>' % (INK, INK))
icone("TB_Lock", 32, cadenas(True, 32, 1.6))
icone("TB_Unlock", 32, cadenas(False, 32, 1.6))


# ---------------------------------------------------------------- help button of the licence windows (25 x 25)

def aide(disque, anneau, signe):
    return ('<circle cx="12.5" cy="12.5" r="11.5" fill="%s"/><circle cx="12.5" cy="12.5" r="9.5" fill="%s"/>'
            '<path d="M9.2 9.8a3.3 3.3 0 1 1 4.9 2.9c-1.1.6-1.6 1.3-1.6 2.5v.5" fill="none" stroke="%s" stroke-width="2.4" '
            'stroke-linecap="round" stroke-linejoin="round"/><circle cx="12.5" cy="18.6" r="1.5" fill="%s"/>'
            % (anneau, disque, signe, signe))


MASQUE_AIDE = '<rect width="25" height="25" fill="#ffffff"/><circle cx="12.5" cy="12.5" r="11.5" fill="#000000"/>'
icone("PurpleHelpButton", 25, aide("#8a5cc8", "#5b348e", PAPIER))
icone("PurpleHelpButtonPushed", 25, aide("#5e3a92", "#3e2266", "#e0e0e0"))
icone("PurpleHelpButtonDisabled", 25, aide("#c4bcce", "#a8a0b2", "#f2f2f2"))
icone("PurpleHelpButtonMask", 25, MASQUE_AIDE)
icone("PurpleHelpButtonDisabledMask", 25, MASQUE_AIDE)


# ---------------------------------------------------------------- close box of the floating palettes (13 x 13)

icone("close", 13, '<circle cx="6.5" cy="6.5" r="6" fill="#8c8c8c"/>'
      '<path d="M4.2 4.2L8.8 8.8M8.8 4.2L4.2 8.8" stroke="#262626" stroke-width="1.6" stroke-linecap="round"/>')
icone("closeMask", 13, '<rect width="13" height="13" fill="#ffffff"/><circle cx="6.5" cy="6.5" r="6" fill="#000000"/>')


# ---------------------------------------------------------------- inspector pictures

# The two link shapes of the line page (46 x 25): a bracket open on one side, and a closed box.
icone("liaisonA", (46, 25), '<rect width="46" height="25" fill="%s"/><path d="M6 19V7H40V19" fill="none" %s/>' % (PAPIER, t(32)))
icone("laisonB", (46, 25), '<rect width="46" height="25" fill="%s"/><path d="M6 7H40M6 7V19M40 7V19M6 19H40" fill="none" %s/>'
      '<path d="M23 7V19" fill="none" %s stroke-dasharray="2 2"/>' % (PAPIER, t(32), t(32, GRIS, 1)))
# A missing file (18 x 18): the marker page's sign of a linked file not found.
icone("warning", 18, '<path d="M9 1.5L17 16H1Z" fill="%s" %s/><path d="M9 6.5V11" stroke="%s" stroke-width="1.8" '
      'stroke-linecap="round"/><circle cx="9" cy="13.6" r="1" fill="%s"/>' % (AMBRE, t(20), INK, INK))
# The library's waste bin (32 x 32).
icone("trash", 32, '<path d="M8 10H24L22.5 28H9.5Z" fill="%s" %s/><path d="M6 10H26M13 10V7H19V10M13 14V24M16 14V24M19 14V24" '
      'fill="none" %s/>' % (GRIS_C, trait(32), trait(32)))
# The sign picker of the text page (20 x 20): a grid of signs.
icone("paletteTexte", 20, '<rect x="1.5" y="1.5" width="17" height="17" rx="2" fill="%s" %s/>'
      '<path d="M7.5 2V18M12.5 2V18M2 7.5H18M2 12.5H18" fill="none" %s/>' % (PAPIER, t(20), t(20, GRIS, 0.8)))


# ---------------------------------------------------------------- buttons of the small lists (20 x 20)

icone("ok", 20, '<circle cx="10" cy="10" r="8" fill="#3aa757"/><path d="M6 10.5l2.8 2.8L14.5 7" fill="none" stroke="#fff" '
      'stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>')
icone("ajou", 20, '<circle cx="10" cy="10" r="8" fill="#3aa757"/><path d="M10 5.5v9M5.5 10h9" stroke="#fff" '
      'stroke-width="2.2" stroke-linecap="round"/>')
icone("suppr", 20, '<circle cx="10" cy="10" r="8" fill="#d64541"/><path d="M5.5 10h9" stroke="#fff" stroke-width="2.2" '
      'stroke-linecap="round"/>')


# ---------------------------------------------------------------- the chart view with no chart chosen (300 x 200)

def graphique_attente():
    """A faint chart: a few grid lines, two axes with ticks, six bars and a curve with its points."""
    s = '<rect width="300" height="200" fill="%s"/>' % PAPIER
    s += ''.join('<path d="M44 %sH276" stroke="#eceff3" stroke-width="1"/>' % y for y in (40.5, 72.5, 104.5, 136.5))
    hauteurs = (54, 86, 70, 112, 96, 128)
    for i, h in enumerate(hauteurs):
        x = 58 + i * 36
        s += '<rect x="%s" y="%s" width="20" height="%s" rx="2" fill="%s" fill-opacity="0.7"/>' % (x, 168 - h, h, BLEU_C)
    points = [(68 + i * 36, 168 - h - 14) for i, h in enumerate(hauteurs)]
    d = 'M%s %s' % points[0]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        d += 'C%s %s %s %s %s %s' % (x0 + 14, y0, x1 - 14, y1, x1, y1)
    s += '<path d="%s" fill="none" stroke="%s" stroke-width="2" stroke-opacity="0.55" stroke-linecap="round"/>' % (d, BLEU)
    s += ''.join('<circle cx="%s" cy="%s" r="3" fill="%s" stroke="%s" stroke-width="1.5" stroke-opacity="0.6"/>'
                 % (x, y, PAPIER, BLEU) for x, y in points)
    s += '<path d="M40.5 28V168.5H280" fill="none" stroke="#b4bac2" stroke-width="1.5" stroke-linecap="round"/>'
    s += ''.join('<path d="M%s 168.5v4" stroke="#b4bac2" stroke-width="1"/>' % (68 + i * 36) for i in range(6))
    s += ''.join('<path d="M36 %sH40.5" stroke="#b4bac2" stroke-width="1"/>' % y for y in (40.5, 72.5, 104.5, 136.5))
    return s


icone("graphicGeneric", (300, 200), graphique_attente())

# The circle of fifths of the key chart, cycle0 to cycle30 (dessiner_quintes.py).
import dessiner_quintes  # noqa: E402
for _nom, _taille, _corps in dessiner_quintes.cercles():
    icone(_nom, _taille, _corps)

# The field backdrops of the motion-path window (dessiner_espace.py).
import dessiner_espace  # noqa: E402
for _nom, _taille, _corps in dessiner_espace.fonds():
    icone(_nom, _taille, _corps)


def ecrire():
    for nom, (w, h, corps) in sorted(ICONES.items()):
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">%s</svg>\n'
               % (w, h, w, h, corps))
        with open(os.path.join(ICI, nom + ".svg"), "w") as f:
            f.write(svg)
    lignes = ['<!DOCTYPE RCC><RCC version="1.0">', '<!-- Written by resources/pictures/dessiner_icones.py. -->',
              '<qresource prefix="/">']
    for nom in sorted(ICONES):
        lignes.append('    <file alias="pictures/%s.svg">../../resources/pictures/%s.svg</file>' % (nom, nom))
    lignes += ['</qresource>', '</RCC>', '']
    with open(QRC, "w") as f:
        f.write("\n".join(lignes))


if __name__ == "__main__":
    ecrire()
