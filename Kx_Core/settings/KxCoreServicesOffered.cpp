// The member of the core services that reads the offered-formats mask of the settings; the locator itself
// (app/KxCoreServices.cpp) does not include the offered types.

#include "app/KxCoreServices.h"

#include "files/KxPersistence.h"
#include "settings/KxOfferedTypes.h"
#include "utilities/KxServices.h"

QString KxCoreServices::OfferedMask()
{
    QString check;
    if (KxPersistence* persist = ProgramServices().GetPersist())
        persist->LoadKey(1, QStringLiteral("BaseSettings"), QStringLiteral("CCHECK"), &check);
    return KxOfferedTypes::MaskFromCheck(check, KxOfferedTypes::BuiltInTypes(GetStdType()));
}
