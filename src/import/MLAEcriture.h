#pragma once
// The writers of the ML Annotation import: each makes one object of the new project (a cursor, a layer, a
// slide with its picture, an annotation) in the open project's database (etat().dbProjet) and in the model, as
// the import thread hands them the values of its plan (MLADocument.h). Every statement is checked: a writer
// that fails says which file or table and why (Echec) and the import stops; the import's caller removes the
// package. The writers commit nothing: the import commits once it is whole.

#include <QImage>
#include <QPointF>
#include <QString>

#include <vector>

namespace mla {

// Why a write failed: the file or the table, the reason in the interface language, the database's own text.
struct Echec {
    QString fichier;
    QString raison;
    QString detail;
};

// The first fifteen arguments of the annotation writers.
struct Arguments {
    QString texte;            // the name shown (empty: the writer's default name, not shown)
    int taille = 0;           // its size in points
    int x = 0, y = 0, w = 0, h = 0;
    double debut = 0, fin = 0;  // from the slide's start; fin -1 until the import's closing
    QString couleurFond, couleurPlume;  // "&hRRGGBB"
    int epaisseur = 0;        // pen width
    int transparenceFond = 0; // opacities 0-100
    int transparencePlume = 0;
    int calque = 0;           // layer id
    QString table;            // "d" and the slide id
};

// A cursor at a marker's time with the default box and look (red, 70, interpolated); info row 24 raised to
// its id.
bool MLAaddCurseur(int id, double temps, Echec& echec);
// The box of a marker item on a page (left, top, height as the document writes them) moved onto its cursor.
bool positionCurseur(int id, double L, double T, double H, Echec& echec);
// A layer with the overlay's id and name; info row 22 raised to its id.
bool MLAaddCalques(int id, const QString& nom, Echec& echec);

// A page picture fitted into a 768 by 768 square: made off the import thread (it only reads the file).
struct ImagePage {
    QString chemin;
    int largeurSource = 0, hauteurSource = 0;  // W, H
    QImage image;     // the stored picture, w by h
    QImage vignette;  // 20 by 20
    QByteArray png;   // its file
    QString erreur;   // why the file gave no picture
};
ImagePage preparerImagePage(const QString& chemin);
// The slide of a page: its picture (IMAGES/<id>.pct, images row, App.image, App.imageTumb), its row of
// diapositives named "Diapositive n°" + numero, its record, its annotation table. `idDiapo` is the new slide.
bool MLAaddImages(int numero, const ImagePage& image, const QString& couleur, double debut, int& idDiapo,
                  Echec& echec);

// The annotation writers; `idAnno` is the new annotation's id.
bool MLAaddRectangle(const Arguments& a, int placement, int& idAnno, Echec& echec);
bool MLAaddCercle(const Arguments& a, int placement, int& idAnno, Echec& echec);
bool MLAaddDemiCercle(const Arguments& a, int direction, int placement, int& idAnno, Echec& echec);
bool MLAaddLigne(const Arguments& a, int direction, int placement, int& idAnno, Echec& echec);
// The picture file drawn into the item's box widened by 2 on every side.
bool MLAaddImageAnno(const Arguments& a, const QString& chemin, int placement, int& idAnno, Echec& echec);
// The points (in slide units, without the horizontal offset) joined on a white picture of their extent and
// 10 more; x, y, w, h of `a` are the smallest and largest x and y.
bool MLAaddDessin(const Arguments& a, const std::vector<QPointF>& points, int placement, int& idAnno,
                  Echec& echec);

}  // namespace mla
