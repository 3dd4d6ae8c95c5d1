// The file-type registry's maker of the TIFF height raster, kept beside its class so that the registry includes
// none of it.

#include "stdfile/KxStdType.h"

#include "tiffdgm/KxTiffDGMFile.h"

std::unique_ptr<KxStdFile> KxStdType::MakeTiffDGMFile(KxPointArray* store)
{
    return std::make_unique<KxTiffDGMFile>(store);
}
