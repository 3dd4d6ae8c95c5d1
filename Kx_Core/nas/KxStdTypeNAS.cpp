// The file-type registry's maker of the NAS coordinate file, kept beside its class so that the registry includes
// none of it.

#include "stdfile/KxStdType.h"

#include "app/KxCoreServices.h"
#include "nas/KxNASFile.h"

std::unique_ptr<KxStdFile> KxStdType::MakeNASFile(unsigned type)
{
    return std::make_unique<KxNASFile>(static_cast<int>(type), m_pApp ? m_pApp->GetObjectTypes() : nullptr, m_pApp);
}
