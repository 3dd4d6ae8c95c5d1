// KxObjectTypes: code lists, table-wide attribute queries, the assignment of computed values to attributes, and the
// decisions of the table dialog, the line codes, the old layout's line coding and the renaming table.

#include "objects/KxObjectTypes.h"

#include "objects/KxLineCodesDecision.h"
#include "objects/KxOldInfoDecision.h"
#include "objects/KxRenameTableDecision.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStringList.h"

#include <algorithm>

namespace kxobjecttypeslists
{
const QString kEmptySlot = QStringLiteral("Leer (%1)");
const QString kObjectTypeField = QStringLiteral("Objektart");

/// The visible types in key order.
std::vector<KxObjectType*> VisibleTypes(KxObjectTypes& table)
{
    std::vector<KxObjectType*> types;
    for (KxDataSet* set = table.GetNextDataSet(1, -1); set; set = table.GetNextDataSet(0, -1))
        if (auto* type = static_cast<KxObjectType*>(set->GetData())) types.push_back(type);
    return types;
}

QString AttributeName(const KxObjectType& type, int slot, int own)
{
    QString name;
    type.GetAttributeName(slot, &name, own, 0);
    return name;
}
} // namespace kxobjecttypeslists

int KxObjectTypes::FillCodeList(KxStringList& codes)
{
    codes.Empty();
    for (const KxObjectType* type : kxobjecttypeslists::VisibleTypes(*this))
        codes.IndexOfString(type->GetCode(), 1);
    return int(codes.GetCount());
}

int KxObjectTypes::GetAttributesOfType(KxStringList& names, int type)
{
    for (const KxObjectType* objectType : kxobjecttypeslists::VisibleTypes(*this)) {
        const int count = objectType->GetAttributeCount(1);
        for (int slot = 0; slot < count; ++slot)
            if (type == -1 || objectType->GetAttributeType(slot, 1) == type)
                names.IndexOfString(kxobjecttypeslists::AttributeName(*objectType, slot, 1), 1);
    }
    if (names.GetCount() == 0 && type >= 0) return GetAttributesOfType(names, -1);
    return int(names.GetCount());
}

QString KxObjectTypes::GetAttName(int index)
{
    KxStringList names(0, 1);
    GetAttributesOfType(names, -1);
    return index >= 0 && index < names.GetCount() ? names.GetString(index) : QString();
}

std::int64_t KxObjectTypes::CollectSymbolsAndAttributes(std::vector<QString>& entries)
{
    for (const KxObjectType* type : kxobjecttypeslists::VisibleTypes(*this)) {
        if (!type->HasAttributes(0)) continue;
        QStringList parts = {type->GetSymbol(nullptr, nullptr), type->GetCode()};
        const int count = type->GetAttributeCount(0);
        for (int slot = 0; slot < count; ++slot)
            parts << kxobjecttypeslists::AttributeName(*type, slot, 0);
        entries.push_back(parts.join(u'|'));
    }
    std::sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    return std::int64_t(entries.size());
}

int KxObjectTypes::AssignAttributes(tag_OBJINFO* info, std::vector<tag_ATTRIB>& records)
{
    const int slotCount = GetMaxAtt();
    QStringList names;
    for (int slot = 0; slot < slotCount; ++slot)
        names << kxobjecttypeslists::kEmptySlot.arg(slot + 1);
    int assigned = 0;
    int highest = -1;
    for (const tag_ATTRIB& record : records) {
        // A slot beyond the type's attributes cannot hold a value (and has no name to take).
        if (record.index < 0 || record.index >= slotCount) continue;
        SetValueOfAtt(info, record.index, record.value);
        names[record.index] = record.name;
        highest = std::max(highest, record.index);
        ++assigned;
    }
    KxObjectType* type = info ? info->pObjType : nullptr;
    if (type && !type->HasAttributes(1)) {
        for (int slot = 0; assigned > 0 && slot <= highest; ++slot)
            type->AddAttribute(names[slot], 0);
        if (KxObjectTypes* table = AppTable()) table->SetModified(1);
    }
    return assigned;
}

int KxObjectTypes::SetAttributeIndices(const QString& text, std::vector<tag_ATTRIB>& records)
{
    const QStringList parts = text.split(u'|');
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QString part = qsizetype(i) < parts.size() ? parts[qsizetype(i)].trimmed() : QString();
        records[i].index = part.isEmpty() ? -1 : part.toInt();
    }
    return int(records.size());
}

int KxObjectTypes::GetAttributeIndices(const std::vector<tag_ATTRIB>& records, QString& text)
{
    QStringList parts;
    for (const tag_ATTRIB& record : records)
        parts << QString::number(record.index);
    text = parts.join(u'|');
    return int(records.size());
}

int KxObjectTypes::EditLinecodes(std::vector<QString>& codes, KxFeedback& feedback)
{
    std::vector<QString> current;
    GetLinecodes(current);
    KxLineCodesDecision decision(std::move(current));
    if (!feedback.Decide(decision)) return 0;
    codes = decision.codes;
    return 1;
}

int KxObjectTypes::GetOldLineInfo(KxFeedback& feedback)
{
    if (m_oldLineInfo >= 0) return m_oldLineInfo;
    std::vector<std::pair<QString, int>> fields = {{kxobjecttypeslists::kObjectTypeField, 0}};
    for (int field = 1; field <= kOldInfoFields; ++field) {
        QString label;
        if (GetOldInfoLen(field, &label) > 0) fields.emplace_back(label, field);
    }
    KxOldInfoDecision decision(m_linkMethod, std::move(fields));
    if (!feedback.Decide(decision)) return -1;
    m_linkMethod = decision.linkMethod;
    m_oldLineInfo = std::max(decision.infoField, 0);
    return m_oldLineInfo;
}

int KxObjectTypes::InitPkuConvert(int ask, KxFeedback& feedback)
{
    if (!ask) return InitPkuConvert();
    // The table the dialog loaded is in use whether the user confirmed or not.
    KxRenameTableDecision decision(*this, m_pkuTable);
    const bool confirmed = feedback.Decide(decision);
    m_pkuLoaded = true;
    return confirmed ? 1 : 0;
}
