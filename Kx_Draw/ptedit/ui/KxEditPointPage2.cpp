// KxEditPointPage2: the geocentric page of the point edit sheet.

#include "ptedit/ui/KxEditPointPage2.h"

#include "api/KxDatum.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "ptedit/KxEditPointCoords.h"
#include "ptedit/KxPointEditTexts.h"
#include "ptedit/ui/KxEditPointDialog.h"
#include "ptedit/ui/KxEditPointPage1.h"
#include "ptedit/ui/KxEditPointSheet.h"

// Shows the owner's grid position as geocentric X, Y, Z texts and turns edits of these texts back
// into a grid position. FillFromOwner fetches the coordinates, FillFromGrid converts and formats
// them, and Write puts them into the fields; a change in a field runs ApplyXyz, which converts
// back and hands the result to the owner's TakeCoords. m_bFilling breaks this circle, because the
// page's own writing raises the same change notices as typing. The owner keeps the position; the
// page holds only texts and its own choice of reference system.
KXW_REGISTER_RESOURCES(KxEditPointPage2)
{
    using P = KxEditPointPage2;
    using namespace kxw;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(P::kTemplateId, u"X,Y,Z")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(200, 118)
                    .label(-1, u"&System").at(7, 9, 60, 8)
                    .dropList(P::kRefSysId).at(70, 7, 120, 60)
                    .label(-1, u"&X").at(7, 27, 60, 8)
                    .edit(P::kXId).at(70, 25, 120, 12)
                    .label(-1, u"&Y").at(7, 43, 60, 8)
                    .edit(P::kYId).at(70, 41, 120, 12)
                    .label(-1, u"&Z").at(7, 59, 60, 8)
                    .edit(P::kZId).at(70, 57, 120, 12)
                    .label(P::kNot3DId, u"").at(7, 77, 186, 24));
}

KXW_MAP(KxEditPointPage2, KxPropertyPage)
    .onControl(kxm::EN_CHANGE, KxEditPointPage2::kXId, &KxEditPointPage2::ApplyXyz)
    .onControl(kxm::EN_CHANGE, KxEditPointPage2::kYId, &KxEditPointPage2::ApplyXyz)
    .onControl(kxm::EN_CHANGE, KxEditPointPage2::kZId, &KxEditPointPage2::ApplyXyz)
    .onControl(kxm::CBN_SELENDOK, KxEditPointPage2::kRefSysId, &KxEditPointPage2::OnEllipsoidChanged);

KxEditPointPage2::KxEditPointPage2() : KxPropertyPage(kTemplateId) {}

bool KxEditPointPage2::OnInitDialog()
{
    KxPropertyPage::OnInitDialog();
    const KxDatum* datum = m_pOwner ? m_pOwner->GetDatum() : nullptr;
    // A WGS-based datum gets a list with a single entry, so a choice made earlier through
    // SetRefSys falls back to local before the list is filled.
    if (datum && datum->IsWgsBased()) m_nRefSys = KxEditPointCoords::kLocal;
    KxEditPointSheet::FillRefSysCombo(dynamic_cast<kxw::ComboBox*>(GetDlgItem(kRefSysId)), datum, m_nRefSys);
    return true;
}

void KxEditPointPage2::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kXId, m_strX);
    kxw::DDX_Text(dx, kYId, m_strY);
    kxw::DDX_Text(dx, kZId, m_strZ);
}

void KxEditPointPage2::SetRefSys(int choice)
{
    m_nRefSys = choice;
    // Before the window exists there is no combo; OnInitDialog then fills it from the stored
    // choice. A single-entry list can only have index 0 selected.
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kRefSysId)))
        combo->SetCurSel(combo->GetCount() > 1 ? choice : 0);
}

QString KxEditPointPage2::GetText(int id) const
{
    return id == kXId ? m_strX : id == kYId ? m_strY : m_strZ;
}

void KxEditPointPage2::Write()
{
    if (!IsWindow()) return;
    // Without the flag, the change notices of UpdateData(false) would run ApplyXyz and give the
    // owner the rounded texts as if they had been typed.
    m_bFilling = true;
    UpdateData(false);
    m_bFilling = false;
    UpdateColours();
}

void KxEditPointPage2::FillFromGrid(double x, double y, double z)
{
    if (!m_pOwner || !m_pOwner->GetDatum()) return;
    const double grid[3] = {x, y, z};
    double xyz[3] = {0.0, 0.0, 0.0};
    KxEditPointCoords::GridToCartesian(*m_pOwner->GetDatum(), m_nRefSys, grid, xyz);
    // All three low bits must be set: a validity of 3 gives 3 & 7 = 3, so the short form is used.
    // The value 4156789.12344 then shows as (4156789.1), with full validity as 4156789.1234.
    // NumberOf passes over the parentheses when ApplyXyz reads the text back.
    const bool full = (m_pOwner->GetPointValidity() & 7u) == 7u;
    const auto text = [full](double value) {
        return full ? QString::number(value, 'f', 4) : u'(' + QString::number(value, 'f', 1) + u')';
    };
    m_strX = text(xyz[0]);
    m_strY = text(xyz[1]);
    m_strZ = text(xyz[2]);
    Write();
}

void KxEditPointPage2::FillFromOwner()
{
    double x = 0.0, y = 0.0, z = 0.0;
    m_pOwner->GetCoords(&x, &y, &z);
    FillFromGrid(x, y, z);
}

bool KxEditPointPage2::OnSetActive()
{
    // Change notices raised while the base class activates the page must not reach the owner; the
    // fields are filled from the owner only afterwards.
    m_bFilling = true;
    const bool result = KxPropertyPage::OnSetActive();
    m_bFilling = false;
    if (auto* sheet = dynamic_cast<KxEditPointSheet*>(GetSheet())) sheet->SetCurrentCoordPage(this);
    if (m_pOwner) {
        FillFromOwner();
        const bool full = (m_pOwner->GetPointValidity() & 7u) == 7u;
        SetTextOf(kNot3DId, full ? QString() : kxw::LoadString(kxptedittexts::kNot3D));
    }
    if (kxw::Wnd* first = GetDlgItem(kXId)) first->SetFocus();
    return result;
}

void KxEditPointPage2::ApplyXyz()
{
    // Besides the page's own writing, this drops notices that come before the page is initialised
    // and those without a datum to convert with.
    if (m_bFilling || !m_nInitialised || !m_pOwner || !m_pOwner->GetDatum()) return;
    // A combo without a selection reports -1, which max turns into 0 (local).
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kRefSysId)))
        m_nRefSys = combo->GetCount() > 1 ? std::max(combo->GetCurSel(), 0) : 0;
    UpdateData(true);
    const double xyz[3] = {KxEditPointPage1::NumberOf(m_strX), KxEditPointPage1::NumberOf(m_strY),
                           KxEditPointPage1::NumberOf(m_strZ)};
    double grid[3] = {0.0, 0.0, 0.0};
    // A position that does not convert leaves the owner's point as it was, while the typed text
    // stays in the field.
    if (!KxEditPointCoords::CartesianToGrid(*m_pOwner->GetDatum(), m_nRefSys, xyz, grid)) return;
    // The owner takes the position before the colours are set, since IsMoved judges the values of
    // the properties page.
    m_pOwner->TakeCoords(grid[0], grid[1], grid[2]);
    UpdateColours();
    m_pOwner->RedrawPreview();
}

void KxEditPointPage2::OnEllipsoidChanged()
{
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kRefSysId)))
        m_nRefSys = combo->GetCount() > 1 ? std::max(combo->GetCurSel(), 0) : 0;
    // The point itself stays put: its grid position is expressed anew in the chosen system, and
    // nothing is handed back to the owner.
    if (m_pOwner) FillFromOwner();
}

int KxEditPointPage2::Catch(double x, double y, int kind)
{
    if (!m_nInitialised || !m_pOwner) return 0;
    // A release or a move without a held button counts as used but changes nothing.
    if (!KxEditPointSheet::TakesClick(m_bTracking, kind)) return 1;
    double east = 0.0, north = 0.0, z = 0.0;
    m_pOwner->GetCoords(&east, &north, &z);
    // The click supplies only the position; the height is the owner's present one. Write
    // suppresses the notices, so ApplyXyz is called once by hand and reads the position back from
    // the texts, at the precision they show.
    FillFromGrid(x, y, z);
    ApplyXyz();
    return 1;
}

void KxEditPointPage2::UpdateColours()
{
    const auto* first = dynamic_cast<KxEditPointSheet*>(GetSheet());
    const KxEditPointPage1* page1 = first ? &first->Page1() : nullptr;
    // Each geocentric axis depends on easting, northing and height together, so a move in one of
    // them turns all three fields red.
    const bool moved = page1 && (page1->IsMoved(KxEditPointPage1::kEast) || page1->IsMoved(KxEditPointPage1::kNorth) ||
                                 page1->IsMoved(KxEditPointPage1::kHeight));
    for (const int id : {kXId, kYId, kZId})
        KxEditPointSheet::ShowMoved(GetDlgItem(id), moved);
}
