/*
 * Lets the user correct antenna heights and eccentricities of GNSS baselines, chosen in a tree of
 * stations and targets or in the drawing. Run checks and sorts the data, the constructor makes a
 * KxGpsCorrectTask, and FillTree shows the task's working data with their indexes as item data.
 * OnSelChanged keeps m_stationIndex and m_targetIndex; the two correction dialogs work on that
 * pair, and TakeCorrection passes their result to the task. OnOK finally calls the task's Apply.
 * Draw and the catch methods read the same working data, so tree and drawing agree.
 */
#include "gps/ui/KxGpsCorrectDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxGeoFacade.h"
#include "geometry/KxLine.h"
#include "gps/KxGpsCorrectTask.h"
#include "gps/KxGpsData.h"
#include "gps/ui/KxGpsEccentDialog.h"
#include "gps/ui/KxGpsHeightDialog.h"
#include "objects/KxLayers.h"
#include "obs/KxObsPoints.h"
#include "obsmodel/KxObsPainter.h"
#include "obstasks/ui/KxObsStatDialog.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "platform/KxTreeCtrl.h"
#include "staves/ui/KxTreeImages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <QPainter>
#include <QTreeWidget>
#include <cmath>

namespace kxgpscorrectdialog
{
/// WM_NOTIFY code of an item expanded or collapsed (TVN_ITEMEXPANDEDW).
constexpr int kItemExpanded = -456;
/// The GNSS vectors among the view's observation kinds.
constexpr int kGnssKind = 4;
constexpr double kTextSize = 1.5;

/// The tree of the correction: a station and baseline tree that also tells its owner of expanded and collapsed
/// nodes, so that the drawing can follow.
class Tree : public kxw::TreeCtrl
{
protected:
    // The base connects first; then expanding and collapsing are passed to the parent as one kind
    // of notification. With the tree widget as context, Qt drops both connections when the widget
    // is destroyed.
    void ConnectWidget() override
    {
        kxw::TreeCtrl::ConnectWidget();
        auto* tree = static_cast<QTreeWidget*>(GetWidget());
        const auto notify = [this] {
            // Expansions that happen while the control is being created are not passed on, so the
            // dialog does not react to a tree that is still being built.
            if (m_creating) return;
            kxw::NMHDR hdr;
            NotifyParent(hdr, kItemExpanded);
        };
        QObject::connect(tree, &QTreeWidget::itemExpanded, tree, notify);
        QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, notify);
    }
};

/// The six pictures of the tree: a station and a selected one, a baseline and a selected one, the root and the
/// selected root.
QImage CorrectTreeStrip(int width, int height)
{
    // The places i, 2 + i and 4 + i have to match the image pairs 0/1, 2/3 and 4/5 that FillTree
    // passes to InsertItem. At width 16 the selected baseline starts at (2 + 1) * 16 = 48.
    QImage strip(6 * width, height, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    const QColor heads[2] = {QColor(0, 128, 0), QColor(0, 0, 200)};
    for (int i = 0; i < 2; ++i) {
        KxTreeImages::DrawTripod(painter, QRect(i * width, 0, width, height), heads[i]);
        const QRect baseline((2 + i) * width, 0, width, height);
        painter.setPen(QPen(heads[i], 2));
        painter.drawLine(baseline.left() + 2, baseline.bottom() - 2, baseline.right() - 2, baseline.top() + 2);
        KxTreeImages::DrawSheet(painter, QRect((4 + i) * width, 0, width, height), heads[i]);
    }
    return strip;
}

// Takes the lowest byte as red, the next as green and the third as blue: 0xFF8000 becomes red 0,
// green 128, blue 255.
QColor Colour(std::uint32_t colour)
{
    return QColor::fromRgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

// Formats the start only; ShowInfo gets the end time from it too, by passing a copy whose start
// has been moved.
QString StartText(const KxGpsTarget& target)
{
    KxTime time;
    time.SetTime(target.start, 0);
    return time.FormatTime();
}
} // namespace kxgpscorrectdialog

KXW_REGISTER_RESOURCES(KxGpsCorrectDialog)
{
    using D = KxGpsCorrectDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    KxTreeImages::Register(r, module, D::kTreeImages, &kxgpscorrectdialog::CorrectTreeStrip);
    kxw::Dlg d(D::kTemplate, u"GNSS-Basislinien korrigieren");
    d.font(u"Microsoft Sans Serif", 8).size(250, 186);
    // The template holds only a placeholder for the tree; OnInitDialog puts m_tree in its place.
    d.placeholder(D::kTree, kxw::Kind::Tree).at(7, 7, 110, 172);
    d.label(-1, u"Von").at(124, 10, 30, 8);
    d.label(D::kStationText, u"").at(156, 10, 88, 8);
    d.label(-1, u"Nach").at(124, 22, 30, 8);
    d.label(D::kRoverText, u"").at(156, 22, 88, 8);
    d.label(-1, u"Datum").at(124, 34, 30, 8);
    d.label(D::kDateText, u"").at(156, 34, 88, 8);
    d.label(-1, u"Zeit").at(124, 46, 30, 8);
    d.label(D::kTimeText, u"").at(156, 46, 88, 8);
    d.button(D::kHeights, u"&Antennenhöhe...").at(124, 66, 90, 14);
    d.button(D::kEccentricities, u"&Exzentrizität...").at(124, 84, 90, 14);
    d.defButton(IDOK, u"&Übernehmen").at(124, 165, 56, 14);
    d.button(IDCANCEL, u"Schließen").at(188, 165, 56, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxGpsCorrectDialog, KxTaskDialog)
    .onNotify(KxGpsCorrectDialog::kTree, kxw::TreeCtrl::kSelChanged, &KxGpsCorrectDialog::OnSelChanged)
    .onNotify(KxGpsCorrectDialog::kTree, kxgpscorrectdialog::kItemExpanded, &KxGpsCorrectDialog::OnExpanded)
    .onControl(kxm::BN_CLICKED, KxGpsCorrectDialog::kHeights, &KxGpsCorrectDialog::OnHeights)
    .onControl(kxm::BN_CLICKED, KxGpsCorrectDialog::kEccentricities, &KxGpsCorrectDialog::OnEccentricities);

// Task and tree exist before Create, because OnInitDialog places the tree and fills it from the
// task. A null feedback is replaced by the default one, so m_feedback can be used without a test.
// Without installed core services the task gets a null report.
KxGpsCorrectDialog::KxGpsCorrectDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade& geo, KxFeedback* feedback)
    : KxTaskDialog(kTemplate, parent), m_geo(geo), m_feedback(feedback ? feedback : &KxFeedback::Default()),
      m_task(std::make_unique<KxGpsCorrectTask>(
          *geo.GetGpsData(1), KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetReports(1) : nullptr)),
      m_tree(std::make_unique<kxgpscorrectdialog::Tree>())
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    Create(kTemplate, parent);
}

// Brings the observation display back even when PostNcDestroy was not reached; geo must therefore
// outlive the dialog.
KxGpsCorrectDialog::~KxGpsCorrectDialog()
{
    m_view.Restore(m_geo);
}

// Gives null, and opens no dialog, when there are no GNSS data, no stations or when the names
// cannot be updated. Sorting has to come before the constructor: from then on the tree knows
// stations by their index, and a later sort of the working data would make the items point to
// other stations.
KxGpsCorrectDialog* KxGpsCorrectDialog::Run(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade& geo, KxFeedback& feedback)
{
    KxGpsData* data = geo.GetGpsData(0);
    if (!data || data->GetStationCount() == 0) return nullptr;
    if (!data->UpdateNames(true, feedback)) return nullptr;
    data->SortStations();
    return new KxGpsCorrectDialog(parent, base, geo, &feedback);
}

bool KxGpsCorrectDialog::OnInitDialog()
{
    m_currentStation = nullptr;
    LoadINI(1, QStringLiteral("GpsCorrectDialog"));
    ReplaceControl(kTree, m_tree.get());
    KxTaskDialog::OnInitDialog();
    // Filling the tree also selects a station, so OnSelChanged can run while the dialog is still
    // being set up. m_ready stays false until the end, which keeps picks from the drawing out for
    // that time.
    FillTree();
    // The view's own GNSS vectors are hidden, since Draw shows them from the working data with the
    // corrections made so far.
    m_view.Hide(m_geo, kxgpscorrectdialog::kGnssKind, 1);
    // There is nothing to apply yet; TakeCorrection enables the button.
    if (kxw::Wnd* apply = GetDlgItem(IDOK)) apply->EnableWindow(false);
    m_ready = true;
    InitDraw(1);
    return true;
}

// Item data are the indexes of station and target. StationItem and BaselineItem use the same
// numbers as child positions, so the items have to be inserted in index order and without gaps.
void KxGpsCorrectDialog::FillTree()
{
    KxTreeImages::Install(*m_tree, kTreeImages);
    m_root = m_tree->InsertItem(kxw::StringTable::Load(kRootText), -1, nullptr, 4, 5);
    const KxGpsData& work = m_task->Work();
    for (std::int64_t s = 0; s < work.GetStationCount(); ++s) {
        const KxGpsStation* station = work.GetStation(s);
        Item node = m_tree->InsertItem(station->GetName().trimmed(), s, m_root, 0, 1);
        for (qsizetype t = 0; t < station->GetTargetCount(); ++t)
            m_tree->InsertItem(station->GetTargetPtr(t).name.left(16).trimmed(), t, node, 2, 3);
    }
    kxw::TreeCtrl::Expand(m_root);
    if (m_root->childCount() > 0) m_tree->SelectItem(m_root->child(0));
}

// Gives null for an index outside the tree and before the root exists, so BaselineItem can pass
// its station on unchecked.
KxGpsCorrectDialog::Item KxGpsCorrectDialog::StationItem(std::int64_t station) const
{
    if (!m_root || station < 0 || station >= m_root->childCount()) return nullptr;
    return m_root->child(int(station));
}

KxGpsCorrectDialog::Item KxGpsCorrectDialog::BaselineItem(std::int64_t station, std::int64_t target) const
{
    Item node = StationItem(station);
    return node && target >= 0 && target < node->childCount() ? node->child(int(target)) : nullptr;
}

void KxGpsCorrectDialog::ClearInfo()
{
    for (unsigned id : {unsigned(kStationText), unsigned(kRoverText), unsigned(kDateText), unsigned(kTimeText)})
        SetDlgItemText(int(id), QString());
    m_targetName.clear();
}

void KxGpsCorrectDialog::ShowInfo(const KxGpsTarget& target)
{
    // All bits of kxGpsVector must be set, not just one of them, for a baseline to be shown.
    if ((target.flags & kxGpsVector) != kxGpsVector) return;
    SetDlgItemText(kStationText, m_stationName);
    SetDlgItemText(kRoverText, m_targetName);
    // The time text has three forms: empty without a start, the start followed by dots without a
    // duration, and start to end with both.
    if (!(target.flags & kxGpsStart)) {
        SetDlgItemText(kDateText, QString());
        SetDlgItemText(kTimeText, QString());
        return;
    }
    KxTime time;
    time.SetTime(target.start, 0);
    SetDlgItemText(kDateText, time.FormatDate());
    const QString start = kxgpscorrectdialog::StartText(target);
    if (!(target.flags & kxGpsDuration)) {
        SetDlgItemText(kTimeText, kxw::Format(QStringLiteral("%s ..."), start));
        return;
    }
    // The end is start plus duration, put into a copy so that the target stays as it is: start
    // 1000 and duration 600 hand 1600 to StartText.
    KxGpsTarget end = target;
    end.start += target.duration;
    SetDlgItemText(kTimeText, kxw::Format(QStringLiteral("%s ... %s"), start, kxgpscorrectdialog::StartText(end)));
}

// Baselines sit on the third level, so an item without a parent or directly below the root is the
// root or a station. Only these set m_currentStation; while a baseline is selected it keeps the
// item chosen before.
void KxGpsCorrectDialog::OnSelChanged()
{
    Item selected = m_tree->GetSelectedItem();
    Item parent = selected ? selected->parent() : nullptr;
    if (!parent || parent == m_root) {
        m_currentStation = selected;
        ClearInfo();
        // The pair 0/0 is also a real baseline, so the indexes alone do not tell whether one is
        // chosen; Chosen looks at the tree for that.
        m_stationIndex = m_targetIndex = 0;
        for (unsigned id : {unsigned(kHeights), unsigned(kEccentricities)})
            if (kxw::Wnd* button = GetDlgItem(int(id))) button->EnableWindow(false);
        NotifyChanged(0, nullptr);
        return;
    }
    m_targetName = kxw::TreeCtrl::GetItemText(selected);
    m_stationName = kxw::TreeCtrl::GetItemText(parent);
    m_targetIndex = kxw::TreeCtrl::GetItemData(selected);
    m_stationIndex = kxw::TreeCtrl::GetItemData(parent);
    // Names and indexes are stored before this call, so a drawing that follows from it already
    // shows the new choice.
    NotifyChanged(0, nullptr);
    const KxGpsTarget* target = m_task->Target(m_stationIndex, m_targetIndex);
    if (!target) return;
    for (unsigned id : {unsigned(kHeights), unsigned(kEccentricities)})
        if (kxw::Wnd* button = GetDlgItem(int(id))) button->EnableWindow(true);
    ShowInfo(*target);
}

void KxGpsCorrectDialog::OnExpanded()
{
    NotifyChanged(0, nullptr);
}

// Decides by the level of the selected item, then returns the indexes stored by OnSelChanged. That
// handler must therefore have run for the present selection.
std::optional<std::pair<std::int64_t, std::int64_t>> KxGpsCorrectDialog::Chosen() const
{
    Item selected = m_tree ? m_tree->GetSelectedItem() : nullptr;
    if (!selected || !selected->parent() || selected->parent() == m_root) return std::nullopt;
    return std::make_pair(m_stationIndex, m_targetIndex);
}

// Without a chosen baseline the task is not asked and wgs stays unset, so the array may be used
// only after true.
bool KxGpsCorrectDialog::ChosenPosition(double wgs[3])
{
    return Chosen() && m_task->StationWgsPos(m_stationIndex, m_targetIndex, wgs, *m_feedback);
}

// Common end of both correction dialogs, for the pair chosen in the tree. The first correction
// gives the task something to apply, so the button is enabled here.
void KxGpsCorrectDialog::TakeCorrection(const double vector[3], double referenceHeight, double roverHeight)
{
    m_task->Correct(m_stationIndex, m_targetIndex, vector, referenceHeight, roverHeight);
    if (kxw::Wnd* apply = GetDlgItem(IDOK)) apply->EnableWindow(true);
    NotifyChanged(0, nullptr);
}

void KxGpsCorrectDialog::OnHeights()
{
    double wgs[3];
    if (!ChosenPosition(wgs)) return;
    KxGpsData& work = m_task->Work();
    const KxObsPoints* points = work.GetPoints();
    const KxGpsStation* station = work.GetStation(m_stationIndex);
    // Without a point list both numbers are -1, and the height dialog has to do with the names and
    // the WGS position.
    const std::int64_t stationPoint = points ? points->FindPoint(station->GetName().trimmed()) : -1;
    const std::int64_t targetPoint =
        points ? points->FindPoint(station->GetTargetPtr(m_targetIndex).name.trimmed()) : -1;
    KxGpsHeightDialog dialog(work, m_stationIndex, m_targetIndex, stationPoint, targetPoint, wgs, &m_task->Report(),
                             this, m_feedback);
    // IDOK alone is not enough: vector and heights are taken only when the dialog also reports
    // that a correction was applied.
    if (dialog.DoModal() != IDOK || !dialog.IsApplied()) return;
    TakeCorrection(dialog.GetVector(), dialog.GetReferenceHeight(), dialog.GetRoverHeight());
}

void KxGpsCorrectDialog::OnEccentricities()
{
    double wgs[3];
    if (!ChosenPosition(wgs)) return;
    // Apart from the point numbers, which this dialog does not take, the steps are those of
    // OnHeights.
    KxGpsEccentDialog dialog(m_task->Work(), m_stationIndex, m_targetIndex, wgs, &m_task->Report(), this, m_feedback);
    if (dialog.DoModal() != IDOK || !dialog.IsApplied()) return;
    TakeCorrection(dialog.GetVector(), dialog.GetReferenceHeight(), dialog.GetRoverHeight());
}

// What a picked point means depends on the tree. If the current station is expanded, the name is
// looked for among its targets only, and a miss ends with 0 without trying the stations. Otherwise
// it is looked for among the stations. The result is 1 when an item was selected.
int KxGpsCorrectDialog::CatchPoint(std::int64_t index)
{
    if (!m_ready) return 0;
    KxProject* project = GetProject();
    const KxObsPoints* points = m_task->Work().GetPoints();
    // The project's name comes first, the point list is the second source, and without either the
    // name is empty.
    const QString name = (project  ? project->GetPointName(index, 0)
                          : points ? points->PointName(index)
                                   : QString())
                             .trimmed();
    if (m_currentStation && m_currentStation != m_root && m_currentStation->isExpanded()) {
        for (int i = 0; i < m_currentStation->childCount(); ++i) {
            Item node = m_currentStation->child(i);
            if (KxGpsStation::CompareName(kxw::TreeCtrl::GetItemText(node), name) != 0) continue;
            m_tree->SelectItem(node);
            NotifyChanged(0, nullptr);
            return 1;
        }
        return 0;
    }
    for (int i = 0; m_root && i < m_root->childCount(); ++i) {
        Item node = m_root->child(i);
        if (KxGpsStation::CompareName(kxw::TreeCtrl::GetItemText(node), name) != 0) continue;
        m_tree->SelectItem(node);
        return 1;
    }
    return 0;
}

// A station without a position gets one chance to work it out through UpdatePos, hence the pointer
// that allows changes. On false the callers pass over the station.
bool KxGpsCorrectDialog::StationPos(std::int64_t station, KxPoint& at)
{
    KxGpsStation* s = m_task->Work().GetStationPtr(station);
    if (!s) return false;
    if (s->GetPos(at)) return true;
    return s->UpdatePos() && s->GetPos(at);
}

// Gives the target's index within its station, without saying which station; -1 stands for no
// selection, the root or a station.
std::int64_t KxGpsCorrectDialog::SelectedBaseline() const
{
    Item selected = m_tree->GetSelectedItem();
    if (!selected || selected == m_currentStation || !selected->parent() || selected->parent() == m_root) return -1;
    return kxw::TreeCtrl::GetItemData(selected);
}

// Tries three things in order: a known point near the click, a station, a baseline of the current
// station. A known point settles the matter, even when CatchPoint finds no item for it and returns
// 0.
int KxGpsCorrectDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1 || !m_ready) return 0;
    if (const KxObsPoints* points = m_task->Work().GetPoints()) {
        const std::int64_t nearest = KxObsStatDialog::NearestPoint(*points, x, y, tolerance);
        if (nearest >= 0) return CatchPoint(nearest);
    }
    const std::int64_t baseline = SelectedBaseline();
    m_task->Work().SelectAll(false);
    // Stations are searched only while no baseline is selected; otherwise the click goes straight
    // on to the baselines of the current station.
    if (baseline < 0) {
        for (int i = 0; m_root && i < m_root->childCount(); ++i) {
            Item node = m_root->child(i);
            KxPoint at;
            if (!StationPos(kxw::TreeCtrl::GetItemData(node), at)) continue;
            // The catch area is a square, not a circle: with tolerance 5 a click 4 off in both
            // directions hits, though it is 5.7 away. A difference equal to the tolerance misses.
            if (std::fabs(at.x - x) >= tolerance || std::fabs(at.y - y) >= tolerance) continue;
            m_tree->SelectItem(node);
            NotifyChanged(0, nullptr);
            return 1;
        }
    }
    if (!m_currentStation || m_currentStation == m_root) return 0;
    const std::int64_t station = kxw::TreeCtrl::GetItemData(m_currentStation);
    KxPoint at;
    if (!StationPos(station, at)) return 0;
    const KxGpsStation* s = m_task->Work().GetStation(station);
    for (int i = 0; i < m_currentStation->childCount(); ++i) {
        Item node = m_currentStation->child(i);
        const std::int64_t t = kxw::TreeCtrl::GetItemData(node);
        KxPoint from, to;
        if ((s->GetTargetPtr(t).flags & 3) != 3 || !s->GetTargetLine(t, from, to)) continue;
        const KxLine line(from, to);
        const KxPoint foot = line.OffsetPoint(x, y, 0);
        // foot.x is used as the signed distance from the line, hence the absolute value: -0.3 is a
        // hit at tolerance 0.5. The first baseline in tree order wins, not the closest.
        if (!foot.Valid() || std::fabs(foot.x) > tolerance) continue;
        m_tree->SelectItem(node);
        NotifyChanged(0, nullptr);
        return 1;
    }
    return 0;
}

void KxGpsCorrectDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double size)
{
    if (!dc || !dc->GetPainter() || !m_root) return;
    if (kxw::GetTraceSink())
        kxw::Trace(QStringLiteral("GpsDlgs: State=%d"), m_currentStation && m_currentStation->isExpanded() ? 0x20 : 0);
    QPainter& painter = *dc->GetPainter();
    // Pen, brush and font are changed below, and restore at the end hands the painter back as it
    // was. No return may stand between the two calls.
    painter.save();
    KxLayers* layers = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetLayers() : nullptr;
    // Without layers both highlight colours fall back to the colour handed in, while plain is the
    // view's own colour for GNSS vectors.
    const QColor selected = kxgpscorrectdialog::Colour(layers ? layers->GetSelColor() : colour);
    const QColor plain = kxgpscorrectdialog::Colour(KxGeoFacade::GetViewColors()[kxgpscorrectdialog::kGnssKind]);
    const QColor active = kxgpscorrectdialog::Colour(layers ? layers->GetActiveColor() : colour);
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setPointSizeF(8 * size);
    painter.setFont(font);
    const auto chosen = Chosen();
    for (int i = 0; i < m_root->childCount(); ++i) {
        Item node = m_root->child(i);
        const std::int64_t index = kxw::TreeCtrl::GetItemData(node);
        const KxGpsStation* station = m_task->Work().GetStation(index);
        KxPoint at;
        // A station without a position is left out together with its baselines, since centre is
        // their common start; the chosen baseline is handled separately below.
        if (!station || !StationPos(index, at)) continue;
        const QColor& shown = node == m_currentStation ? selected : plain;
        painter.setPen(QPen(shown, 1));
        painter.setBrush(shown);
        const QPoint centre = GetDrawPoint(at, pixelX, orgX, pixelY, orgY);
        for (qsizetype t = 0; t < station->GetTargetCount(); ++t) {
            // The chosen baseline is skipped here and drawn after all stations, so that nothing
            // covers its active colour.
            if (chosen && chosen->first == index && chosen->second == t) continue;
            KxPoint from, to;
            if (!station->GetTargetLine(t, from, to)) continue;
            KxObsPainter::DrawObsLine(painter, centre, GetDrawPoint(to, pixelX, orgX, pixelY, orgY),
                                      kxgpscorrectdialog::kTextSize);
        }
        painter.drawEllipse(centre, 3, 3);
        painter.drawText(centre + QPoint(5, -5), station->GetName().trimmed());
    }
    if (chosen) {
        const KxGpsStation* station = m_task->Work().GetStation(chosen->first);
        KxPoint from, to;
        // Both ends come from GetTargetLine here, unlike in the loop, which starts each line at
        // the station's centre.
        if (station && station->GetTargetLine(chosen->second, from, to)) {
            painter.setPen(QPen(active, 1));
            painter.setBrush(active);
            KxObsPainter::DrawObsLine(painter, GetDrawPoint(from, pixelX, orgX, pixelY, orgY),
                                      GetDrawPoint(to, pixelX, orgX, pixelY, orgY), kxgpscorrectdialog::kTextSize);
        }
    }
    painter.restore();
}

// EndTask is called only when Apply succeeds; saving the settings and the base's OnOK follow in
// either case.
void KxGpsCorrectDialog::OnOK()
{
    if (m_task->Apply(*m_feedback)) EndTask();
    SaveINI(1);
    KxTaskDialog::OnOK();
}

// The view is restored first, while the dialog's members are still in use; the base handler comes
// last.
void KxGpsCorrectDialog::PostNcDestroy()
{
    m_view.Restore(m_geo);
    KxTaskDialog::PostNcDestroy();
}
