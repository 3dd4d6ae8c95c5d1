#pragma once
// KxGpsType: the registry of the 20 GNSS file types as the dialogs list them (index 0 the native GNSS baseline
// file "Standard (8-Datei)", type 5). The default type is the core setting LADGPS. CreateGpsFile makes the
// set-out reader of a type: the Trimble DC reader (type 21) and the JobXML reader (type 26) are part of this library
// so far.

#include "rawfile/KxFileTypeRegistry.h"

#include <memory>

class KxFeedback;
class KxGpsFile;

class KxGpsType : public KxFileTypeRegistry
{
public:
    KxGpsType();

    /// A new reader of `type` with the file name, owned by the caller; null (and the notice that the function is
    /// not implemented yet through `feedback`) for any other type.
    std::unique_ptr<KxGpsFile> CreateGpsFile(const QString& path, unsigned type, KxFeedback& feedback) const;
    /// The reader of `type` for its field book report: only the JobXML reader (type 26) writes one, and it is not
    /// part of this library yet, so every type gets null and the notice.
    std::unique_ptr<KxGpsFile> CreateGpsFileFieldbook(const QString& path, unsigned type, KxFeedback& feedback) const;
};
