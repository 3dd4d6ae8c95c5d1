// A folder above the ground floor of the planted fixture of tools/check-layers: it stands in the folder order.
#include "app/KxPlantedServices.h"
