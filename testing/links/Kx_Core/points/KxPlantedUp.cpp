// A computation of a lower library that includes a header of an upper one, and one of its own.
#include "api/KxPlantedNet.h"
#include "points/KxPlantedUp.h"
