// KxImportLineDialog: the source line or ring, its vertex list with ticks, reversal, coordinate modes and preview.

#include "elements/ui/KxImportLineDialog.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxRingSearch.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace kximportlinedialog
{
const QString kSection = QStringLiteral("ImportLineDialog");
/// List mode 1: check boxes.
constexpr int kListMode = 1;
/// A click this near to a listed vertex (plan units) makes its row current.
constexpr double kRowPickDistance = 0.2;
// Used in two ways: RowText compares a bulge with it to decide whether a segment is an arc, and
// BuildPreview compares a radius with it and adds it to half the chord as slack.
constexpr double kArcLimit = 1e-6;
/// Radii at most this small are straight segments for the owner.
constexpr double kTakenArcLimit = 1e-5;
// Stands for "no height" beside 0.0; HeightSet rejects both.
constexpr double kUnsetHeight = 1e100;
// Marker sizes for DrawPreview, in device units, because they are applied after GetDrawPoint has
// turned the vertices into device points. They therefore do not grow with the zoom.
constexpr int kDotRadius = 3;
constexpr int kRingRadius = 4;
constexpr int kArrowLength = 9;
constexpr int kArrowWidth = 12;
constexpr int kArrowGap = 3;

// Accepts a null element, so callers can pass the result of a hit test directly.
bool IsLine(const tagDRAWDESC* e)
{
    return e && (e->nType == kDrawPolyline || e->nType == kDrawArea);
}

// A vertex that really lies at height 0 also counts as having none; ReduceRadius then uses the
// other end or the site level.
bool HeightSet(double z)
{
    return z != 0.0 && z != kUnsetHeight;
}

/// The radius text with its sign changed ("-" taken away or put in front); an empty text stays empty.
QString Negated(const QString& radius)
{
    // Works on the text, not on a number, so turning a line twice gives back the same digits:
    // "12.500000" becomes "-12.500000" and then "12.500000" again.
    const QString text = radius.trimmed();
    if (text.isEmpty()) return text;
    return text.startsWith(u'-') ? text.mid(1) : QStringLiteral("-") + text;
}
} // namespace kximportlinedialog

KXW_REGISTER_RESOURCES(KxImportLineDialog)
{
    using namespace kxw::tpl;
    using D = KxImportLineDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Both title sets list the columns in the order in which RowText joins its cells and in which
    // kName to kType index them. A column added or moved has to change in all three places.
    r.AddString(module, int(D::kPlanTitles),
                QString::fromUtf8("Punkt   |X (cm)        |Y (cm)        |Höhe (m)    |Radius (cm) |Typ  "));
    r.AddString(module, int(D::kWorldTitles),
                QString::fromUtf8("Punkt   |Rechtswert (m)|Hochwert (m)  |Höhe (m)    |Radius (m)  |Typ  "));
    r.AddString(module, int(D::kReducedText),
                QString::fromUtf8("Alle Längen und Radien werden im Messhorizont angezeigt."));
    // The explanation and the vertex prompt start at the same position, and the reduction note
    // lies inside the explanation's area. They can share the place because UpdateControls shows
    // the explanation only without a source and the other two only with one.
    r.AddDialog(module,
                kxw::Dlg(D::kTemplateId, u"Linie einfügen")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(252, 146)
                    .style(kxw::ws::ThickFrame)
                    .placeholder(D::kListId, kxw::Kind::ListView)
                    .at(7, 7, 238, 50)
                    .label(D::kExplanation,
                           u"Sie haben zwei Möglichkeiten eine Linie einzufügen:\n\n1. Klicken Sie auf eine bereits "
                           u"existierende Polylinie bzw. Fläche!\n\n2. Klicken Sie zwischen (selektierte) Polylinien "
                           u"bzw. Flächen, um den nächstgelegenen geschlossenen Umring um diesen Punkt zu finden!")
                    .at(7, 60, 238, 56)
                    .label(D::kChoosePrompt, u"Wählen Sie die Stützpunkte aus, die Sie einfügen möchten.")
                    .at(7, 60, 238, 8)
                    .label(D::kReduceNote, u"")
                    .at(7, 72, 238, 16)
                    .group(D::kRingGroup, u"")
                    .at(7, 116, 128, 26)
                    .label(D::kToleranceLabel, u"&Toleranz für lagegleiche Stützpunkte (m)")
                    .at(12, 124, 80, 16)
                    .edit(D::kToleranceEdit)
                    .at(95, 125, 35, 12)
                    .end()
                    .picture(D::kRingLine, kxw::ws::SsEtchedHorz)
                    .at(7, 113, 238, 1)
                    .defButton(IDOK, u"OK")
                    .at(140, 127, 50, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(195, 127, 50, 14));
}

KXW_MAP(KxImportLineDialog, KxDrawDialog)
    .onNotify(KxImportLineDialog::kListId, kxm::LVN_COLUMNCLICK, &KxImportLineDialog::OnHeaderClick)
    .on(kxm::ListClick, &KxImportLineDialog::OnListClick)
    .on(kxm::ListCheck, &KxImportLineDialog::OnListCheck)
    .onControl(kxm::EN_CHANGE, KxImportLineDialog::kToleranceEdit, &KxImportLineDialog::OnToleranceChanged);

// Sheet, owner, coordinate mode, datum and source are all set before Create, since OnInitDialog
// and the FillList it runs read them. The excluded element is refused as a preselected source and
// is also handed to the ring search later.
KxImportLineDialog::KxImportLineDialog(KxDrawSheet* sheet, kxw::Wnd* owner, kxw::Wnd* parent,
                                       const tagDRAWDESC* excluded, int planCoordinates, int reduce, KxDatum* datum)
    : KxDrawDialog(kTemplateId, parent), m_pSearch(std::make_unique<KxRingSearch>(KxFeedback::Default())),
      m_pOwnerDialog(owner), m_pExcluded(excluded), m_pDatum(datum), m_bOwnerPlan(planCoordinates ? 1 : 0)
{
    using namespace kximportlinedialog;
    SetSheet(sheet);
    m_bPlanCor = m_bOwnerPlan;
    m_bReduce = reduce;
    if (owner) SetOwnerWnd(owner);
    // Two vertices at the origin until the first preview.
    std::vector<tagPOLYVERTEX> two(2);
    m_pPreview = KxDrawBase::CreateItemFromVertices(two, kDrawPolyline, 0);
    // Exactly one selected line or area becomes the source at once, so the user can start ticking
    // vertices without a click. It stays the property of the sheet; m_bFromSelection only makes
    // OnOK clear the selection.
    if (sheet && sheet->GetSelectedCount(nullptr, 0, 0) == 1) {
        tagDRAWDESC* selected = sheet->GetSelectedElement(0);
        if (selected != excluded && IsLine(selected)) {
            m_pSource = selected;
            m_bFromSelection = 1;
        }
    }
    Create(kTemplateId, parent);
}

// Puts the drawing's object choice and its lock back as OnInitDialog found them, but only if
// OnInitDialog got as far as saving them. The preview belongs to the dialog and is freed in any
// case; FreeSource decides about the source.
KxImportLineDialog::~KxImportLineDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
    m_pList.reset();
    if (m_bChoiceTaken) {
        if (KxDrawData* data = GetData()) {
            data->SetObjectChoice(m_bPreviousChoice);
            data->LockObjectChoice(m_bPreviousChoiceLock);
        }
    }
    m_pSearch->Clear();
    KxDrawBase::FreeElement(m_pPreview);
    m_pPreview = nullptr;
    FreeSource();
}

void KxImportLineDialog::SetFeedback(KxFeedback* feedback)
{
    // The search takes its feedback at construction, so a new feedback needs a new search.
    // m_pFeedback must be set first because Feedback() reads it, and the tolerance is carried over
    // because the new object does not know it.
    m_pFeedback = feedback;
    const QString tolerance = m_pSearch->ToleranceText();
    m_pSearch = std::make_unique<KxRingSearch>(Feedback());
    m_pSearch->SetToleranceText(tolerance);
}

KxFeedback& KxImportLineDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

// ---- Start and end ------------------------------------------------------------------------------------------------

void KxImportLineDialog::TakeOwnerMode()
{
    // Sets the mode flag of the dialog and of the drawing data without touching the list cells. It
    // must not be used to switch a filled list to the other mode, since GetVertex would then read
    // the old cells in the wrong unit; SetPlanCoordinates does that conversion.
    m_bPlanCor = m_bOwnerPlan;
    if (KxDrawData* data = GetData()) data->SetPlanCoor(m_bOwnerPlan);
}

bool KxImportLineDialog::OnInitDialog()
{
    using namespace kximportlinedialog;
    // The client size, factor 1.25 and tolerance "0.0" are in place before the settings are read.
    // The client size is kept in a local as well, because it is the lower limit for the stored
    // size further down.
    const QRect window = GetClientRect();
    m_nWidth = window.width();
    m_nHeight = window.height();
    m_dFactor = 1.25;
    m_strTolerance = QStringLiteral("0.0");
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    KxDialog::LoadINI(QStringLiteral("TOL"), &m_strTolerance);
    LoadINI(1, kSection);
    TakeOwnerMode();
    m_pSearch->SetToleranceText(m_strTolerance);
    // Keeps the previous state for the destructor, then turns object choice on and locks it while
    // a source is being looked for. SetSource turns the choice off again once a line has been
    // picked.
    if (KxDrawData* data = GetData()) {
        m_bPreviousChoice = data->GetObjectChoice();
        m_bPreviousChoiceLock = data->IsObjectChoiceLocked();
        m_bChoiceTaken = 1;
        data->SetObjectChoice(1);
        data->LockObjectChoice(1);
    }
    AddBands();
    KxDrawDialog::OnInitDialog();
    // Never smaller than the template.
    SetSize(std::max(m_nWidth, window.width()), std::max(m_nHeight, window.height()));
    m_pList = std::make_unique<KxListCtrl>();
    // Without a list the start fails and m_pList goes back to null, the state the other methods
    // test for before they use it.
    if (!m_pList->Create(kListId, this, nullptr)) {
        m_pList.reset();
        return false;
    }
    m_pList->SetTitle(m_bPlanCor ? kPlanTitles : kWorldTitles, m_dFactor);
    m_pList->SetListMode(kListMode, 0);
    m_pList->SetDisplayStyle(1);
    // A source taken from the selection has waited since the constructor for the list to exist;
    // this call puts its vertices in. Without a source the list just stays empty.
    FillList();
    UpdateControls();
    InitDraw(0);
    return true;
}

void KxImportLineDialog::AddBands()
{
    // The list has a band of its own and all controls under it share the second one, so resizing
    // treats the two areas separately.
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kListId, 2);
    const int below = AddResizingBand(0);
    AddResizingCtrl(below, kRingGroup, 2);
    for (unsigned id : {kExplanation, kChoosePrompt, kToleranceLabel, kToleranceEdit, kReduceNote, unsigned(IDOK),
                        unsigned(IDCANCEL)})
        AddResizingCtrl(below, id, 0);
    AddResizingCtrl(below, kRingLine, 2);
}

void KxImportLineDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, int(kToleranceEdit), m_strTolerance);
}

// The list keeps its rows here, since GetVertex and TakenVertices read the result from its cells;
// OnCancel empties it instead. Size, column factor and tolerance are saved either way.
void KxImportLineDialog::OnOK()
{
    if (m_bFromSelection && m_pSheet) m_pSheet->ClearSelection();
    const QRect window = GetClientRect();
    m_nWidth = window.width();
    m_nHeight = window.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
    TakeOwnerMode();
    KxDrawDialog::OnOK();
}

void KxImportLineDialog::OnCancel()
{
    const QRect window = GetClientRect();
    m_nWidth = window.width();
    m_nHeight = window.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
    TakeOwnerMode();
    // The owner finds no rows.
    if (m_pList) m_pList->DeleteAllItems();
    KxDrawDialog::OnCancel();
}

// ---- Source -------------------------------------------------------------------------------------------------------

void KxImportLineDialog::FreeSource()
{
    // Only a ring made from search results is freed. A line that was clicked or selected belongs
    // to the sheet and is merely forgotten.
    if (m_bSourceOwned) KxDrawBase::FreeElement(m_pSource);
    m_pSource = nullptr;
    m_bSourceOwned = 0;
}

// The old source is released before the new one is stored, so the caller must not pass the ring
// the dialog already owns. Pass owned as 1 only for an element made for this dialog. Clearing
// m_bFromSelection keeps OnOK from clearing a selection that no longer has to do with the source.
void KxImportLineDialog::SetSource(tagDRAWDESC* source, int owned)
{
    FreeSource();
    m_pSource = source;
    m_bSourceOwned = owned;
    m_bFromSelection = 0;
    FillList();
    if (KxDrawData* data = GetData()) data->SetObjectChoice(0);
    UpdateControls();
    NotifyChanged(0, nullptr);
}

// Handles a click in a fixed order: a line or area delivered with the click becomes the source,
// even if there is one already; otherwise, with a source, the click picks a row; without one, a
// hit test and then the ring search look for a source. Calls with flags other than 1 are ignored.
void KxImportLineDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString*, double,
                                     tagDRAWDESC* element)
{
    using namespace kximportlinedialog;
    if (flags != 1 || !m_pSheet) return;
    if (IsLine(element)) {
        SetSource(element, 0);
        return;
    }
    // The distance is in plan units in both coordinate modes, because GetVertex returns plan
    // coordinates. A click farther away than the limit does nothing, and the return keeps it from
    // starting a ring search that would replace the source.
    if (m_pSource) {
        double distance = 0.0;
        const int row = NearestRow(x, y, &distance);
        if (row >= 0 && distance <= kRowPickDistance) {
            m_pList->SetCurSel(row);
            UpdateControls();
            NotifyChanged(0, nullptr);
        }
        return;
    }
    tagDRAWDESC* hit = m_pSheet->IdentifyElement(x, y, tolerance, nullptr, 0, 1.0, nullptr, 0, 0);
    if (IsLine(hit)) {
        SetSource(hit, 0);
        return;
    }
    m_pSearch->SetToleranceText(m_strTolerance);
    std::vector<tagPOLYVERTEX> ring;
    // The excluded element is passed along to the search. Any outcome but Found leaves the dialog
    // waiting for another click.
    if (m_pSearch->Find(*m_pSheet, m_pExcluded, KxPoint(x, y), ring) != KxRingSearch::Outcome::Found) return;
    // The ring is a new element that is not on the sheet, so the dialog takes it over as owned and
    // frees it with the source.
    tagDRAWDESC* made = KxDrawBase::CreateItemFromVertices(ring, kDrawPolyline, 0);
    if (made) SetSource(made, 1);
}

// An empty list gives -1 and a distance of 0, so callers must test the row before the distance. Of
// two equally near vertices the upper row wins, as in a closed ring whose first and last vertex
// coincide.
int KxImportLineDialog::NearestRow(double x, double y, double* distance) const
{
    int best = -1;
    double nearest = 0.0;
    for (int row = 0; row < GetVertexCount(); ++row) {
        const KxPoint p = GetVertex(row);
        const double d = std::hypot(p.x - x, p.y - y);
        if (best < 0 || d < nearest) {
            best = row;
            nearest = d;
        }
    }
    if (distance) *distance = nearest;
    return best;
}

// ---- List ---------------------------------------------------------------------------------------------------------

QString KxImportLineDialog::SymbolNameAt(const tagPOLYVERTEX& vertex) const
{
    // The name is the part of the symbol's text before the first bar, trimmed: "101 |abc" gives
    // "101". Cutting there also keeps a bar in the text from adding cells to the row. No symbol or
    // no text gives an empty cell.
    if (!m_pSheet) return QString();
    tagDRAWDESC* symbol = m_pSheet->GetNearestPoint(vertex.x, vertex.y, m_pSheet->GetXScale() * 0.01, &vertex.z);
    const char16_t* text = symbol ? KxDrawBase::GetPointersOfElement(symbol, nullptr) : nullptr;
    return text ? QString::fromUtf16(text).section(u'|', 0, 0).trimmed() : QString();
}

// Reduces at the middle of the segment and at its mean height, with a and b in world coordinates.
// Heights 100 and 110 give 105, an unset one and 110 give 110, and two unset ones give the site
// level. The sign carries the turning direction, so only the amount is reduced and the sign is put
// back. Without a datum the value comes back unchanged.
double KxImportLineDialog::ReduceRadius(const KxPoint& a, double zA, const KxPoint& b, double zB, double value,
                                        int toGrid) const
{
    using namespace kximportlinedialog;
    if (!m_pDatum) return value;
    double height = m_pDatum->GetSiteLevel();
    if (HeightSet(zA) && HeightSet(zB))
        height = (zA + zB) * 0.5;
    else if (HeightSet(zA))
        height = zA;
    else if (HeightSet(zB))
        height = zB;
    const double point[3] = {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5, height};
    const double reduced = m_pDatum->ReduceDist(point, std::fabs(value), 0.0, toGrid);
    return value < 0.0 ? -reduced : reduced;
}

// With GetXScale() at 0.02 the factor is 2, so a plan radius of 10 becomes 5, and ToPlanRadius
// turns 5 into 10 again. Without a sheet or a positive scale both return their input, so they stay
// inverse to each other.
double KxImportLineDialog::ToWorldRadius(double plan) const
{
    const double scale = m_pSheet ? m_pSheet->GetXScale() * 100.0 : 0.0;
    return scale > 0.0 ? plan / scale : plan;
}

double KxImportLineDialog::ToPlanRadius(double world) const
{
    const double scale = m_pSheet ? m_pSheet->GetXScale() * 100.0 : 0.0;
    return scale > 0.0 ? world * scale : world;
}

QString KxImportLineDialog::RowText(const std::vector<tagPOLYVERTEX>& list, std::size_t i) const
{
    using namespace kximportlinedialog;
    const tagPOLYVERTEX& v = list[i];
    const QChar bar = m_pList->GetSeparator();
    // The cells are also the store that GetVertex parses back, so these decimals limit the
    // accuracy of the vertices handed to the owner, not just of the display.
    const int decimals = m_bPlanCor ? 6 : 5;
    KxPoint shown(v.x, v.y);
    if (!m_bPlanCor && m_pSheet) shown = m_pSheet->PlanToUtm(v.x, v.y);
    QString radius;
    QString type;
    // The bulge of a vertex describes the segment to the next one. The last row therefore never
    // shows a radius, and an empty radius cell means a straight segment.
    if (std::fabs(v.bulge) > kArcLimit && i + 1 < list.size()) {
        const tagPOLYVERTEX& w = list[i + 1];
        double r = 0.0;
        unsigned large = 0;
        KxDrawBase::BulgeToRadius(v.x, v.y, w.x, w.y, v.bulge, &r, &large);
        // The plan radius is first brought to world units and then reduced with toGrid 0.
        // TakenVertices and BuildPreview undo this in the opposite direction with toGrid 1, so the
        // steps must be changed together.
        if (!m_bPlanCor) {
            r = ToWorldRadius(r);
            if (m_bReduce && m_pSheet)
                r = ReduceRadius(m_pSheet->PlanToUtm(v.x, v.y), v.z, m_pSheet->PlanToUtm(w.x, w.y), w.z, r, 0);
        }
        radius = QString::number(r, 'f', 6);
        if (large) type = QStringLiteral("x");
    }
    return SymbolNameAt(v) + bar + QString::number(shown.x, 'f', decimals) + bar +
           QString::number(shown.y, 'f', decimals) + bar + QString::number(v.z, 'f', 5) + bar + radius + bar + type;
}

void KxImportLineDialog::FillList()
{
    // Rebuilds all rows from the source, each ticked and in the source's order. Ticks the user
    // removed and a reversal are lost, which is why SetPlanCoordinates rewrites the cells instead
    // of calling this. The key is the vertex index in the source and stays with the vertex when
    // Reverse moves its row.
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    if (!m_pSource) return;
    std::vector<tagPOLYVERTEX> list;
    KxDrawBase::GetVerticesOfPolyline(m_pSource, list, 1);
    for (std::size_t i = 0; i < list.size(); ++i)
        m_pList->InsertItem(int(i), RowText(list, i), std::uint64_t(i), 1);
    if (!list.empty()) m_pList->SetCurSel(0);
}

int KxImportLineDialog::GetVertexCount() const
{
    return m_pList ? m_pList->GetItemCount() : 0;
}

int KxImportLineDialog::IsChecked(int row) const
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return 0;
    return m_pList->GetCheck(row) == 1 ? 1 : 0;
}

int KxImportLineDialog::HasTickedRow() const
{
    for (int row = 0; row < GetVertexCount(); ++row)
        if (IsChecked(row)) return 1;
    return 0;
}

int KxImportLineDialog::GetCurrentRow() const
{
    return m_pList ? m_pList->GetCurSel() : -1;
}

// Parses the cells in the current mode and returns plan coordinates and a plan radius, so
// m_bPlanCor must match the unit the cells were written in. A reduction to the measuring horizon
// is not undone here; callers do that. A row out of range returns a default point and leaves the
// output values untouched.
KxPoint KxImportLineDialog::GetVertex(int row, double* z, double* radius, int* largeArc) const
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return KxPoint();
    const auto cell = [this, row](int column) { return m_pList->GetItemText(row, column).trimmed(); };
    KxPoint point(cell(kX).toDouble(), cell(kY).toDouble());
    if (!m_bPlanCor && m_pSheet) point = m_pSheet->UtmToPlan(point.x, point.y);
    if (z) *z = cell(kHeight).toDouble();
    // An empty cell parses as 0, which the callers treat as a straight segment.
    if (radius) {
        const double r = cell(kRadius).toDouble();
        *radius = m_bPlanCor ? r : ToPlanRadius(r);
    }
    if (largeArc) *largeArc = cell(kType).isEmpty() ? 0 : 1;
    return point;
}

std::vector<KxImportLineDialog::Taken> KxImportLineDialog::TakenVertices() const
{
    using namespace kximportlinedialog;
    std::vector<Taken> taken;
    const int rows = GetVertexCount();
    for (int row = 0; row < rows; ++row) {
        if (!IsChecked(row)) continue;
        Taken t;
        t.point = GetVertex(row, &t.z, &t.radius, &t.largeArc);
        // In world mode with the reduction the list shows the measuring horizon; the owner takes plan radii.
        if (!m_bPlanCor && m_bReduce && std::fabs(t.radius) > kTakenArcLimit && row + 1 < rows) {
            // The reduction needs the position and height of both ends of the segment, so the next
            // row is read even if it is not ticked.
            double zNext = 0.0;
            const KxPoint next = GetVertex(row + 1, &zNext);
            t.radius =
                ToPlanRadius(ReduceRadius(m_pSheet->PlanToUtm(t.point.x, t.point.y), t.z,
                                          m_pSheet->PlanToUtm(next.x, next.y), zNext, ToWorldRadius(t.radius), 1));
        }
        // An arc survives only if both of its ends are taken. With rows 0, 1 and 3 ticked and arcs
        // on 0 and 1, row 0 keeps its radius, while row 1 becomes straight because its segment now
        // runs to row 3.
        if (row + 1 >= rows || !IsChecked(row + 1) || std::fabs(t.radius) <= kTakenArcLimit) {
            t.radius = 0.0;
            t.largeArc = 0;
        }
        taken.push_back(t);
    }
    if (!taken.empty()) {
        taken.back().radius = 0.0;
        taken.back().largeArc = 0;
    }
    return taken;
}

// Only a click on the title of the first column turns the line; the other titles do nothing.
void KxImportLineDialog::OnHeaderClick(kxw::NMHDR* header)
{
    const auto* click = reinterpret_cast<const kxw::NMLISTVIEW*>(header);
    if (click && click->iSubItem == 0) Reverse();
}

// Turns the list only; the source element keeps its direction, so the next FillList shows the
// original order again. Ticks and keys move with their vertices, and the cells are copied as text,
// so nothing is rounded.
void KxImportLineDialog::Reverse()
{
    const int rows = GetVertexCount();
    if (rows < 2 || !m_pSource || KxDrawBase::GetVertexCount(m_pSource, true) <= 1) return;
    struct Row
    {
        QStringList cells;
        int check = 0;
        std::uint64_t key = 0;
    };
    std::vector<Row> kept(static_cast<std::size_t>(rows));
    const QChar bar = m_pList->GetSeparator();
    for (int i = 0; i < rows; ++i) {
        Row& r = kept[std::size_t(i)];
        for (int c = kName; c <= kType; ++c)
            r.cells << m_pList->GetItemText(i, c);
        r.check = m_pList->GetCheck(i);
        r.key = m_pList->GetKey(i);
    }
    // Each row takes the arc of the row before it, turned: the arc stays with its segment.
    std::vector<Row> turned = kept;
    // Reads from the untouched copy, since each row needs the old arc of its predecessor. A, B, C
    // with radii 5, -3 and none become none, -5 and 3; inserted from the end, that is C 3, B -5, A
    // none. The large-arc mark does not depend on the direction and moves unchanged.
    for (int i = 0; i < rows; ++i) {
        Row& r = turned[std::size_t(i)];
        r.cells[kRadius] = i == 0 ? QString() : kximportlinedialog::Negated(kept[std::size_t(i - 1)].cells[kRadius]);
        r.cells[kType] = i == 0 ? QString() : kept[std::size_t(i - 1)].cells[kType];
    }
    const int current = m_pList->GetCurSel();
    m_pList->DeleteAllItems();
    for (int i = rows - 1; i >= 0; --i) {
        const Row& r = turned[std::size_t(i)];
        m_pList->InsertItem(m_pList->GetItemCount(), r.cells.join(bar), r.key, r.check);
    }
    // The same vertex stays current: of five rows, row 1 becomes row 3.
    if (current >= 0) m_pList->SetCurSel(rows - 1 - current);
    NotifyChanged(0, nullptr);
}

void KxImportLineDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    NotifyChanged(0, nullptr);
}

void KxImportLineDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM)
{
    // OK needs at least one ticked row, so it is set anew after each tick, just as UpdateControls
    // does for the other changes.
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(HasTickedRow());
    NotifyChanged(0, nullptr);
}

void KxImportLineDialog::OnToleranceChanged()
{
    // Reads the field at each keystroke, so a click on the sheet searches with the tolerance shown
    // even though no data exchange has run.
    m_strTolerance = GetDlgItemText(int(kToleranceEdit));
    m_pSearch->SetToleranceText(m_strTolerance);
}

// The datum and the flag must be set before FillList, because RowText reduces the radii with them.
// The radii are computed afresh from the source's bulges, not from the shown values, so repeated
// switching adds no rounding. The current row is restored by its index.
void KxImportLineDialog::SetReduceMode(KxDatum* datum, int reduce)
{
    m_pDatum = datum;
    m_bReduce = reduce;
    const int current = GetCurrentRow();
    FillList();
    if (m_pList && current >= 0 && current < GetVertexCount()) m_pList->SetCurSel(current);
    UpdateControls();
    NotifyChanged(0, nullptr);
}

// Rewrites the coordinate and radius cells in place, so ticks, a reversed order and the current
// row survive the change. Before the list exists, or if the mode stays the same, only the flags
// are stored.
void KxImportLineDialog::SetPlanCoordinates(int planCoordinates)
{
    const int plan = planCoordinates ? 1 : 0;
    m_bOwnerPlan = plan;
    if (!m_pList || plan == m_bPlanCor) {
        m_bPlanCor = plan;
        return;
    }
    // The factor is read back from the list so that the new titles keep the column widths the user
    // has set.
    m_dFactor = m_pList->GetFactor();
    const int rows = GetVertexCount();
    std::vector<KxPoint> points(static_cast<std::size_t>(rows));
    std::vector<double> radii(static_cast<std::size_t>(rows));
    std::vector<bool> arcs(static_cast<std::size_t>(rows));
    // All rows are read before m_bPlanCor changes, because GetVertex interprets the cells by that
    // flag. Which rows had a radius is noted separately, so that straight segments keep an empty
    // cell instead of getting a zero.
    for (int i = 0; i < rows; ++i) {
        double radius = 0.0;
        points[std::size_t(i)] = GetVertex(i, nullptr, &radius);
        radii[std::size_t(i)] = radius;
        arcs[std::size_t(i)] = !m_pList->GetItemText(i, kRadius).trimmed().isEmpty();
    }
    m_bPlanCor = plan;
    m_pList->SetTitle(plan ? kPlanTitles : kWorldTitles, m_dFactor);
    const int decimals = plan ? 5 : 4;
    for (int i = 0; i < rows; ++i) {
        KxPoint shown = points[std::size_t(i)];
        if (!plan && m_pSheet) shown = m_pSheet->PlanToUtm(shown.x, shown.y);
        m_pList->SetItemText(i, kX, QString::number(shown.x, 'f', decimals));
        m_pList->SetItemText(i, kY, QString::number(shown.y, 'f', decimals));
        if (arcs[std::size_t(i)]) {
            const double r = plan ? radii[std::size_t(i)] : ToWorldRadius(radii[std::size_t(i)]);
            m_pList->SetItemText(i, kRadius, QString::number(r, 'f', decimals));
        }
    }
    UpdateControls();
    NotifyChanged(0, nullptr);
}

// ---- Controls -----------------------------------------------------------------------------------------------------

void KxImportLineDialog::ShowControl(unsigned id, bool show)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxImportLineDialog::UpdateControls()
{
    // The dialog has two faces: without a source the explanation and the ring tolerance, with one
    // the list and the prompt. Call this after each change of the source, the ticks made by
    // FillList or the reduction.
    const bool source = m_pSource != nullptr;
    if (m_pList) m_pList->ShowWindow(source ? kxm::SW_SHOW : kxm::SW_HIDE);
    ShowControl(kChoosePrompt, source);
    for (unsigned id : {kExplanation, kRingGroup, kRingLine, kToleranceLabel, kToleranceEdit})
        ShowControl(id, !source);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(source && HasTickedRow());
    ShowControl(kReduceNote, source && m_bReduce);
    if (source && m_bReduce && !m_bPlanCor) SetDlgItemText(int(kReduceNote), kxw::StringTable::Load(kReducedText));
}

// ---- Preview ------------------------------------------------------------------------------------------------------

int KxImportLineDialog::BuildPreview()
{
    using namespace kximportlinedialog;
    std::vector<int> ticked;
    for (int row = 0; row < GetVertexCount(); ++row)
        if (IsChecked(row)) ticked.push_back(row);
    std::vector<tagPOLYVERTEX> list;
    int made = 1;
    // With nothing to show, the preview gets two default vertices, as in the constructor, and made
    // stays 1.
    if (GetVertexCount() == 1 || ticked.empty()) {
        list.resize(2);
    } else {
        for (std::size_t k = 0; k < ticked.size(); ++k) {
            const int row = ticked[k];
            tagPOLYVERTEX v;
            double radius = 0.0;
            int large = 0;
            const KxPoint p = GetVertex(row, &v.z, &radius, &large);
            v.x = p.x;
            v.y = p.y;
            // An arc is drawn only if the next ticked row is also the next row of the list. Ticked
            // rows 0, 1 and 3 give an arc at most from 0 to 1; from 1 to 3 the line is straight,
            // as in TakenVertices.
            const bool nextTicked = k + 1 < ticked.size() && ticked[k + 1] == row + 1;
            if (nextTicked && std::fabs(radius) > kArcLimit) {
                double zNext = 0.0;
                const KxPoint q = GetVertex(row + 1, &zNext);
                if (!m_bPlanCor && m_bReduce && m_pSheet)
                    radius = ToPlanRadius(ReduceRadius(m_pSheet->PlanToUtm(p.x, p.y), v.z,
                                                       m_pSheet->PlanToUtm(q.x, q.y), zNext, ToWorldRadius(radius), 1));
                const double half = std::hypot(q.x - p.x, q.y - p.y) * 0.5;
                // No circle through both points has a radius below half their distance, but
                // rounded cells or the reduction can give one. With points 10 apart, -4.99 becomes
                // -5, a half circle that still turns the same way.
                if (std::fabs(radius) <= half + kArcLimit) radius = std::copysign(half, radius);
                const double scale = m_pSheet ? m_pSheet->GetXScale() : 1.0;
                double bulge = 0.0;
                made = KxDrawBase::RadiusToBulge(p.x, p.y, q.x, q.y, radius, unsigned(large), &bulge, scale * 1e-5);
                v.bulge = bulge;
            }
            list.push_back(v);
        }
        // One ticked row of several gives a line of no length at that vertex.
        if (list.size() == 1) list.push_back(list.front());
    }
    tagDRAWDESC* preview = KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0);
    if (!preview) return 0;
    // If the approximation yields nothing, the exact line stays in use; otherwise the exact one is
    // freed here, as only one of them can be kept in m_pPreview.
    if (tagDRAWDESC* approximated = KxDrawBase::ApproxItem(preview, m_pSheet ? m_pSheet->GetScale() : 1.0)) {
        KxDrawBase::FreeElement(preview);
        preview = approximated;
    }
    KxDrawBase::SetLineFactor(preview, 1.0);
    SetAttributesTo(preview, nullptr);
    // The old preview is freed only now that its successor is complete, so the early return above
    // leaves a valid element in m_pPreview.
    KxDrawBase::FreeElement(m_pPreview);
    m_pPreview = preview;
    return made;
}

// Draws the line as it would sit between the owner's neighbouring vertices previous and next; a
// point that is not Valid() gets no connection. Everything is taken from the list at the time of
// the call, so ticks and reversal show without further bookkeeping.
void KxImportLineDialog::DrawPreview(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                                     const QRegion* clip, const KxPoint& previous, const KxPoint& next)
{
    using namespace kximportlinedialog;
    if (!m_pSource || !dc) return;
    // The extent is that of the whole source, as vertices without a tick can also be marked below.
    KxRect box;
    KxDrawBase::GetMinMaxOfElement(m_pSource, &box, 0.0);
    m_rcMinMax = box;
    const int rows = GetVertexCount();
    int first = -1;
    int last = -1;
    for (int row = 0; row < rows; ++row)
        if (IsChecked(row)) {
            if (first < 0) first = row;
            last = row;
        }
    const QPen old = dc->SelectPen(QPen(kxw::ColorFromRef(colour), 0, Qt::DashDotLine));
    // The dash-dot lines join the neighbours to the first and last ticked rows, not to the ends of
    // the source. Without a ticked row neither is drawn.
    if (first >= 0 && previous.Valid()) {
        dc->MoveTo(GetDrawPoint(previous, view) - origin);
        dc->LineTo(GetDrawPoint(GetVertex(first), view) - origin);
    }
    if (last >= 0 && next.Valid()) {
        dc->MoveTo(GetDrawPoint(GetVertex(last), view) - origin);
        dc->LineTo(GetDrawPoint(next, view) - origin);
    }
    dc->SelectPen(old);
    if (BuildPreview()) DrawElement(m_pPreview, dc, view, origin, colour, clip);
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const std::uint32_t selection = layers ? layers->GetSelColor() : colour;
    const int current = GetCurrentRow();
    for (int row = 0; row < rows; ++row) {
        const QPoint at = GetDrawPoint(GetVertex(row), view) - origin;
        const std::uint32_t shade = row == current ? selection : colour;
        SetDcColor(dc, shade);
        if (IsChecked(row))
            dc->Ellipse(QRect(at.x() - kDotRadius, at.y() - kDotRadius, 2 * kDotRadius, 2 * kDotRadius));
        if (row == current) {
            // The brush is taken out for the ring so that it does not cover the dot of a ticked
            // row, and is put back for the dots and arrows that follow.
            const QBrush brush = dc->SelectBrush(Qt::NoBrush);
            dc->Ellipse(QRect(at.x() - kRingRadius, at.y() - kRingRadius, 2 * kRingRadius, 2 * kRingRadius));
            dc->SelectBrush(brush);
        }
        // The arrow points along the way on the segment from this row to the next (the last: from the one before).
        const int from = row + 1 < rows ? row : row - 1;
        // A single row has no segment and so no direction.
        if (from < 0) continue;
        const QPoint a = GetDrawPoint(GetVertex(from), view) - origin;
        const QPoint b = GetDrawPoint(GetVertex(from + 1), view) - origin;
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const double length = std::hypot(dx, dy);
        // Points less than one device unit apart give no usable direction, and the test also keeps
        // the division below from dividing by zero.
        if (length < 1.0) continue;
        const double ux = dx / length;
        const double uy = dy / length;
        // Keeps the tip off the centre of a ticked row's dot; without a dot the arrow touches the
        // vertex itself.
        const double gap = IsChecked(row) ? kArrowGap : 0.0;
        const QPointF tip = QPointF(at) - QPointF(ux, uy) * gap;
        const QPointF base = tip - QPointF(ux, uy) * kArrowLength;
        // For a ticked vertex at (100, 50) and a segment running to the right, the tip is (97,
        // 50), the base (88, 50) and the two other corners (88, 56) and (88, 44).
        const QPointF side = QPointF(-uy, ux) * (kArrowWidth * 0.5);
        // Needed because the current row may have left the selection colour in the device context;
        // arrows keep the normal colour.
        SetDcColor(dc, colour);
        dc->Polygon(QPolygon({tip.toPoint(), (base + side).toPoint(), (base - side).toPoint()}));
    }
    RestoreDcColor(dc);
}
