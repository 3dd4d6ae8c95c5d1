/*
 * Draws displacement diagrams of single pipes, one sheet at a time, and holds the checks and head
 * building that surround a run. DrawPipePlans walks the chosen kinds and hands each to the epoch
 * or the comparison routine. Both collect curves in display units, let BeginSheet choose the
 * scales and draw grid and axes, then add curves, legend and head before they end the sheet. The
 * SheetFrame that BeginSheet fills carries the world-to-sheet mapping through these steps. Layer
 * names gathered by DrawCurve stay in the object from sheet to sheet, ready for ColourLayers
 * afterwards.
 */
#include "pipecomp/KxPipePlans.h"

#include "adjust/KxNetSheetTarget.h"
#include "api/KxPipeFace.h"
#include "api/KxProject.h"
#include "deformation/KxCompareLists.h"
#include "deformation/KxEpochDiagramOps.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "pipecomp/KxPipeSheetOps.h"
#include "pipecomp/KxPipeTable.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <cmath>

namespace kxpipeplans
{
constexpr unsigned kEmptyList = 29102;
constexpr unsigned kUndated = 29103;
constexpr unsigned kSheetNotFixed = 29104;
constexpr unsigned kManyPlans = 29105;
constexpr unsigned kGridLayer = 29106;
constexpr unsigned kHeadTexts = 29099;
constexpr unsigned kScaleText = 29100;
constexpr unsigned kModeTexts = 29093;
constexpr unsigned kKindTexts = 29094;
constexpr unsigned kDimensionTexts = 29010;
constexpr unsigned kAverageTexts = 29095;
constexpr unsigned kHelpId = 29090;
constexpr unsigned kPicture = 1085;
// The largest number of plans that runs without a question: 50 passes silently, 51 makes CheckRun
// ask.
constexpr int kPlanLimit = 50;
constexpr double kTextHeight = 0.25;

// A negative part returns the whole text, otherwise the piece between the bars counted from 0. A
// part beyond the last piece gives an empty string, not an error.
QString PlansString(unsigned id, int part = -1)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return part < 0 ? text : text.split(u'|').value(part);
}

// Values from 1e99 upwards mark a missing reading. NaN fails the comparison too and so counts as
// missing.
bool PlansIsSet(double value)
{
    return value < 1e99;
}

// The last argument of AddToLine is 0 for the starting point and 1 for a point that is joined to
// the one before. AddNewPolyLine then turns the collected points into one element, so it must
// follow before another line is begun.
void PlansLine(KxDrawBase& sheet, double x1, double y1, double x2, double y2)
{
    sheet.AddToLine(x1, y1, 0);
    sheet.AddToLine(x2, y2, 1);
    sheet.AddNewPolyLine();
}

void PlansText(KxDrawBase& sheet, double x, double y, const QString& text, int align)
{
    sheet.SetTextAlign(align);
    sheet.AddText(x, y, kTextHeight, text);
}

/// A text element of the head at (x, y) with the height and alignment.
void PlansHeadText(KxDrawBase& head, double x, double y, double height, const QString& text, int align)
{
    head.SetTextAlign(align);
    head.AddText(x, y, height, text);
}
} // namespace kxpipeplans

// The order of the parts between the bars is fixed by the code: GetKindText, GetModeText and
// GetHeadTexts compute part numbers from the kind or the setting. Inserting or swapping a part
// changes which text they return.
KXW_REGISTER_RESOURCES(KxPipePlans)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, static_cast<int>(kxpipeplans::kEmptyList),
                QStringLiteral("Please select at least one entry in each of the four lists."));
    r.AddString(module, static_cast<int>(kxpipeplans::kUndated),
                QStringLiteral("You have selected %d projects that do not have a date/time assigned.\n\nPease assign "
                               "a date/time to these projects using \"File / Properties\""));
    r.AddString(module, static_cast<int>(kxpipeplans::kSheetNotFixed),
                QStringLiteral("The size of the sheet is not fixed in the frame parameters!\n\nPlease choose an FRM "
                               "file with a fixed sheet size."));
    // The parts after the first bar are the answers. CheckRun goes on only with answer 1, so yes
    // has to stay the first of them.
    r.AddString(module, static_cast<int>(kxpipeplans::kManyPlans),
                QStringLiteral("Your selection will cause %d plans to be created.\n\nDo you wish to continue?|&Yes|No"));
    r.AddString(module, static_cast<int>(kxpipeplans::kGridLayer), QStringLiteral("PIPE_GRID"));
    r.AddString(module, static_cast<int>(kxpipeplans::kHeadTexts), QStringLiteral("<#PIPENAME>|<#PIPEMODE>"));
    r.AddString(module, static_cast<int>(kxpipeplans::kScaleText), QStringLiteral("Scale <#PIPESCLL> / <#PIPESCLS>"));
    r.AddString(module, static_cast<int>(kxpipeplans::kModeTexts),
                QStringLiteral("Displacement to zero observation|Displacement to previous epoch|Displacement rate since "
                               "prev. epoch|Distortion to previous epoch|Distortion rate since prev. epoch"));
    r.AddString(module, static_cast<int>(kxpipeplans::kKindTexts),
                QStringLiteral("Observations|Difference|Distortion|(l)|(v)"));
    r.AddString(module, static_cast<int>(kxpipeplans::kAverageTexts), QStringLiteral("All data|Distortion"));
}

/// The scaled extent of a sheet and the values its drawing reads.
struct KxPipePlans::SheetFrame
{
    // The rounded extent, not the raw one of the data, so that grid, axes and scales agree on the
    // same limits.
    KxPipePlanLayout::Extent extent;
    std::array<double, 8> record{};
    double s = 0;
    // Divided by 1000 it goes to GetNiceStep for both the grid and the displacement ticks, which
    // therefore share one step.
    double g = 0;
    // Elements 0 and 1 of the record are the world position of the sheet's origin, 2 and 5 the cm
    // per world unit. With an origin of -10 and a factor of 0.5, x = 4 lands at (4 + 10) * 0.5 = 7
    // cm. SheetY first negates the length, so greater lengths lie lower on the sheet.
    double SheetX(double x) const { return (x - record[0]) * record[2]; }
    double SheetY(double length) const { return (-length - record[1]) * record[5]; }
};

// The frame values are copied and the selection is moved in, while table, projects, sheets and
// settings stay references. A setting changed between two sheets therefore shows on the next one.
KxPipePlans::KxPipePlans(const KxPipeTable& table, const std::vector<KxProject*>& projects, KxNetSheetTarget& sheets,
                         const KxPipeDiagramSettings& settings, const KxPipeFrameParams::Values& frame,
                         Selection selection)
    : m_table(table), m_projects(projects), m_sheets(sheets), m_settings(settings), m_frame(frame),
      m_selection(std::move(selection))
{
}

// Only the pointer to the head is kept and it is read again for each sheet, so the head must stay
// alive while plans are drawn. With null the sheets get no head.
void KxPipePlans::SetHead(const KxDrawBase* head, HeadText resolve)
{
    m_head = head;
    m_resolve = std::move(resolve);
}

// With 2 pipes, 3 types, 4 epochs and the kinds 0, 1 and 3 the base is 6, which gives 24 + 6 + 6 =
// 36. This is an upper bound, because drawing skips pipes and epochs without values.
int KxPipePlans::CountPlans(const Selection& selection)
{
    const int nd = static_cast<int>(selection.pipes.size() * selection.types.size());
    int count = 0;
    for (const int kind : selection.kinds)
        count += kind == 0 ? nd * static_cast<int>(selection.epochs.size()) : nd;
    return count;
}

// The checks run from the cheapest refusal to the question, and the first that fails ends the run
// with its message alone. The empty-list check comes first, so the later ones can rely on four
// filled lists.
bool KxPipePlans::CheckRun(const Selection& selection, int undated, const KxPipeFrameParams::Values& frame,
                           KxFeedback& feedback)
{
    using namespace kxpipeplans;
    const QString module = QStringLiteral("DefoDlg");
    if (selection.pipes.empty() || selection.epochs.empty() || selection.types.empty() || selection.kinds.empty()) {
        feedback.Ask(module, kHelpId, kPicture, 0, kEmptyList);
        return false;
    }
    // A single undated epoch is accepted, since the dates matter once epochs have to be told apart
    // or compared.
    if (selection.epochs.size() > 1 && undated > 0) {
        feedback.Ask(module, kHelpId, kPicture, 0, kUndated, undated);
        return false;
    }
    // A fixed sheet size is stored as a negative number, and the drawing code takes its absolute
    // value. So -20 passes as 20 cm, while 20, 0 or -0.3 is refused.
    if (frame[21] >= -0.5 || frame[22] >= -0.5) {
        feedback.Ask(module, kHelpId, kPicture, 0, kSheetNotFixed);
        return false;
    }
    const int plans = CountPlans(selection);
    return plans <= kPlanLimit || feedback.Ask(module, kHelpId, kPicture, 0, kManyPlans, plans) == 1;
}

// The results of the two drawing routines are ignored on purpose of the loop: a kind without data
// must not keep the following kinds from being drawn. Only a refused Progress stops it. With start
// 10, span 30 and three kinds the reports are 20, 30 and 40; without kinds nothing is divided and
// 1 is returned.
int KxPipePlans::DrawPipePlans(int row, int type, double start, double span, KxFeedback& feedback)
{
    const std::size_t n = m_selection.kinds.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int kind = m_selection.kinds[i];
        if (kind == 0)
            DrawEpochPlans(row, type, feedback);
        else
            DrawComparisonPlan(row, type, kind, feedback);
        if (!feedback.Progress(start + span * static_cast<double>(i + 1) / static_cast<double>(n))) return 0;
    }
    return 1;
}

// Each epoch is independent here: its values are read without a reference pipe, and an epoch that
// lacks the pipe or has no extent is skipped without a sheet. The result is false only when
// BeginSheet fails, which also leaves out the remaining epochs.
bool KxPipePlans::DrawEpochPlans(int row, int type, KxFeedback& feedback)
{
    for (const int epoch : m_selection.epochs) {
        KxPipeFace* pipe = m_table.GetPipe(epoch, row);
        if (!pipe) continue;
        const KxPipePlanLayout::Extent raw = KxPipePlanLayout::EpochExtent(*pipe, type, feedback);
        if (raw.IsEmpty()) continue;
        const KxPipePlanLayout::Units units = m_settings.GetUnits();
        // Only the x limits are converted, as lengths remain in metres. The same conversion, that
        // of kind 1 with no time difference, is applied to the curve values below; if the two
        // differed, the curve would not fit its scales.
        KxPipePlanLayout::Extent extent = raw;
        extent.xMin = KxPipePlanLayout::ConvertForKind(1, raw.xMin, 0, units);
        extent.xMax = KxPipePlanLayout::ConvertForKind(1, raw.xMax, 0, units);
        const double time = m_projects[static_cast<std::size_t>(epoch)]->GetTime();
        const QString title =
            pipe->GetName() + u' ' + LegendDate(time) + u' ' + KxPipePlanLayout::GetDataText(type);
        SheetFrame frame;
        KxDrawBase* sheet = BeginSheet(title, 0, type, extent, frame);
        if (!sheet) return false;
        KxPipePlanLayout::EpochCurves curves;
        for (int i = 0; i < pipe->GetCount(); ++i) {
            KxPipePlanLayout::RecordValues values;
            if (!KxPipePlanLayout::GetPipeValues(*pipe, nullptr, type, i, feedback, values)) continue;
            // Main and second values go into separate curves with their own lengths. A record with
            // just one of them set then adds a point to that curve alone, and value and length
            // stay paired by index.
            for (auto [value, curve] : {std::pair{values.main, &curves.main}, {values.second, &curves.second}})
                if (kxpipeplans::PlansIsSet(value)) {
                    curve->values.push_back(KxPipePlanLayout::ConvertForKind(1, value, 0, units));
                    curve->lengths.push_back(values.length);
                }
        }
        // The setting 0 means that all data is averaged, so the plain epoch plans are smoothed as
        // well. This has to precede DrawCurve, which takes the values as they are.
        if (m_settings.averageApply == 0)
            for (KxPipePlanLayout::Curve* curve : {&curves.main, &curves.second})
                KxPipePlanLayout::SmoothValues(curve->values, curve->lengths, m_settings.GetOrder());
        const auto [x, x2] = LegendColumns(frame);
        // Half a centimetre above the lower edge of the plan window, the same edge that CopyHead
        // uses for its shift.
        const double y = m_frame[6] + m_frame[7] + 0.5;
        const QString layer = LayerName(false, type, time);
        DrawCurve(*sheet, frame, curves.main, layer);
        DrawLegendEntry(*sheet, layer, x, y, LegendDate(time));
        // DrawLegendEntry leaves the curve's layer selected. Without this switch the heading would
        // land on that layer and take its colour.
        sheet->SetLayer(QStringLiteral("FRAME"), 0);
        kxpipeplans::PlansText(*sheet, x, y + 0.6, KxPipePlanLayout::GetComponentText(type, false), 21);
        if (!curves.second.values.empty()) {
            const QString second = LayerName(true, type, time);
            DrawCurve(*sheet, frame, curves.second, second);
            DrawLegendEntry(*sheet, second, x2, y, LegendDate(time));
            sheet->SetLayer(QStringLiteral("FRAME"), 0);
            kxpipeplans::PlansText(*sheet, x2, y + 0.6, KxPipePlanLayout::GetComponentText(type, true), 21);
        }
        CopyHead(*sheet, epoch, *pipe, 0, type);
        m_sheets.EndSheet();
    }
    return true;
}

// Draws the curves of all chosen epochs on one sheet. The vectors pipes, times and curves run
// parallel to the chosen epochs, so index e means the same epoch in each. Both exits for missing
// data lie before BeginSheet, so no blank sheet is left behind.
bool KxPipePlans::DrawComparisonPlan(int row, int type, int kind, KxFeedback& feedback)
{
    std::vector<KxPipeFace*> pipes;
    std::vector<double> times;
    for (const int epoch : m_selection.epochs) {
        // A null for an epoch without the pipe is stored as well; leaving it out would shift the
        // later pipes against their times.
        pipes.push_back(m_table.GetPipe(epoch, row));
        times.push_back(m_projects[static_cast<std::size_t>(epoch)]->GetTime());
    }
    std::vector<KxPipePlanLayout::EpochCurves> curves =
        KxPipePlanLayout::ComparisonCurves(pipes, times, type, kind, m_settings.GetUnits(), feedback);
    // Distortion kinds 4 and 5 are smoothed whatever the setting says. With averageApply 1, kinds
    // 1 to 3 are drawn from the raw values.
    const bool smooth = m_settings.averageApply == 0 || kind == 4 || kind == 5;
    KxPipePlanLayout::Extent extent =
        KxPipePlanLayout::ComparisonExtent(curves, kind, m_settings.GetOrder(), m_settings.averageApply == 0);
    if (extent.IsEmpty()) return false;
    // Receives the index within the chosen epochs, not the epoch itself. That is why the CopyHead
    // call below looks it up in the selection first.
    int position = -1;
    KxPipeFace* first = m_table.GetFirstPipe(row, m_selection.epochs, &position);
    if (!first) return false;
    const QString title =
        first->GetName() + u' ' + KxPipePlanLayout::GetDataText(type) + u' ' + GetKindText(kind);
    SheetFrame frame;
    KxDrawBase* sheet = BeginSheet(title, kind, type, extent, frame);
    if (!sheet) return false;
    const auto [x, x2] = LegendColumns(frame);
    double y = m_frame[6] + m_frame[7] + 0.5;
    for (std::size_t e = 0; e < curves.size(); ++e) {
        bool drawn = false;
        for (const bool second : {false, true}) {
            KxPipePlanLayout::Curve& curve = second ? curves[e].second : curves[e].main;
            // One point makes no line, so such a curve gets neither a layer nor a legend entry.
            if (curve.values.size() < 2) continue;
            if (smooth) KxPipePlanLayout::SmoothValues(curve.values, curve.lengths, m_settings.GetOrder());
            const QString layer = LayerName(second, type, times[e]);
            DrawCurve(*sheet, frame, curve, layer);
            DrawLegendEntry(*sheet, layer, second ? x2 : x, y, LegendDate(times[e]));
            drawn = drawn || curve.values.size() >= 2;
        }
        // The legend row moves up only for an epoch that drew something, which avoids gaps.
        // Starting at 2.5, three epochs of which the second has no curve fill the rows 2.5 and
        // 3.1, and the headings follow at 3.7.
        if (drawn) y += 0.6;
    }
    sheet->SetLayer(QStringLiteral("FRAME"), 0);
    if (m_selection.epochs.size() >= 2) {
        kxpipeplans::PlansText(*sheet, x, y, KxPipePlanLayout::GetComponentText(type, false), 21);
        const QString second = KxPipePlanLayout::GetComponentText(type, true);
        if (!second.isEmpty()) kxpipeplans::PlansText(*sheet, x2, y, second, 21);
    }
    CopyHead(*sheet, m_selection.epochs[static_cast<std::size_t>(position)], *first, kind, type);
    m_sheets.EndSheet();
    return true;
}

// Fills the frame and opens a sheet with grid and axes drawn. The order matters: the scales need
// the rounded extent, the record needs the scales, and every drawing step needs the record. A null
// result means that no sheet was opened; otherwise the caller must finish with EndSheet.
KxDrawBase* KxPipePlans::BeginSheet(const QString& title, int kind, int type, KxPipePlanLayout::Extent& extent,
                                    SheetFrame& frame)
{
    frame.extent = KxPipePlanLayout::RoundExtent(extent);
    const KxPipePlanLayout::ScaleChoice choice = m_settings.GetScaleChoice(kind);
    if (!KxPipePlanLayout::GetPlanScales(choice, std::fabs(m_frame[21]), std::fabs(m_frame[22]), frame.extent,
                                         &frame.s, &frame.g))
        return nullptr;
    frame.record = KxPipePlanLayout::SheetRecord(frame.extent, frame.s, frame.g, m_frame.data());
    KxDrawBase* sheet = m_sheets.StartSheet(frame.record.data(), 1, 3, title);
    if (!sheet) return nullptr;
    sheet->SetPen(KxLayer::ComposeWeightColor(0, 1, 0, 1, 1));
    // The grid goes first and on its own layer. FRAME has to be selected again afterwards, because
    // DrawGrid leaves the grid layer on.
    DrawGrid(*sheet, frame);
    sheet->SetLayer(QStringLiteral("FRAME"), 0);
    DrawDisplacementAxis(*sheet, frame, kind, type);
    DrawLengthAxis(*sheet, frame);
    return sheet;
}

// The limits are widened to include zero, where the axes lie. For values from 2 to 7 and a step of
// 2, vertical lines stand at 2, 4 and 6, and none on the negative side. Zero itself is left to the
// axis. The step must be positive, or the loops over k would not end.
void KxPipePlans::DrawGrid(KxDrawBase& sheet, const SheetFrame& frame) const
{
    sheet.SetLayer(kxpipeplans::PlansString(kxpipeplans::kGridLayer), 0);
    const double xl = std::min(0.0, frame.extent.xMin), xh = std::max(0.0, frame.extent.xMax);
    const double top = std::min(0.0, frame.extent.lengthMin), bottom = frame.extent.lengthMax;
    const double t = KxPipeSheetOps::GetNiceStep(frame.g / 1000, m_settings.unit, nullptr);
    // The 0.001 keeps a line that falls on the limit but misses it by rounding in k * t.
    for (int k = 1; -k * t >= xl - 0.001; ++k)
        kxpipeplans::PlansLine(sheet, frame.SheetX(-k * t), frame.SheetY(bottom), frame.SheetX(-k * t),
                               frame.SheetY(top));
    for (int k = 1; k * t <= xh + 0.001; ++k)
        kxpipeplans::PlansLine(sheet, frame.SheetX(k * t), frame.SheetY(bottom), frame.SheetX(k * t),
                               frame.SheetY(top));
    // Horizontal lines are counted in metres from the bottom up: a bottom of 5 and a top of 0 give
    // six lines.
    for (double length = bottom; length >= top - 0.001; length -= 1)
        kxpipeplans::PlansLine(sheet, frame.SheetX(xl), frame.SheetY(length), frame.SheetX(xh), frame.SheetY(length));
}

void KxPipePlans::DrawDisplacementAxis(KxDrawBase& sheet, const SheetFrame& frame, int kind, int type) const
{
    const double xl = std::min(0.0, frame.extent.xMin), xh = std::max(0.0, frame.extent.xMax);
    const double y = frame.SheetY(0);
    kxpipeplans::PlansLine(sheet, frame.SheetX(xl), y, frame.SheetX(xh), y);
    int decimals = 0;
    // The same call as in DrawGrid, so ticks meet the grid lines; here the number of decimals for
    // the labels is wanted too.
    const double t = KxPipeSheetOps::GetNiceStep(frame.g / 1000, m_settings.unit, &decimals);
    for (const KxPipePlanLayout::Tick& tick : KxPipePlanLayout::DisplacementTicks(xl, xh, t, decimals, GetUnitText(kind, true))) {
        const double half = tick.labelled ? 0.2 : 0.1;
        const double x = frame.SheetX(tick.at);
        kxpipeplans::PlansLine(sheet, x, y - half, x, y + half);
        if (tick.labelled) kxpipeplans::PlansText(sheet, x, y + 1.5 * half, tick.label, 12);
    }
    // Only data type 2 carries a pair of labels, one on either side of the zero line, for the
    // meaning of negative and positive values.
    if (type != 2) return;
    const std::array<QString, 2> pair = KxPipePlanLayout::GetLabelPair(kind);
    kxpipeplans::PlansText(sheet, frame.SheetX(0) - 0.2, y + 0.3, pair[0], 13);
    kxpipeplans::PlansText(sheet, frame.SheetX(0) + 0.2, y + 0.3, pair[1], 11);
}

// The axis stands at value 0, which is inside the grid even when all values have one sign, because
// DrawGrid widens its limits to zero.
void KxPipePlans::DrawLengthAxis(KxDrawBase& sheet, const SheetFrame& frame) const
{
    const double top = std::min(0.0, frame.extent.lengthMin), bottom = frame.extent.lengthMax;
    const double x = frame.SheetX(0);
    kxpipeplans::PlansLine(sheet, x, frame.SheetY(top), x, frame.SheetY(bottom));
    for (const KxPipePlanLayout::Tick& tick : KxPipePlanLayout::LengthTicks(top, bottom)) {
        const double half = tick.labelled ? 0.2 : 0.1;
        const double y = frame.SheetY(tick.at);
        kxpipeplans::PlansLine(sheet, x - half, y, x + half, y);
        if (tick.labelled) kxpipeplans::PlansText(sheet, x + 0.3, y, tick.label, 21);
    }
}

void KxPipePlans::DrawCurve(KxDrawBase& sheet, const SheetFrame& frame, const KxPipePlanLayout::Curve& curve,
                            const QString& layer)
{
    if (curve.values.empty()) return;
    sheet.SetLayer(layer, 0);
    const std::size_t n = std::min(curve.values.size(), curve.lengths.size());
    for (std::size_t i = 0; i < n; ++i)
        sheet.AddToLine(frame.SheetX(curve.values[i]), frame.SheetY(curve.lengths[i]), i == 0 ? 0 : 1);
    sheet.AddNewPolyLine();
    // The list is kept sorted by inserting at the lower bound, and a name already there is not
    // added again. An epoch drawn on several sheets thus appears once.
    const auto at = std::lower_bound(m_layerNames.begin(), m_layerNames.end(), layer);
    if (at == m_layerNames.end() || *at != layer) m_layerNames.insert(at, layer);
}

// The sample line is drawn on the curve's own layer, so it follows any colour that layer gets
// later. The layer stays selected on return.
void KxPipePlans::DrawLegendEntry(KxDrawBase& sheet, const QString& layer, double x, double y,
                                  const QString& date) const
{
    sheet.SetLayer(layer, 0);
    kxpipeplans::PlansLine(sheet, x, y, x + 1, y);
    kxpipeplans::PlansText(sheet, x + 1.2, y, date, 21);
}

// Copies the head element by element, so that resolving the placeholders for one sheet leaves the
// head intact for the next.
void KxPipePlans::CopyHead(KxDrawBase& sheet, int epoch, KxPipeFace& pipe, int kind, int type) const
{
    if (!m_head) return;
    sheet.SetLayer(QStringLiteral("FRAME"), 0);
    const QStringList texts = GetHeadTexts(kind, type);
    const std::vector<double> numbers = {KxPipePlanLayout::ConvertForKind(1, 1.0, 0, m_settings.GetUnits()),
                                         static_cast<double>(m_settings.GetOrder())};
    KxProject& project = *m_projects[static_cast<std::size_t>(epoch)];
    // The head's origin is the lower right corner of the plan window. With frame[2] + frame[4] =
    // 2.5 and a width of 12, the shift in x is 14.5.
    const double dx = m_frame[2] + m_frame[4] + std::fabs(m_frame[21]), dy = m_frame[6] + m_frame[7];
    for (const tagDRAWDESC* e = m_head->GetElements(); e; e = e->pNext) {
        tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 1);
        if (!copy) return;
        // The resolver gets the address of the pointer and may exchange the element or clear it,
        // hence the second null check. Shifting comes afterwards so that a replacement is moved as
        // well.
        if (copy->nType == kDrawText && m_resolve) m_resolve(&copy, sheet, project, pipe.GetName(), texts, numbers);
        if (!copy) continue;
        KxDrawBase::ShiftElement(copy, dx, dy, 0, 1, 0);
        sheet.AddElement(copy, 1);
    }
}

std::array<double, 2> KxPipePlans::LegendColumns(const SheetFrame& frame) const
{
    const double a = frame.extent.xMin, b = frame.extent.xMax;
    // The legend goes to the side that the curves leave free: the right one unless the negative side is larger.
    if (std::fabs(a) > std::fabs(b) + 0.2 * (b - a)) {
        // From -10 to 2 the test is 10 > 2 + 2.4, so the legend goes left; from -6 to 5 it is 6 >
        // 5 + 2.2, so it goes right. The first column returned is for the main curves, the second
        // for the second component.
        const double x = m_frame[2] + m_frame[4] + 0.5;
        return {x, x + 3.5};
    }
    const double x = m_frame[2] + m_frame[4] + std::fabs(m_frame[21]) - 4.5;
    return {x, x - 3.5};
}

// Component and date form the name, so each component of an epoch can have its own colour. Without
// times of day, two epochs of the same date share a layer.
QString KxPipePlans::LayerName(bool second, int type, double time) const
{
    KxTime t;
    t.SetTime(time, 0);
    const QString date =
        t.Format(m_withTimes ? QStringLiteral("%4Y-%2m-%2d %2H:%2M:%2S") : QStringLiteral("%4Y-%2m-%2d"));
    return KxPipePlanLayout::GetComponentText(type, second) + u' ' + date;
}

QString KxPipePlans::LegendDate(double time) const
{
    return KxEpochDiagramOps::FormatEpochDate(time, m_withTimes);
}

QString KxPipePlans::GetKindText(int kind)
{
    using kxpipeplans::PlansString;
    // Kinds 0 and 1 share the first text, 2 and 3 the second, 4 and 5 the third. From 2 on, even
    // kinds add "(l)" and odd ones "(v)", so 3 becomes "Difference (v)".
    const int part = kind <= 1 ? 0 : kind <= 3 ? 1 : 2;
    QString text = PlansString(kxpipeplans::kKindTexts, part);
    if (kind >= 2) text += u' ' + PlansString(kxpipeplans::kKindTexts, kind % 2 == 0 ? 3 : 4);
    return text;
}

// Kinds 0 and 1 both give the first text; kind 4 gives part 3, "Distortion to previous epoch".
QString KxPipePlans::GetModeText(int kind)
{
    return kxpipeplans::PlansString(kxpipeplans::kModeTexts, std::max(kind - 1, 0));
}

// Kinds 3 and 5 are rates and use the rate units, kinds 4 and 5 add the length unit. Kind 5 gets
// both, as in "mm/mt/m".
QString KxPipePlans::GetUnitText(int kind, bool shortForm) const
{
    constexpr unsigned texts = KxCompareLists::kPipeUnitTexts;
    const bool rate = kind == 3 || kind == 5;
    QString text = rate ? KxCompareLists::GetUnitText(1, m_settings.rateUnit, m_settings.rateTimeUnit, shortForm, texts)
                        : KxCompareLists::GetUnitText(0, m_settings.unit, 0, shortForm, texts);
    // Distortions are per metre of pipe.
    if (kind == 4 || kind == 5)
        text += (shortForm ? QStringLiteral("/") : QStringLiteral(" / ")) +
                KxCompareLists::GetUnitText(0, 3, 0, shortForm, texts);
    return text;
}

QStringList KxPipePlans::GetHeadTexts(int kind, int type) const
{
    const bool rate = kind == 3 || kind == 5;
    return {KxPipePlanLayout::GetDataText(type), kxpipeplans::PlansString(kxpipeplans::kDimensionTexts, rate ? 1 : 0),
            GetUnitText(kind, false), GetModeText(kind),
            kxpipeplans::PlansString(kxpipeplans::kAverageTexts, m_settings.averageApply)};
}

// Colour 0 counts as not yet set, so colours given earlier survive a repeated call. The counter
// advances only for layers coloured here: if the second of three names already has a colour, the
// first and third take cycle colours 0 and 1. After 15 the cycle repeats.
void KxPipePlans::ColourLayers(KxLayers& layers, const QStringList& names)
{
    int coloured = 0;
    for (const QString& name : names) {
        KxLayer* layer = layers.GetLayer(name, 1);
        if (!layer || layer->GetColor() != 0) continue;
        layer->SetWeight(5);
        layer->SetColor(KxPipeSheetOps::EpochColour(coloured % 15));
        ++coloured;
    }
    KxLayer* grid = layers.GetLayer(kxpipeplans::PlansString(kxpipeplans::kGridLayer), 1);
    if (grid && grid->GetColor() == 0) {
        grid->SetColor(0xC0C0C0);
        grid->SetPriority(0);
        grid->SetWeight(1);
    }
}

// The origin is the window's lower right corner, with x negative to the left, which is what
// CopyHead expects when it shifts the head. The texts keep their placeholders here; they are
// resolved on each copy.
void KxPipePlans::BuildAutomaticHead(KxDrawBase& head, const KxPipeFrameParams::Values& frame)
{
    head.Clear(1);
    const double w = std::fabs(frame[21]), h = std::fabs(frame[22]);
    head.AddToLine(0, 0, 0);
    for (const auto& [x, y] : {std::pair{0.0, h}, {-w, h}, {-w, 0.0}, {0.0, 0.0}})
        head.AddToLine(x, y, 1);
    head.AddNewPolyLine();
    using kxpipeplans::PlansString;
    kxpipeplans::PlansHeadText(head, -w / 2, h + 0.75, 0.35, PlansString(kxpipeplans::kHeadTexts, 0), 12);
    kxpipeplans::PlansHeadText(head, -w / 2, h + 0.15, 0.35, PlansString(kxpipeplans::kHeadTexts, 1), 12);
    kxpipeplans::PlansHeadText(head, -0.1, -0.4, 0.25, PlansString(kxpipeplans::kScaleText, 0), 13);
}
