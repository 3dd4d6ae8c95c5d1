// KxParallelLineDialog: parallels of the ticked polylines with new points, heights by mode, masks and correction.

#include "linecons/ui/KxParallelLineDialog.h"

#include "api/KxDatum.h"
#include "api/KxParallelSource.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <cmath>
#include <vector>

namespace kxparallellinedialog
{
const QString kModule = QStringLiteral("LineDlg");
const QString kTitles = QStringLiteral("Linien-Name      |Code   |Start       |Status ");
const QString kModes[] = {QStringLiteral("Abstand (Originalhöhe)"), QStringLiteral("Abstand + feste Höhe"),
                          QStringLiteral("Abstand + Delta-H"), QStringLiteral("Abstand + Neigung"),
                          QStringLiteral("Neigung + Delta-H  ")};
const QString kHeightText = QStringLiteral("&Höhe (m)");
const QString kDeltaText = QStringLiteral("&Delta-H (m)");
const QString kSummaryText = QStringLiteral("%1 Parallele(n)%2");
const QString kSummaryOfText = QStringLiteral(" - zu %1 Linie(n)");
const QString kNotBuildable = QStringLiteral("%Id von %Id Parallele(n) nicht konstruierbar!|%Id einfügen|Zurück");
const QString kDeadAngle =
    QStringLiteral("Der Punkt '%s' liegt in einem Toten Winkel der Linie '%s'.\n\nDaher kann kein "
                   "Parallelenabstand ermittelt werden.");
const QString kRefused = QStringLiteral("Die Parallelen konnten nicht gebildet werden: '%s' wurde nicht "
                                        "angenommen.\n\nEs wurde nichts geändert.");
constexpr double kMinDistance = 0.00001;
constexpr double kMinSlope = 0.00001;
constexpr int kStatusColumn = 3;

QString Number(double value)
{
    return FormatDouble(value, 3, 0, 1);
}
} // namespace kxparallellinedialog

KXW_REGISTER_RESOURCES(KxParallelLineDialog)
{
    using D = KxParallelLineDialog;
    kxw::Dlg d(D::kTemplateId, u"Parallele Linie");
    d.font(u"Microsoft Sans Serif", 8)
        .size(214, 274)
        .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 200, 100);
    d.group(D::kModeGroup, u"&Parallelen mit").at(7, 110, 200, 92);
    d.dropList(D::kMode).at(14, 121, 110, 80);
    d.label(D::kDistanceLabel, u"&Abstand (m)").at(14, 139, 56, 9);
    d.edit(D::kDistance).at(72, 137, 52, 12);
    d.label(D::kHint, u"(durch Punkt\n= anklicken)").at(130, 135, 70, 18);
    d.radio(D::kRight, u"&rechts").at(130, 137, 36, 10);
    d.radio(D::kLeft, u"&links").at(168, 137, 36, 10);
    d.label(D::kHeightLabel, u"&Höhe (m)").at(14, 157, 56, 9);
    d.edit(D::kHeight).at(72, 155, 52, 12);
    d.label(D::kSlopeLabel, u"&Neigung").at(14, 173, 56, 9);
    d.edit(D::kSlope).at(72, 171, 52, 12);
    d.check(D::kCorrection, u"&Reduktion").at(14, 188, 60, 10);
    d.button(D::kDefinition, u"&Definition...").at(130, 185, 70, 14);
    d.end();
    d.group(D::kObjectsGroup, u"Neue Objekte").at(7, 205, 200, 44);
    d.label(D::kLineMaskLabel, u"&Linien...").at(14, 217, 36, 9);
    d.edit(D::kLineMask).at(52, 215, 70, 12);
    d.check(D::kUseLineType, u"").at(126, 216, 10, 10);
    d.button(D::kLineType, u"Objektart...").at(140, 214, 60, 14);
    d.label(D::kPointMaskLabel, u"&Punkt...").at(14, 233, 36, 9);
    d.edit(D::kPointMask).at(52, 231, 70, 12);
    d.check(D::kUsePointType, u"").at(126, 232, 10, 10);
    d.button(D::kPointType, u"Objektart...").at(140, 230, 60, 14);
    d.end();
    d.label(D::kSummary, u"").at(7, 256, 140, 9);
    d.defButton(IDOK, u"OK").at(157, 253, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxParallelLineDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELENDOK, KxParallelLineDialog::kMode, &KxParallelLineDialog::OnModeChanged)
    .onControl(kxm::EN_CHANGE, KxParallelLineDialog::kDistance, &KxParallelLineDialog::OnDistanceChanged)
    .onControl(kxm::EN_CHANGE, KxParallelLineDialog::kHeight, &KxParallelLineDialog::OnHeightChanged)
    .onControl(kxm::EN_CHANGE, KxParallelLineDialog::kSlope, &KxParallelLineDialog::OnSlopeChanged)
    .onControl(kxm::BN_CLICKED, KxParallelLineDialog::kRight, &KxParallelLineDialog::OnSideClicked)
    .onControl(kxm::BN_CLICKED, KxParallelLineDialog::kLeft, &KxParallelLineDialog::OnSideClicked)
    .onControl(kxm::BN_CLICKED, KxParallelLineDialog::kCorrection, &KxParallelLineDialog::OnCorrectionClicked)
    .onControl(kxm::BN_CLICKED, KxParallelLineDialog::kDefinition, &KxParallelLineDialog::OnDefinitionClicked)
    .onControl(kxm::BN_CLICKED, KxParallelLineDialog::kLineType, &KxParallelLineDialog::OnLineTypeClicked)
    .onControl(kxm::BN_CLICKED, KxParallelLineDialog::kPointType, &KxParallelLineDialog::OnPointTypeClicked)
    .onControl(kxm::BN_CLICKED, KxParallelLineDialog::kUseLineType, &KxParallelLineDialog::OnUseTypeClicked)
    .onControl(kxm::BN_CLICKED, KxParallelLineDialog::kUsePointType, &KxParallelLineDialog::OnUseTypeClicked)
    .on(kxm::ListCheck, &KxParallelLineDialog::OnListCheck)
    .on(kxm::ListClick, &KxParallelLineDialog::OnListClick);

KxParallelLineDialog::KxParallelLineDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxTaskDialog(kTemplateId, parent)
{
    m_pBase = base;
    Create(kTemplateId, parent);
}

KxParallelLineDialog::~KxParallelLineDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

bool KxParallelLineDialog::OnInitDialog()
{
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    const tag_OBJINFO empty;
    m_strLineType = m_strPointType = KxObjectTypes::ObjInfoToString(empty);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("ZMODE"), &m_settings.mode);
    LoadINI(QStringLiteral("DIST"), &m_strDistance);
    LoadINI(QStringLiteral("ELEV"), &m_settings.elevation);
    LoadINI(QStringLiteral("DELTA"), &m_settings.delta);
    LoadINI(QStringLiteral("SLOPE"), &m_strSlope);
    LoadINI(QStringLiteral("LNAME"), &m_settings.lineMask);
    LoadINI(QStringLiteral("PNAME"), &m_settings.pointMask);
    LoadINI(QStringLiteral("LTYPE"), &m_strLineType);
    LoadINI(QStringLiteral("PTYPE"), &m_strPointType);
    LoadINI(QStringLiteral("USELTYP"), &m_nUseLineType);
    LoadINI(QStringLiteral("USEPTYP"), &m_nUsePointType);
    LoadINI(QStringLiteral("COLUMNWDT"), &m_strColumns);
    LoadINI(1, QStringLiteral("ParallelLineDialog"));
    if (m_settings.mode < 0 || m_settings.mode > KxParallelBuilder::kSlopeDelta) m_settings.mode = 0;
    AddBands();
    KxTaskDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes()) {
        types->ObjInfoFromString(m_strLineType, &m_settings.lineType, 0, 0);
        types->ObjInfoFromString(m_strPointType, &m_settings.pointType, 0, 0);
    }
    if (KxProject* project = GetProject()) m_pSource = project->MakeParallelSource();
    FillList();
    for (const int id : {kLineMask, kPointMask})
        if (auto* edit = GetDlgItemAs<kxw::Edit>(id)) edit->SetLimitText(KxPointArray::GetNameMaxLen());
    SetText(kLineMask, m_settings.lineMask);
    SetText(kPointMask, m_settings.pointMask);
    CheckDlgButton(kUseLineType, m_nUseLineType ? 1 : 0);
    CheckDlgButton(kUsePointType, m_nUsePointType ? 1 : 0);
    OnUseTypeClicked();
    m_pTypePreview = std::make_unique<KxObjectTypePreview>(*this);
    ShowTypePreview(kLineType, m_settings.lineType);
    ShowTypePreview(kPointType, m_settings.pointType);
    KxProject* project = GetProject();
    const bool canReduce = project && project->CanReduceObs();
    Enable(kCorrection, canReduce);
    CheckDlgButton(kCorrection, canReduce && KxDatum::PresetReduction() ? 1 : 0);
    m_settings.correction = IsDlgButtonChecked(kCorrection) != 0;
    if (auto* modes = GetDlgItemAs<kxw::ComboBox>(kMode)) {
        for (const QString& text : kxparallellinedialog::kModes)
            modes->AddString(text);
        modes->SetCurSel(m_settings.mode);
    }
    SetText(kDistance, m_strDistance);
    SetText(kSlope, m_strSlope);
    m_settings.distance = GetDouble(m_strDistance);
    CheckRadioButton(kRight, kLeft, m_settings.distance < 0.0 ? kLeft : kRight);
    m_bReady = true;
    ApplyMode();
    InitDraw(1);
    return true;
}

void KxParallelLineDialog::AddBands()
{
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    // In a band the controls are laid out from left to right: the group box comes last, so that the controls
    // inside keep their places while the box widens.
    const std::vector<std::vector<int>> groups{{kMode, kDistanceLabel, kDistance, kHint, kRight, kLeft, kHeightLabel,
                                                kHeight, kSlopeLabel, kSlope, kCorrection, kDefinition, kModeGroup},
                                               {kLineMaskLabel, kLineMask, kUseLineType, kLineType, kPointMaskLabel,
                                                kPointMask, kUsePointType, kPointType, kObjectsGroup}};
    for (const std::vector<int>& group : groups) {
        const int band = AddResizingBand(0);
        for (const int id : group)
            AddResizingCtrl(band, unsigned(id), id == group.back() ? 2 : 0);
    }
    const int last = AddResizingBand(0);
    AddResizingCtrl(last, kSummary, 2);
    AddResizingCtrl(last, IDOK, 0);
}

void KxParallelLineDialog::FillList()
{
    KxProject* project = GetProject();
    auto list = std::make_unique<KxListCtrl>();
    if (!project || !list->Create(kList, this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(kxparallellinedialog::kTitles, 1.0);
    m_pList->SetColumnWidths(m_strColumns);
    for (int column = 0; column < 4; ++column)
        m_pList->SetSortModus(column, 2, 1);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(1, 1);
    const char16_t separator = m_pList->GetSeparator();
    for (std::int64_t k = 0; k < project->GetLineCount(0); ++k) {
        const std::int64_t first = project->GetLineVertexCount(k) > 0 ? project->GetLineVertex(k, 0) : -1;
        const QStringList columns{project->GetLineName(k), project->GetLineCode(k),
                                  first >= 0 ? project->GetPointName(first, 0) : QString(), QString()};
        m_pList->InsertItem(int(k), columns.join(QChar(separator)), std::uint64_t(k), 0);
    }
    std::int64_t active = project->GetActiveLineIndex();
    if (active < 0 && project->GetLineCount(0) > 0) {
        active = 0;
        project->ActivateLineAt(0);
    }
    if (active >= 0) MakeCurrent(active, true);
}

std::int64_t KxParallelLineDialog::LineOf(int row) const
{
    return row < 0 || !m_pList ? -1 : std::int64_t(m_pList->GetKey(row));
}

bool KxParallelLineDialog::MakeCurrent(std::int64_t line, bool toggle)
{
    const int row = line < 0 || !m_pList ? -1 : m_pList->SeekIndexOfKey(std::uint64_t(line));
    if (row < 0) return false;
    m_pList->SetCurSel(row);
    if (toggle) m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
    return true;
}

std::vector<std::int64_t> KxParallelLineDialog::TickedLines() const
{
    std::vector<std::int64_t> lines;
    if (!m_pList) return lines;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row)) lines.push_back(LineOf(row));
    return lines;
}

void KxParallelLineDialog::SetText(int id, const QString& text)
{
    const bool ready = m_bReady;
    m_bReady = false;
    SetDlgItemText(id, text);
    m_bReady = ready;
}

void KxParallelLineDialog::Show(int id, bool show)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxParallelLineDialog::Enable(int id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

void KxParallelLineDialog::DropCaughtPoint()
{
    m_nCaught = -1;
}

double KxParallelLineDialog::SlopeValue() const
{
    return GetInclinationOfString(GetDlgItemText(kSlope));
}

void KxParallelLineDialog::OnModeChanged()
{
    if (!m_bReady) return;
    ApplyMode();
}

void KxParallelLineDialog::ApplyMode()
{
    using namespace kxparallellinedialog;
    const auto* modes = GetDlgItemAs<kxw::ComboBox>(kMode);
    const int mode = modes && modes->GetCurSel() >= 0 ? modes->GetCurSel() : m_settings.mode;
    m_settings.mode = mode;
    DropCaughtPoint();
    const int ids[] = {kHeightLabel, kHeight, kSlopeLabel, kSlope};
    for (int k = 0; k < 4; ++k)
        Show(ids[k], k < 2 * mode);
    SetText(kHeightLabel, mode <= KxParallelBuilder::kFixed ? kHeightText : kDeltaText);
    SetText(kHeight, Number(mode <= KxParallelBuilder::kFixed ? m_settings.elevation : m_settings.delta));
    const bool slopeMode = mode == KxParallelBuilder::kSlopeDelta;
    for (const int id : {int(kSlopeLabel), int(kSlope)})
        Enable(id, mode != KxParallelBuilder::kDelta);
    for (const int id : {int(kHeightLabel), int(kHeight)})
        Enable(id, mode != KxParallelBuilder::kSlope);
    for (const int id : {int(kDistanceLabel), int(kDistance)})
        Enable(id, !slopeMode);
    Recompute();
    UpdateInterface();
}

void KxParallelLineDialog::Recompute()
{
    using namespace kxparallellinedialog;
    const double distance = std::fabs(m_settings.distance);
    switch (m_settings.mode) {
    case KxParallelBuilder::kFixed:
        m_settings.elevation = GetDouble(GetDlgItemText(kHeight));
        break;
    case KxParallelBuilder::kDelta:
        m_settings.delta = GetDouble(GetDlgItemText(kHeight));
        SetText(kSlope,
                distance > kMinDistance ? Number(m_settings.delta / distance * 100.0) + u'%' : QStringLiteral("?"));
        break;
    case KxParallelBuilder::kSlope:
        m_settings.delta = SlopeValue() * distance;
        SetText(kHeight, Number(m_settings.delta));
        break;
    case KxParallelBuilder::kSlopeDelta: {
        m_settings.delta = GetDouble(GetDlgItemText(kHeight));
        const bool left = IsDlgButtonChecked(kLeft) != 0;
        if (KxParallelBuilder::SlopeDistance(m_settings.delta, SlopeValue(), left, &m_settings.distance)) {
            SetText(kDistance, Number(m_settings.distance));
            break;
        }
        // Without a slope there is no distance: nothing is built at the one shown before.
        m_settings.distance = 0.0;
        SetText(kDistance, QStringLiteral("?"));
        break;
    }
    default:
        break;
    }
}

void KxParallelLineDialog::OnDistanceChanged()
{
    if (!m_bReady) return;
    DropCaughtPoint();
    m_settings.distance = GetDouble(GetDlgItemText(kDistance));
    CheckRadioButton(kRight, kLeft, m_settings.distance < 0.0 ? kLeft : kRight);
    Recompute();
    UpdateInterface();
}

void KxParallelLineDialog::OnHeightChanged()
{
    if (!m_bReady) return;
    if (m_settings.mode == KxParallelBuilder::kSlopeDelta) {
        const double edited = GetDouble(GetDlgItemText(kHeight));
        const double matched = KxParallelBuilder::MatchSign(edited, SlopeValue());
        if (matched != edited) SetText(kHeight, kxparallellinedialog::Number(matched));
    }
    Recompute();
    UpdateInterface();
}

void KxParallelLineDialog::OnSlopeChanged()
{
    if (!m_bReady) return;
    if (m_settings.mode == KxParallelBuilder::kSlopeDelta) {
        const double edited = SlopeValue();
        const double matched = KxParallelBuilder::MatchSign(edited, GetDouble(GetDlgItemText(kHeight)));
        if (matched != edited) SetText(kSlope, kxparallellinedialog::Number(matched * 100.0) + u'%');
    }
    Recompute();
    UpdateInterface();
}

void KxParallelLineDialog::OnSideClicked()
{
    if (!m_bReady) return;
    Recompute();
    UpdateInterface();
}

void KxParallelLineDialog::UpdateInterface()
{
    const bool below = m_settings.mode < KxParallelBuilder::kSlopeDelta;
    const bool one = TickedLines().size() == 1;
    m_nWanted = below && one ? 1u : 0u;
    if (!m_nWanted) DropCaughtPoint();
    Show(kHint, below);
    Enable(kHint, below && one);
    Show(kRight, !below);
    Show(kLeft, !below);
    CountParallels();
    NotifyChanged(0, nullptr);
}

void KxParallelLineDialog::OnCorrectionClicked()
{
    m_settings.correction = IsDlgButtonChecked(kCorrection) != 0;
    UpdateInterface();
}

void KxParallelLineDialog::OnDefinitionClicked()
{
    KxProject* project = GetProject();
    kxw::Wnd* button = GetDlgItem(kDefinition);
    if (!project || !button) return;
    const QPoint at = button->GetWindowRect().topLeft() + QPoint(2, 1);
    if (!project->QueryDatumPages(&at, 7, 4, Feedback())) return;
    const bool canReduce = project->CanReduceObs() != 0;
    if (!canReduce) CheckDlgButton(kCorrection, 0);
    Enable(kCorrection, canReduce);
    m_settings.correction = IsDlgButtonChecked(kCorrection) != 0;
    UpdateInterface();
}

void KxParallelLineDialog::OnLineTypeClicked()
{
    KxProject* project = GetProject();
    if (!project || !project->QueryLineType(GetDlgItemText(kLineMask), m_settings.lineType, Feedback())) return;
    m_strLineType = KxObjectTypes::ObjInfoToString(m_settings.lineType);
    ShowTypePreview(kLineType, m_settings.lineType);
}

void KxParallelLineDialog::OnPointTypeClicked()
{
    KxProject* project = GetProject();
    if (!project || !project->QueryPointType(GetDlgItemText(kPointMask), m_settings.pointType, Feedback())) return;
    m_strPointType = KxObjectTypes::ObjInfoToString(m_settings.pointType);
    ShowTypePreview(kPointType, m_settings.pointType);
}

void KxParallelLineDialog::ShowTypePreview(int button, const tag_OBJINFO& info)
{
    if (!m_pTypePreview) return;
    if (info.pObjType && !info.pObjType->GetShortDesc().isEmpty())
        m_pTypePreview->SetPreview(button, info, 2);
    else
        SetDlgItemText(button, QStringLiteral("Objektart..."));
}

void KxParallelLineDialog::OnUseTypeClicked()
{
    Enable(kLineType, IsDlgButtonChecked(kUseLineType) != 0);
    Enable(kPointType, IsDlgButtonChecked(kUsePointType) != 0);
}

void KxParallelLineDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM)
{
    UpdateInterface();
}

void KxParallelLineDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0) return;
    if (KxProject* project = GetProject()) project->ActivateLineAt(LineOf(click.row));
    NotifyChanged(0, nullptr);
}

void KxParallelLineDialog::CountParallels()
{
    int ticked = 0, constructible = 0;
    KxProject* project = GetProject();
    if (m_pList && project && m_pSource) {
        KxParallelBuilder builder(*project, *m_pSource, Feedback());
        for (int row = 0; row < m_pList->GetItemCount(); ++row) {
            if (!m_pList->GetCheck(row)) continue;
            ++ticked;
            const bool can = std::fabs(m_settings.distance) > kxparallellinedialog::kMinDistance &&
                             m_pSource->CanParallel(LineOf(row), builder.LineDistance(LineOf(row), m_settings));
            m_pList->SetItemText(row, kxparallellinedialog::kStatusColumn, can ? QString() : QStringLiteral("x"));
            if (can) ++constructible;
        }
    }
    m_nTicked = ticked;
    m_nConstructible = constructible;
    ShowSummary();
}

void KxParallelLineDialog::ShowSummary()
{
    using namespace kxparallellinedialog;
    Enable(IDOK, m_nConstructible > 0);
    if (m_nTicked == m_nShownTicked && m_nConstructible == m_nShownConstructible) return;
    m_nShownTicked = m_nTicked;
    m_nShownConstructible = m_nConstructible;
    SetText(kSummary, kSummaryText.arg(m_nConstructible)
                          .arg(m_nConstructible != m_nTicked ? kSummaryOfText.arg(m_nTicked) : QString()));
}

int KxParallelLineDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    const std::vector<std::int64_t> ticked = TickedLines();
    if (!m_bReady || !project || !m_pSource || m_settings.mode >= KxParallelBuilder::kSlopeDelta || ticked.size() != 1)
        return 0;
    if (index < 0 || index >= project->GetPointCount() || (project->GetPointValidity(index) & 3u) != 3u) return 0;
    const KxPoint3D p = project->GetPoint3D(index);
    double offset = 0.0;
    KxPoint foot;
    const int found = m_pSource->OffsetPoint(ticked.front(), p.x, p.y, &offset, &foot);
    if (found == -2) {
        Feedback().Ask(kxparallellinedialog::kModule, kTemplateId, 1050, 0, kxparallellinedialog::kDeadAngle,
                       project->GetPointName(index, 0), project->GetLineName(ticked.front()));
        return 0;
    }
    if (found == 0) return 0;
    m_nCaught = index;
    m_caughtFoot = foot;
    if (m_settings.correction) offset = m_pSource->ReduceDist(ticked.front(), offset, 0, 0.0);
    m_settings.distance = offset;
    const int decimals = std::max(0, KxCoreServices::Get().GetDecimals(0) - 1);
    SetText(kDistance, FormatDouble(offset, decimals));
    CheckRadioButton(kRight, kLeft, offset < 0.0 ? kLeft : kRight);
    Recompute();
    CountParallels();
    NotifyChanged(0, nullptr);
    return 1;
}

int KxParallelLineDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    KxProject* project = GetProject();
    if (!m_bReady || flags != 1 || !project) return 0;
    const std::int64_t line = project->FindNearestLine(x, y, tolerance);
    const bool toggle = kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0;
    if (line < 0 || !MakeCurrent(line, toggle)) return 0;
    project->ActivateLineAt(line);
    UpdateInterface();
    return 1;
}

void KxParallelLineDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                std::uint32_t colour, double)
{
    KxProject* project = GetProject();
    if (!dc || !project || !m_pList) return;
    std::uint32_t active = colour, selection = colour;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) {
        active = layers->GetActiveColor(colour);
        selection = layers->GetSelColor();
    }
    const QPen previous = dc->GetPen();
    const int current = m_pList->GetCurSel();
    if (m_pSource && std::fabs(m_settings.distance) > kxparallellinedialog::kMinDistance) {
        KxParallelBuilder builder(*project, *m_pSource, Feedback());
        for (int row = 0; row < m_pList->GetItemCount(); ++row) {
            if (!m_pList->GetCheck(row)) continue;
            const double distance = builder.LineDistance(LineOf(row), m_settings);
            if (row != current && std::fabs(distance) > 0.000001) {
                dc->SelectPen(QPen(kxw::ColorFromRef(selection), 1));
                project->DrawLine(dc, LineOf(row), pixelX, orgX, pixelY, orgY);
            }
            dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1));
            const bool built = m_pSource->DrawParallel(dc, LineOf(row), pixelX, orgX, pixelY, orgY, distance);
            if (!built && row == current) DropCaughtPoint();
        }
    }
    CountParallels();
    if (m_nCaught >= 0) {
        dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1));
        const KxPoint3D p = project->GetPoint3D(m_nCaught);
        dc->MoveTo(GetDrawPoint(p.x, p.y, pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(m_caughtFoot, pixelX, orgX, pixelY, orgY));
    }
    if (current >= 0) {
        QPen pen(kxw::ColorFromRef(active), 1);
        if (!m_pList->GetCheck(current)) pen.setStyle(Qt::DotLine);
        dc->SelectPen(pen);
        project->DrawLine(dc, LineOf(current), pixelX, orgX, pixelY, orgY);
    }
    dc->SelectPen(previous);
}

void KxParallelLineDialog::ReadControls()
{
    m_strDistance = GetDlgItemText(kDistance);
    m_strSlope = GetDlgItemText(kSlope);
    m_settings.lineMask = GetDlgItemText(kLineMask).trimmed();
    m_settings.pointMask = GetDlgItemText(kPointMask).trimmed();
    m_nUseLineType = IsDlgButtonChecked(kUseLineType);
    m_nUsePointType = IsDlgButtonChecked(kUsePointType);
    m_settings.useLineType = m_nUseLineType != 0;
    m_settings.usePointType = m_nUsePointType != 0;
    m_settings.correction = IsDlgButtonChecked(kCorrection) != 0;
    m_settings.noElevation =
        m_settings.mode == KxParallelBuilder::kFixed && GetDlgItemText(kHeight).trimmed().isEmpty();
    Recompute();
}

void KxParallelLineDialog::OnOK()
{
    using namespace kxparallellinedialog;
    KxProject* project = GetProject();
    if (!project || !m_pSource) return;
    ReadControls();
    CountParallels();
    if (m_nConstructible <= 0) return;
    if (m_nTicked != m_nConstructible && Feedback().Ask(kModule, kTemplateId, 1085, 0, kNotBuildable,
                                                        m_nTicked - m_nConstructible, m_nTicked, m_nConstructible) != 1)
        return;
    m_settings.closeTolerance = KxCoreServices::Get().GetTolerance(2, 0);
    KxParallelBuilder builder(*project, *m_pSource, Feedback());
    const KxParallelBuilder::Outcome outcome = builder.Build(TickedLines(), m_settings);
    if (outcome.failed) {
        Feedback().Ask(kModule, kTemplateId, 1090, 0, kRefused, outcome.refused);
        NotifyChanged(1, nullptr);
        return;
    }
    SetText(kLineMask, m_settings.lineMask);
    SaveSettings();
    KxTaskDialog::OnOK();
}

void KxParallelLineDialog::SaveSettings()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_strColumns = m_pList->GetColumnWidths();
    if (m_settings.mode == KxParallelBuilder::kSlopeDelta)
        m_strDistance = kxparallellinedialog::Number(m_settings.distance);
    SaveINI(1);
}
