/*
 * Holds five drawing switches as ints and a choice of one left and one right lane. The switches
 * travel through the constructor, DoDataExchange and GetValues, while the lanes go straight into
 * the surface object when OK is pressed. SetSurface has to be called before the dialog opens,
 * because OnInitDialog decides by it whether the lane boxes are filled or disabled. The lane
 * helpers use m_surface without a test of their own and rely on their callers to have made it.
 */
#include "profile_plans/ui/KxProfAlignDialog.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "surface/KxLane.h"
#include "surface/KxSurface.h"

namespace kxprofaligndialog
{
// The controls that make sense only with a surface. OnInitDialog disables them together when there
// is none.
constexpr int kSurfaceControls[] = {KxProfAlignDialog::kCrossfallBand, KxProfAlignDialog::kWidthBand,
                                    KxProfAlignDialog::kLeftLane, KxProfAlignDialog::kRightLane};
} // namespace kxprofaligndialog

KXW_REGISTER_RESOURCES(KxProfAlignDialog)
{
    using D = KxProfAlignDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, u"Achsgradiente zeichnen");
    d.font(u"Microsoft Sans Serif", 8).size(210, 150);
    d.check(D::kIntermediateStations, u"&Zwischenstationen wie Längsprofil").at(7, 7, 196, 10);
    d.check(D::kGradientBand, u"&Steigungsband").at(7, 22, 196, 10);
    d.check(D::kCurvatureBand, u"&Krümmungsband").at(7, 37, 196, 10);
    d.group(-1, u"Deckenbuch").at(7, 52, 196, 72);
    d.check(D::kCrossfallBand, u"&Querneigungsband").at(13, 64, 90, 10);
    d.check(D::kWidthBand, u"&Breitenband").at(110, 64, 90, 10);
    d.label(-1, u"Linker Streifen").at(13, 82, 70, 8);
    d.dropList(D::kLeftLane, Group | TabStop).at(85, 80, 112, 60);
    d.label(-1, u"Rechter Streifen").at(13, 101, 70, 8);
    d.dropList(D::kRightLane, Group | TabStop).at(85, 99, 112, 60);
    d.end();
    d.defButton(IDOK, u"OK").at(97, 130, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(153, 130, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxProfAlignDialog::KxProfAlignDialog(int intermediateStations, int gradientBand, int curvatureBand,
                                     int crossfallBand, int widthBand, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_intermediateStations(intermediateStations), m_gradientBand(gradientBand),
      m_curvatureBand(curvatureBand), m_crossfallBand(crossfallBand), m_widthBand(widthBand)
{}

void KxProfAlignDialog::GetValues(int* intermediateStations, int* gradientBand, int* curvatureBand,
                                  int* crossfallBand, int* widthBand) const
{
    if (intermediateStations) *intermediateStations = m_intermediateStations;
    if (gradientBand) *gradientBand = m_gradientBand;
    if (curvatureBand) *curvatureBand = m_curvatureBand;
    if (crossfallBand) *crossfallBand = m_crossfallBand;
    if (widthBand) *widthBand = m_widthBand;
}

void KxProfAlignDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kIntermediateStations, m_intermediateStations);
    kxw::DDX_Check(dx, kGradientBand, m_gradientBand);
    kxw::DDX_Check(dx, kCurvatureBand, m_curvatureBand);
    kxw::DDX_Check(dx, kCrossfallBand, m_crossfallBand);
    kxw::DDX_Check(dx, kWidthBand, m_widthBand);
    // Without a pavement book there is nothing to draw the crossfall and width bands from.
    if (dx.m_bSaveAndValidate && !m_surface) {
        m_crossfallBand = 0;
        m_widthBand = 0;
    }
}

bool KxProfAlignDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    // This return also protects FillLanes, which uses m_surface unchecked.
    if (!m_surface) {
        for (const int id : kxprofaligndialog::kSurfaceControls)
            if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(false);
        return true;
    }
    FillLanes(kLeftLane, true);
    FillLanes(kRightLane, false);
    return true;
}

void KxProfAlignDialog::FillLanes(int id, bool left)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(id);
    if (!box) return;
    const int count = left ? m_surface->GetLlaneCount() : m_surface->GetRlaneCount();
    for (int k = 0; k < count; ++k) {
        const KxLane* lane = left ? m_surface->GetLlane(k) : m_surface->GetRlane(k);
        // A lane that is null is still listed, with an empty name, so that the numbering of the
        // others stays complete.
        const int item = box->AddString(lane ? lane->GetName() : QString());
        if (item < 0) break;
        // The lane index goes into the item data, and ChosenLane reads it back from there, so the
        // choice does not depend on the item's position in the box.
        box->SetItemData(item, k);
    }
    box->SetCurSel(0);
}

const KxLane* KxProfAlignDialog::ChosenLane(int id, bool left) const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(id);
    const int item = box ? box->GetCurSel() : -1;
    // A missing box or one without a selection, as with a side that has no lanes, gives null.
    if (item < 0) return nullptr;
    const int index = static_cast<int>(box->GetItemData(item));
    return left ? m_surface->GetLlane(index) : m_surface->GetRlane(index);
}

void KxProfAlignDialog::OnOK()
{
    // If the fields are refused, the surface keeps its selected lanes and the dialog stays open.
    if (!UpdateData(true)) return;
    if (m_surface) {
        // Null is passed on as well, so a side without a chosen lane has its selection replaced by
        // null.
        m_surface->SetSelLlane(ChosenLane(kLeftLane, true));
        m_surface->SetSelRlane(ChosenLane(kRightLane, false));
    }
    KxDialog::OnOK();
}
