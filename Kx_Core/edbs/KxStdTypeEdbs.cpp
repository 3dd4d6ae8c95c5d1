// The file-type registry's maker of the EDBS point file, kept beside its class so that the registry includes none
// of it.

#include "stdfile/KxStdType.h"

#include "edbs/KxEdbsFile.h"

std::unique_ptr<KxStdFile> KxStdType::MakeEdbsFile()
{
    return std::make_unique<KxEdbsFile>();
}
