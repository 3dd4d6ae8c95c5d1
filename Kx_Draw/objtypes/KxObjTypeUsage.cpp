// KxObjTypeUsage: the working copies of the project's presentation records, their layers and the usage reports.

#include "objtypes/KxObjTypeUsage.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxObjectTypePro.h"
#include "objects/KxObjectType.h"
#include "objtypes/KxObjTypeTexts.h"
#include "utilities/KxArrays.h"

#include <QHash>

namespace kxobjtypeusage
{
// Turns the project's presentation records into editable working copies, groups them by layer and
// writes them back or into a report. BuildTypeList must run first: it clones the used records into
// m_owned, while m_types and the layers hold plain pointers to those same clones. An edit made to
// a type therefore needs BuildLayerList before the layers show it, and an edit made to a layer
// needs TypesFromLayers before the types carry it. CommitTo and the type report read the types,
// the layer report reads the layers.
QString DifferOr(bool differs, const QString& text)
{
    return differs ? kxobjtypetexts::Differ() : text;
}
QString Fixed2(double value)
{
    return QString::number(value, 'f', 2);
}
QString ShortDesc(const KxObjectTypePro& type)
{
    // A record without an object type gives an empty text instead of a null access.
    const KxObjectType* definition = type.GetObjectType();
    return definition ? definition->GetShortDesc() : QString();
}
} // namespace kxobjtypeusage

KxObjTypeUsage::KxObjTypeUsage() = default;

KxObjTypeUsage::~KxObjTypeUsage()
{
    // The layers point into the copies.
    m_layers.clear();
}

void KxObjTypeUsage::BuildTypeList(KxCoorBase& project)
{
    // The pointers into the copies go before the copies themselves, so neither list refers to a
    // deleted record.
    m_layers.clear();
    m_types.clear();
    m_owned.clear();
    KxUIntArray points;
    KxUIntArray lines;
    // The call fills both arrays along with the count; entry i of each belongs to record i of the
    // project's table.
    const std::int64_t count = project.GetObjTypeCount(&points, 1, &lines);
    for (std::int64_t i = 0; i < count; ++i) {
        const auto pointCount = static_cast<std::int64_t>(points.GetAt(i));
        const auto lineCount = static_cast<std::int64_t>(lines.GetAt(i));
        // One use is enough to keep a record: 0 points and 4 lines stay, 0 and 0 are skipped.
        if (pointCount == 0 && lineCount == 0) continue;
        std::unique_ptr<KxObjectTypePro> copy = project.GetObjType(i)->Clone(0);
        copy->SetUsage(pointCount, lineCount);
        // The address is taken before the move, which leaves `copy` null. The record itself does
        // not move when m_owned grows, so the pointer stays valid.
        m_types.push_back(copy.get());
        m_owned.push_back(std::move(copy));
    }
    BuildLayerList();
}

void KxObjTypeUsage::BuildLayerList()
{
    m_layers.clear();
    QHash<QString, KxObjectLayer*> byName;
    for (KxObjectTypePro* type : m_types) {
        const QString name = type->GetLayerName();
        // A new name gets a null slot here; assigning through the reference below stores the layer
        // in the hash. Types of the layers A, B, A thus give two layers, A with two members and B
        // with one.
        KxObjectLayer*& layer = byName[name];
        if (!layer) {
            m_layers.push_back(std::make_unique<KxObjectLayer>(name));
            layer = m_layers.back().get();
        }
        layer->AddMember(type);
    }
}

void KxObjTypeUsage::TypesFromLayers()
{
    // Without layers the loop below would leave the type list empty, so the list is kept as it is.
    if (m_layers.empty()) return;
    m_types.clear();
    for (const std::unique_ptr<KxObjectLayer>& layer : m_layers) {
        layer->ApplyToMembers();
        // Members follow layer by layer: types a1, b1, a2 on the layers A, B, A come out as a1,
        // a2, b1.
        m_types.insert(m_types.end(), layer->GetMembers().begin(), layer->GetMembers().end());
    }
}

void KxObjTypeUsage::ResetSizes()
{
    for (KxObjectTypePro* type : m_types)
        type->ResetSizes();
    // The layers still hold the values merged before the reset; without the rebuild a later
    // TypesFromLayers would write those back to the types.
    BuildLayerList();
}

int KxObjTypeUsage::CommitTo(KxCoorBase& project) const
{
    int hidden = 0;
    for (KxObjectTypePro* type : m_types) {
        // The record is looked up by its object type, because positions in m_types no longer match
        // the project's table once unused records are skipped or the list is re-ordered.
        const std::int64_t index = project.GetObjTypeIndex(type->GetObjectType(), 0);
        if (index >= 0) project.GetObjType(index)->CopyFrom(*type, 0);
        // Counted even when the project has no record to copy into.
        if (type->GetVisibility() == 0) ++hidden;
    }
    return hidden;
}

bool KxObjTypeUsage::WriteTypeReport(KxCoorBase& project) const
{
    KxReports* reports = project.Services().GetReports(1);
    if (!reports || !reports->LoadTemplate(QStringLiteral("ObjType.UsedByType"), 1)) return false;
    reports->SetListValue(QStringLiteral("$PROJECT"), project.GetName(0));
    for (KxObjectTypePro* type : m_types) {
        std::int64_t points = 0;
        std::int64_t lines = 0;
        type->GetUsage(&points, &lines);
        int length = 0;
        int decimals = 0;
        // The height is the return value, the number of characters comes back through the pointer;
        // GetHeightSize does the same with the decimals.
        const double nameHeight = type->GetNameSize(&length);
        const double heightHeight = type->GetHeightSize(&decimals);
        reports->SetListValue(QStringLiteral("$VISIB"),
                              type->GetVisibility() ? QStringLiteral("x") : QStringLiteral(" "));
        reports->SetListValue(QStringLiteral("$CODE"), type->GetCode());
        reports->SetListValue(QStringLiteral("$SHDESC"), kxobjtypeusage::ShortDesc(*type));
        reports->SetListValue(QStringLiteral("$DESC"), type->GetDesc());
        reports->SetListValue(QStringLiteral("$LAYER"), type->GetLayerName());
        reports->SetListValue(QStringLiteral("$COLOR"), kxobjtypetexts::ColorText(type->GetColor()));
        // Sizes and counts go in as numbers under names without "$", unlike the texts above.
        reports->SetListValue(QStringLiteral("PSIZE"), nameHeight);
        reports->SetListValue(QStringLiteral("PNUMBER"), length);
        reports->SetListValue(QStringLiteral("HSIZE"), heightHeight);
        reports->SetListValue(QStringLiteral("HFRACT"), decimals);
        reports->SetListValue(QStringLiteral("PCOUNT"), points);
        reports->SetListValue(QStringLiteral("LCOUNT"), lines);
    }
    reports->OutputList(1);
    return true;
}

bool KxObjTypeUsage::WriteLayerReport(KxCoorBase& project) const
{
    using kxobjtypeusage::DifferOr;
    using kxobjtypeusage::Fixed2;
    KxReports* reports = project.Services().GetReports(1);
    if (!reports || !reports->LoadTemplate(QStringLiteral("ObjType.UsedByLayer"), 1)) return false;
    reports->SetListValue(QStringLiteral("$PROJECT"), project.GetName(0));
    reports->SetListValue(QStringLiteral("$MORE"), kxobjtypetexts::Differ());
    constexpr int differ = KxObjectLayer::kDiffer;
    for (const std::unique_ptr<KxObjectLayer>& layer : m_layers) {
        // The "differ" value of the visibility is 2, which would pass as visible, so it is tested
        // before the plain yes/no choice.
        const int visible = layer->GetVisibility();
        reports->SetListValue(QStringLiteral("$VISIB"), visible == KxObjectLayer::kVisibilityDiffers
                                                            ? kxobjtypetexts::Differ()
                                                            : (visible ? QStringLiteral("x") : QStringLiteral(" ")));
        reports->SetListValue(QStringLiteral("$LAYER"), layer->GetName());
        reports->SetListValue(QStringLiteral("$CODES"), layer->GetCodes());
        // Both arguments are evaluated first, so a text is also formed from -1 and then dropped in
        // favour of "***". A common colour of 255 is shown as "(RGB) 255/0/0".
        reports->SetListValue(QStringLiteral("$COLOR"),
                              DifferOr(layer->GetColor() == differ,
                                       kxobjtypetexts::ColorText(static_cast<std::uint32_t>(layer->GetColor()))));
        // Passed as text, unlike in the type report, since "***" may have to stand in place of the
        // number.
        reports->SetListValue(QStringLiteral("$PSIZE"),
                              DifferOr(layer->GetNameHeight() == differ, Fixed2(layer->GetNameHeight())));
        reports->SetListValue(QStringLiteral("$PNUMBER"),
                              DifferOr(layer->GetNameLength() == differ, QString::number(layer->GetNameLength())));
        reports->SetListValue(QStringLiteral("$HSIZE"),
                              DifferOr(layer->GetHeightHeight() == differ, Fixed2(layer->GetHeightHeight())));
        reports->SetListValue(QStringLiteral("$HFRACT"),
                              DifferOr(layer->GetDecimals() == differ, QString::number(layer->GetDecimals())));
        reports->SetListValue(QStringLiteral("PCOUNT"), layer->GetPointCount());
        reports->SetListValue(QStringLiteral("LCOUNT"), layer->GetLineCount());
    }
    reports->OutputList(1);
    return true;
}

bool KxObjTypeUsage::Report(KxCoorBase& project, bool byLayer)
{
    // Working copies edited before this call are discarded.
    BuildTypeList(project);
    if (byLayer) return WriteLayerReport(project);
    // Nothing has been edited since the build, so this step serves to bring the types into layer
    // order.
    TypesFromLayers();
    return WriteTypeReport(project);
}
