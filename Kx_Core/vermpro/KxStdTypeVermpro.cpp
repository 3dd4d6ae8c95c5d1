// The file-type registry's maker of the Verm/Pro point file, kept beside its class so that the registry includes
// none of it.

#include "stdfile/KxStdType.h"

#include "vermpro/KxVermproFile.h"

std::unique_ptr<KxStdFile> KxStdType::MakeVermproFile(KxPersistence* persist)
{
    auto file = std::make_unique<KxVermproFile>();
    file->SetPersist(persist);
    return file;
}
