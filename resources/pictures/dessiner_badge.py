#!/usr/bin/env python3
"""Draws the credit badge that closes every exported movie: realiseAvecOrvalune.png, 394 by 129.

Run from this folder: python3 dessiner_badge.py (needs the ffmpeg program, built with libfreetype, and the
Liberation fonts). The backdrop and the icon are drawn here from simple geometry, like the other pictures of
this folder; ffmpeg's drawtext then sets the two lines of text in Liberation Sans. Every pixel of the badge is
coloured (no white), so that its place on a white page can be read off the picture.
"""
import math
import os
import subprocess
import tempfile

from dessiner_images import melange, png, rendre, icone, ICONE

W, H = 394, 129
BORD = (120, 112, 196)
FOND_HAUT = (246, 245, 253)
FOND_BAS = (226, 228, 246)
POLICES = "/usr/share/fonts/truetype/liberation"


def badge(x, y):
    c = melange(FOND_HAUT, FOND_BAS, y / H)
    # A frame of two pixels along the edges.
    if x < 2 or y < 2 or x > W - 2 or y > H - 2:
        return BORD
    # The application's icon, scaled from its 128-pixel drawing into a 104-pixel disc on the left.
    taille = 104.0
    gx, gy = 14.0, (H - taille) / 2
    if gx <= x < gx + taille and gy <= y < gy + taille:
        u, v = (x - gx) * ICONE / taille, (y - gy) * ICONE / taille
        i = icone(u, v)
        if i != (255, 255, 255):
            c = i
    # A thin rule between the two lines of text.
    if 136 <= x <= 372 and 62.0 <= y < 63.0:
        c = melange(c, BORD, 0.5)
    return c


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as d:
        fond = os.path.join(d, "fond.png")
        png(fond, W, H, rendre(W, H, badge))
        texte = (
            f"drawtext=fontfile={POLICES}/LiberationSans-Regular.ttf:text='réalisé avec':"
            "fontsize=26:fontcolor=0x5a5a78:x=136:y=18,"
            f"drawtext=fontfile={POLICES}/LiberationSans-Bold.ttf:text='Orvalune':"
            "fontsize=48:fontcolor=0x2c2a8c:x=134:y=70"
        )
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", fond, "-vf", texte, "-frames:v", "1",
                        "-pix_fmt", "rgb24", "realiseAvecOrvalune.png"], check=True)
