// KxProjectOf, KxCoorBaseOf: the database is a project.

#include "api/KxProjectOf.h"

#include "coorbase/KxCoorBase.h"

KxProject* KxProjectOf(KxCoorBase* base)
{
    return base;
}

KxCoorBase* KxCoorBaseOf(KxProject* project)
{
    return dynamic_cast<KxCoorBase*>(project);
}
