#pragma once
// The toolbar search of the main window: finds the slides, markers, annotations, musical functions and
// multimedia items of the open project whose texts contain the searched text, accents folded on both sides.
//
// The result is a run of tokens, a kind letter, the item's id and a comma ("d3,m5,a140,"), in the order found.
// Readers test `recherche` first, then look a token up with trouve(). The search runs in the window's
// cooperative thread and pauses after every row; accepting a new text or cancelling stops a running search at
// once, so only the last search writes its count into the field.
//
// The window wires it (one call point each):
//     Recherche recherche_{palette.tsearch};
//     recherche_.vue = {...};   // the field's text, focus, refreshes
//     SearchFieldToolbarItem1->TextAccepted = [this] { recherche_.SearchFieldToolbarItem1_TextAccepted(); };
//     SearchFieldToolbarItem1->Cancel = [this] { recherche_.SearchFieldToolbarItem1_Cancel(); };
// and calls arreterFiltre() where printing, the full screen, the exports or a time-line drag switch it off.

#include <QChar>
#include <QString>

#include <functional>
#include <vector>

namespace fw {
class Database;
class Thread;
}  // namespace fw

class Recherche {
public:
    // What the search needs of the window. Unset hooks do nothing (texte reads empty).
    struct Vue {
        std::function<QString()> texte;                      // the field's text
        std::function<void(const QString&)> changerTexte;    // writes the field's text
        std::function<void()> oterFocus;                     // takes the keyboard focus from the field
        std::function<void()> rafraichir;                    // time line, slide view (redessincPlan), play line
        std::function<void()> reconstruireFormes;            // dict::MAJAnnoFonctions(-1, -1)
    };

    struct Element {
        QChar lettre;  // d slide, m marker, a annotation, f function, i multimedia item
        int id;
        bool operator==(const Element&) const = default;
    };

    // The thread is the window's tsearch; its body is set here.
    explicit Recherche(fw::Thread& thread);
    ~Recherche();
    Recherche(const Recherche&) = delete;
    Recherche& operator=(const Recherche&) = delete;

    Vue vue;

    // The filter is on: the views set the items found apart.
    bool recherche = false;
    // Tokens of the last search (kept after a cancel, emptied when the next search starts).
    QString resultatRecherche;

    // The field's events.
    void SearchFieldToolbarItem1_TextAccepted();
    void SearchFieldToolbarItem1_Cancel();
    // Printing, the full screen and the exports switch the filter off; the field and the tokens stay.
    void arreterFiltre() { recherche = false; }
    // Whether a search is running.
    bool enCours() const;

    // The thread's body. Reads etat().dbProjet (kept alive for the run).
    void tsearch_Run();

    // Lower case, then the accented letters of Latin languages to their plain letters (œ, æ, ß stay).
    static QString RechercheAccents(const QString& texte);
    // Whether the token of that item is in the result.
    static bool trouve(const QString& resultat, QChar lettre, int id);
    // The tokens of a result, in order (a malformed tail is ignored).
    static std::vector<Element> elements(const QString& resultat);

private:
    // One kind: rows selected by LIKE on cols, matched after folding; returns false when the query failed.
    bool chercherTable(fw::Database& db, const QString& table, const char* const* cols, int nCols, QChar lettre,
                       const QString& motif, const QString& plie, int& n);

    fw::Thread& thread_;
};
