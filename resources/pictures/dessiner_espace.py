"""The four backdrops of the motion-path window's field, 350 by 350 (one unit per field pixel): a dark field
with a grid, two rings and the centre, and the loudspeakers of each layout around the outer ring pointing to
the centre: none (espace01), quadraphonic (espace02), 5.1 (espace03, the low-frequency box at the front right)
and octophonic (espace04)."""
import math

FOND = "#303236"
GRILLE = "#3c3f44"
ANNEAU = "#4a4e55"
CENTRE = "#6a6f78"
HP = "#8a9099"


def _champ():
    s = '<rect width="350" height="350" fill="%s"/>' % FOND
    s += ''.join('<path d="M%s 0V350M0 %sH350" stroke="%s" stroke-width="1"/>' % (v, v, GRILLE)
                 for v in range(50, 350, 50))
    s += '<circle cx="175" cy="175" r="150" fill="none" stroke="%s" stroke-width="1.5"/>' % ANNEAU
    s += '<circle cx="175" cy="175" r="75" fill="none" stroke="%s" stroke-width="1"/>' % GRILLE
    s += '<path d="M165 175H185M175 165V185" stroke="%s" stroke-width="1.5"/>' % CENTRE
    return s


def _haut_parleurs(angles):
    """One loudspeaker per angle (degrees clockwise from the front, the top of the field) on the outer ring."""
    s = ''
    for a in angles:
        r = math.radians(a - 90)
        x, y = 175 + 150 * math.cos(r), 175 + 150 * math.sin(r)
        s += ('<g transform="translate(%.1f %.1f) rotate(%.1f)"><rect x="-6" y="-5" width="6" height="10" fill="%s"/>'
              '<path d="M0 -5L8 -10V10L0 5Z" fill="%s"/></g>' % (x, y, a + 90, HP, HP))
    return s


def fonds():
    yield "espace01", 350, _champ()
    yield "espace02", 350, _champ() + _haut_parleurs([45, 135, 225, 315])
    yield "espace03", 350, (_champ() + _haut_parleurs([0, 30, 110, 250, 330])
                            + '<rect x="200" y="20" width="14" height="10" rx="2" fill="%s"/>' % HP)
    yield "espace04", 350, _champ() + _haut_parleurs(range(0, 360, 45))
