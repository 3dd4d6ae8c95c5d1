// KxNameByStationsDialog: the reference, limits and mask, the picks, the preview of the limits and the renaming.

#include "ptnames/ui/KxNameByStationsDialog.h"

#include "api/KxAxes.h"
#include "api/KxCorridorAxisLink.h"
#include "api/KxCorridorPath.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "ptnames/KxNamingReport.h"
#include "ptnames/KxStationPointNames.h"
#include "ptselect/KxLineCorridorPath.h"
#include "utilities/KxNumbers.h"

#include <QPen>

#include <cmath>

namespace kxnamebystationsdialog
{
/// Parallels closer to the reference than this (m) are not drawn.
constexpr double kLeastOffset = 0.001;
/// Arcs of the preview by points at most this far apart (rad).
constexpr double kArcStep = 0.05;

// OnOK shows this when MakeReference yields no path; fromUtf8 is needed because the literal holds
// an umlaut.
QString NoReferenceText()
{
    return QString::fromUtf8("Entlang der gewählten Linie oder Achse lassen sich keine Stationen bestimmen: sie "
                             "braucht mindestens zwei Punkte mit Lage an verschiedenen Orten.");
}
} // namespace kxnamebystationsdialog

KXW_REGISTER_RESOURCES(KxNameByStationsDialog)
{
    using D = KxNameByStationsDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, u"Punkte nach Station nummerieren");
    d.font(u"Microsoft Sans Serif", 8).size(250, 150);
    KxEditRangeDialog::AddRangeGroup(d, 7, 7, 110);
    d.radio(D::kLineRadio, u"&Linie", Group | TabStop).at(125, 10, 50, 10);
    d.radio(D::kAxisRadio, u"A&chse").at(180, 10, 50, 10);
    d.dropList(D::kReferenceList).at(125, 24, 118, 80);
    d.label(-1, u"A&bstand (links / rechts)").at(7, 60, 110, 10);
    d.edit(D::kLeftEdit).at(125, 58, 55, 14);
    d.edit(D::kRightEdit).at(188, 58, 55, 14);
    d.label(-1, u"&Namensmaske").at(7, 80, 110, 10);
    d.edit(D::kMaskId).at(125, 78, 118, 14);
    d.check(D::kIncrementId, u"Name &inkrementieren").at(125, 96, 118, 10);
    d.check(D::kReportId, u"&Protokoll").at(7, 130, 60, 10);
    d.defButton(IDOK, u"OK").at(189, 128, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    // The main view's task function starts the dialog under its class name.
    KxProjectDialogFamily::Register(QStringLiteral("KxNameByStationsDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        // Without a project no dialog is made and the caller gets null.
        return call.project ? new KxNameByStationsDialog(call.project, static_cast<kxw::Wnd*>(call.view)) : nullptr;
    });
}

KXW_MAP(KxNameByStationsDialog, KxEditRangeDialog)
    .onControl(kxm::BN_CLICKED, KxNameByStationsDialog::kLineRadio, &KxNameByStationsDialog::OnLineRadio)
    .onControl(kxm::BN_CLICKED, KxNameByStationsDialog::kAxisRadio, &KxNameByStationsDialog::OnAxisRadio)
    .onControl(kxm::CBN_SELENDOK, KxNameByStationsDialog::kReferenceList, &KxNameByStationsDialog::OnReferenceChosen)
    .onControl(kxm::EN_CHANGE, KxNameByStationsDialog::kMaskId, &KxNameByStationsDialog::OnMaskChanged);

KxNameByStationsDialog::KxNameByStationsDialog(KxCoorBase* project, kxw::Wnd* view)
    : KxEditRangeDialog(kTemplateId, view, project)
{
    // Set before Create, which makes the window at once, so that the task already accepts picks of
    // both lines and alignments.
    m_nWanted = kWantLine | kWantAxis;
    Create(kTemplateId, view);
}

KxNameByStationsDialog::~KxNameByStationsDialog() = default;

void KxNameByStationsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditRangeDialog::DoDataExchange(dx);
    // The transferred value is the position in the radio group, so kLine = 0 and kAxis = 1 must
    // keep the order in which the template lists the two buttons.
    kxw::DDX_Radio(dx, kLineRadio, m_nKind);
    kxw::DDX_Text(dx, kLeftEdit, m_strLeft);
    kxw::DDX_Text(dx, kRightEdit, m_strRight);
    kxw::DDX_Text(dx, kMaskId, m_strMask);
    kxw::DDX_Check(dx, kIncrementId, m_nIncName);
    kxw::DDX_Check(dx, kReportId, m_nList);
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxNameByStationsDialog::OnInitDialog()
{
    // Filling controls can itself send change messages; while this is false the handlers, the
    // picks and Draw return at once and see no half-built state.
    m_bReady = false;
    m_nKind = kLine;
    m_strMask = QStringLiteral("SSSSS.sss");
    m_nIncName = 0;
    m_strLeft = QStringLiteral("-10.0");
    m_strRight = QStringLiteral("10.0");
    m_nList = 1;
    LoadINI(QStringLiteral("LEFT"), &m_strLeft);
    LoadINI(QStringLiteral("RIGHT"), &m_strRight);
    LoadINI(QStringLiteral("INCNAME"), &m_nIncName);
    LoadINI(QStringLiteral("LIST"), &m_nList);
    // This call names the section for the keys listed before it. LEFT, RIGHT, INCNAME and LIST go
    // to this section, ADDPNAME to the one named after it, so the order of these calls must be
    // kept.
    LoadINI(1, QStringLiteral("NameByStationsDialog"));
    LoadINI(QStringLiteral("ADDPNAME"), &m_strMask);
    LoadINI(2, QStringLiteral("IncrementNames"));
    // Comes after the members have their values, because EnableIncrement further down reads the
    // mask from its control and not from m_strMask.
    KxEditRangeDialog::OnInitDialog();
    // Without a project m_bReady stays false, so the handlers, the picks and Draw remain idle and
    // do not touch m_pBase.
    if (!m_pBase) return true;
    KxAxes* axes = m_pBase->GetAxes(1);
    // Alignments count as available only when the axis link exists too, since MakeReference needs
    // it to build their path.
    const bool anyAxis = axes && KxCorridorAxisLink::Get() && axes->GetCount() > 0;
    const bool anyLine = m_pBase->GetLineCount() > 0;
    if (kxw::Wnd* radio = GetDlgItem(kAxisRadio)) radio->EnableWindow(anyAxis);
    if (kxw::Wnd* radio = GetDlgItem(kLineRadio)) radio->EnableWindow(anyLine);
    KxCoorLine* active = m_pBase->GetActiveLine();
    m_nLine = active ? m_pBase->GetLineIndex(active) : -1;
    m_nAxis = anyAxis ? m_pBase->GetActiveAxis() : -1;
    // An active alignment goes before a line. With lines and active alignment 3 the kind is kAxis;
    // with lines but no active alignment it stays kLine; with alignments alone it is kAxis. With
    // neither, this line sets kAxis and the next one turns it back to kLine.
    if (!anyLine || (anyAxis && m_nAxis >= 0)) m_nKind = kAxis;
    if (!anyAxis) m_nKind = kLine;
    CheckRadioButton(kLineRadio, kAxisRadio, m_nKind == kAxis ? kAxisRadio : kLineRadio);
    FillReferences();
    EnableIncrement();
    InitDraw(0);
    m_bReady = true;
    return true;
}

void KxNameByStationsDialog::FillReferences()
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(kReferenceList);
    if (!combo) return;
    combo->ResetContent();
    if (m_nKind == kAxis) {
        KxAxes* axes = m_pBase->GetAxes(0);
        for (std::int64_t k = 0; axes && k < axes->GetCount(); ++k)
            combo->SetItemData(combo->AddString(axes->GetName(k).trimmed()), k);
    } else {
        for (std::int64_t k = 0; k < m_pBase->GetLineCount(); ++k)
            if (KxCoorLine* line = m_pBase->GetLine(k)) combo->SetItemData(combo->AddString(line->GetName(0)), k);
    }
    // Falls back to the first item when the remembered object is -1 or no longer listed.
    // ActivateChosen then stores what was really selected; an empty list leaves the remembered
    // index as it was.
    if (!SelectReference(m_nKind == kAxis ? m_nAxis : m_nLine) && combo->GetCount() > 0) combo->SetCurSel(0);
    ActivateChosen();
    combo->SetFocus();
}

int KxNameByStationsDialog::SelectReference(std::int64_t object)
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(kReferenceList);
    if (!combo || object < 0) return 0;
    for (int item = 0; item < combo->GetCount(); ++item) {
        if (combo->GetItemData(item) != object) continue;
        combo->SetCurSel(item);
        return 1;
    }
    return 0;
}

// Writes to m_nAxis or m_nLine depending on the present m_nKind, so it has to run before the kind
// changes. Without a selection the old index is kept.
void KxNameByStationsDialog::RememberChosen()
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(kReferenceList);
    const int item = combo ? combo->GetCurSel() : -1;
    if (item < 0) return;
    (m_nKind == kAxis ? m_nAxis : m_nLine) = combo->GetItemData(item);
}

void KxNameByStationsDialog::ActivateChosen()
{
    RememberChosen();
    if (m_nKind == kAxis && m_nAxis >= 0) m_pBase->ActivateAxis(m_nAxis);
    if (m_nKind == kLine && m_nLine >= 0) m_pBase->ActivateLineAt(m_nLine);
}

// The choice is stored under the old kind first; after the change of m_nKind an alignment index
// would land in m_nLine. FillReferences then restores the choice last made for the new kind.
void KxNameByStationsDialog::SwitchKind(int kind)
{
    if (kind == m_nKind) return;
    RememberChosen();
    m_nKind = kind;
    CheckRadioButton(kLineRadio, kAxisRadio, m_nKind == kAxis ? kAxisRadio : kLineRadio);
    FillReferences();
}

void KxNameByStationsDialog::OnLineRadio()
{
    if (m_bReady) SwitchKind(kLine);
}

void KxNameByStationsDialog::OnAxisRadio()
{
    if (m_bReady) SwitchKind(kAxis);
}

void KxNameByStationsDialog::OnReferenceChosen()
{
    if (!m_bReady) return;
    ActivateChosen();
    NotifyChanged(0, nullptr);
}

void KxNameByStationsDialog::OnMaskChanged()
{
    if (m_bReady) EnableIncrement();
}

void KxNameByStationsDialog::EnableIncrement()
{
    // Takes the text from the control, because m_strMask does not follow the typing and is
    // refreshed by UpdateData in OnOK.
    if (kxw::Wnd* check = GetDlgItem(kIncrementId))
        check->EnableWindow(KxStationPointNames::CanIncrement(GetTextOf(kMaskId)));
}

// ---- Picks ----------------------------------------------------------------------------------------------------

int KxNameByStationsDialog::CatchLine(std::int64_t index)
{
    if (!m_bReady || index < 0 || !m_pBase->GetLine(index)) return 0;
    // Stored before SwitchKind: the kind is still kAxis there, so RememberChosen writes to m_nAxis
    // and leaves this index alone, and FillReferences selects it in the new list.
    m_nLine = index;
    m_pBase->ActivateLineAt(index);
    if (m_nKind != kLine)
        SwitchKind(kLine);
    else
        SelectReference(index);
    NotifyChanged(0, nullptr);
    return 1;
}

int KxNameByStationsDialog::CatchAxis(std::int64_t index)
{
    KxAxes* axes = m_pBase ? m_pBase->GetAxes(0) : nullptr;
    // The same conditions as for the radio button in OnInitDialog, so a pick cannot switch to
    // alignments while that button is disabled for want of the link.
    if (!m_bReady || index < 0 || !axes || index >= axes->GetCount() || !KxCorridorAxisLink::Get()) return 0;
    m_nAxis = index;
    m_pBase->ActivateAxis(index);
    if (m_nKind != kAxis)
        SwitchKind(kAxis);
    else
        SelectReference(index);
    NotifyChanged(0, nullptr);
    return 1;
}

// Distances are not compared between the kinds: with kAxis chosen, an alignment within the
// tolerance wins even over a closer line. With kLine chosen, line = -1 and axis = 2, the result is
// CatchAxis(2), which also switches the radio buttons. Calls with flags other than 1 are left to
// others by returning 0.
int KxNameByStationsDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (!m_bReady || flags != 1) return 0;
    // The nearest element of the chosen kind, else the nearest of the other kind.
    KxAxes* axes = KxCorridorAxisLink::Get() ? m_pBase->GetAxes(0) : nullptr;
    const std::int64_t line = m_pBase->GetNearestLine(x, y, tolerance, -1);
    const std::int64_t axis = axes ? axes->GetNearestItem(x, y, tolerance, -1) : -1;
    if (m_nKind == kAxis && axis >= 0) return CatchAxis(axis);
    if (line >= 0) return CatchLine(line);
    return axis >= 0 ? CatchAxis(axis) : 0;
}

// ---- Reference and preview ------------------------------------------------------------------------------------

std::unique_ptr<KxCorridorPath> KxNameByStationsDialog::MakeReference(QString* name) const
{
    if (m_nKind == kAxis) {
        KxAxes* axes = m_pBase->GetAxes(0);
        KxCorridorAxisLink* link = KxCorridorAxisLink::Get();
        // The index is checked again at each use, because the dialog is modeless and the
        // alignments can change while it is open.
        if (!axes || !link || m_nAxis < 0 || m_nAxis >= axes->GetCount()) return nullptr;
        // The name is written before the path is built, so it can be filled although the result is
        // null; callers must test the path.
        if (name) *name = axes->GetName(m_nAxis).trimmed();
        return link->MakePath(*axes, m_nAxis);
    }
    KxCoorLine* line = m_nLine >= 0 ? m_pBase->GetLine(m_nLine) : nullptr;
    if (!line) return nullptr;
    if (name) *name = line->GetName(0).trimmed();
    return KxLineCorridorPath::FromLine(*line);
}

void KxNameByStationsDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                  std::uint32_t colour, double)
{
    if (!dc || !m_bReady) return;
    // Read from the controls, so the preview shows limits that have been typed but not yet
    // transferred to m_strLeft and m_strRight.
    const double left = GetDoubleOf(kLeftEdit);
    const double right = GetDoubleOf(kRightEdit);
    // Written as a negation so that a NaN on either side also ends the preview.
    if (!(left < right)) return;
    const std::unique_ptr<KxCorridorPath> path = MakeReference(nullptr);
    double from = 0.0;
    double to = 0.0;
    if (!path || !path->GetStationRange(&from, &to)) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const QPen viewPen = dc->GetPen();
    dc->SelectPen(QPen(kxw::ColorFromRef(layers ? layers->GetSelColor() : colour), 1, Qt::DotLine));
    for (const double offset : {left, right}) {
        // A limit of zero would lie on the reference itself. With -10 and 0 just the parallel at
        // -10 is drawn.
        if (std::abs(offset) <= kxnamebystationsdialog::kLeastOffset) continue;
        const auto curve = path->OffsetCurve(offset, from, to, kxnamebystationsdialog::kArcStep);
        for (std::size_t k = 0; k < curve.size(); ++k) {
            const QPoint at = GetDrawPoint(curve[k].first, curve[k].second, pixelX, orgX, pixelY, orgY);
            if (k == 0)
                dc->MoveTo(at);
            else
                dc->LineTo(at);
        }
    }
    // The view goes on drawing with this device context, so it gets its own pen back.
    dc->SelectPen(viewPen);
}

// ---- Naming ---------------------------------------------------------------------------------------------------

void KxNameByStationsDialog::OnOK()
{
    // UpdateData must run first: the limits, the mask and the check boxes below come from the
    // members it fills. If either step fails, the dialog stays open.
    if (!UpdateData(true) || !CheckRange()) return;
    RememberChosen();
    QString name;
    std::unique_ptr<KxCorridorPath> path = MakeReference(&name);
    if (!path) {
        Feedback().Ask(QStringLiteral("NameDlg"), kTemplateId, 1085, 0, kxnamebystationsdialog::NoReferenceText());
        return;
    }
    std::int64_t count = 0;
    const std::unique_ptr<std::int64_t[]> indices = GetRangeIndices(0, &count);
    // With a null array both ends of the range are the same null pointer, which gives an empty
    // vector, whatever count holds.
    const std::vector<std::int64_t> points(indices.get(), indices.get() + (indices ? count : 0));
    // The check box can still be ticked while EnableIncrement has disabled it, so the mask is
    // tested again here.
    const bool increment = m_nIncName == 1 && KxStationPointNames::CanIncrement(m_strMask);
    KxStationPointNames names;
    names.Compute(*path, *m_pBase->GetPointArray(), points, {GetDouble(m_strLeft), GetDouble(m_strRight)}, m_strMask,
                  increment);
    // The stations and new names are held by the names object from here on, so the path can go
    // before the project is changed.
    path.reset();
    const KxPointRenaming& renaming = names.GetRenaming();
    // Must be read before Apply; afterwards the project holds the new names and the report would
    // have no old ones to list.
    const QStringList oldNames = KxNamingReport::PresentNames(*m_pBase, renaming);
    // With nothing to rename Apply is skipped, but the report, the saving of the settings and the
    // closing still follow. A failed Apply leaves the dialog open and the settings unsaved.
    if (renaming.GetCount() > 0 && !renaming.Apply(*m_pBase, kTemplateId, Feedback())) return;
    KxReports* reports = m_nList ? KxCoreServices::Get().GetReports(1) : nullptr;
    if (reports) KxNamingReport::ListStationNames(*reports, *m_pBase, renaming, oldNames, name, names.GetStations());
    SaveINI(1);
    m_pBase->RefreshView(6);
    EndTask();
    KxTaskDialog::OnOK();
}
