// The member of the core services that makes the file-type registry; the locator itself (app/KxCoreServices.cpp)
// does not include it.

#include "app/KxCoreServices.h"

#include "stdfile/KxStdType.h"

KxStdType* KxCoreServices::GetStdType()
{
    if (!m_pStdType) m_pStdType = Own(std::make_unique<KxStdType>(this));
    return m_pStdType.get();
}
