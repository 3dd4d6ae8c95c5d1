// KxSaveInDxfPage3: the block attributes of the drawing's DXF export.

#include "imex/ui/KxSaveInDxfPage3.h"

#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QStringList>
#include <algorithm>

namespace
{
// Supplies what the shared attribute page leaves open: the row labels, the control numbers and the
// text beside the height. The labels are built before the base class is constructed and passed to
// it, seven fixed ones first and then one for each attribute of the object types. Changes of the
// controls go to the handlers through the message map.
constexpr unsigned kSaveInDxfPage3RowsId = 10212;
constexpr unsigned kSaveInDxfPage3InvalidId = 10213;
constexpr unsigned kSaveInDxfPage3ScaleId = 10215;

QStringList SaveInDxfPage3Labels(int attributeCount)
{
    QStringList labels;
    // A negative count is treated as 0, so the fixed rows remain: 5 attributes give 12 rows, -1
    // gives 7.
    const int rows = KxSaveInDxfPage3::kFixedRows + std::max(attributeCount, 0);
    for (int row = 0; row < rows; ++row)
        labels << KxSaveInDxfPage3::RowLabel(row);
    return labels;
}
} // namespace

KXW_REGISTER_RESOURCES(KxSaveInDxfPage3)
{
    using P = KxSaveInDxfPage3;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, P::kControls.titles, QStringLiteral("Attributname   |Layer               "));
    // The last part is a pattern and not a label. The number of parts before it must equal
    // kFixedRows, because RowLabel finds the pattern at that index.
    r.AddString(module, kSaveInDxfPage3RowsId,
                QString::fromUtf8("Punktname|Rechtswert|Hochwert|Höhe|Objektart-Code|Objektart-Kurz|Objektart-Lang|"
                                  "Attribut %d"));
    r.AddString(module, kSaveInDxfPage3InvalidId, QString::fromUtf8("(Höhe ungültig)"));
    r.AddString(module, kSaveInDxfPage3ScaleId, QStringLiteral("mm  = %.2lf DXF Einheiten (M 1:%d)"));
    r.AddDialog(module, KxDxfAttributePage::MakeTemplate(P::kTemplateId, P::kControls, QString::fromUtf8("&Texthöhe"),
                                                         QStringLiteral("zum &Planrand"), QStringLiteral("mm")));
}

KXW_MAP(KxSaveInDxfPage3, KxPropertyPage)
    .onCommand(KxSaveInDxfPage3::kFontButton, &KxSaveInDxfPage3::OnFont)
    .onControl(kxm::EN_CHANGE, KxSaveInDxfPage3::kTextHeightEdit, &KxSaveInDxfPage3::OnChanged)
    .onControl(kxm::BN_CLICKED, KxSaveInDxfPage3::kAutoDistanceRadio, &KxSaveInDxfPage3::OnChanged)
    .onControl(kxm::BN_CLICKED, KxSaveInDxfPage3::kFixedDistanceRadio, &KxSaveInDxfPage3::OnChanged)
    .on(kxm::ListCheck, &KxSaveInDxfPage3::OnChanged);

KxSaveInDxfPage3::KxSaveInDxfPage3(int attributeCount)
    : KxDxfAttributePage(kTemplateId, kControls, SaveInDxfPage3Labels(attributeCount))
{
}

QString KxSaveInDxfPage3::RowLabel(int row)
{
    const QStringList parts = kxw::StringTable::Load(kSaveInDxfPage3RowsId).split(u'|');
    if (row < kFixedRows) return parts.value(row);
    // Attribute numbers start at 1: row 6 is still "Objektart-Lang", row 7 becomes "Attribut 1"
    // and row 8 "Attribut 2".
    return kxw::Format(parts.value(kFixedRows), row - kFixedRows + 1);
}

QString KxSaveInDxfPage3::HeightText(double height) const
{
    // The height on the plan in DXF units (metres of the map) at the plan's scale.
    const int scaleNumber = static_cast<int>(1.0 / m_scaleFactor);
    // Dividing by the factor scales the plan up to the map, and the 1000 turns mm into metres: 2.5
    // mm at 0.002 (M 1:500) gives 1.25 units. The factor must not be 0; the sheet passes on
    // positive ones and otherwise leaves the preset.
    return kxw::Format(kxw::StringTable::Load(kSaveInDxfPage3ScaleId), height / m_scaleFactor / 1000.0,
                       scaleNumber);
}

QString KxSaveInDxfPage3::InvalidHeightText() const
{
    return kxw::StringTable::Load(kSaveInDxfPage3InvalidId);
}
