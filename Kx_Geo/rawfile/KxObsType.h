#pragma once
// KxObsType: the registry of the observation file types that the save dialogs offer: 3 the observation file
// ("*.7") and 18 the CARD/1 export ("*.WSH"), in this order. The default type is the core setting SAVPOL.

#include "rawfile/KxFileTypeRegistry.h"

class KxObsType : public KxFileTypeRegistry
{
public:
    KxObsType();
};
