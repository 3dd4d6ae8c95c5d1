// The file-type registry's maker of the LSS line file, kept beside its class so that the registry includes none of
// it.

#include "stdfile/KxStdType.h"

#include "lss/KxLssLinFile.h"

std::unique_ptr<KxStdFile> KxStdType::MakeLssFile()
{
    return std::make_unique<KxLssLinFile>();
}
