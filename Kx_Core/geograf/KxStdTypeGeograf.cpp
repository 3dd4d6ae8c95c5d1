// The file-type registry's maker of the GEOgraf polyline file, kept beside its class so that the registry includes
// none of it.

#include "stdfile/KxStdType.h"

#include "geograf/KxHhkPolFile.h"

std::unique_ptr<KxStdFile> KxStdType::MakeGeografFile()
{
    return std::make_unique<KxHhkPolFile>();
}
