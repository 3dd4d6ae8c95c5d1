// KxProfAddStdDialog: the template, the placement and the modes of distance and height with their conversions, the
// preview of the template and the insertion into the ticked stations.

#include "profile/ui/KxProfAddStdDialog.h"

#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

namespace kxprofaddstddialog
{
using D = KxProfAddStdDialog;
constexpr unsigned kHelpId = 0;
constexpr unsigned kWarning = 1085;
constexpr unsigned kInformationBox = 1055;
constexpr int kLeftPress = 1;
// A template with fewer points has no segment to draw. SetStdProfile then switches the preview
// off, while OnOK still accepts the template.
constexpr int kLeastTemplatePoints = 2;


QString Number(double value)
{
    return FormatDouble(value, 4, 0, 0);
}

/// The points of the horizon in profile order.
std::vector<KxPoint> HorizonPoints(KxProfile& profile, int horizon)
{
    // The order of the records matters to HorizonEnd, which takes the first point as the left end
    // and the last as the right end.
    std::vector<PTPROF> records;
    profile.GetHorizonLine(horizon, records, 0);
    std::vector<KxPoint> points;
    for (const PTPROF& record : records)
        points.emplace_back(record.offset, record.elevation);
    return points;
}
} // namespace kxprofaddstddialog

KXW_REGISTER_RESOURCES(KxProfAddStdDialog)
{
    using kxprofaddstddialog::D;
    using B = KxEditProfDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The parts stand in the order of the numbers they are fetched by: the placements by their
    // constants, the distance texts by mode 0 or 1. The height texts differ: part 0 is mode 0,
    // while parts 1 to 3 all name mode 1, one for each kind of placement.
    r.AddString(module, D::kPlacementTexts, QStringLiteral("Achse|Rechts an Horizont|Links an Horizont|An Punkt"));
    r.AddString(module, D::kDistanceModeTexts, QStringLiteral("Abstand von Achse|Abstand von Punkt"));
    r.AddString(module, D::kHeightModeTexts,
                QStringLiteral("Absolute Höhe|Über Gradiente|Über Horizont|Über Punkt"));
    r.AddString(module, D::kNoProfileText, QStringLiteral("Es wurde noch kein Regelprofil ausgewählt."));
    r.AddString(module, D::kNoHorizonText,
                QStringLiteral("Das Regelprofil soll einem Horizont angehängt werden, aber der Horizont muss durch "
                               "einen Mausklick eindeutig identifiziert werden."));
    r.AddString(module, D::kHorizonInUseText,
                QStringLiteral("Der Horizont HZ%02d wird in der(den) Station(en)\n%s \nder ausgewählten Profile "
                               "bereits verwendet.\n\nMöchten Sie das Regelprofil dem gewählten Horizont "
                               "hinzufügen?|&Lieber nicht|&Hinzufügen"));
    r.AddDialog(module, kxw::Dlg(D::kDialogId, u"Regelprofil einfügen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(330, 196)
                            .button(int(D::kProfileButton), u"&Profil...")
                            .at(7, 7, 60, 14)
                            .label(int(D::kProfileNameText), u"")
                            .at(72, 10, 130, 8)
                            .button(int(B::kHorizonButton), u"&Horizont-ID...")
                            .at(7, 25, 60, 14)
                            .label(int(B::kHorizonText), u"")
                            .at(72, 28, 130, 8)
                            .button(int(B::kPointTypeButton), u"&Objektart...")
                            .at(7, 43, 60, 14)
                            .picture(int(B::kPointTypePreview))
                            .at(72, 43, 20, 14)
                            .group(int(D::kWhereGroup), u"Wo")
                            .at(7, 62, 196, 72)
                            .dropList(int(D::kPlacementCombo))
                            .at(13, 74, 110, 100)
                            .edit(int(D::kMaskEdit))
                            .at(128, 74, 68, 12)
                            .dropList(int(D::kDistanceModeCombo))
                            .at(13, 92, 110, 100)
                            .label(int(D::kDistanceUnit), u"(m)")
                            .at(127, 94, 14, 8)
                            .edit(int(D::kDistanceEdit))
                            .at(142, 92, 54, 12)
                            .dropList(int(D::kHeightModeCombo))
                            .at(13, 110, 110, 100)
                            .label(int(D::kHeightUnit), u"(m)")
                            .at(127, 112, 14, 8)
                            .edit(int(D::kHeightEdit))
                            .at(142, 110, 54, 12)
                            .end()
                            .label(int(B::kStationPlaceholder), u"")
                            .at(209, 7, 114, 150)
                            .label(int(B::kCheckedCountText), u"")
                            .at(209, 160, 114, 8)
                            .defButton(IDOK, u"OK")
                            .at(217, 176, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(273, 176, 50, 14));
}

// A new distance or height just moves the preview, so both fields lead to OnValueChanged. A new
// mask can mean another reference point and therefore takes the longer way through OnMaskChanged.
KXW_MAP(KxProfAddStdDialog, KxEditProfDialog)
    .onCommand(KxProfAddStdDialog::kProfileButton, &KxProfAddStdDialog::OnSelectStdProfile)
    .onCommand(KxEditProfDialog::kHorizonButton, &KxProfAddStdDialog::OnSelectHorizon)
    .onCommand(KxEditProfDialog::kPointTypeButton, &KxProfAddStdDialog::OnPointType)
    .onControl(kxm::CBN_SELCHANGE, KxProfAddStdDialog::kPlacementCombo, &KxProfAddStdDialog::OnPlacementChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfAddStdDialog::kDistanceModeCombo,
               &KxProfAddStdDialog::OnDistanceModeChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfAddStdDialog::kHeightModeCombo, &KxProfAddStdDialog::OnHeightModeChanged)
    .onControl(kxm::EN_CHANGE, KxProfAddStdDialog::kDistanceEdit, &KxProfAddStdDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxProfAddStdDialog::kHeightEdit, &KxProfAddStdDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxProfAddStdDialog::kMaskEdit, &KxProfAddStdDialog::OnMaskChanged);

KxProfAddStdDialog::KxProfAddStdDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int horizon,
                                       KxDrawDoc* doc)
    : KxEditProfDialog(parent, sheet, kDialogId, doc)
{
    m_iLineKind = 0;
    // Without a clicked profile the members keep their defaults, and FillPlacementCombo will offer
    // the axis alone.
    if (!profile) return;
    m_pProfile = profile;
    m_iHorizonArg = horizon;
    m_iLineNo = horizon;
    m_iLineSub = -1;
    m_pHorProject = FindProjectOfProfile(profile);
    m_pClickedProject = m_pHorProject;
    KxObjectTypes::GetHorizonCode(horizon, &m_ObjInfo, horizon == 0 ? 1 : 0);
    // m_ObjInfo is overwritten when the line labels are updated. This copy lets TakeClickedHorizon
    // and OnInitDialog put the clicked horizon's type back.
    m_ClickedInfo = m_ObjInfo;
    // A clicked horizon starts with the template at its right end and the distance counted from
    // that point.
    m_iPlacement = kRightOfHorizon;
    m_iDistanceMode = 1;
}

KxProfAddStdDialog::~KxProfAddStdDialog() = default;

std::unique_ptr<KxProfAddStdDialog> KxProfAddStdDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxProfile* profile,
                                                              int horizon, KxDrawDoc* doc, KxFeedback& feedback)
{
    if (!sheet || !doc || !sheet->GetProfileSet()) return nullptr;
    return StartTask<KxProfAddStdDialog>(view, feedback, sheet, profile, horizon, doc);
}

bool KxProfAddStdDialog::OnInitDialog()
{
    m_strDistance = QStringLiteral("0.000");
    m_strHeight = QStringLiteral("0.000");
    m_strMask = QString(KxProfile::GetPointMask(0)) + QLatin1Char('1');
    KxDialog::LoadINI(QStringLiteral("PNAME"), &m_strStdName);
    KxDialog::LoadINI(QStringLiteral("DNAME"), &m_strHorProject);
    KxDialog::LoadINI(QStringLiteral("HORNO"), &m_iHorNo);
    KxDialog::LoadINI(QStringLiteral("MASKSTD"), &m_strMask);
    LoadINI(1, Section());
    // A clicked horizon wins over the stored one, and its project was already set in the
    // constructor. Otherwise the stored project name is looked up; if that finds none, OnOK first
    // sends the user to the choice of a horizon.
    if (m_pProfile)
        m_iHorNo = m_iHorizonArg;
    else
        m_pHorProject = FindProject(m_strHorProject);
    // The gradient has to be known before OnPlacementChanged runs, since FillHeightModeCombo
    // offers the height above it at the axis just when m_bGradient is set. Without a gradient the
    // height counts as 0.
    m_bGradient = AxisElevation(&m_dGradientHeight);
    if (!m_bGradient) m_dGradientHeight = 0.0;
    double lowest = 0.0;
    double highest = 0.0;
    if (m_pProfileSet) m_pProfileSet->GetRefHeight(&lowest, &highest);
    // The middle of the height range serves as reference height until a horizon end supplies one:
    // limits of 100 and 110 give 105. Without a profile set it is 0.
    m_dRefHeight = (lowest + highest) / 2.0;
    if (!KxEditProfDialog::OnInitDialog()) return false;
    // The change handlers return at once while m_bReady is 0, so filling the combo sets nothing
    // off. It must be 1 again before OnPlacementChanged, or the mode combos would stay empty.
    m_bReady = 0;
    FillPlacementCombo();
    m_bReady = 1;
    OnPlacementChanged();
    SetStdProfile(KxProfiles::SelectStdProfile(m_strStdName, nullptr, &Feedback()));
    ShowPointType();
    UpdateLineLabels();
    // The labels give the chosen horizon's code; at the clicked horizon its points' type holds.
    if (m_iPlacement != kAtAxis && m_pProfile) m_ObjInfo = m_ClickedInfo;
    OnProfileChanged();
    return true;
}

void KxProfAddStdDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditProfDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kDistanceEdit, m_strDistance);
    kxw::DDX_Text(dx, kHeightEdit, m_strHeight);
    kxw::DDX_Text(dx, kProfileNameText, m_strStdName);
    kxw::DDX_Text(dx, kMaskEdit, m_strMask);
}

void KxProfAddStdDialog::EnableControls(int enable)
{
    for (unsigned id : {kProfileButton, kProfileNameText, kHorizonButton, kHorizonText, kPointTypeButton,
                        kPointTypePreview, kWhereGroup, kPlacementCombo, kDistanceModeCombo, kDistanceUnit,
                        kDistanceEdit, kHeightModeCombo, kHeightUnit, kHeightEdit})
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(enable != 0);
}

// ---- Placement and modes ------------------------------------------------------------------------------------------

int KxProfAddStdDialog::ComboSelection(unsigned id) const
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(int(id));
    // The result is the number stored with the entry, not its index. It is -1 when the combo is
    // missing or nothing is selected, which the callers turn into 0.
    if (!combo || combo->GetCurSel() < 0) return -1;
    return static_cast<int>(combo->GetItemData(combo->GetCurSel()));
}

void KxProfAddStdDialog::FillPlacementCombo()
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kPlacementCombo));
    if (!combo) return;
    combo->ResetContent();
    // The horizon ends and the point need a clicked profile; without one the axis is the sole
    // entry, and a placement beyond it falls back to the axis. SetCurSel receives the placement
    // itself, so the constants must start at 0 and run without gaps.
    const int offered = m_pProfile ? kAtPoint : kAtAxis;
    for (int placement = kAtAxis; placement <= offered; ++placement)
        combo->SetItemData(combo->AddString(StringPart(kPlacementTexts, placement)), placement);
    if (m_iPlacement > offered) m_iPlacement = kAtAxis;
    combo->SetCurSel(m_iPlacement);
}

bool KxProfAddStdDialog::HorizonEnd(int placement, KxPoint* point) const
{
    // With the offsets -5, 0 and 5 in profile order, the left end is the point at -5 and the right
    // end the one at 5. When the result is false, *point is untouched: no profile was clicked, the
    // placement is not a horizon end, or the horizon has no points.
    if (!m_pProfile || (placement != kRightOfHorizon && placement != kLeftOfHorizon)) return false;
    const std::vector<KxPoint> points = kxprofaddstddialog::HorizonPoints(*m_pProfile, m_iHorizonArg);
    if (points.empty()) return false;
    *point = placement == kLeftOfHorizon ? points.front() : points.back();
    return true;
}

double KxProfAddStdDialog::ReferenceDistance() const
{
    // At a point its own x counts. In the other cases the value is the horizon end that
    // FillDistanceModeCombo stored last.
    if (m_iPlacement == kAtPoint && m_pRefPoint) return m_pRefPoint->x;
    return m_dRefDistance;
}

double KxProfAddStdDialog::ReferenceHeight() const
{
    // The zero height depends on the placement: the gradient at the axis, the y of the reference
    // point at a point, otherwise the stored reference height. OnHeightModeChanged adds or
    // subtracts it to convert the field.
    if (m_iPlacement == kAtAxis) return m_dGradientHeight;
    if (m_iPlacement == kAtPoint && m_pRefPoint) return m_pRefPoint->y;
    return m_dRefHeight;
}

void KxProfAddStdDialog::FillDistanceModeCombo()
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kDistanceModeCombo));
    if (!combo) return;
    combo->ResetContent();
    combo->SetItemData(combo->AddString(StringPart(kDistanceModeTexts, 0)), 0);
    if (m_iPlacement != kAtAxis)
        combo->SetItemData(combo->AddString(StringPart(kDistanceModeTexts, 1)), 1);
    KxPoint end;
    if (HorizonEnd(m_iPlacement, &end)) m_dRefDistance = end.x;
    // At the axis the combo has one entry, so mode 1 falls back to 0. The mode is settled and
    // selected before OnDistanceModeChanged is called, which then sees no difference and leaves
    // the number unconverted.
    if (m_iDistanceMode >= combo->GetCount()) m_iDistanceMode = 0;
    combo->SetCurSel(m_iDistanceMode);
    OnDistanceModeChanged();
}

void KxProfAddStdDialog::FillHeightModeCombo()
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kHeightModeCombo));
    if (!combo) return;
    KxPoint end;
    if (HorizonEnd(m_iPlacement, &end)) m_dRefHeight = end.y;
    combo->ResetContent();
    combo->SetItemData(combo->AddString(StringPart(kHeightModeTexts, 0)), 0);
    // At the axis without a gradient the absolute height is the sole entry, and the field is set
    // to the gradient height, which is 0 in this case.
    if (m_iPlacement == kAtAxis && !m_bGradient) {
        m_iHeightMode = 0;
        m_strHeight = kxprofaddstddialog::Number(m_dGradientHeight);
    } else {
        m_iHeightMode = 1;
        // The second entry is named after the placement: part 1 for the gradient at the axis, part
        // 3 for a point, part 2 for either end of a horizon. Its stored mode is 1 in all three
        // cases.
        const int part = m_iPlacement == kAtAxis ? 1 : m_iPlacement == kAtPoint ? 3 : 2;
        combo->SetItemData(combo->AddString(StringPart(kHeightModeTexts, part)), 1);
        m_strHeight = kxprofaddstddialog::Number(NumberOfText(m_strHeight));
    }
    combo->SetCurSel(m_iHeightMode);
    SetDlgItemText(kHeightEdit, m_strHeight);
}

void KxProfAddStdDialog::TakeClickedHorizon()
{
    m_pHorProject = m_pClickedProject;
    // The horizon number has to be set before ShowPointType, which enables the object type button
    // according to it.
    m_iHorNo = m_iHorizonArg;
    m_strHorProject = m_pHorProject ? m_pHorProject->GetName(0) : QString();
    m_ObjInfo = m_ClickedInfo;
    ShowPointType();
    UpdateLineLabels();
    // UpdateLineLabels puts the horizon's general code into m_ObjInfo, so the clicked type is set
    // a second time after it.
    m_ObjInfo = m_ClickedInfo;
}

// The placement decides which controls can be used, which modes are offered and what the numbers
// refer to. The chain ends in OnHeightModeChanged, which leads through OnMaskChanged and
// OnProfileChanged to OnValueChanged, so that the preview follows the new placement.
void KxProfAddStdDialog::OnPlacementChanged()
{
    if (!m_bReady) return;
    UpdateData(true);
    m_iPlacement = std::max(ComboSelection(kPlacementCombo), 0);
    m_bUseMask = m_iPlacement == kAtPoint ? 1 : 0;
    m_bCheckUsage = m_iPlacement == kAtAxis ? 1 : 0;
    if (kxw::Wnd* button = GetDlgItem(kHorizonButton)) button->EnableWindow(m_iPlacement == kAtAxis);
    if (m_iPlacement != kAtAxis && m_pProfile) TakeClickedHorizon();
    // This has to precede FillDistanceModeCombo, which selects the entry of this mode: from the
    // axis at the axis, from the point elsewhere.
    m_iDistanceMode = m_iPlacement == kAtAxis ? 0 : 1;
    if (kxw::Wnd* mask = GetDlgItem(kMaskEdit)) mask->ShowWindow(m_iPlacement == kAtPoint ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (m_iPlacement == kAtPoint) SetReferencePoint(&m_strMask, m_pProfile, &m_iHorizonArg, &m_iLineSub);
    FillDistanceModeCombo();
    FillHeightModeCombo();
    OnHeightModeChanged();
}

void KxProfAddStdDialog::OnDistanceModeChanged()
{
    if (!m_bReady) return;
    UpdateData(true);
    const int mode = std::max(ComboSelection(kDistanceModeCombo), 0);
    const double value = NumberOfText(m_strDistance);
    // The number is converted so that the template stays where it is. With the reference at 5, a
    // distance of 2 from the point becomes 7 from the axis, and back again 7 - 5 = 2. Without a
    // change of mode the text stays as typed.
    if (mode != m_iDistanceMode)
        m_strDistance = kxprofaddstddialog::Number(mode == 0 ? value + ReferenceDistance() : value - ReferenceDistance());
    m_iDistanceMode = mode;
    SetDlgItemText(kDistanceEdit, m_strDistance);
    OnValueChanged();
}

void KxProfAddStdDialog::OnHeightModeChanged()
{
    if (!m_bReady) return;
    UpdateData(true);
    const int mode = std::max(ComboSelection(kHeightModeCombo), 0);
    const double value = NumberOfText(m_strHeight);
    // The height is converted like the distance: over a gradient at 102.5, an absolute 104 becomes
    // 1.5, and 1.5 becomes 104 again.
    if (mode != m_iHeightMode)
        m_strHeight = kxprofaddstddialog::Number(mode == 0 ? value + ReferenceHeight() : value - ReferenceHeight());
    m_iHeightMode = mode;
    SetDlgItemText(kHeightEdit, m_strHeight);
    // OnMaskChanged leads to OnProfileChanged, which determines the reference point anew before
    // the preview is built.
    OnMaskChanged();
}

void KxProfAddStdDialog::OnMaskChanged()
{
    if (!m_bReady) return;
    UpdateData(true);
    OnProfileChanged();
}

// ---- Catalogue and horizon --------------------------------------------------------------------------------------

void KxProfAddStdDialog::SetStdProfile(std::unique_ptr<KxProfile> profile)
{
    m_pStdProfile = std::move(profile);
    if (m_pStdProfile) m_strStdName = m_pStdProfile->GetAxisName();
    SetDlgItemText(kProfileNameText, m_pStdProfile ? m_strStdName : QString());
    // The old preview has to go here, because OnValueChanged returns without touching it when the
    // new template is null or has fewer than two points.
    DeletePreviewLine();
    m_bHasPreview = m_pStdProfile && m_pStdProfile->GetPointCount() >= kxprofaddstddialog::kLeastTemplatePoints;
    OnValueChanged();
}

void KxProfAddStdDialog::OnSelectStdProfile()
{
    if (!m_bReady) return;
    // The loaded template is released before the catalogue opens. A null result therefore leaves
    // the dialog without one, and OnOK asks for a template again.
    m_pStdProfile.reset();
    SetStdProfile(KxProfiles::SelectStdProfile(m_strStdName, this, &Feedback()));
}

void KxProfAddStdDialog::OnSelectHorizon()
{
    // When SelectLineId returns false, the point type and the preview stay as they are.
    if (!m_bReady || !SelectLineId()) return;
    ShowPointType();
    OnValueChanged();
}

void KxProfAddStdDialog::ShowPointType()
{
    // The object type can be picked for horizon 0 alone; for other horizons the button is
    // disabled. The picture is repainted in either case.
    if (kxw::Wnd* button = GetDlgItem(kPointTypeButton)) button->EnableWindow(m_iHorNo == 0);
    if (kxw::Wnd* preview = GetDlgItem(kPointTypePreview)) preview->Invalidate();
}

// ---- Preview ----------------------------------------------------------------------------------------------------

void KxProfAddStdDialog::DeletePreviewLine()
{
    m_previewPoints.clear();
    DeletePreviews();
}

void KxProfAddStdDialog::Redraw()
{
    // The handle is tested because a change may be reported while there is no window.
    if (GetSafeHwnd()) NotifyChanged(0, nullptr);
}

void KxProfAddStdDialog::OnProfileChanged()
{
    if (!m_bReady) return;
    SelectProfileLine(nullptr, nullptr, nullptr);
    // The clicked profile may have left the profile set while the task was running. A preview that
    // rests on it is then removed, and the pointer is not used for a new one.
    if (m_pProfile && !HoldsProfile(m_pProfileSet, m_pProfile)) {
        DeletePreviewLine();
        Redraw();
        return;
    }
    // The old point is dropped before the new search, so an empty m_pRefPoint afterwards means
    // that the mask matched nothing. The preview is then removed instead of staying at the former
    // point.
    m_pRefPoint.reset();
    if (m_iPlacement == kAtPoint) {
        SetReferencePoint(&m_strMask, m_pProfile, &m_iHorizonArg, &m_iLineSub);
        if (!m_pRefPoint) {
            DeletePreviewLine();
            Redraw();
            return;
        }
    }
    OnValueChanged();
}

void KxProfAddStdDialog::OnValueChanged()
{
    // A preview needs a template with enough points and a profile set, and away from the axis also
    // the clicked profile; at a point it needs the reference point as well. If one of these is
    // missing, the function ends without building anything.
    if (!m_bReady || !m_pStdProfile || !m_bHasPreview || !m_pProfileSet) return;
    if (m_iPlacement == kAtPoint && !m_pRefPoint) return;
    if (m_iPlacement != kAtAxis && !m_pProfile) return;
    UpdateData(true);
    const double dx = NumberOfText(m_strDistance);
    const double dy = NumberOfText(m_strHeight);
    std::vector<KxPoint> points;
    for (std::int64_t k = 0; k < m_pStdProfile->GetPointCount(); ++k) {
        // A template point for which CalcStandardPoint fails is left out, and the preview line
        // then joins its neighbours directly.
        KxPoint placed;
        if (!m_pProfileSet->CalcStandardPoint(m_pStdProfile->GetPoint(k, nullptr), dx, dy, m_iDistanceMode,
                                              m_iHeightMode, m_iPlacement, m_pProfile, m_iHorizonArg,
                                              m_pRefPoint.get(), &placed))
            continue;
        points.push_back(placed);
    }
    // The new points are gathered in a local vector because DeletePreviewLine clears
    // m_previewPoints. For the same reason the two preview slots are filled after it: the marker
    // of the reference point in the first, the line in the second.
    DeletePreviewLine();
    m_previewPoints = points;
    m_pPreview[0] = CreateMarker(m_pSheet, m_pRefPoint.get());
    m_pPreview[1] = BuildPolylinePreview(m_pSheet, m_previewPoints, 1);
    Redraw();
}

void KxProfAddStdDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                     tagDRAWDESC* element)
{
    KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
    // Just a plain left press goes on: flags must equal 1, so further bits set beside it end the
    // function here. The base class has taken the click by then, and the preview follows from its
    // result.
    if (flags != kxprofaddstddialog::kLeftPress || !m_bReady) return;
    m_iPlacement = std::max(ComboSelection(kPlacementCombo), 0);
    OnValueChanged();
    SetFocus();
}

// ---- Insertion ----------------------------------------------------------------------------------------------------

void KxProfAddStdDialog::OnOK()
{
    using namespace kxprofaddstddialog;
    if (!m_bReady || !m_pDoc || !TakeNumberFields({kDistanceEdit, kHeightEdit}, 0) || !UpdateData(true)) return;
    // Without a template, and below without a project, the user is led to the matching choice and
    // the function ends. OK has to be pressed again, which repeats the checks from the start.
    if (!m_pStdProfile) {
        Feedback().Ask(Module(), kHelpId, kInformationBox, 0, kNoProfileText);
        OnSelectStdProfile();
        return;
    }
    if (!m_pHorProject) {
        OnSelectHorizon();
        return;
    }
    m_iPlacement = std::max(ComboSelection(kPlacementCombo), 0);
    if (m_iPlacement != kAtAxis && !m_pProfile) {
        Feedback().Ask(Module(), kHelpId, kInformationBox, 0, kNoHorizonText);
        return;
    }
    if (m_iPlacement == kAtPoint) {
        // A comma or a hyphen in the mask can stand for several points, as in "1,4-6", so the user
        // has to agree first. An answer other than 1 ends the function with nothing inserted.
        if ((m_strMask.contains(u',') || m_strMask.contains(u'-')) &&
            Feedback().Ask(Module(), kHelpId, kWarning, 0, kManyPointsText, m_strMask) != 1)
            return;
        SetReferencePoint(&m_strMask, m_pProfile, &m_iHorizonArg, &m_iLineSub);
        // A reference point missing in this sheet does not rule out the insertion: the user may go
        // on with answer 1. AddProfStandard receives the range points and not m_pRefPoint.
        if (!m_pRefPoint && Feedback().Ask(Module(), kHelpId, kWarning, 0, kNoMaskPointText, m_strMask,
                                           m_pSheet ? m_pSheet->GetName() : QString()) != 1)
            return;
    }
    m_iLineNo = m_iHorizonArg;
    // With no station collected there is nothing to insert into, so the focus moves to the station
    // list and the dialog stays open with its inputs.
    if (CollectStations(int(kHorizonInUseText), nullptr, nullptr, nullptr) == 0) {
        if (m_pStationList) m_pStationList->kxw::Wnd::SetFocus();
        return;
    }
    // This copies pointers, not points, so DeleteRangePoints has to wait until AddProfStandard has
    // returned. The list is passed on for the placement at a point; the other placements pass
    // null.
    std::vector<void*> points(m_arrRangePoints.begin(), m_arrRangePoints.end());
    const double dx = NumberOfText(m_strDistance);
    const double dy = NumberOfText(m_strHeight);
    m_pDoc->AddProfStandard(m_pStdProfile.get(), m_pHorProject, dx, dy, m_iDistanceMode, m_iHeightMode, &m_ObjInfo,
                            m_iPlacement, m_pProfile, m_iHorizonArg, m_arrSheets,
                            m_iPlacement == kAtPoint ? &points : nullptr);
    DeleteRangePoints();
    // The plans hold new profiles now.
    m_pProfile = nullptr;
    EndTask();
    SaveINI(1);
    KxEditProfDialog::OnOK();
}
