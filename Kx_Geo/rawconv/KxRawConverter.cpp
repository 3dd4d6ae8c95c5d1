/*
 * Fetches the object types from the target file on each call, so that converters keep no pointer
 * to them, and copes with a file that has none.
 */
#include "rawconv/KxRawConverter.h"

#include "rawconv/KxRawInfoField.h"

#include "objects/KxObjectTypes.h"

KxObjectTypes* KxRawConverter::ObjectTypes() const
{
    return m_target.GetObjectTypes();
}

KxObjectType* KxRawConverter::ObjectTypeOf(const QString& code) const
{
    KxObjectTypes* types = ObjectTypes();
    return types && !code.isEmpty() ? types->GetObjectType(code, 1, 1) : nullptr;
}

void KxRawConverter::SetInfoField(tag_LINEINFO& info, int part, const QString& text, bool trim) const
{
    SetRawInfoField(info, part, text, trim, ObjectTypes());
}
