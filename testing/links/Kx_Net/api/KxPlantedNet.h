#pragma once
// An upper library's face that includes a peer's face and a face that the drawing has too (the drawing's counts).
#include "api/KxPlantedGeo.h"
#include "api/KxPlantedFace.h"
