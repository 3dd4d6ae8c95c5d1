#pragma once
// KxNivType: the registry of the levelling file types (1 to 10) in the order the loading dialog lists them (the
// Leica types count GSI-16 as 3 and GSI-8 as 4, while the list shows GSI-8 first), with the raw type of the same
// device format. The default type is the core setting LADNIV. Types 1 to 9 are made as the native levelling file
// object, which the converters of the device formats use as their descriptor.

#include "rawfile/KxFileTypeRegistry.h"

#include <memory>

class KxFeedback;
class KxNivFile;

class KxNivType : public KxFileTypeRegistry
{
public:
    KxNivType();

    /// The raw type of the same device format; 0 for a type not in the table.
    unsigned NivToRaw(unsigned type) const;
    /// A new levelling file object of `type` (1 to 10) with the file name, owned by the caller; none (and the
    /// notice that the function is not implemented yet through `feedback`) for types outside the table.
    std::unique_ptr<KxNivFile> CreateNivFile(const QString& fileName, unsigned type, KxFeedback& feedback) const;
};
