// The file-type registry's maker of the TP3 projects, kept beside their class so that the registry includes none of
// it.

#include "stdfile/KxStdType.h"

#include "app/KxCoreServices.h"
#include "tp3/KxTopconTP3File.h"

std::unique_ptr<KxStdFile> KxStdType::MakeTp3File(unsigned type)
{
    return std::make_unique<KxTopconTP3File>(static_cast<int>(type), m_pApp ? m_pApp->GetObjectTypes() : nullptr);
}
