#pragma once
// The export field keys: the numbers 0 to 79 on which the field choosers and the data exports agree about
// which data of a project an export writes. Six sections, each opened by its section key (0 slides, 7
// sonogram, 9 slide annotations, 37 sonogram annotations, 65 cursors, 72 functions); the keys after a section
// key, up to the next one, are its data. A key is named by its number: many captions stand in several
// sections.

#include <QString>

#include <array>

namespace exportation {

constexpr int kNombreCles = 80;
constexpr std::array<int, 6> kSections{0, 7, 9, 37, 65, 72};

// The key's caption in the current language; "" for a number that is no key.
QString legende(int cle);
bool estSection(int cle);
// The section key of a key's section (the key itself for a section key); -1 for a number that is no key.
int sectionDe(int cle);
// The last datum key of the section that begins at `section`.
int derniereCle(int section);

// The rule every data export follows: a section is written only when its key is chosen, and a datum of a
// written section only when its own key is chosen too.
template <class Etats> bool ecrire(const Etats& etats, int cle)
{
    const int s = sectionDe(cle);
    return s >= 0 && etats[std::size_t(s)] && etats[std::size_t(cle)];
}

}  // namespace exportation
