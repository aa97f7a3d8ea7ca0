#pragma once
// Printing and saving the chart shown on the chart page. The chart page gives its picture through
// `graphiqueCourant`; with no chart drawn there is nothing to print or save.

#include <functional>
#include <memory>

namespace fw {
class Picture;
}

namespace graphiques {
// The chart of the chart page as a picture (assigned by the chart page; unassigned: none).
std::function<std::shared_ptr<fw::Picture>()>& graphiqueCourant();
// The chart printed after the print dialog, scaled to the printable area.
void imprimerGraphique();
// The chart saved as a PNG picture where the save dialog says.
void exporterGraphique();
}  // namespace graphiques
