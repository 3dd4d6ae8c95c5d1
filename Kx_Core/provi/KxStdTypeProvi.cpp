// The file-type registry's maker of the ProVI point file, kept beside its class so that the registry includes none
// of it.

#include "stdfile/KxStdType.h"

#include "provi/KxProviFile.h"

std::unique_ptr<KxStdFile> KxStdType::MakeProviFile(KxPointArray* store, KxPersistence* persist)
{
    auto file = std::make_unique<KxProviFile>(store);
    file->SetPersist(persist);
    return file;
}
