// KxDxfSavePage2: the attributes of the point blocks of a DXF point export.

#include "stdfile/ui/KxDxfSavePage2.h"

#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxDxfSaveDecision.h"

#include <algorithm>

namespace
{
constexpr unsigned kDxfSavePage2ScaleText = 6028;
constexpr unsigned kDxfSavePage2InvalidText = 6030;

// One label per list row, the fixed rows first and then the point attributes. With 7 fixed rows, a
// count of 3 gives rows 0 to 9; a negative count is taken as 0 and leaves just the fixed rows.
QStringList DxfSavePage2Labels(int attributeCount)
{
    QStringList labels;
    const int rows = KxDxfSaveDecision::kFixedRows + std::max(attributeCount, 0);
    for (int row = 0; row < rows; ++row)
        labels << KxDxfSaveDecision::RowLabel(row);
    return labels;
}
} // namespace

KXW_REGISTER_RESOURCES(KxDxfSavePage2)
{
    using P = KxDxfSavePage2;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                KxDxfAttributePage::MakeTemplate(P::kTemplateId, P::kControls, QString::fromUtf8("&Texthöhe (m)"),
                                                 QStringLiteral("nach &Norden"), QStringLiteral("m")));
}

// The handlers are those of KxDxfAttributePage; this map ties them to the control ids of this
// page. The height, both distance buttons and the list ticks share OnChanged.
KXW_MAP(KxDxfSavePage2, KxPropertyPage)
    .onCommand(KxDxfSavePage2::kFontButtonId, &KxDxfSavePage2::OnFont)
    .onControl(kxm::EN_CHANGE, KxDxfSavePage2::kTextHeightId, &KxDxfSavePage2::OnChanged)
    .onControl(kxm::BN_CLICKED, KxDxfSavePage2::kAutoDistanceId, &KxDxfSavePage2::OnChanged)
    .onControl(kxm::BN_CLICKED, KxDxfSavePage2::kFixedDistanceId, &KxDxfSavePage2::OnChanged)
    .on(kxm::ListCheck, &KxDxfSavePage2::OnChanged);

// The base class is built before this object exists, so its arguments come from static constants
// and a free function, and a virtual call in its constructor would not reach the overrides below.
KxDxfSavePage2::KxDxfSavePage2(int attributeCount)
    : KxDxfAttributePage(kTemplateId, kControls, DxfSavePage2Labels(attributeCount))
{
}

QString KxDxfSavePage2::HeightText(double height) const
{
    return kxw::Format(kxw::StringTable::Load(kDxfSavePage2ScaleText), height);
}

QString KxDxfSavePage2::InvalidHeightText() const
{
    // The same string, 6030, is shown by KxDxfSaveSheet::OnOK when it refuses a text height below
    // 0.005.
    return kxw::StringTable::Load(kDxfSavePage2InvalidText);
}
