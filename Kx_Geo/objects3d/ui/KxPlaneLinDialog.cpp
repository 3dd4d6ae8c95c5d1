// KxPlaneLinDialog: a shifted plane met by the project's spatial lines, the points stored and listed.

#include "objects3d/ui/KxPlaneLinDialog.h"

#include "api/KxGeoO3Dline.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxObjects3DFacade.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxO3DPick.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPen>

#include <cmath>

namespace
{
// The string table and the dialog template share this number; they stay apart because one is
// registered with AddString and the other with AddDialog.
constexpr unsigned kPlaneLinTitles = 24680;
constexpr int kPlaneLinVirtualControl = 0x11;
constexpr int kPlaneLinPreviewMode = 2;
const char* const kPlaneLinTitlesText = "Raumgerade         |Schnittpunkt    ";
const char* const kPlaneLinNotMetText = "%d Raumgeraden konnten nicht mit der Ebene geschnitten werden.";
// One part per list column, split at the bar. The first part is empty because the line's name in
// column 0 is not asked for; the second belongs to the point name in column 1.
const char* const kPlaneLinPromptText = "|Name des Schnittpunktes";
} // namespace

// The controls placed here come back by number in the band table of OnInitDialog, the plain labels
// 24682, 24684 and 24638 included. A control added or renumbered here needs its entry there as
// well.
KXW_REGISTER_RESOURCES(KxPlaneLinDialog)
{
    using D = KxPlaneLinDialog;
    using kxw::tpl::Style;
    kxw::Dlg d(D::kTemplate, u"Ebene mit Raumgeraden schneiden");
    d.font(u"Microsoft Sans Serif", 8).size(231, 182).style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(24682, u"Ebene:").at(7, 9, 30, 8);
    d.edit(D::kPlaneName, u"", Style(kxw::ws::EsReadOnly)).at(40, 7, 184, 12);
    d.label(24684, u"&Parallel verschieben um (m)").at(7, 25, 120, 8);
    d.edit(D::kPlaneShift).at(164, 23, 60, 12);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 40, 217, 86);
    d.label(24638, u"&Raumgeraden parallel in Höhe versetzen um (m)").at(7, 133, 172, 8);
    d.edit(D::kLineShift).at(182, 131, 42, 12);
    d.button(D::kPointType, u"&Punktart...").at(7, 147, 60, 14);
    d.label(D::kTypePreview, u"").at(71, 150, 153, 8);
    d.button(D::kCompute, u"&Berechnen").at(7, 164, 60, 14);
    d.button(D::kResult, u"&Ergebnis...").at(71, 164, 60, 14);
    d.defButton(D::kToProject, u"&Zum Projekt").at(164, 164, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, d);
    r.AddString(module, static_cast<int>(kPlaneLinTitles), QString::fromUtf8(kPlaneLinTitlesText));
    // The id comes from the base class, the wording from this dialog; %d stands for a number of
    // lines.
    r.AddString(module, static_cast<int>(KxPlaneCutDialog::kNotMet), QString::fromUtf8(kPlaneLinNotMetText));
}

KXW_MAP(KxPlaneLinDialog, KxPlaneCutDialog)
    .onControl(kxm::EN_CHANGE, KxPlaneLinDialog::kLineShift, &KxPlaneLinDialog::OnLineShiftChanged)
    .onControl(kxm::BN_CLICKED, KxPlaneLinDialog::kPointType, &KxPlaneLinDialog::OnPointType);

// The type is reset before Create because LoadPointType, run from OnInitDialog, fills m_type just
// when a code is stored. Without the reset the type would be undefined on first use, and a reset
// after the window is initialised would wipe the loaded type.
KxPlaneLinDialog::KxPlaneLinDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base,
                                   std::int64_t index)
    : KxPlaneCutDialog(kTemplate, objects, parent, base, index, 1)
{
    KxObjectTypes::ResetObjInfo(&m_type);
    Create(kTemplate, parent);
    m_nWanted = kWantObject3D;
}

KxPlaneLinDialog::~KxPlaneLinDialog() = default;

// The order matters: the point type is loaded before the preview shows it, the list exists before
// it is filled, and m_nReady is set after both shift fields have their text.
bool KxPlaneLinDialog::OnInitDialog()
{
    LoadPointType();
    // The plane's name and the list take the width, the list the height; the rows below keep their place.
    AddBands({0, 0, 2, 0}, {{0, 24682, 0},
                            {0, kPlaneName, 2},
                            {1, 24684, 2},
                            {1, kPlaneShift, 0},
                            {2, kList, 2},
                            {3, 24638, 0},
                            {3, kLineShift, 0},
                            {3, kPointType, 0},
                            {3, kTypePreview, 0},
                            {3, kCompute, 0},
                            {3, kResult, 0},
                            {3, kToProject, 0}});
    KxTaskDialog::OnInitDialog();
    if (m_plane) SetDlgItemText(kPlaneName, m_plane->GetName());
    // Runs parallel to the parts of the prompt text: no length for the line's name, the longest
    // permitted point name for column 1.
    const int lengths[2] = {0, KxPointArray::GetNameMaxLen()};
    LoadSize("KxPlaneLinDialog", 1.0, QSize(230, 182));
    if (CreateList(kPlaneLinTitles, QString::fromUtf8(kPlaneLinPromptText), lengths)) FillList();
    SetDlgItemText(kPlaneShift, QStringLiteral("0.000"));
    SetDlgItemText(kLineShift, QStringLiteral("0.000"));
    m_preview = std::make_unique<KxObjectTypePreview>(*this);
    m_preview->SetPreview(int(kTypePreview), m_type, kPlaneLinPreviewMode);
    // Until here OnLineShiftChanged returns at once, so writing "0.000" into the field does not
    // start a reset or a redraw on a half-built dialog. The Reset below then sets the starting
    // state once.
    m_nReady = 1;
    Reset();
    InitDraw(0);
    return true;
}

// Brings back the point type of an earlier session. With an empty code or no object types in the
// project, m_type keeps the value from the constructor.
void KxPlaneLinDialog::LoadPointType()
{
    LoadINI(QStringLiteral("CODE"), &m_code);
    LoadINI(1, QStringLiteral("PlaneLinDialog"));
    if (KxObjectTypes* types = m_objects.GetServices().GetObjectTypes(); types && !m_code.isEmpty())
        types->ObjInfoFromString(m_code, &m_type, 0, 1);
}

void KxPlaneLinDialog::SetPointType(const tag_OBJINFO& type)
{
    m_type = type;
    // Kept as text so that the setting written when the task stores names the type chosen last.
    m_code = KxObjectTypes::ObjInfoToString(m_type);
    // The preview is created late in OnInitDialog and may still be missing.
    if (m_preview) m_preview->SetPreview(int(kTypePreview), m_type, kPlaneLinPreviewMode);
}

void KxPlaneLinDialog::OnPointType()
{
    KxObjectTypes* types = m_objects.GetServices().GetObjectTypes();
    // The question works on a copy, so a cancelled choice leaves m_type, m_code and the preview as
    // they were. Computed points are kept after a change, since the type has no influence on their
    // position.
    tag_OBJINFO type = m_type;
    if (!types || !types->QueryPointInfos(kxo3d::Text(kPointType), &type, *m_pFeedback)) return;
    SetPointType(type);
}

// Lists the project's lines with the container index as key. Rows and indices differ as soon as
// other objects lie in between: with a plane at 0 and lines at 1 and 2, row 0 has key 1 and row 1
// has key 2.
void KxPlaneLinDialog::FillList()
{
    for (std::int64_t i = 0; i < m_objects.GetCount(); ++i) {
        const KxObject3D* object = m_objects.GetObject3D(i);
        if (object->GetType() != KxObject3D::kLine) continue;
        const QString name = object->GetName();
        // The line's name is entered twice: as the line in column 0 and as the proposed point name
        // in column 1. A line "G7" gives "G7|G7|".
        m_pList->InsertItem(m_pList->GetItemCount(), name + u'|' + name + u'|', std::uint64_t(i), 1);
    }
    if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
}

// Goes back from the row to the object through the key. Callers use the result without a null
// check, which rests on FillList admitting line objects alone and on the container's indices
// staying the same while the dialog is open.
const KxO3Dline* KxPlaneLinDialog::LineOfRow(int row) const
{
    return dynamic_cast<const KxO3Dline*>(m_objects.GetObject3D(std::int64_t(m_pList->GetKey(row))));
}

// A new shift makes the computed points obsolete, so they are dropped before the view is told to
// redraw.
void KxPlaneLinDialog::OnLineShiftChanged()
{
    if (!m_nReady) return;
    m_lineShift = GetDouble(GetDlgItemText(int(kLineShift)), 0, 0, 1);
    Reset();
    NotifyChanged(0, nullptr);
}

// Meets each ticked line with m_working, the shifted plane. SetResult decides whether a row counts
// as found or failed, and EndComputation gets both counts and says whether the list takes the
// focus.
void KxPlaneLinDialog::OnCompute()
{
    if (!m_pList || !m_working) return;
    PrepareResults();
    int found = 0, failed = 0;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        // The shift is applied to a copy. The project's line stays where it is, and a second run
        // starts from it again: computing twice with 0.5 m moves the line by 0.5 m, not by 1.0 m.
        std::unique_ptr<KxObject3D> moved = LineOfRow(row)->Copy();
        auto* line = static_cast<KxO3Dline*>(moved.get());
        line->SetParallel(0.0, m_lineShift);
        if (SetResult(row, m_working->IntersectLine(*line))) {
            ++found;
            continue;
        }
        ++failed;
        m_pList->SetItemText(row, 1, QStringLiteral("?"));
        // With several failures the selection ends on the last one.
        m_pList->SetCurSel(row);
    }
    if (EndComputation(found, failed)) m_pList->SetFocus(-1);
}

// Writes a head with the shifts and the plane, a table heading, and one block per row that has a
// point. A template that cannot be loaded ends the list at that place.
void KxPlaneLinDialog::WriteList()
{
    KxReports& reports = *m_pReports;
    if (!BeginList(QStringLiteral("O3D.IntersectPlaneLine1"))) return;
    reports.SetListValue(QStringLiteral("SHIFT"), m_lineShift);
    if (!ListPlane()) return;
    if (reports.LoadTemplate(QStringLiteral("O3D.IntersectPlaneLine2"), 0) != 1) return;
    reports.OutputList(1);
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        double xyz[3];
        if (!ResultPoint(row, xyz)) continue;
        if (reports.LoadTemplate(QStringLiteral("O3D.IntersectPlaneLine3"), 0) != 1) return;
        const KxO3Dline& line = *LineOfRow(row);
        // These values describe the project's line before its shift, whereas xyz lies on the
        // shifted line. The line shift itself is given in the head.
        double start[3], end[3], base[5], lambda[3], s[3], e[3];
        line.GetStartingPoint(start);
        line.GetEndPoint(end);
        line.GetBaseParameters(base);
        line.GlobalToLocal(xyz[0], xyz[1], xyz[2], &lambda[0], &lambda[1], &lambda[2]);
        // Both ends are taken into the plane's own system, so their differences give the line's
        // direction relative to the plane. VBEAR uses the first two differences, WZENI the length
        // of those two against the third: differences of 3, 4 and 5 give the pair 5 and 5.
        m_working->GlobalToLocal(start[0], start[1], start[2], &s[0], &s[1], &s[2]);
        m_working->GlobalToLocal(end[0], end[1], end[2], &e[0], &e[1], &e[2]);
        reports.SetListValue(QStringLiteral("$NAME"), line.GetName());
        reports.SetListValue(QStringLiteral("$PNAME"), m_pList->GetItemText(row, 1));
        const std::pair<const char*, double> values[] = {
            {"EAST1", start[0]}, {"NORTH1", start[1]}, {"HEIGHT1", start[2]}, {"EAST2", end[0]},
            {"NORTH2", end[1]}, {"HEIGHT2", end[2]}, {"BEARING", base[3]}, {"ZENITH", base[4]},
            {"LENGTH", line.GetLength()}, {"EAST", xyz[0]}, {"NORTH", xyz[1]}, {"HEIGHT", xyz[2]},
            {"LAMBDA", lambda[2]}, {"UVALUE", Result(row).x}, {"VVALUE", Result(row).y},
            {"VBEAR", ArcTan(e[0] - s[0], e[1] - s[1], 2, 1)},
            {"WZENI", ArcTan(std::hypot(e[0] - s[0], e[1] - s[1]), e[2] - s[2], 2, 1)}};
        for (const auto& [name, value] : values) reports.SetListValue(QString::fromLatin1(name), value);
        reports.OutputList(1);
    }
}

void KxPlaneLinDialog::MakeCurrent(int row, bool toggle)
{
    if (toggle) m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
    m_pList->SetCurSel(row);
    NotifyChanged(0, nullptr);
}

// Returns 1 when the object has a row and was made current, and 0 for an index out of range,
// another kind of object or a line without a row.
int KxPlaneLinDialog::CatchObj3D(std::int64_t index)
{
    if (index < 0 || index >= m_objects.GetCount() || !m_pList) return 0;
    if (m_objects.GetObject3D(index)->GetType() != KxObject3D::kLine) return 0;
    const int row = m_pList->SeekIndexOfKey(std::uint64_t(index));
    if (row < 0) return 0;
    // A negative key state means the key is held down: with Ctrl the pick also flips the tick,
    // without it the row is just selected.
    MakeCurrent(row, kxw::KeyState::Instance().GetKeyState(kPlaneLinVirtualControl) < 0);
    return 1;
}

int KxPlaneLinDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1) return 0;
    // The call returns 1 even if no line lies within the tolerance; the selection then stays
    // unchanged.
    const std::int64_t nearest = kxo3dpick::Nearest(m_objects, x, y, tolerance, KxObject3D::kLine);
    if (nearest >= 0) CatchObj3D(nearest);
    return 1;
}

void KxPlaneLinDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                            std::uint32_t colour, double size)
{
    if (!dc || !m_pList) return;
    KxLayers* layers = m_objects.GetServices().GetLayers();
    const KxO3DView view{pixelX, orgX, pixelY, orgY, layers};
    const std::uint32_t active = layers ? layers->GetActiveColor() : colour;
    const std::uint32_t selected = layers ? layers->GetSelColor() : colour;
    // Puts the previous pen back after each object, so that one line's colour and style do not
    // carry over to the next drawing.
    const auto drawWith = [&](const KxObject3D& object, std::uint32_t penColour, Qt::PenStyle style) {
        QPen pen(kxw::ColorFromRef(penColour));
        pen.setWidth(1);
        pen.setStyle(style);
        const QPen previous = dc->SelectPen(pen);
        object.Draw(*dc, view, penColour, nullptr, 1.0, -1);
        dc->SelectPen(previous);
    };
    DrawShiftedPlane(*dc, pixelX, orgX, pixelY, orgY, active);
    const int current = m_pList->GetCurSel();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const bool ticked = m_pList->GetCheck(row) != 0;
        // The current row shows its tick by the line style, solid or dotted, because its colour is
        // already taken by being current; the other rows show it by the colour.
        if (row == current) drawWith(*LineOfRow(row), active, ticked ? Qt::SolidLine : Qt::DotLine);
        else drawWith(*LineOfRow(row), ticked ? selected : colour, Qt::SolidLine);
    }
    // Drawn last, so that the points lie on top of the lines.
    if (m_nComputed) DrawResults(*dc, colour, pixelX, orgX, pixelY, orgY, size);
}
