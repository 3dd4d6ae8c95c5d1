/*
 * Fills gaps in one object information text from another: both are split into code and attributes,
 * the code gives way only when it stands for the default type, and empty attributes take the
 * other's values. Type questions go to the application's table, with a plain comparison of codes
 * as fallback, and the text is rebuilt only after a change.
 */
#include "gps/KxGpsObjInfo.h"

#include "app/KxCoreServices.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"

#include <vector>

namespace kxgpsobjinfo
{
struct Parts
{
    QString code;
    QString attributes;
};

Parts Split(const QString& text)
{
    // Only the first bar splits: "12|a|b" gives code "12" and attributes "a|b".
    const qsizetype bar = text.indexOf(u'|');
    if (bar < 0) return {text.trimmed(), QString()};
    return {text.left(bar).trimmed(), text.mid(bar + 1)};
}

KxObjectTypes* AppTypes()
{
    return KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetObjectTypes() : nullptr;
}

/// The application's type of the code, or null when there is no table or it does not hold the code.
const KxObjectType* TypeOf(const QString& code)
{
    KxObjectTypes* types = AppTypes();
    return types ? types->GetObjectType(code, 0, 0) : nullptr;
}

bool IsDefault(const QString& code)
{
    if (code.isEmpty()) return true;
    const KxObjectType* type = TypeOf(code);
    return type && type->IsDefault();
}

bool SameType(const QString& a, const QString& b)
{
    // Codes the table does not hold both look up as null, so they count as the same only when
    // their texts match apart from case.
    if (AppTypes()) return TypeOf(a) == TypeOf(b) && (TypeOf(a) || a.compare(b, Qt::CaseInsensitive) == 0);
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace kxgpsobjinfo

bool KxGpsObjInfo::Complete(QString& info, const QString& other)
{
    using namespace kxgpsobjinfo;
    Parts own = Split(info);
    const Parts given = Split(other);
    bool changed = false;
    if (!given.code.isEmpty() && IsDefault(own.code) && !SameType(own.code, given.code)) {
        own.code = given.code;
        changed = true;
    }
    std::vector<QString> ownValues;
    std::vector<QString> givenValues;
    KxObjectType::AttributesToStrings(own.attributes, ownValues);
    KxObjectType::AttributesToStrings(given.attributes, givenValues);
    for (std::size_t i = 0; i < ownValues.size(); ++i) {
        if (!ownValues[i].isEmpty() || givenValues[i].isEmpty()) continue;
        ownValues[i] = givenValues[i];
        changed = true;
    }
    // Leaves info exactly as it was written when nothing was taken over.
    if (!changed) return false;
    const QString attributes = KxObjectType::StringsToAttributes(ownValues);
    info = attributes.isEmpty() ? own.code : own.code + u'|' + attributes;
    return true;
}
