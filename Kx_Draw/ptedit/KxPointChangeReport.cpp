// KxPointChangeReport: the remark of a changed point and the fields of its row.

#include "ptedit/KxPointChangeReport.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "ptedit/KxPointEditTexts.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxpointchangereport
{
// A position needs both bits, so 3, 4 and 7 are the combinations treated as complete below.
constexpr unsigned kPositionBits = 3;
constexpr unsigned kHeightBit = 4;
constexpr unsigned kBoth = 7;

QString ShortName(const char16_t* name)
{
    return QString::fromUtf16(name, KxPointArray::kNameLength).trimmed();
}

} // namespace kxpointchangereport

void KxPointChangeReport::AppendChangeWord(QString& text, int index)
{
    if (!text.isEmpty()) text += QStringLiteral(", ");
    // The word is the part at that place between the bars of the string, so the order of its parts
    // must match the enum Word. An index past the last part gives an empty word.
    text += kxw::LoadString(kxptedittexts::kChangeWords).section(u'|', index, index);
}

// Example: v = 7, g = 3 and d above tP give the word for a removed height, then the one for a
// changed position. dz plays no part there, since no new height exists to compare.
void KxPointChangeReport::AppendCoordinateWords(QString& text, unsigned v, unsigned g, double d, double dz,
                                                double tP, double tH)
{
    using namespace kxpointchangereport;
    const bool moved = d > tP;
    // The absolute value makes a lowered point count like a raised one.
    const bool raised = std::abs(dz) > tH;
    const bool storedKnown = v == kPositionBits || v == kHeightBit || v == kBoth;
    // A stored validity such as 0 or 5 gives no basis for a comparison, so whatever the record
    // brings is called new and the movement is ignored.
    if (!storedKnown) {
        // Both position bits are required: g = 5 names a new height but no new position.
        if ((g & kPositionBits) == kPositionBits) AppendChangeWord(text, kPositionNew);
        if (g & kHeightBit) AppendChangeWord(text, kHeightNew);
        return;
    }
    if (g != kPositionBits && g != kHeightBit && g != kBoth) return;
    // From here v and g are each 3, 4 or 7, so "not 4" means that a position exists and "not 3"
    // that a height exists.
    const bool hadPosition = v != kHeightBit;
    const bool hadHeight = v != kPositionBits;
    const bool hasPosition = g != kHeightBit;
    const bool hasHeight = g != kPositionBits;
    // The height leaves before the position arrives (4 to 3), the position before the height arrives (3 to 4).
    if (hadHeight && !hasHeight) AppendChangeWord(text, kHeightRemoved);
    if (hadPosition && !hasPosition) AppendChangeWord(text, kPositionRemoved);
    if (!hadPosition && hasPosition) AppendChangeWord(text, kPositionNew);
    if (hadPosition && hasPosition && moved) AppendChangeWord(text, kPositionChanged);
    if (!hadHeight && hasHeight) AppendChangeWord(text, kHeightNew);
    if (hadHeight && hasHeight && raised) AppendChangeWord(text, kHeightChanged);
}

QString KxPointChangeReport::ChangeRemark(KxCoorBase& project, std::int64_t index, const tagPTITEM* record)
{
    QString text;
    // Tested before the index, so a missing record means removal whatever the index is.
    if (!record) {
        AppendChangeWord(text, kRemoved);
        return text;
    }
    if (index < 0) {
        AppendChangeWord(text, kNewPoint);
        return text;
    }
    tagPTITEM stored;
    KxPointArray* store = project.GetPointArray();
    // An index that the store cannot deliver is reported as a new point, because there is nothing
    // to compare the record with.
    if (!store || !store->GetPoint(index, &stored)) {
        AppendChangeWord(text, kNewPoint);
        return text;
    }
    if (KxPointArray::CompareName(stored.name, record->name, KxPointArray::kNameLength) != 0)
        AppendChangeWord(text, kNameChanged);
    // The movement is the horizontal distance, not the larger of the two differences: 3 mm east
    // and 4 mm north count as 5 mm.
    const double d = std::hypot(record->x - stored.x, record->y - stored.y);
    const double dz = record->z - stored.z;
    KxCoreServices& services = project.Services();
    // With a tolerance of 0.01 m the threshold is 0.015 m, so a shift of 0.012 m adds no word.
    AppendCoordinateWords(text, stored.validity & 7u, record->validity & 7u, d, dz, services.GetTolerance(0, 0) * 1.5,
                          services.GetTolerance(1, 0) * 1.5);
    // Catches whatever produced no word so far: changed object data, but also a movement below the
    // threshold. The remark is therefore not left empty for a changed point.
    if (text.isEmpty()) AppendChangeWord(text, kInfoChanged);
    return text;
}

void KxPointChangeReport::ReportChangedPoint(KxCoorBase& project, std::int64_t index, const tagPTITEM* record,
                                             KxReports& reports)
{
    QString name;
    if (record)
        name = kxpointchangereport::ShortName(record->name);
    else if (KxPointArray* store = project.GetPointArray())
        name = store->GetName(index).trimmed();
    reports.SetListValue(QStringLiteral("$NAME"), name);
    // The higher validity bits are masked off before formatting; a removed point gets empty
    // coordinate fields.
    const unsigned validity = record ? (record->validity & 7u) : 0u;
    reports.SetListValue(QStringLiteral("EAST"), record ? KxPointArray::FormatX(record->x, validity, 0, u'.', 0) : QString());
    reports.SetListValue(QStringLiteral("NORTH"), record ? KxPointArray::FormatY(record->y, validity, 0, u'.', 0) : QString());
    reports.SetListValue(QStringLiteral("HEIGHT"), record ? KxPointArray::FormatZ(record->z, validity, 0, u'.', 0) : QString());
    const KxObjectType* type = record ? record->info.pObjType : nullptr;
    const QString code = type ? type->GetCode() : QString();
    reports.SetListValue(QStringLiteral("$INFO1"), code);
    // The code goes out twice, as text in $INFO1 and as the number read from it in INFO1.
    reports.SetListValue(QStringLiteral("INFO1"), static_cast<std::int64_t>(GetInt(code, 0, 0, nullptr)));
    reports.SetListValue(QStringLiteral("$TEXT"), type ? type->GetDescription() : QString());
    reports.SetListValue(QStringLiteral("$LAYER"), type ? type->GetLayerName() : QString());
    reports.SetListValue(QStringLiteral("$REMARK"), ChangeRemark(project, index, record));
}
