#!/usr/bin/env python3
"""Draws the pictures of the plan canvas's items from simple geometry.

Run from this folder: python3 dessiner_plan.py. Output:
- PostIt.png: the post-it pinned on a slide, 23 by 23 (its selection mark is 27 wide around it);
- blanc1.png, blanc2.png, blanc3.png: the multimedia items' symbols, 256 by 256, white: each is seen through
  its mask, so the symbol shows white on the item's coloured square;
- multiSon.png, multiVideo.png, multiImage.png: their grey masks (black shows, white hides): a loudspeaker with
  its sound waves, a film camera, a framed landscape.
"""
import math

from dessiner_images import melange, png, rendre

# The post-it: a yellow sheet with a folded corner and three ruled lines.
POSTIT = 23
JAUNE = (255, 226, 92)
JAUNE_OMBRE = (214, 176, 40)
BORD = (150, 118, 20)


def postit(x, y):
    pli = 7.0
    if x + y > 2 * POSTIT - pli:
        # The folded corner: the triangle turned over, the tip beyond it shows the canvas.
        return (255, 255, 255) if x > POSTIT - pli and y > POSTIT - pli and (x - (POSTIT - pli)) + (y - (POSTIT - pli)) > pli else JAUNE_OMBRE
    if x < 1 or y < 1 or x > POSTIT - 1 or y > POSTIT - 1:
        return BORD
    c = melange(JAUNE, (255, 240, 160), max(0.0, 1 - y / POSTIT))
    for ligne in (7.5, 11.5, 15.5):
        if abs(y - ligne) < 0.5 and 4 < x < POSTIT - 4 - (3 if ligne > 14 else 0):
            c = melange(c, BORD, 0.55)
    return c


# The symbols, drawn in a 256 by 256 square, the item's square being seen around them.
S = 256
NOIR, BLANC = (0, 0, 0), (255, 255, 255)


def son(x, y):
    # The loudspeaker: a box and its cone, then three arcs of sound to its right.
    if 40 <= x <= 86 and 100 <= y <= 156:
        return NOIR
    if 86 <= x <= 136:
        demi = 28 + (x - 86) * 1.1
        if abs(y - 128) <= demi:
            return NOIR
    d = math.hypot(x - 128, y - 128)
    if x > 150 and abs(math.atan2(y - 128, x - 128)) < 0.75:
        for r in (48, 78, 108):
            if abs(d - r) <= 8:
                return NOIR
    return BLANC


def video(x, y):
    # A camera body with two reels on top and its lens to the right.
    if 36 <= x <= 168 and 112 <= y <= 196:
        return NOIR
    for cx in (72, 134):
        if math.hypot(x - cx, y - 82) <= 30:
            return NOIR
    if 168 <= x <= 222 and abs(y - 154) <= (x - 168) * 0.75 + 14:
        return NOIR
    return BLANC


def image(x, y):
    # A frame holding two mountains under a sun.
    dedans = 44 <= x <= 212 and 60 <= y <= 196
    cadre = 32 <= x <= 224 and 48 <= y <= 208
    if cadre and not dedans:
        return NOIR
    if not dedans:
        return BLANC
    if math.hypot(x - 170, y - 96) <= 20:
        return NOIR
    if y >= 196 - (80 - abs(x - 100) * 1.1) or y >= 196 - (55 - abs(x - 168) * 1.0):
        return NOIR
    return BLANC


def blanc(x, y):
    return BLANC


def gris(rows):
    return [row[0::3] for row in rows]


if __name__ == "__main__":
    png("PostIt.png", POSTIT, POSTIT, rendre(POSTIT, POSTIT, postit))
    for n in (1, 2, 3):
        png("blanc%d.png" % n, S, S, rendre(S, S, blanc))
    png("multiSon.png", S, S, gris(rendre(S, S, son)), channels=1)
    png("multiVideo.png", S, S, gris(rendre(S, S, video)), channels=1)
    png("multiImage.png", S, S, gris(rendre(S, S, image)), channels=1)
