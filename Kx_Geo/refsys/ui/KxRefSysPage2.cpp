/*
 * Holds the ellipsoid choice and test point 2 as three Cartesian texts in m_texts, the common form
 * between the input modes. Recompute runs from the edits to m_texts and the display edits;
 * ApplyMode runs the other way, from m_texts into the edits of the new mode. m_ready keeps
 * Recompute out while code fills the edits. Mode 2 also needs m_datum, which GetProjection makes
 * on first use. OnOK gives the displayed numbers to the wizard and leaves the page when it accepts
 * them.
 */
#include "refsys/ui/KxRefSysPage2.h"

#include "api/KxDatum.h"
#include "api/KxDatumSystem.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "refsys/KxEllipsoid.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSysTexts.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "refsys/ui/KxEllipsDialog.h"
#include "refsys/ui/KxRefSysDialog.h"
#include "utilities/KxNumbers.h"

#include <QWidget>
#include <cstdint>

namespace kxrefsyspage2
{
constexpr unsigned kModes = 23282;
constexpr unsigned kProjectionTitle = 23291;

/// The system as a projected datum takes it: name, ellipsoid and parameters.
KxDatumSystem Page2SystemValues(const KxRefSystem& system)
{
    KxDatumSystem values;
    values.name = system.GetName();
    values.ellipsoidName = system.GetEllipsoidKey();
    // Without an ellipsoid, a and secondEccSq keep the defaults of KxDatumSystem.
    if (const KxEllipsoid* ellipsoid = system.GetEllipsoid()) {
        values.a = ellipsoid->GetMajorAxis();
        values.secondEccSq = ellipsoid->GetEccentricitySq(2);
    }
    system.GetShifts(values.shifts.data());
    // GetRotations fills the rotations and returns the scale: unit 0 (arc seconds), not negated,
    // scale in ppm.
    values.scale = system.GetRotations(values.rotations.data(), 0, false, false);
    return values;
}
} // namespace kxrefsyspage2

KXW_REGISTER_RESOURCES(KxRefSysPage2)
{
    using P = KxRefSysPage2;
    kxw::Dlg d(int(P::kTemplate), u"System &2");
    d.font(u"Microsoft Sans Serif", 8).size(220, 150);
    d.dropList(P::kEllipsoid).at(7, 7, 140, 120);
    d.button(P::kEllipsoids, u"&Ellipsoide...").at(152, 6, 60, 14);
    d.dropList(P::kMode).at(60, 25, 150, 60);
    d.label(P::kInputLabel, u"&Eingabe").at(7, 27, 50, 8);
    // The button shares its place with the label, and X and Y share theirs with longitude and
    // latitude; ShowControls decides which of them is visible.
    d.button(P::kProjection, u"&Projektion...").at(7, 25, 50, 14);
    d.edit(P::kX).at(60, 43, 100, 12);
    d.edit(P::kLongitude).at(60, 43, 100, 12);
    d.edit(P::kY).at(60, 59, 100, 12);
    d.edit(P::kLatitude).at(60, 59, 100, 12);
    d.edit(P::kZ).at(60, 75, 100, 12);
    d.label(-1, u"System 2").at(7, 95, 50, 8);
    d.edit(P::kShowX).at(60, 93, 100, 12);
    d.edit(P::kShowY).at(60, 107, 100, 12);
    d.edit(P::kShowZ).at(60, 121, 100, 12);
    d.defButton(IDOK, u"&Weiter").at(164, 132, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxRefSysPage2, KxStepPage)
    .onControl(kxm::CBN_SELCHANGE, KxRefSysPage2::kEllipsoid, &KxRefSysPage2::OnEllipsoidChosen)
    .onCommand(KxRefSysPage2::kEllipsoids, &KxRefSysPage2::OnEllipsoidDialog)
    .onControl(kxm::CBN_SELCHANGE, KxRefSysPage2::kMode, &KxRefSysPage2::OnModeChanged)
    .onCommand(KxRefSysPage2::kProjection, &KxRefSysPage2::OnProjection)
    .onControl(kxm::EN_CHANGE, KxRefSysPage2::kX, &KxRefSysPage2::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxRefSysPage2::kY, &KxRefSysPage2::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxRefSysPage2::kZ, &KxRefSysPage2::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxRefSysPage2::kLongitude, &KxRefSysPage2::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxRefSysPage2::kLatitude, &KxRefSysPage2::OnInputChanged);

KxRefSysPage2::KxRefSysPage2(KxRefSysDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

// Defined here because the header merely declares KxDatum, and the unique_ptr needs the full type
// to delete it.
KxRefSysPage2::~KxRefSysPage2() = default;

void KxRefSysPage2::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    DDX_Degree(dx, kLongitude, m_longitudeEdit, m_longitude);
    DDX_Degree(dx, kLatitude, m_latitudeEdit, m_latitude);
}

bool KxRefSysPage2::OnInitDialog()
{
    KxStepPage::OnInitDialog();
    FillEllipsoids(m_wizard.GetSystem().GetEllipsoid());
    if (auto* mode = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kMode))) {
        // The position of an entry is the mode number itself: 0 Cartesian, 1 longitude and
        // latitude, 2 projected.
        for (int part = 0; part < 3; ++part)
            mode->AddString(kxrefsys::TextPart(kxrefsyspage2::kModes, part));
        mode->SetCurSel(0);
    }
    for (const int id : {int(kShowX), int(kShowY), int(kShowZ)})
        if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(id))) edit->SetReadOnly(true);
    SetTextOf(kX, m_texts[0]);
    SetTextOf(kY, m_texts[1]);
    SetTextOf(kZ, m_texts[2]);
    ShowControls();
    // Set after the three edits are filled: a Recompute after the first would take the still empty
    // Y and Z into m_texts.
    m_ready = true;
    Recompute();
    return false;
}

void KxRefSysPage2::FillEllipsoids(const KxEllipsoid* select)
{
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kEllipsoid));
    KxEllipsoids* ellipsoids = m_wizard.GetTable().GetEllipsoids();
    if (!combo || !ellipsoids) return;
    combo->ResetContent();
    for (int i = 0; i < ellipsoids->GetCount(); ++i) {
        const int index = combo->AddString(ellipsoids->GetAt(i)->GetName());
        // The entry carries the ellipsoid's address, which SelectedEllipsoid casts back. The
        // pointer is borrowed, so the list must be refilled when the table's ellipsoids change.
        combo->SetItemData(index, reinterpret_cast<std::uint64_t>(ellipsoids->GetAt(i)));
        if (ellipsoids->GetAt(i) == select) combo->SetCurSel(index);
    }
}

KxEllipsoid* KxRefSysPage2::SelectedEllipsoid() const
{
    const auto* combo = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(kEllipsoid));
    // A missing list and an empty choice both end as -1 and give null.
    const int index = combo ? combo->GetCurSel() : -1;
    return index >= 0 ? reinterpret_cast<KxEllipsoid*>(combo->GetItemData(index)) : nullptr;
}

void KxRefSysPage2::OnEllipsoidChosen()
{
    // Without a choice the system keeps its ellipsoid. Recompute follows because longitude and
    // latitude give other Cartesian values on another ellipsoid.
    if (KxEllipsoid* ellipsoid = SelectedEllipsoid()) m_wizard.GetSystem().SetEllipsoid(ellipsoid);
    Recompute();
}

void KxRefSysPage2::OnEllipsoidDialog()
{
    KxEllipsDialog dialog(m_wizard.GetTable(), SelectedEllipsoid(), this);
    if (dialog.DoModal() != IDOK) return;
    // The list is rebuilt before the choice is applied, since OnEllipsoidChosen reads the
    // ellipsoid from the selected entry.
    FillEllipsoids(dialog.GetSelectedEllipsoid());
    OnEllipsoidChosen();
}

void KxRefSysPage2::ShowControls()
{
    const auto show = [this](int id, bool on) {
        if (kxw::Wnd* w = GetDlgItem(id)) w->ShowWindow(on ? kxm::SW_SHOW : kxm::SW_HIDE);
    };
    // The Z edit is not switched here: it serves as Z or as height in each mode.
    show(kInputLabel, m_mode != 2);
    show(kProjection, m_mode == 2);
    show(kX, m_mode != 1);
    show(kY, m_mode != 1);
    for (KxDegEdit* edit : {&m_longitudeEdit, &m_latitudeEdit})
        edit->ShowWindow(m_mode == 1 ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxRefSysPage2::ApplyMode(int mode)
{
    const KxEllipsoid* ellipsoid = m_wizard.GetSystem().GetEllipsoid();
    // The point is taken from m_texts, not from the edits, so it survives the change of mode.
    double cartesian[3] = {m_texts[0].toDouble(), m_texts[1].toDouble(), m_texts[2].toDouble()}, out[3] = {};
    // Filling the edits must not start Recompute, which would overwrite m_texts with a mix of old
    // and new values while the last branch still reads them.
    m_ready = false;
    m_mode = mode;
    if (mode == 1 && ellipsoid) {
        // The geographic triple comes first in both directions; the last argument chooses: 0 from
        // Cartesian, 1 to Cartesian as in Recompute.
        KxDatum::GeoToCartesian(out, cartesian, ellipsoid->GetMajorAxis(), ellipsoid->GetEccentricitySq(2), 0);
        m_longitude = KxDatum::ModifyWestTurn(out[0]);
        m_latitude = out[1];
        UpdateData(false);
        // The height is no part of DoDataExchange, so it is written separately from the two
        // angles.
        SetTextOf(kZ, FormatDouble(out[2], 3));
    } else if (mode == 2 && m_datum) {
        // Here 0 leads from Cartesian to projected values; Recompute passes 1 for the way back.
        m_datum->TerrestrialToCartesian(out, cartesian, 0, 0, nullptr);
        for (int i = 0; i < 3; ++i)
            SetTextOf(kX + i, FormatDouble(out[i], 3));
    } else {
        // Also reached when mode 1 has no ellipsoid or mode 2 no datum; the page then falls back
        // to Cartesian input.
        m_mode = 0;
        for (int i = 0; i < 3; ++i)
            SetTextOf(kX + i, m_texts[size_t(i)]);
    }
    // Follows m_mode, not the requested mode, so a refused choice jumps back to entry 0.
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kMode))) combo->SetCurSel(m_mode);
    ShowControls();
    m_ready = true;
    // Derives m_texts again from the edits, so the display agrees with the rounded input.
    Recompute();
}

void KxRefSysPage2::OnModeChanged()
{
    const int mode = GetIndexOf(kMode);
    // Choosing the current mode again changes nothing, which spares the values another rounding.
    if (mode < 0 || mode == m_mode) return;
    if (mode == 2 && !GetProjection(false)) {
        ApplyMode(0);
        return;
    }
    ApplyMode(mode);
}

bool KxRefSysPage2::GetProjection(bool ask)
{
    // A new datum is always put to the user, and cancelling discards it and gives false. An
    // existing one is returned at once unless ask is set, and cancelling then still gives true.
    const bool made = !m_datum;
    if (made) {
        m_datum = std::make_unique<KxDatum>();
        // The listed ellipsoid must be in the system before Page2SystemValues copies its axis and
        // eccentricity.
        if (KxEllipsoid* ellipsoid = SelectedEllipsoid()) m_wizard.GetSystem().SetEllipsoid(ellipsoid);
        m_datum->SetRefSystem(kxrefsyspage2::Page2SystemValues(m_wizard.GetSystem()));
    }
    if (!made && !ask) return true;
    const kxw::Wnd* button = GetDlgItem(kProjection);
    const QWidget* widget = button ? button->GetWidget() : nullptr;
    const QPoint position = (widget ? widget->mapToGlobal(QPoint(0, 0)) : QPoint()) + QPoint(4, -200);
    const bool confirmed =
        m_datum->Query(kxrefsys::Text(kxrefsyspage2::kProjectionTitle), &position, 2, 11, 1, m_wizard.Feedback()) != 0;
    if (!confirmed && made) {
        m_datum.reset();
        return false;
    }
    return true;
}

void KxRefSysPage2::OnProjection()
{
    if (!GetProjection(true)) {
        ApplyMode(0);
        return;
    }
    // Run even when mode 2 is already on, so the edits show the same point in the projection just
    // confirmed.
    ApplyMode(2);
}

void KxRefSysPage2::Recompute()
{
    if (!m_ready) return;
    const KxEllipsoid* ellipsoid = m_wizard.GetSystem().GetEllipsoid();
    double cartesian[3] = {};
    if (m_mode == 1 && ellipsoid) {
        // Brings the two typed angles into m_longitude and m_latitude; the height is read straight
        // from its edit.
        UpdateData(true);
        double geo[3] = {KxDatum::ModifyWestTurn(m_longitude), m_latitude, GetDoubleOf(kZ)};
        KxDatum::GeoToCartesian(geo, cartesian, ellipsoid->GetMajorAxis(), ellipsoid->GetEccentricitySq(2), 1);
    } else if (m_mode == 2 && m_datum) {
        double grid[3] = {GetDoubleOf(kX), GetDoubleOf(kY), GetDoubleOf(kZ)};
        m_datum->TerrestrialToCartesian(grid, cartesian, 1, 0, nullptr);
    }
    // Cartesian input is kept as typed, the other modes give 3 decimals: 12.34567 stays so in mode
    // 0, while a computed 12.34567 becomes 12.346.
    if (m_mode == 0)
        m_texts = {GetTextOf(kX), GetTextOf(kY), GetTextOf(kZ)};
    else
        for (int i = 0; i < 3; ++i)
            m_texts[size_t(i)] = FormatDouble(cartesian[i], 3);
    SetTextOf(kShowX, m_texts[0]);
    SetTextOf(kShowY, m_texts[1]);
    SetTextOf(kShowZ, m_texts[2]);
    // Steps 2 and 3 build on the test point, so their state is reset on each pass, even when the
    // numbers come out the same.
    m_wizard.SetValid(2, 0, 0);
    m_wizard.SetValid(3, 0, 0);
}

void KxRefSysPage2::OnInputChanged()
{
    Recompute();
}

void KxRefSysPage2::OnOK()
{
    // The point is read from the display edits, so these are brought up to date first; in modes 1
    // and 2 it therefore has 3 decimals.
    Recompute();
    if (m_wizard.SetTestPoint(GetDoubleOf(kShowX), GetDoubleOf(kShowY), GetDoubleOf(kShowZ), 2)) KxStepPage::OnOK();
}
