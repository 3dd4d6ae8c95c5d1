// The file-type registry's maker of the KOO and KSD files, kept beside their classes so that the registry
// includes none of them.

#include "stdfile/KxStdType.h"

#include "koo/KxKooLinFile.h"
#include "koo/KxKooPtFile.h"
#include "koo/KxKsdLinFile.h"
#include "koo/KxKsdPtFile.h"

std::unique_ptr<KxStdFile> KxStdType::MakeKooFile(unsigned type, KxPointArray* store)
{
    switch (type) {
    case KxKooFile::kKooPointType:
        return std::make_unique<KxKooPtFile>(store);
    case KxKooFile::kKooLineType:
        return std::make_unique<KxKooLinFile>(store);
    case KxKooFile::kKsdPointType:
        return std::make_unique<KxKsdPtFile>(store);
    case KxKooFile::kKsdLineType:
        return std::make_unique<KxKsdLinFile>(store);
    default:
        return nullptr;
    }
}
