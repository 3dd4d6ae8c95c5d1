// The file-type registry's maker of the Naumann point file, kept beside its class so that the registry includes none
// of it.

#include "stdfile/KxStdType.h"

#include "naumann/KxNaumannFile.h"

std::unique_ptr<KxStdFile> KxStdType::MakeNaumannFile(KxPointArray* store)
{
    return std::make_unique<KxNaumannFile>(store);
}
