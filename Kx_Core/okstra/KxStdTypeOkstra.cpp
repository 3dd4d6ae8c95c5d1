// The file-type registry's maker of the OKSTRA file, kept beside its class so that the registry includes none of it.

#include "stdfile/KxStdType.h"

#include "app/KxCoreServices.h"
#include "okstra/KxOkstraFile.h"

std::unique_ptr<KxStdFile> KxStdType::MakeOkstraFile(unsigned type)
{
    const bool lines = type == static_cast<unsigned>(KxOkstraFile::kLinesType);
    return std::make_unique<KxOkstraFile>(lines, false, false, false, nullptr,
                                          m_pApp ? m_pApp->GetObjectTypes() : nullptr);
}
