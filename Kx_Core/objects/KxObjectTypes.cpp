#include "objects/KxObjectTypes.h"

#include "app/KxCoreServices.h"
#include "files/KxData.h"
#include "utilities/KxStrings.h"

namespace
{
constexpr int kDefaultMaxAtt = 8;
}

KxObjectType::KxObjectType() = default;

KxObjectType::~KxObjectType() = default;

void KxObjectType::SetCode(const QString& code, int setDescriptions, int)
{
    m_code = code;
    if (setDescriptions)
        SetDescriptions(code, code);
}

void KxObjectType::SetDescriptions(const QString& description, const QString& shortDesc)
{
    m_description = description;
    m_shortDesc = shortDesc;
}

int KxObjectType::AddAttribute(const QString& name, int)
{
    m_attributeNames.append(name);
    return static_cast<int>(m_attributeNames.size());
}

int KxObjectType::GetAttributeName(int index, QString* name, int, int) const
{
    if (index < 0 || index >= m_attributeNames.size()) {
        name->clear();
        return 0;
    }
    *name = m_attributeNames.at(index);
    return 1;
}

KxObjectTypes::KxObjectTypes() = default;

KxObjectTypes::~KxObjectTypes() = default;

KxObjectType* KxObjectTypes::GetObjectType(const QString& code, int create, int)
{
    for (const std::unique_ptr<KxObjectType>& type : m_types)
        if (KxData::CompareKeys(type->GetCode(), code, 1) == 0)
            return type.get();
    if (!create)
        return nullptr;
    m_types.push_back(std::make_unique<KxObjectType>());
    m_types.back()->SetCode(code, 1, 0);
    return m_types.back().get();
}

void KxObjectTypes::SetDefObjectType(KxObjectType* type)
{
    if (m_pDefault)
        m_pDefault->SetDefault(0);
    m_pDefault = type;
    if (type)
        type->SetDefault(1);
}

int KxObjectTypes::GetMaxAtt()
{
    if (!KxCoreServices::IsInstalled())
        return kDefaultMaxAtt;
    return KxCoreServices::Get().GetSetting(KxCoreServices::kMaxAtt);
}

void KxObjectTypes::ResetObjInfo(tag_OBJINFO* info)
{
    info->pObjType = nullptr;
    info->attributes.clear();
}

void KxObjectTypes::CopyObjInfo(tag_OBJINFO* to, const tag_OBJINFO& from)
{
    to->pObjType = from.pObjType;
    to->attributes = from.attributes;
}

int KxObjectTypes::CompareObjInfo(const tag_OBJINFO& a, const tag_OBJINFO& b)
{
    if (!a.pObjType || !b.pObjType)
        return (a.pObjType ? 1 : 0) - (b.pObjType ? 1 : 0);
    const int byCode = KxData::CompareKeys(a.pObjType->GetCode(), b.pObjType->GetCode(), 1);
    if (byCode != 0)
        return byCode;
    const int maxAtt = GetMaxAtt();
    for (int i = 0; i < maxAtt; ++i) {
        const int byValue = StrCompare(GetValueOfAtt(a, i), GetValueOfAtt(b, i));
        if (byValue != 0)
            return byValue;
    }
    return 0;
}

int KxObjectTypes::CompleteInfo(tag_OBJINFO* info, const tag_OBJINFO& from)
{
    if (!info->pObjType || !from.pObjType)
        return 0;
    int changed = 0;
    if (info->pObjType->IsDefault() && info->pObjType != from.pObjType) {
        info->pObjType = from.pObjType;
        changed = 1;
    }
    const int maxAtt = GetMaxAtt();
    for (int i = 0; i < maxAtt; ++i) {
        const QString value = GetValueOfAtt(from, i);
        if (!value.isEmpty() && GetValueOfAtt(*info, i).isEmpty())
            changed |= SetValueOfAtt(info, i, value);
    }
    return changed;
}

QString KxObjectTypes::CodeFromObjInfo(const tag_OBJINFO& info)
{
    return info.pObjType ? info.pObjType->GetCode() : QString();
}

QString KxObjectTypes::GetValueOfAtt(const tag_OBJINFO& info, int index)
{
    return StrPart(info.attributes, index, u'|');
}

int KxObjectTypes::SetValueOfAtt(tag_OBJINFO* info, int index, const QString& value)
{
    if (index < 0 || index >= GetMaxAtt())
        return 0;
    StrSetPart(info->attributes, index, value, u'|');
    return 1;
}
