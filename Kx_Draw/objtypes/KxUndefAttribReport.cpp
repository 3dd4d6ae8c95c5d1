// KxUndefAttribReport: one pass over the points in the store's sort order 4, gathering the longest texts on the way.

#include "objtypes/KxUndefAttribReport.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"

#include <QString>
#include <algorithm>
#include <vector>

namespace kxundefattribreport
{
// Walks a project's points once and reports those with attribute texts beyond the attributes of
// their type. Write loads up to four templates in turn: the header, the rows that AddRow fills, a
// replacement when no row came about, and the closing lengths from WriteLongest. Values are set
// after the load they belong to, so that order has to stay. The lengths also cover points that get
// no row.
constexpr int kSortKey = 4;

/// The longest code and, per attribute position, the longest attribute text (characters).
struct Longest
{
    int code = 0;
    std::vector<int> attributes;
};

/// The field names "$ATTR1".."$ATTRn" made once.
std::vector<QString> FieldNames(const char* pattern, int count)
{
    std::vector<QString> names;
    names.reserve(count);
    // Field numbers start at 1 and the vector at 0, so the name for attribute k sits at index k -
    // 1: with count 3, names[2] ends in 3.
    for (int k = 1; k <= count; ++k)
        names.push_back(kxw::Format(QString::fromLatin1(pattern), k));
    return names;
}

void AddRow(KxReports& reports, const QString& name, double x, double y, double z, std::uint32_t validity,
            const tag_OBJINFO& info, bool defaultType, const QString& code, const std::vector<QString>& parts,
            const std::vector<QString>& fields)
{
    reports.SetListValue(QStringLiteral("$NAME"), name.trimmed());
    reports.SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(x, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("NORTH"), KxPointArray::FormatY(y, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("HEIGHT"), KxPointArray::FormatZ(z, validity, 0, u'.', 0));
    const KxObjectType* type = info.pObjType;
    reports.SetListValue(QStringLiteral("$TEXT"), defaultType || !type ? QString() : type->GetDescription());
    reports.SetListValue(QStringLiteral("$LAYER"), defaultType || !type ? QString() : type->GetLayerName());
    reports.SetListValue(QStringLiteral("$CODE"), code);
    // A point without an object type defines no attributes, so each of its non-empty texts gets
    // the mark below.
    const int defined = type ? type->GetAttributeCount(1) : 0;
    // The shorter vector sets the limit, since k indexes both.
    const int count = std::min<int>(static_cast<int>(parts.size()), static_cast<int>(fields.size()));
    for (int k = 0; k < count; ++k) {
        // k + 1 is the attribute's number: with defined = 2, a text at k = 2 gets "?" (3 > 2) and
        // one at k = 1 does not. An empty text stays empty at every position.
        const bool undefined = !parts[k].isEmpty() && k + 1 > defined;
        reports.SetListValue(fields[k], undefined ? u'?' + parts[k] : parts[k]);
    }
}

void WriteLongest(KxReports& reports, const Longest& longest)
{
    // A failed load drops only this closing part; Write still returns true.
    if (!reports.LoadTemplate(QStringLiteral("ObjType.ListUndefinedAttribs4"), 0)) return;
    reports.SetListValue(QStringLiteral("MAXCODE"), longest.code);
    const std::vector<QString> fields = FieldNames("MAXATT%d", static_cast<int>(longest.attributes.size()));
    for (std::size_t k = 0; k < fields.size(); ++k)
        reports.SetListValue(fields[k], longest.attributes[k]);
    reports.OutputList(1);
}
} // namespace kxundefattribreport

bool KxUndefAttribReport::Write(KxCoorBase& project)
{
    return Write(project.GetPointArray(), project.Services());
}

bool KxUndefAttribReport::Write(KxPointArray* points, KxCoreServices& services)
{
    using namespace kxundefattribreport;
    KxReports* reports = services.GetReports(1);
    KxObjectTypes* types = services.GetObjectTypes();
    if (!points || !reports || !types) return false;
    if (!reports->LoadTemplate(QStringLiteral("ObjType.ListUndefinedAttribs1"), 1)) return false;
    // May be null: the header code is then empty, and the comparison in the loop counts points
    // with a null type as default ones.
    const KxObjectType* standard = types->GetDefObjectType(1);
    reports->SetListValue(QStringLiteral("$STDCODE"), standard ? standard->GetCode() : QString());
    reports->OutputList(1);

    // A failure here does not end the report: the loop still measures the lengths and merely skips
    // the rows.
    const bool rows = reports->LoadTemplate(QStringLiteral("ObjType.ListUndefinedAttribs2"), 0) != 0;
    const int attributeCount = KxObjectTypes::GetMaxAtt();
    const std::vector<QString> fields = FieldNames("$ATTR%d", attributeCount);
    Longest longest;
    longest.attributes.assign(attributeCount, 0);
    std::vector<QString> parts;
    // One character more than the name length, for the terminator fromUtf16 stops at.
    char16_t name[KxPointArray::kNameLength + 1] = {};
    const std::int64_t count = points->GetCount();
    for (std::int64_t k = 0; k < count; ++k) {
        // k is a rank in the sort order; GetPoint needs the index in the store.
        const std::int64_t index = points->GetRealIndex(static_cast<std::uint64_t>(k), kSortKey);
        std::uint32_t validity = 0;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        tag_OBJINFO info;
        points->GetPoint(index, name, &validity, &x, &y, &z, &info);
        const QString code = KxObjectTypes::CodeFromObjInfo(info);
        longest.code = std::max<int>(longest.code, static_cast<int>(code.size()));
        KxObjectType::AttributesToStrings(info.attributes, parts);
        for (int a = 0; a < attributeCount && a < static_cast<int>(parts.size()); ++a)
            longest.attributes[a] = std::max<int>(longest.attributes[a], static_cast<int>(parts[a].size()));
        // Stands after the measuring, so a point without a row still counts for the longest texts.
        if (!rows || !KxObjectTypes::HasUndefAttribs(info)) continue;
        // Such a row gets an empty $TEXT and $LAYER in AddRow, but its attribute texts are marked
        // like those of other rows.
        const bool defaultType = info.pObjType == standard || code.isEmpty();
        AddRow(*reports, QString::fromUtf16(name), x, y, z, validity, info, defaultType, code, parts, fields);
    }
    const bool listed = rows && reports->GotListValues(1);
    bool replacement = false;
    if (!listed) {
        reports->OutputList(0);
        replacement = reports->LoadTemplate(QStringLiteral("ObjType.ListUndefinedAttribs3"), 0) != 0;
    }
    // With neither rows nor the replacement template, the lengths are left out as well.
    if (listed || replacement) {
        reports->OutputList(1);
        WriteLongest(*reports, longest);
    }
    return true;
}
