// KxAttributeDefinitions: the rows of the attribute-definitions dialog and the slots they give on OK.

#include "objects/KxAttributeDefinitions.h"

#include "platform/KxStringTable.h"
#include "utilities/KxStrings.h"

#include <array>

namespace kxattributedefinitions
{
constexpr unsigned kTypeNamesId = 6958;
constexpr int kTypeCount = 10;
constexpr std::array<int, kTypeCount> kBoxOrder = {0, 1, 8, 2, 3, 4, 9, 5, 6, 7};
} // namespace kxattributedefinitions

QString KxAttributeDefinitions::TypeName(int type)
{
    if (type < 0 || type >= kxattributedefinitions::kTypeCount) return QString();
    return StrPart(kxw::StringTable::Load(kxattributedefinitions::kTypeNamesId), type, u'|');
}

int KxAttributeDefinitions::TypeOfName(const QString& name)
{
    for (int type = 0; type < kxattributedefinitions::kTypeCount; ++type)
        if (TypeName(type) == name) return type;
    return -1;
}

QStringList KxAttributeDefinitions::BoxNames()
{
    QStringList names;
    for (const int type : kxattributedefinitions::kBoxOrder)
        names << TypeName(type);
    return names;
}

QStringList KxAttributeDefinitions::Rows(const std::vector<QString>& names, const std::vector<int>& types, int maxAtt)
{
    QStringList rows;
    for (std::size_t slot = 0; slot < types.size() && slot < names.size(); ++slot)
        if (types[slot] >= 0) rows << names[slot] + u'|' + TypeName(types[slot]);
    if (rows.size() < maxAtt) rows << QStringLiteral("||");
    return rows;
}

void KxAttributeDefinitions::SlotsFromRows(const QStringList& rows, int maxAtt, std::vector<QString>& names,
                                           std::vector<int>& types)
{
    names.assign(std::size_t(std::max(maxAtt, 0)), QString());
    types.assign(std::size_t(std::max(maxAtt, 0)), -1);
    std::size_t filled = 0;
    for (const QString& row : rows) {
        if (filled >= names.size()) break;
        const QString name = StrPart(row, 0, u'|');
        if (name.isEmpty()) continue;
        names[filled] = name;
        types[filled] = TypeOfName(StrPart(row, 1, u'|'));
        ++filled;
    }
}
