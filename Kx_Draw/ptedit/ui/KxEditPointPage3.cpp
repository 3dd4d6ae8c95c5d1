// KxEditPointPage3: the geographic page of the point edit sheet.

#include "ptedit/ui/KxEditPointPage3.h"

#include "api/KxDatum.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "ptedit/ui/KxEditPointDialog.h"
#include "ptedit/ui/KxEditPointPage1.h"
#include "ptedit/ui/KxEditPointSheet.h"
#include "utilities/KxNumbers.h"

// Shows the owner's grid position as longitude, latitude and ellipsoidal height and sends edits
// back as a grid position. FillFromGrid converts and Write fills the fields; ApplyGeo goes the
// other way and ends in the owner's TakeCoords, with m_bFilling keeping the page's own writing
// from being taken for typing. The reference system is stored in the owner, not here, so it has to
// be set there before a conversion. The height field also governs the point's height validity,
// which both directions consult before they touch the heights.
KXW_REGISTER_RESOURCES(KxEditPointPage3)
{
    using P = KxEditPointPage3;
    using namespace kxw;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(P::kTemplateId, u"L,B,h")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(200, 118)
                    .label(-1, u"&Ellipsoid").at(7, 9, 60, 8)
                    .dropList(P::kRefSysId).at(70, 7, 120, 60)
                    .label(-1, u"&Länge").at(7, 27, 60, 8)
                    .edit(P::kLongitudeId).at(70, 25, 120, 12)
                    .label(-1, u"&Breite").at(7, 43, 60, 8)
                    .edit(P::kLatitudeId).at(70, 41, 120, 12)
                    .label(-1, u"&Ellips. Höhe").at(7, 59, 60, 8)
                    .edit(P::kHeightId).at(70, 57, 120, 12)
                    .label(-1, u"Ellipsoid über Geoid").at(7, 77, 90, 8)
                    .label(P::kOffsetId, u"").at(100, 77, 90, 8)
                    .label(-1, u"Höhe über Geoid").at(7, 91, 90, 8)
                    .label(P::kGridHeightId, u"").at(100, 91, 90, 8));
}

KXW_MAP(KxEditPointPage3, KxPropertyPage)
    .onControl(kxm::EN_CHANGE, KxEditPointPage3::kLongitudeId, &KxEditPointPage3::ApplyGeo)
    .onControl(kxm::EN_CHANGE, KxEditPointPage3::kLatitudeId, &KxEditPointPage3::ApplyGeo)
    .onControl(kxm::EN_CHANGE, KxEditPointPage3::kHeightId, &KxEditPointPage3::OnEllHeightChanged)
    .onControl(kxm::CBN_SELENDOK, KxEditPointPage3::kRefSysId, &KxEditPointPage3::OnEllipsoidChanged);

KxEditPointPage3::KxEditPointPage3() : KxPropertyPage(kTemplateId) {}

bool KxEditPointPage3::OnInitDialog()
{
    // The first data exchange fills the edits and raises change notices, which must not be taken
    // for input.
    m_bFilling = true;
    KxPropertyPage::OnInitDialog();
    m_bFilling = false;
    m_longitudeEdit.ShowCombo();
    m_latitudeEdit.ShowCombo();
    // Choice 0 is only a start value; OnSetActive selects the owner's choice each time the page
    // comes up.
    KxEditPointSheet::FillRefSysCombo(dynamic_cast<kxw::ComboBox*>(GetDlgItem(kRefSysId)),
                                      m_pOwner ? m_pOwner->GetDatum() : nullptr, 0);
    return true;
}

void KxEditPointPage3::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    // The degree edits do the conversion between their text and the number, so the members hold
    // degrees, whereas the height stays text and is parsed in ApplyGeo.
    DDX_Degree(dx, kLongitudeId, m_longitudeEdit, m_dLongitude);
    DDX_Degree(dx, kLatitudeId, m_latitudeEdit, m_dLatitude);
    kxw::DDX_Text(dx, kHeightId, m_strHeight);
}

int KxEditPointPage3::RefSys() const
{
    return m_pOwner ? m_pOwner->GetRefSys() : 0;
}

void KxEditPointPage3::Write()
{
    if (!IsWindow()) return;
    // The flag covers the whole writing, so that EN_CHANGE from the three edits does not run
    // ApplyGeo or alter the height validity.
    m_bFilling = true;
    UpdateData(false);
    SetTextOf(kOffsetId, m_strOffset);
    SetTextOf(kGridHeightId, m_strGridHeight);
    m_bFilling = false;
    UpdateColours();
}

void KxEditPointPage3::FillFromGrid(double x, double y, double z)
{
    if (!m_pOwner || !m_pOwner->GetDatum()) return;
    const double grid[3] = {x, y, z};
    const std::uint32_t validity = m_pOwner->GetPointValidity();
    // The conversion is told whether the height counts. Without a valid height the three height
    // texts keep their content, and only longitude and latitude are renewed.
    const bool height = (validity & KxPointArray::kHeight) != 0;
    KxEditPointCoords::Geographic geo;
    KxEditPointCoords::GridToGeographic(*m_pOwner->GetDatum(), RefSys(), grid, height, geo);
    m_dLongitude = geo.longitude;
    m_dLatitude = geo.latitude;
    if (height) {
        // Offset and grid height are shown to the millimetre: an offset of 47.12341 becomes
        // 47.123.
        m_strOffset = QString::number(geo.offset, 'f', 3);
        m_strGridHeight = QString::number(z, 'f', 3);
        m_strHeight = KxPointArray::FormatZ(geo.height, validity, 0, u'.', 2);
    }
    Write();
}

void KxEditPointPage3::FillFromOwner()
{
    double x = 0.0, y = 0.0, z = 0.0;
    m_pOwner->GetCoords(&x, &y, &z);
    FillFromGrid(x, y, z);
}

bool KxEditPointPage3::OnSetActive()
{
    m_bFilling = true;
    const bool result = KxPropertyPage::OnSetActive();
    m_bFilling = false;
    // Registers the page as the one that takes view clicks while the attributes page is in front.
    if (auto* sheet = dynamic_cast<KxEditPointSheet*>(GetSheet())) sheet->SetCurrentCoordPage(this);
    // The choice may have changed in the owner since the last visit, so the combo is set before
    // the fields are filled by the same choice.
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kRefSysId)))
        combo->SetCurSel(combo->GetCount() > 1 ? RefSys() : 0);
    if (m_pOwner) FillFromOwner();
    if (kxw::Wnd* first = GetDlgItem(kLongitudeId)) first->SetFocus();
    return result;
}

void KxEditPointPage3::ApplyGeo()
{
    if (m_bFilling || !m_nInitialised || !m_pOwner || !m_pOwner->GetDatum()) return;
    // Reads all the fields, since a new longitude alone can change both grid coordinates.
    UpdateData(true);
    const std::uint32_t validity = m_pOwner->GetPointValidity();
    const bool height = (validity & KxPointArray::kHeight) != 0;
    KxEditPointCoords::Geographic geo;
    geo.longitude = m_dLongitude;
    geo.latitude = m_dLatitude;
    geo.height = GetDouble(m_strHeight.trimmed(), 0, 0, 1, nullptr);
    double grid[3] = {0.0, 0.0, 0.0};
    // On failure nothing is passed on, and the owner keeps its last position.
    if (!KxEditPointCoords::GeographicToGrid(*m_pOwner->GetDatum(), RefSys(), geo, height, grid)) return;
    // The offset belongs to the new position, so both labels are renewed. The edits are not
    // written back, which would disturb the text being typed.
    if (height) {
        m_strOffset = QString::number(geo.offset, 'f', 3);
        m_strGridHeight = QString::number(grid[2], 'f', 3);
        SetTextOf(kOffsetId, m_strOffset);
        SetTextOf(kGridHeightId, m_strGridHeight);
    }
    // Must come before UpdateColours, which compares the properties page's values with the stored
    // point.
    m_pOwner->TakeCoords(grid[0], grid[1], grid[2]);
    UpdateColours();
    m_pOwner->RedrawPreview();
}

void KxEditPointPage3::OnEllHeightChanged()
{
    if (m_bFilling || !m_pOwner) return;
    const std::uint32_t validity = m_pOwner->GetPointValidity();
    // The text is taken straight from the control because m_strHeight is not refreshed until
    // ApplyGeo reads the fields. Blanks alone count as empty.
    const bool empty = GetTextOf(kHeightId).trimmed().isEmpty();
    // Emptying the field clears just the height bit and a first character sets it again; the
    // position bits stay. This has to precede ApplyGeo, which reads the validity to decide whether
    // the height takes part.
    if (empty)
        m_pOwner->SetPointValidity(validity & ~KxPointArray::kHeight);
    else if (!(validity & KxPointArray::kHeight))
        m_pOwner->SetPointValidity(validity | KxPointArray::kHeight);
    ApplyGeo();
}

void KxEditPointPage3::OnEllipsoidChanged()
{
    if (!m_pOwner) return;
    // The owner must have the new choice before the refill, because FillFromGrid asks it through
    // RefSys. A missing selection (-1) counts as 0.
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kRefSysId)))
        m_pOwner->SetRefSys(combo->GetCount() > 1 ? std::max(combo->GetCurSel(), 0) : 0);
    FillFromOwner();
}

int KxEditPointPage3::Catch(double x, double y, int kind)
{
    if (!m_nInitialised || !m_pOwner) return 0;
    if (!KxEditPointSheet::TakesClick(m_bTracking, kind)) return 1;
    double east = 0.0, north = 0.0, z = 0.0;
    m_pOwner->GetCoords(&east, &north, &z);
    // The clicked position is combined with the owner's present height, shown in the fields and
    // then read back by ApplyGeo, so the owner gets it through the same path as typed values.
    FillFromGrid(x, y, z);
    ApplyGeo();
    return 1;
}

void KxEditPointPage3::UpdateColours()
{
    const auto* sheet = dynamic_cast<KxEditPointSheet*>(GetSheet());
    if (!sheet) return;
    const KxEditPointPage1& page1 = sheet->Page1();
    // The fields are paired with the grid axes: longitude follows the easting, latitude the
    // northing, and the height field the grid height.
    KxEditPointSheet::ShowMoved(GetDlgItem(kLongitudeId), page1.IsMoved(KxEditPointPage1::kEast));
    KxEditPointSheet::ShowMoved(GetDlgItem(kLatitudeId), page1.IsMoved(KxEditPointPage1::kNorth));
    KxEditPointSheet::ShowMoved(GetDlgItem(kHeightId), page1.IsMoved(KxEditPointPage1::kHeight));
}
