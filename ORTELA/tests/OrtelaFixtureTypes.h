#pragma once
// The object type of a code that a test's fixture needs in the program's table, made when the table lacks it without
// offering it for editing (the single object-type dialog of new types is tested on its own).

#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"

namespace ortelatest
{
inline KxObjectType* FixtureObjectType(const QString& code)
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!types) return nullptr;
    const int edit = types->EditNewObjectTypes(0);
    KxObjectType* type = types->GetObjectType(code, 1, 0);
    types->EditNewObjectTypes(edit);
    return type;
}
} // namespace ortelatest
