// The file-type registry's maker of the GEOgraf orders, kept beside their class so that the registry includes none of
// it.

#include "stdfile/KxStdType.h"

#include "app/KxCoreServices.h"
#include "geograf/KxHhkParFile.h"

std::unique_ptr<KxStdFile> KxStdType::MakeHhkFile(unsigned type, KxPointArray* store)
{
    return std::make_unique<KxHhkParFile>(static_cast<int>(type), store, m_pApp ? m_pApp->GetObjectTypes() : nullptr,
                                          KxGGInstallation::FromSettings(Persist()));
}
