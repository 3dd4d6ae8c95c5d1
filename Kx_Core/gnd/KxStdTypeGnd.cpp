// The file-type registry's maker of the GND-Edit point import, kept beside its class so that the registry includes
// none of it.

#include "stdfile/KxStdType.h"

#include "app/KxCoreServices.h"
#include "gnd/KxGNDFile.h"

std::unique_ptr<KxStdFile> KxStdType::MakeGndFile(KxPointArray* store)
{
    auto file = std::make_unique<KxGNDFile>(store);
    file->SetObjectTypes(m_pApp ? m_pApp->GetObjectTypes() : nullptr);
    file->SetAttributeCount(Setting(KxCoreServices::kMaxAtt));
    file->SetDatabaseContext(KxDatabaseContext::OfProgram(m_pApp));
    file->SetPersist(Persist());
    return file;
}
