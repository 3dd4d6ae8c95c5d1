// KxObjectTypes: object information (tag_OBJINFO), its text forms and its attribute values.

#include "objects/KxObjectTypes.h"

#include "app/KxCoreServices.h"
#include "utilities/KxStrings.h"

#include <QStringList>

namespace
{
constexpr int kObjInfoDefaultMaxAtt = 8;
constexpr int kObjInfoOldCodeLength = 4;

int ObjInfoSign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}
} // namespace

int KxObjectTypes::GetMaxAtt()
{
    if (!KxCoreServices::IsInstalled()) return kObjInfoDefaultMaxAtt;
    return KxCoreServices::Get().GetSetting(KxCoreServices::kMaxAtt);
}

KxObjectTypes* KxObjectTypes::AppTable()
{
    return KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetObjectTypes() : nullptr;
}

void KxObjectTypes::ObjInfoFromString(const QString& text, tag_OBJINFO* info, int oldLayout, int convert)
{
    info->attributes.clear();
    if (text.isEmpty()) {
        info->pObjType = GetDefObjectType(1);
        return;
    }
    if (!oldLayout) {
        const qsizetype bar = text.indexOf(u'|');
        info->pObjType = GetObjectType(bar < 0 ? text : text.left(bar), 1, convert);
        if (bar < 0) return;
        info->attributes = text.mid(bar + 1);
        while (info->attributes.endsWith(u'|'))
            info->attributes.chop(1);
        return;
    }
    tag_LINEINFO line;
    LineInfoFromString(text, &line, kOldInfoFields + 1);
    info->pObjType = line.pObjType;
    info->attributes = line.attributes;
}

std::unique_ptr<tag_OBJINFO> KxObjectTypes::ObjInfoFromString(const QString& text, int oldLayout, int convert)
{
    auto info = std::make_unique<tag_OBJINFO>();
    ObjInfoFromString(text, info.get(), oldLayout, convert);
    return info;
}

QString KxObjectTypes::ObjInfoToString(const tag_OBJINFO& info)
{
    const QString code = CodeFromObjInfo(info);
    return info.attributes.isEmpty() ? code : code + u'|' + info.attributes;
}

QString KxObjectTypes::CodeFromObjInfo(const tag_OBJINFO& info)
{
    return info.pObjType ? info.pObjType->GetCode() : QString();
}

void KxObjectTypes::CopyObjInfo(tag_OBJINFO* to, const tag_OBJINFO& from)
{
    to->pObjType = from.pObjType;
    to->attributes = from.attributes;
}

void KxObjectTypes::ResetObjInfo(tag_OBJINFO* info)
{
    // The point store and the coordinate files take a record without type as "no object information".
    info->pObjType = nullptr;
    info->attributes.clear();
}

int KxObjectTypes::IsEqualInfo(const tag_OBJINFO* a, const tag_OBJINFO* b)
{
    return CodeFromObjInfo(*a) == CodeFromObjInfo(*b) && a->attributes == b->attributes ? 1 : 0;
}

int KxObjectTypes::CompareObjInfo(const tag_OBJINFO& a, const tag_OBJINFO& b)
{
    if (!a.pObjType || !b.pObjType) return (a.pObjType ? 1 : 0) - (b.pObjType ? 1 : 0);
    if (const int byCode = KxData::CompareKeys(a.pObjType->GetCode(), b.pObjType->GetCode(), 1))
        return ObjInfoSign(byCode);
    const QStringList partsA = a.attributes.split(u'|');
    const QStringList partsB = b.attributes.split(u'|');
    const int maxAtt = GetMaxAtt();
    for (int i = 0; i < maxAtt; ++i)
        if (const int byValue = partsA.value(i).compare(partsB.value(i))) return ObjInfoSign(byValue);
    return 0;
}

int KxObjectTypes::CompleteInfo(tag_OBJINFO* info, const tag_OBJINFO& from)
{
    if (!info->pObjType || !from.pObjType) return 0;
    int changed = 0;
    if (info->pObjType->IsDefault() && info->pObjType != from.pObjType) {
        info->pObjType = from.pObjType;
        changed = 1;
    }
    std::vector<QString> own;
    std::vector<QString> given;
    KxObjectType::AttributesToStrings(info->attributes, own);
    KxObjectType::AttributesToStrings(from.attributes, given);
    for (std::size_t i = 0; i < own.size(); ++i) {
        if (own[i].isEmpty() && !given[i].isEmpty()) {
            own[i] = given[i];
            changed = 1;
        }
    }
    if (changed) info->attributes = KxObjectType::StringsToAttributes(own);
    return changed;
}

QString KxObjectTypes::GetValueOfAtt(const tag_OBJINFO& info, int slot)
{
    if (slot < 0) return QString();
    return info.attributes.section(u'|', slot, slot).trimmed();
}

QString KxObjectTypes::GetValueOfAtt(const tag_OBJINFO& info, const QString& name)
{
    return info.pObjType ? GetValueOfAtt(info, info.pObjType->GetAttributePos(name)) : QString();
}

QString KxObjectTypes::GetValueOfAtt(int type, const tag_OBJINFO& info)
{
    return info.pObjType ? GetValueOfAtt(info, info.pObjType->GetAttributePos(type)) : QString();
}

int KxObjectTypes::SetValueOfAtt(tag_OBJINFO* info, int slot, const QString& value)
{
    if (slot < 0 || slot >= GetMaxAtt()) return 0;
    // The value is stored as given: fixed-column formats keep their blanks.
    StrSetPart(info->attributes, slot, value, u'|');
    return 1;
}

int KxObjectTypes::SetValueOfAtt(tag_OBJINFO* info, const QString& name, const QString& value)
{
    return SetValueOfAtt(info, info->pObjType ? info->pObjType->GetAttributePos(name) : -1, value);
}

int KxObjectTypes::HasUndefAttribs(const tag_OBJINFO& info)
{
    const int own = info.pObjType ? info.pObjType->GetAttributeCount(1) : 0;
    return own < KxObjectType::GetMaxUsedAttribs(info.attributes) ? 1 : 0;
}

// ---- Old fixed-column layout --------------------------------------------------------------------------------

void KxObjectTypes::LineInfoFromString(const QString& text, tag_LINEINFO* info, int position)
{
    info->attributes.clear();
    info->lineCode.clear();
    if (text.isEmpty()) {
        info->pObjType = GetDefObjectType(1);
        return;
    }
    if (position < 0) {
        const QString rest = text.section(u'|', 1);
        info->pObjType = GetObjectType(text.section(u'|', 0, 0), 1, 1);
        info->lineCode = rest.section(u'|', 0, 0);
        info->attributes = rest.section(u'|', 1);
        while (info->attributes.endsWith(u'|'))
            info->attributes.chop(1);
        return;
    }
    QString code = text.left(kObjInfoOldCodeLength);
    while (!code.isEmpty() && (code.front() == u' ' || code.front() == u'0'))
        code.remove(0, 1);
    info->pObjType = GetObjectType(code, 1, 1);
    int start = kObjInfoOldCodeLength;
    for (int field = 1; field <= kOldInfoFields && start < text.size(); ++field) {
        const int width = GetOldInfoLen(field, nullptr);
        if (width <= 0) continue;
        const QString part = text.mid(start, width).trimmed();
        start += width;
        if (field == position)
            info->lineCode = part;
        else
            info->attributes += part + u'|';
    }
    if (position == 0 && (m_linkMethod == 4 || m_linkMethod == 5))
        info->lineCode = code.startsWith(u'-') ? QStringLiteral("-1") : QStringLiteral("1");
}
