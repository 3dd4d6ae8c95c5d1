// The file-type registry's maker of the Verm.esn point file, kept beside its class so that the registry includes
// none of it.

#include "stdfile/KxStdType.h"

#include "vermesn/KxVermesnFile.h"

std::unique_ptr<KxStdFile> KxStdType::MakeVermesnFile(KxPointArray* store, KxPersistence* persist)
{
    auto file = std::make_unique<KxVermesnFile>(store);
    file->SetPersist(persist);
    return file;
}
