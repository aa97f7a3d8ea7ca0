#pragma once
// A small ML Annotation project written by the tests: its document, two page pictures, the picture of its
// picture item and, when asked, its recording. Two pages, two overlays, four markers (the first and the last
// of the media element are never cursors), each item kind once.

#include "support/TestEnv.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <filesystem>
#include <fstream>
#include <string>

namespace orvtest {

// The document's text; `page2` is the second page's picture path as written (a "\" path by default).
inline std::string documentMLA(const std::string& son = "son.wav", const std::string& page2 = "images\\page2.png")
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<mla>
  <head/>
  <media path=")" + son + R"(">
    <marker id="0" tc="0"/>
    <marker id="1" tc="0"/>
    <marker id="2" tc="1,5"/>
    <marker id="9" tc="2.5"/>
  </media>
  <body>
    <a/><b/><c/><d/>
    <overlay id="3" name="Harmonie"/>
    <page id="0" path="images\page1.png">
      <item type="marqueur" id="1" bounding_box="100;50;20;30"/>
      <item type="rectangle" bounding_box="100;50;200;100" text="" font_size="12" fill_color="0xFFFF0000"
            pen_color="0000FF" pen_width="2" pen_transparency="0x00" fill_transparency="0x00" overlay_id="3"
            time_in="0" time_out="+Infini" text_position="4"/>
      <item type="Cercle" bounding_box="500;400;100;80" text="Thème" font_size="14,5" fill_color="00FF00"
            pen_color="000000" pen_width="1" pen_transparency="0xFF" fill_transparency="0x80" overlay_id="3"
            time_in="0,5" time_out="1" text_position="2"/>
      <item type="systeme" bounding_box="0;0;10;10"/>
      <item type="image" image_path="images\motif.png" bounding_box="700;100;130;65" fill_transparency="0x40"
            pen_color="112233" fill_color="445566" pen_width="7" pen_transparency="0x00" overlay_id="3"
            time_in="0" time_out="+INFINI"/>
    </page>
    <overlay id="7" name="Formes"/>
    <page id="1" path=")" + page2 + R"(">
      <item type="marqueur" id="2" bounding_box="400;300;10;40"/>
      <item type="demi-cercle" direction="-1" bounding_box="260;520;260;130" pen_color="AA0000" fill_color="00AA00"
            pen_width="2" pen_transparency="0x80" fill_transparency="0x00" overlay_id="7" time_in="1" time_out="+Infini"/>
      <item type="ligne" direction="1" bounding_box="130;260;260;130" pen_color="0000AA" pen_width="3"
            pen_transparency="0x00" overlay_id="7" time_in="2" time_out="2,5"/>
      <item type="forme-libre" points="390,6;325,5 651;390,6" pen_color="008800" pen_width="2"
            pen_transparency="0x00" fill_transparency="0x00" overlay_id="7" time_in="1,5" time_out="+Infini"/>
    </page>
  </body>
</mla>
)";
}

inline void ecrireTexte(const std::filesystem::path& f, const std::string& texte)
{
    std::ofstream(f, std::ios::binary) << texte;
}

// A plain picture of one colour with a darker frame.
inline void ecrireImage(const std::filesystem::path& f, int w, int h, QColor couleur)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(couleur);
    for (int x = 0; x < w; ++x) {
        image.setPixel(x, 0, qRgb(40, 40, 40));
        image.setPixel(x, h - 1, qRgb(40, 40, 40));
    }
    image.save(QString::fromStdString(f.string()), "PNG");
}

// The document `nom` in `dossier`, with its pictures (a 1000 by 750 and a 600 by 800 page, a 130 by 65 motif)
// and, unless `son` is empty, a tone of `secondes` as its recording.
inline std::filesystem::path ecrireProjetMLA(const std::filesystem::path& dossier, const std::string& nom,
                                             double secondes = 3.0)
{
    namespace fs = std::filesystem;
    fs::create_directories(dossier / "images");
    ecrireImage(dossier / "images/page1.png", 1000, 750, QColor(235, 235, 235));
    ecrireImage(dossier / "images/page2.png", 600, 800, QColor(220, 230, 245));
    ecrireImage(dossier / "images/motif.png", 130, 65, QColor(250, 200, 40));
    ToneSpec ton;
    ton.seconds = secondes;
    writeWavTone(dossier / "son.wav", ton);
    const fs::path doc = dossier / nom;
    ecrireTexte(doc, documentMLA());
    return doc;
}

}  // namespace orvtest
