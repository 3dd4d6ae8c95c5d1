// The file-type registry's maker of the KML file, kept beside its class so that the registry includes none of it.

#include "stdfile/KxStdType.h"

#include "app/KxCoreServices.h"
#include "kml/KxKMLFile.h"

std::unique_ptr<KxStdFile> KxStdType::MakeKMLFile(unsigned type)
{
    auto file = std::make_unique<KxKMLFile>(static_cast<int>(type), m_pApp ? m_pApp->GetObjectTypes() : nullptr,
                                            Setting(KxCoreServices::kMaxAtt));
    file->SetPersist(Persist());
    return file;
}
