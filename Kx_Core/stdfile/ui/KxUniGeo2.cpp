// KxUniGeo2: the modes of a user geographic format on the shared page "Format", the coordinates' labels by the
// kind of coordinates and the proposed condition.

#include "stdfile/ui/KxUniGeo2.h"

#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxUniFormatSample.h"
#include "stdfile/ui/KxPageControls.h"
#include "stdfile/ui/KxUniGeoDialog.h"

#include <algorithm>

using namespace kxw;

namespace
{
// Shows one mode of the sheet's format at a time, with columns, condition and output template kept
// per mode. Edited() hands the shared page access to those fields, TakeMode and StoreMode move a
// mode in and out of the page, and ShowMode updates the controls. Each activation rebuilds the
// mode list and the coordinate labels, because the first page may have changed the type. A change
// of mode must store the old one before the new one is taken.
constexpr unsigned kUniGeo2XyzLabels = 7322, kUniGeo2GeoLabels = 7323;

/// Entries a mode leaves out when it takes the previous mode's columns: "Nur Lage" the height.
bool UniGeo2Dropped(int mode, size_t entry)
{
    return mode == 1 && entry == 3;
}
} // namespace

KXW_REGISTER_RESOURCES(KxUniGeo2)
{
    using G = KxUniGeo2;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module,
                KxUniFormatPage::Template(G::kTemplateId, {G::kFirstLabelId, G::kSecondLabelId, G::kThirdLabelId},
                                          {u"&X-Koordinate", u"&Y-Koordinate", u"&Z-Koordinate"}));
    r.AddString(module, kUniGeo2XyzLabels, QStringLiteral("&X-Koordinate|&Y-Koordinate|&Z-Koordinate"));
    r.AddString(module, kUniGeo2GeoLabels, QStringLiteral("&Geogr. Länge|Geogr. &Breite|&Ellips. Höhe"));
}

KxUniGeo2::KxUniGeo2(KxUniGeoDialog* sheet) : KxUniFormatPage(kTemplateId, sheet, true), m_pSheet(sheet) {}

KxUniGeo2::~KxUniGeo2() = default;

KxUniFormatPage::Format KxUniGeo2::Edited() const
{
    // The arrays and the separator are passed by address, so the shared page works on the sheet's
    // own format, which must outlive the returned value.
    KxUniGeoFormat& format = m_pSheet->m_format;
    return {format.group.data(), format.condition.data(), format.outputTemplate.data(),
            &format.separator,   format.eachSeparator,    format.fixedColumns};
}

bool KxUniGeo2::NeedsCoordinate(int axis) const
{
    return axis < 2 || m_nMode == 0;
}

void KxUniGeo2::LoadSample()
{
    ReadSample();
}

void KxUniGeo2::LoadModes()
{
    // Keeps the current mode if the new format has it, else takes the last one: mode 1 with a
    // single mode gives min(1, 0) = 0.
    ShowMode(std::min(m_nMode, m_pSheet->m_format.ModeCount() - 1));
}

void KxUniGeo2::ShowMode(int mode)
{
    TakeMode(mode);
    // The sheet's constructor gets here through LoadFormat before there is a window. The mode is
    // taken all the same; only the controls are left for later.
    if (!IsWindow()) return;
    PutFields();
    // The height's edit is open in mode 0 only, matching NeedsCoordinate.
    kxpages::EnableControl(*this, kThirdId, m_nMode == 0);
    RedrawMarker();
}

bool KxUniGeo2::OnInitDialog()
{
    FillInfoChoice();
    m_bUpdating = 1;
    const bool result = KxPropertyPage::OnInitDialog();
    m_bUpdating = 0;
    return result;
}

bool KxUniGeo2::OnSetActive()
{
    const KxUniGeoFormat& format = m_pSheet->m_format;
    if (ComboBox* modes = dynamic_cast<ComboBox*>(GetDlgItem(kModeId))) {
        modes->ResetContent();
        const QStringList names = StringTable::Load(kModeNames).split(u'|');
        // value() gives an empty string past the end of the names, so a short text resource leaves
        // a blank entry and does not read outside the list.
        for (int mode = 0; mode < format.ModeCount(); ++mode)
            modes->AddString(names.value(mode));
    }
    const QStringList labels =
        StringTable::Load(format.type == KxUniGeoFormat::kGeocentric ? kUniGeo2XyzLabels : kUniGeo2GeoLabels)
            .split(u'|');
    const int labelIds[] = {kFirstLabelId, kSecondLabelId, kThirdLabelId};
    for (int i = 0; i < 3; ++i)
        SetTextOf(labelIds[i], labels.value(i));
    // A mode that the present type does not offer falls back to 0.
    ShowMode(m_nMode < format.ModeCount() ? m_nMode : 0);
    m_bUpdating = 1;
    const bool result = KxPropertyPage::OnSetActive();
    m_bUpdating = 0;
    return result;
}

void KxUniGeo2::ProposeCondition()
{
    // Replaces the condition in the edit, including one typed by hand, with one that fits the
    // layout, the columns and the mode.
    m_strCondition = KxUniFormatSample::ProposeCondition(m_pSheet->m_format.fixedColumns != 0, m_columns, m_nMode);
    PutText(kConditionId, m_strCondition);
}

void KxUniGeo2::AfterColumnChange(int edit)
{
    // Edits 1 to 3 are the coordinates; a change in another column leaves the condition untouched.
    if (edit >= 1 && edit <= 3) ProposeCondition();
}

void KxUniGeo2::OnModeChange()
{
    auto* modes = dynamic_cast<ComboBox*>(GetDlgItem(kModeId));
    if (!modes) return;
    // No selection (-1) is treated as mode 0, which keeps the index into the format's arrays
    // valid.
    const int mode = std::max(0, modes->GetCurSel());
    const int previous = m_nMode;
    // Must come before ShowMode, which loads the new mode into the page and would overwrite edits
    // not yet stored.
    StoreMode();
    // Going from mode 0 to mode 1 takes the columns over without entry 3, the height, as
    // UniGeo2Dropped decides.
    if (InheritColumns(mode, previous, &UniGeo2Dropped)) {
        KxUniGeoFormat& format = m_pSheet->m_format;
        // The new mode's columns go into m_columns first, so that ProposedTemplate finds the page
        // already holding them.
        m_columns = KxUniFormatSample::ParseGroup(format.group[size_t(mode)]);
        format.outputTemplate[size_t(mode)] = ProposedTemplate();
    }
    ShowMode(mode);
}
