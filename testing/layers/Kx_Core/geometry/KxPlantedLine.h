#pragma once
// One half of the planted folder circle of tools/check-layers: geometry/ includes stdfile/, which includes it back.
#include "app/KxPlantedServices.h"
#include "stdfile/KxPlantedFile.h"
