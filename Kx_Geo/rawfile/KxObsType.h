#pragma once
// KxObsType: the registry of the observation file types that the save dialogs offer: 3 the observation file
// ("*.7") and 18 the CARD/1 export ("*.WSH"), in this order. The default type is the core setting SAVPOL.
// CreateObsFile makes the observation file object of a file name.

#include "rawfile/KxFileTypeRegistry.h"

#include <memory>

class KxObsFile;

class KxObsType : public KxFileTypeRegistry
{
public:
    KxObsType();

    /// A new observation file (type 3) with the file name, owned by the caller.
    std::unique_ptr<KxObsFile> CreateObsFile(const QString& fileName) const;
};
