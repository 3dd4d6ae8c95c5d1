// The file-type registry's maker of the Access coordinate tables, kept beside their class so that the registry
// includes none of it.

#include "stdfile/KxStdType.h"

#include "access/KxAccessFile.h"
#include "app/KxCoreServices.h"

std::unique_ptr<KxStdFile> KxStdType::MakeAccessFile()
{
    auto file = std::make_unique<KxAccessFile>(m_pApp ? m_pApp->GetObjectTypes() : nullptr);
    file->SetDatabaseContext(KxDatabaseContext::OfProgram(m_pApp));
    return file;
}
