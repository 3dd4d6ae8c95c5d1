#pragma once
// KxNivType: the registry of the levelling file types (1 to 10) in the order the loading dialog lists them (the
// Leica types count GSI-16 as 3 and GSI-8 as 4, while the list shows GSI-8 first), with the raw type of the same
// device format. The default type is the core setting LADNIV.

#include "rawfile/KxFileTypeRegistry.h"

class KxNivType : public KxFileTypeRegistry
{
public:
    KxNivType();

    /// The raw type of the same device format; 0 for a type not in the table.
    unsigned NivToRaw(unsigned type) const;
};
