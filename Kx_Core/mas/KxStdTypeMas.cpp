// The file-type registry's maker of the MAS80 file, kept beside its class so that the registry includes none of it.

#include "stdfile/KxStdType.h"

#include "mas/KxMasFile.h"

std::unique_ptr<KxStdFile> KxStdType::MakeMasFile(unsigned type)
{
    return std::make_unique<KxMasFile>(type == KxMasFile::kLineType ? 1 : 0);
}
