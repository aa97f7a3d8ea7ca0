#include "charts/CollecteSeries.h"
namespace GraphiquesPict::collecte {
void curseurs() {}
}
