// The other half of the planted folder circle of tools/check-layers: stdfile/ includes geometry/ back.
#include "stdfile/KxPlantedFile.h"
#include "geometry/KxPlantedLine.h"
