"""The circle of fifths of the key chart: cycle0 (no key singled out) and cycle1 to cycle30, one per key.

Imported by dessiner_icones.py, which writes the SVG files and ships them. Picture n from 1 to 16 has (n - 1) div 2
sharps, n from 17 to 30 has (n - 15) div 2 flats; an odd n is the major key of that signature, an even n its
relative minor. Every picture is 401 x 410 with the circle at the same place, so that the circle stays still
when a key comes or goes; the key's sector is filled, its relative's tinted, its name set in bold and its
signature written in the middle.
"""
import math

LARGEUR, HAUTEUR = 401, 410
CX, CY = 200.5, 205.0
R_EXT, R_MIL, R_INT, R_CENTRE = 192.0, 136.0, 86.0, 78.0

INK = "#2f3640"
GRIS = "#8c96a0"
GRIS_C = "#dfe3e8"
FOND_MAJ = "#f4f6f9"
FOND_MIN = "#e9edf2"
BLEU = "#2f7fd0"
BLEU_C = "#cfe2f6"
PAPIER = "#ffffff"
POLICE = 'font-family="DejaVu Sans" text-anchor="middle"'

# Names as the function palette writes them, by place on the circle (0 at the top, clockwise by fifths up).
MAJEURS = [["DO"], ["SOL"], ["RE"], ["LA"], ["MI"], ["SI", "DO\u266d"], ["FA\u266f", "SOL\u266d"],
           ["DO\u266f", "RE\u266d"], ["LA\u266d"], ["MI\u266d"], ["SI\u266d"], ["FA"]]
MINEURS = [["la"], ["mi"], ["si"], ["fa\u266f"], ["do\u266f"], ["sol\u266f", "la\u266d"], ["r\u00e9\u266f", "mi\u266d"],
           ["la\u266f", "si\u266d"], ["fa"], ["do"], ["sol"], ["r\u00e9"]]


def cle(n):
    """(place on the circle, major, which of the place's names, signature text) of picture n (1 to 30)."""
    if n <= 16:
        dieses = (n - 1) // 2
        place, nombre, signe = dieses % 12, dieses, "\u266f"
        nom = 0
    else:
        bemols = (n - 15) // 2
        place, nombre, signe = (12 - bemols) % 12, bemols, "\u266d"
        nom = 1 if len((MAJEURS if n % 2 else MINEURS)[place]) > 1 else 0
    texte = "%d%s" % (nombre, signe) if nombre else "0"
    return place, n % 2 == 1, nom, texte


def point(r, angle):
    a = math.radians(angle - 90)
    return CX + r * math.cos(a), CY + r * math.sin(a)


def secteur(r1, r2, place, fond, trait=GRIS, largeur=1.0):
    """The ring sector of one place between radii r1 < r2, 30 degrees wide."""
    a0, a1 = place * 30 - 15, place * 30 + 15
    x0, y0 = point(r2, a0)
    x1, y1 = point(r2, a1)
    x2, y2 = point(r1, a1)
    x3, y3 = point(r1, a0)
    return ('<path d="M%.2f %.2fA%s %s 0 0 1 %.2f %.2fL%.2f %.2fA%s %s 0 0 0 %.2f %.2fZ" fill="%s" stroke="%s" '
            'stroke-width="%s" stroke-linejoin="round"/>'
            % (x0, y0, r2, r2, x1, y1, x2, y2, r1, r1, x3, y3, fond, trait, largeur))


def etiquette(noms, r, place, taille, couleur, gras_index=None, couleur_autre=None):
    """The names of one place, one under the other, centred at radius r."""
    x, y = point(r, place * 30)
    pas = taille * 1.1
    haut = y - pas * (len(noms) - 1) / 2 + taille * 0.36
    s = ""
    for i, nom in enumerate(noms):
        gras = gras_index is not None and i == gras_index
        c = couleur if gras_index is None or gras else (couleur_autre or couleur)
        s += ('<text x="%.2f" y="%.2f" font-size="%s" %s fill="%s"%s>%s</text>'
              % (x, haut + i * pas, taille, POLICE, c, ' font-weight="bold"' if gras else '', nom))
    return s


def cercle(n):
    """The SVG elements of picture n: 0 the bare circle, 1 to 30 a key singled out."""
    choisi = cle(n) if n else None
    s = '<rect width="%s" height="%s" fill="%s"/>' % (LARGEUR, HAUTEUR, PAPIER)
    for place in range(12):
        fond_maj, fond_min = FOND_MAJ, FOND_MIN
        if choisi and choisi[0] == place:
            fond_maj, fond_min = (BLEU, BLEU_C) if choisi[1] else (BLEU_C, BLEU)
        s += secteur(R_MIL, R_EXT, place, fond_maj)
        s += secteur(R_INT, R_MIL, place, fond_min)
    s += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="1.5"/>' % (CX, CY, R_EXT, INK)
    s += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="1"/>' % (CX, CY, R_MIL, GRIS)
    s += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="1.5"/>' % (CX, CY, R_INT, INK)
    for place in range(12):
        ici = choisi and choisi[0] == place
        maj_sur = ici and choisi[1]
        min_sur = ici and not choisi[1]
        s += etiquette(MAJEURS[place], (R_MIL + R_EXT) / 2, place, 17 if len(MAJEURS[place]) == 1 else 14,
                       PAPIER if maj_sur else INK, choisi[2] if maj_sur else None, BLEU_C)
        s += etiquette(MINEURS[place], (R_INT + R_MIL) / 2, place, 14 if len(MINEURS[place]) == 1 else 11.5,
                       PAPIER if min_sur else INK, choisi[2] if min_sur else None, GRIS)
    # The middle: the chosen key's signature and name, or a quiet ring when none holds.
    s += '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="1"/>' % (CX, CY, R_CENTRE, PAPIER, GRIS_C)
    if choisi:
        place, majeur, nom, texte = choisi
        noms = (MAJEURS if majeur else MINEURS)[place]
        s += ('<text x="%s" y="%.2f" font-size="30" %s fill="%s" font-weight="bold">%s</text>'
              % (CX, CY - 4, POLICE, BLEU, noms[nom]))
        s += ('<text x="%s" y="%.2f" font-size="18" %s fill="%s">%s</text>'
              % (CX, CY + 26, POLICE, INK, texte))
    else:
        s += '<circle cx="%s" cy="%s" r="6" fill="%s"/>' % (CX, CY, GRIS_C)
    return s


def cercles():
    """(name, (width, height), SVG body) of the 31 pictures."""
    return [("cycle%d" % n, (LARGEUR, HAUTEUR), cercle(n)) for n in range(31)]
