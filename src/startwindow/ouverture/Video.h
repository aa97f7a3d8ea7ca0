#pragma once
// Opening step: is the project a video project, and where is its movie. Reads info rows 98 (movie) and 23
// (outside sound); checks nothing on disk and asks nothing.

namespace projet {

// Row 98 empty (or unreadable): a sound project, etat().video and etat().cheminVideo untouched. Otherwise
// etat().video becomes true and etat().cheminVideo is: with row 23 empty, the file of row 98's last path
// component inside the package's VIDEO folder (a name that would leave the folder is refused: cheminVideo
// then names nothing); with row 23 set, the absolute path of row 98 (a relative one is taken in VIDEO).
// Returns etat().video.
bool videoProjetOuvert();

}  // namespace projet
