// The file-type registry's maker of the MDD file, kept beside its class so that the registry includes none of it.

#include "stdfile/KxStdType.h"

#include "mdd/KxMddFile.h"

std::unique_ptr<KxStdFile> KxStdType::MakeMddFile(unsigned type)
{
    return std::make_unique<KxMddFile>(static_cast<int>(type));
}
