// KxRoundCoordsDialog: rounding the coordinates of a range of points.

#include "ptrange/ui/KxRoundCoordsDialog.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "ptrange/KxCoordRounding.h"

#include <algorithm>

// The template and the class share the control ids, so DoDataExchange and OnControlChanged find
// each control by the id given here. Positions and heights each get a row of tick, edit, spin and
// label, which OnControlChanged enables or greys as a unit.
KXW_REGISTER_RESOURCES(KxRoundCoordsDialog)
{
    using D = KxRoundCoordsDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, QStringLiteral("Koordinaten runden"));
    d.font(u"Microsoft Sans Serif", 8).size(164, 150);
    KxEditRangeDialog::AddRangeGroup(d, 7, 7, 150);
    d.check(D::kPositionsCheck, u"&Lage", TabStop).at(7, 60, 50, 10);
    d.edit(D::kPositionDecimals).at(60, 59, 24, 12);
    d.spin(D::kPositionSpin).at(84, 59, 10, 12);
    d.label(D::kPositionLabel, u"Nachkommastellen").at(98, 61, 60, 8);
    d.check(D::kHeightsCheck, QString::fromUtf8("&Höhe"), TabStop).at(7, 76, 50, 10);
    d.edit(D::kHeightDecimals).at(60, 75, 24, 12);
    d.spin(D::kHeightSpin).at(84, 75, 10, 12);
    d.label(D::kHeightLabel, u"Nachkommastellen").at(98, 77, 60, 8);
    d.group(-1, u"Rundung").at(7, 93, 150, 26);
    // Group starts a new radio group at this button, and the next radio belongs to it. The order
    // matters: DDX_Radio turns the position in the group into m_rounding, so DIN is 0 and geodetic
    // 1, the numbers OnOK and the ROUNDING setting rely on.
    d.radio(D::kDinRadio, u"&DIN", Group | TabStop).at(15, 104, 50, 10);
    d.radio(D::kGeodeticRadio, QString::fromUtf8("&Geodätisch")).at(75, 104, 70, 10);
    d.end();
    d.defButton(IDOK, u"OK").at(50, 128, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(107, 128, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// Ticks, radios and both decimal edits lead to the same handler, which derives the whole state of
// the dialog anew from the controls, so no handler depends on which control changed last.
KXW_MAP(KxRoundCoordsDialog, KxEditRangeDialog)
    .onCommand(KxRoundCoordsDialog::kPositionsCheck, &KxRoundCoordsDialog::OnControlChanged)
    .onCommand(KxRoundCoordsDialog::kHeightsCheck, &KxRoundCoordsDialog::OnControlChanged)
    .onCommand(KxRoundCoordsDialog::kDinRadio, &KxRoundCoordsDialog::OnControlChanged)
    .onCommand(KxRoundCoordsDialog::kGeodeticRadio, &KxRoundCoordsDialog::OnControlChanged)
    .onControl(kxm::EN_CHANGE, KxRoundCoordsDialog::kPositionDecimals, &KxRoundCoordsDialog::OnControlChanged)
    .onControl(kxm::EN_CHANGE, KxRoundCoordsDialog::kHeightDecimals, &KxRoundCoordsDialog::OnControlChanged);

KxRoundCoordsDialog::KxRoundCoordsDialog(KxCoorBase* project, kxw::Wnd* parent)
    : KxEditRangeDialog(kTemplateId, parent, project)
{}

KxRoundCoordsDialog::~KxRoundCoordsDialog() = default;

// Runs as a whole on UpdateData(true) in OnOK. OnControlChanged reads single controls instead, so
// m_rounding and the two decimals follow the user's input only when OK is pressed.
void KxRoundCoordsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditRangeDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kPositionsCheck, m_roundXY);
    kxw::DDX_Check(dx, kHeightsCheck, m_roundZ);
    kxw::DDX_Radio(dx, kDinRadio, m_rounding);
    kxw::DDX_Text(dx, kPositionDecimals, m_decimalsXY);
    kxw::DDX_Text(dx, kHeightDecimals, m_decimalsZ);
}

// The order counts: limits from the core services, then defaults, then the stored settings over
// them, then the clamp, and only then the controls.
bool KxRoundCoordsDialog::OnInitDialog()
{
    KxCoreServices& services = KxCoreServices::Get();
    m_maxXY = services.GetDecimals(0);
    m_maxZ = services.GetDecimals(1);
    m_rounding = 1;
    m_roundXY = 1;
    m_roundZ = 0;
    // One decimal below the limit is the default: a limit of 4 gives 3. A limit of 0 gives -1,
    // which the clamp below lifts to 0.
    m_decimalsXY = m_maxXY - 1;
    m_decimalsZ = m_maxZ - 1;
    LoadINI(QStringLiteral("ROUNDING"), &m_rounding);
    LoadINI(QStringLiteral("ROUNDXY"), &m_roundXY);
    LoadINI(QStringLiteral("ROUNDZ"), &m_roundZ);
    LoadINI(QStringLiteral("DECIXY"), &m_decimalsXY);
    LoadINI(QStringLiteral("DECIZ"), &m_decimalsZ);
    LoadINI(1, QStringLiteral("RoundCoorDlg"));
    // The stored decimals may come from a session with another precision level: with a limit of 4,
    // a stored 6 becomes 4. std::clamp needs its lower bound not above the upper one, so the
    // limits must not be negative.
    m_decimalsXY = std::clamp(m_decimalsXY, 0, m_maxXY);
    m_decimalsZ = std::clamp(m_decimalsZ, 0, m_maxZ);
    // The members must be final here, since no later line of this method writes them to the
    // controls.
    KxEditRangeDialog::OnInitDialog();
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kPositionSpin))) spin->SetRange(0, m_maxXY);
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kHeightSpin))) spin->SetRange(0, m_maxZ);
    // Brings the enabled states in line with the loaded settings before the user touches a
    // control.
    OnControlChanged();
    return true;
}

// Picks the one point whose validity decides which decimal fields are enabled. Without an index
// list the loop walks the store itself from 0 to GetCount() - 1. For the list 4, 7, 9 with only 7
// complete, it returns 7 and does not probe 9; with none complete it returns 9.
std::int64_t KxRoundCoordsDialog::DecidingPoint()
{
    std::int64_t count = 0;
    const std::unique_ptr<std::int64_t[]> list = GetRangeIndices(0, &count);
    const KxPointArray* store = m_pBase ? m_pBase->GetPointArray() : nullptr;
    if (!store) return -1;
    const std::int64_t n = list ? count : store->GetCount();
    std::int64_t point = -1;
    for (std::int64_t k = 0; k < n; ++k) {
        point = list ? list[k] : k;
        const std::uint32_t validity = store->GetValidity(point);
        // The position counts only when all bits of its mask are set, hence the comparison with
        // the mask instead of a test for non-zero.
        if ((validity & KxPointArray::kPosition) == KxPointArray::kPosition && (validity & KxPointArray::kHeight))
            return point;
    }
    return point;
}

void KxRoundCoordsDialog::OnControlChanged()
{
    if (!IsRangeReady() || !m_pBase) return;
    // The controls are read one by one: a decimal field being typed is no error yet.
    m_nRange = GetRadioOf(kActiveRadio);
    m_roundXY = GetCheckOf(kPositionsCheck);
    m_roundZ = GetCheckOf(kHeightsCheck);
    // Point indices are fetched for a selected-points range only after it has passed CheckRange;
    // if it fails, the fields and OK keep their present state.
    if (m_nRange == kSelectedPoints && !CheckRange()) return;
    const std::int64_t point = DecidingPoint();
    // An index of 0 or more proves that the point array exists, because DecidingPoint returns -1
    // without one. With -1 the validity is 0, which greys both rows of fields.
    const std::uint32_t validity = point >= 0 ? m_pBase->GetPointArray()->GetValidity(point) : 0;
    const bool positions = m_roundXY && (validity & KxPointArray::kPosition) == KxPointArray::kPosition;
    const bool heights = m_roundZ && (validity & KxPointArray::kHeight);
    for (const int id : {int(kPositionDecimals), int(kPositionSpin), int(kPositionLabel)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(positions);
    for (const int id : {int(kHeightDecimals), int(kHeightSpin), int(kHeightLabel)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(heights);
    LimitDecimals(kPositionDecimals, m_maxXY);
    LimitDecimals(kHeightDecimals, m_maxZ);
    // OK depends on the ticks alone: with heights ticked and no height at the deciding point, the
    // height fields are grey but OK stays enabled.
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(m_roundXY || m_roundZ);
}

// Text that is no whole number, such as an empty field, is left alone so that typing can go on.
// With a limit of 4, "7" becomes "4". A negative number passes here and is raised to 0 in OnOK.
// Should setting the text call OnControlChanged again, that pass finds the value at the limit and
// writes nothing.
void KxRoundCoordsDialog::LimitDecimals(int id, int limit)
{
    bool number = false;
    const int decimals = GetTextOf(id).trimmed().toInt(&number);
    if (number && decimals > limit) SetTextOf(id, QString::number(limit));
}

// Works in two stages: Collect gathers the corrections, then Apply writes them. If the exchange or
// the range check fails, the dialog stays open and nothing is changed.
void KxRoundCoordsDialog::OnOK()
{
    if (!UpdateData(true) || !m_pBase || !CheckRange()) return;
    KxCoreServices& services = KxCoreServices::Get();
    KxCoordRounding::Options options;
    options.positions = m_roundXY != 0;
    options.heights = m_roundZ != 0;
    options.positionDecimals = std::clamp(m_decimalsXY, 0, m_maxXY);
    options.heightDecimals = std::clamp(m_decimalsZ, 0, m_maxZ);
    // Any value other than 0 counts as geodetic, so an unexpected stored ROUNDING does not lead to
    // DIN.
    options.kind = m_rounding == 0 ? KxCoordRounding::kDin : KxCoordRounding::kGeodetic;
    options.positionTolerance = services.GetTolerance(0, 0);
    options.heightTolerance = services.GetTolerance(1, 0);
    std::int64_t count = 0;
    const std::unique_ptr<std::int64_t[]> list = GetRangeIndices(0, &count);
    const KxCoordRounding::Corrections corrections =
        KxCoordRounding::Collect(*m_pBase, list.get(), list ? count : 0, options);
    // The view is refreshed only when there was something to correct and Apply succeeded. The
    // settings are saved and the dialog closes in either case.
    if (!corrections.Empty() && KxCoordRounding::Apply(*m_pBase, corrections)) m_pBase->RefreshView(6);
    SaveINI(1);
    m_pBase->LockEdit(0);
    EndDialog(IDOK);
}

// Calls KxDialog directly, past KxEditRangeDialog. The changed ticks and decimals are not stored,
// as SaveINI is called only in OnOK.
void KxRoundCoordsDialog::OnCancel()
{
    KxDialog::OnCancel();
}
