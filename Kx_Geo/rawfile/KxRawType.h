#pragma once
// KxRawType: the registry of the raw measurement file types of total stations and data collectors (types 1 to
// 27; 0 no type). Dialogs show an offered list of 25 types, the native Z-file first, then alphabetical by
// description; types 21 and 25 are not offered. The default type is the core setting LADRAW. CreateRawFile makes
// the reader of a type: the native file reader for every type of 1 to 27 but 25, since the device readers are
// not part of this library yet.

#include "rawfile/KxFileTypeRegistry.h"

#include <memory>

class KxFeedback;
class KxRawFile;

class KxRawType : public KxFileTypeRegistry
{
public:
    KxRawType();

    /// A new reader of `type` with the file name, owned by the caller; none (and the notice that the function is
    /// not implemented yet through `feedback`) for type 25 and types outside 1 to 27.
    std::unique_ptr<KxRawFile> CreateRawFile(const QString& fileName, unsigned type, KxFeedback& feedback) const;
};
