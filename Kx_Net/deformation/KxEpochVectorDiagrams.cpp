/*
 * Draws how points moved between epochs, either one point's chain of movements or a plan of the
 * selected rows, which may lie along an alignment. A drawing call loads the frame parameters,
 * measures the movements in sheet centimetres to size the sheet, opens it through the sheet target
 * and draws grid or reference lines, vectors and legend. FinishDiagram then closes it and puts a
 * second sheet with the frame around it. Positions follow the map or alignment scale, while
 * movements are enlarged by the separate vector scale, so after its first position a chain
 * advances in centimetres and no longer marks true places. The result of the last call and the
 * number of warnings stay in m_made and m_warnings.
 */
#include "deformation/KxEpochVectorDiagrams.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "deformation/KxAxisReference.h"
#include "deformation/KxEpochSet.h"
#include "deformation/KxEpochSheetTarget.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawGeometry.h"
#include "drawing/KxDrawResources.h"
#include "drawing/KxDrawScales.h"
#include "geometry/KxRect.h"
#include "objects/KxLayer.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <array>
#include <functional>
#include <cmath>

namespace kxepochvectordiagrams
{
using Paper = KxEpochDiagramOps::Paper;

// The values index m_setup.parameters, so their order has to match the list the caller fills.
// kFrameAll and kFrameSingle are read as file names, the others as numbers through Param(); the
// vector scale is also copied as text into the sheet comment.
enum Param
{
    kScale = 0,
    kVectorScale = 1,
    kSymbolSize = 2,
    kNameSize = 3,
    kCaptionSize = 4,
    kCaptionUnit = 5,
    kFrameAll = 6,
    kFrameSingle = 7,
    kMinVector = 8,
    kMinCaption = 9,
};

struct VectorString
{
    unsigned id;
    const char* text;
};

// A text with bars holds variants that Part() picks by position, so their order belongs to the
// code: units.dimension selects in 29282, 29284 and 29286 (0 displacement, 1 velocity), the kind
// worked out in DrawPlan selects in 29283. The placeholders have to keep the number, order and
// type of the arguments given to kxw::Format.
const VectorString kVectorStrings[] = {
    {29198, "For the diagram %s an FRM file with fixed size (Parameters R21 and R22) is used. However, the selected "
            "scale %s is not appropriate for this size and has been adapted to %s !"},
    {29200, "For the diagram %s an FRM file with fixed size (Parameter R21: %.1f cm wide and R22: %.1f cm high) is "
            "used.\nHowever, the diagram has a larger size: Width %.1f cm and Height %.1f cm.\nPlease adapt the scale "
            "of the vectors or the plan size."},
    {29260, "FRAME|GRID"},
    {29280, "Vector Plan"},
    {29281, "Vector plan with %Id points"},
    {29282, " (displacements in %s)| (velocities in %s)"},
    {29283, "Diagram with plan vectors (2D)|Diagram with spatial vectors (3D)|Diagram with Z-vectors|Diagram with "
            "plan vectors (2D) and Z-vectors|Diagram with spatial vectors (3D) and Z-vectors|Diagram with vectors in "
            "section view (2D)"},
    {29284, "Scale of displacements|Scale of velocities"},
    {29286, "Displacement of point %s in %s|Velocity of point %s in %s"},
    {29287, "Vector %s"},
    {29302, "Vector Plan Referenced to Alignment"},
    {29303, "Vector Plan for Alignment %s|Vector Plan for Alignment %s at Station %s"},
    {29304, " in Plan View| in Section View"},
    {29309, "Station %.3f"},
    {29322, "Northing|Easting|Alignment offset|Alignment station"},
};

// Blanks at the ends of a variant are kept, which 29304 needs because it is appended straight to
// the axis name. A position past the last bar gives an empty text, not an error.
QString Part(unsigned id, int part)
{
    return kxw::LoadString(id).section(u'|', part, part);
}

QString FrameLayer()
{
    return Part(29260, 0);
}

QString GridLayer()
{
    return Part(29260, 1);
}

// Heights in sheet centimetres; they do not follow the map scale or the vector scale.
constexpr double kTextHeight = 0.18;
constexpr double kHeadHeight = 0.25;
constexpr int kArrowSymbol = 44;
constexpr int kFramePen = 38;
constexpr int kTextPen = 28;
constexpr int kVectorPen = 58;
// The vector plan's scale search gives up after so many rounds and keeps the configured scale.
constexpr int kScaleRounds = 1000;

// Strips leading blanks only, no other white space and nothing at the end; a text of blanks alone
// comes back empty.
QString TrimmedLeft(const QString& text)
{
    qsizetype k = 0;
    while (k < text.size() && text[k] == u' ')
        ++k;
    return text.mid(k);
}

/// The names of the points whose symbols a plan draws one after another, without the blanks around them (the store
/// takes a trimmed name as it is): a point drawn again in the next epoch, under the same name, takes the name made
/// before, so that its symbols share one text.
class RecentPointName
{
public:
    // The reference leads to the one name kept here, so the next call may change its text; a
    // caller has to use it before asking for another point.
    const QString& Of(KxProject& project, std::int64_t index)
    {
        char16_t name[KxPointArray::kNameLength + 1] = {};
        if (!project.GetPointArray()->GetName(index, name)) {
            // Forgetting the cached name matters here: m_name is emptied, and with m_known still
            // set a later point with the old raw name would be given the empty text.
            m_known = false;
            m_name.clear();
            return m_name;
        }
        // The comparison runs on the raw, fixed-length name, so a repeated point costs neither
        // trimming nor a new string.
        if (m_known && std::equal(name, name + KxPointArray::kNameLength, m_raw)) return m_name;
        std::copy(name, name + KxPointArray::kNameLength, m_raw);
        m_known = true;
        m_name = QStringView(name, KxPointArray::kNameLength).trimmed().toString();
        return m_name;
    }

private:
    char16_t m_raw[KxPointArray::kNameLength] = {};
    bool m_known = false;
    QString m_name;
};

/// The epoch symbols and the arrowhead of a sheet's symbol table, looked up once for a plan that draws them for
/// every point.
class PlanSymbols
{
public:
    // The pointers come from the symbol table of this sheet and are not owned here, so the object
    // must not be used for another sheet or outlive the table.
    explicit PlanSymbols(const KxDrawBase& sheet)
    {
        KxSymbols* table = sheet.GetSymbols();
        for (int k = 0; k < KxEpochDiagramOps::kEpochSymbols; ++k)
            m_epochs[static_cast<std::size_t>(k)] = KxDrawResources::GetSymbol(table, KxEpochDiagramOps::EpochSymbol(k));
        m_arrow = KxDrawResources::GetSymbol(table, kArrowSymbol);
    }
    /// The symbol of the cycle entry k (0 to kEpochSymbols - 1).
    KxSymbol* Epoch(int k) const { return m_epochs[static_cast<std::size_t>(k)]; }
    KxSymbol* Arrow() const { return m_arrow; }

private:
    std::array<KxSymbol*, KxEpochDiagramOps::kEpochSymbols> m_epochs{};
    KxSymbol* m_arrow = nullptr;
};

/// The arrowhead at b pulled back towards a, turned onto the vector: the symbol by number or as found.
template <class Symbol>
void PlaceArrow(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, double ax, double ay, double bx, double by,
                Symbol symbol, double size, double pullBack, double z)
{
    // The head moves back along the vector by pullBack centimetres. From (0, 0) to (3, 4) with
    // pullBack 1 the length is 5 and the head sits at (2.4, 3.2). Callers pass half a symbol size
    // so that the head stops short of the middle of the epoch symbol. A vector without length
    // keeps the head at b, which avoids a division by zero.
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length = std::hypot(dx, dy);
    const double px = length > 0 ? bx - pullBack * dx / length : bx;
    const double py = length > 0 ? by - pullBack * dy / length : by;
    sheet.AddSymbol(symbol, paper.X(px), paper.Y(py), paper.H(size), ArcTan(-dx, dy, KxAngleDegree, 1), z);
}

/// One polyline vertex pair with the gap at both vertices and their heights.
void GappedLeg(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, double x1, double y1, double z1, double x2, double y2,
               double z2, double gap)
{
    // The first call starts a new line (draw flag 0), the second draws to the end (flag 1). The
    // gap keeps the line out of the symbols placed on its two ends.
    sheet.AddToLine(paper.X(x1), paper.Y(y1), 0, z1, paper.H(gap));
    sheet.AddToLine(paper.X(x2), paper.Y(y2), 1, z2, paper.H(gap));
}

double SheetRightOfLast(const KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper)
{
    // Looks at the newest element of the sheet only, so it has to be called right after the legend
    // row is drawn; anything added in between would be measured instead. An empty sheet gives 0,
    // which leaves a running maximum as it was.
    const tagDRAWDESC* last = sheet.GetLastElement();
    if (!last) return 0;
    KxRect box;
    KxDrawGeometry::GetMinMaxOfElement(last, &box, 1.0);
    return paper.SheetX(box.right);
}
} // namespace kxepochvectordiagrams

KXW_REGISTER_RESOURCES(KxEpochVectorDiagrams)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxepochvectordiagrams::VectorString& s : kxepochvectordiagrams::kVectorStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

KxEpochVectorDiagrams::KxEpochVectorDiagrams(const Setup& setup, KxEpochSheetTarget& target, KxReports& reports)
    : m_setup(setup), m_epochs(*setup.epochs), m_target(target), m_reports(reports)
{
}

double KxEpochVectorDiagrams::Param(int index) const
{
    return m_setup.parameters[static_cast<std::size_t>(index)].trimmed().toDouble();
}

QString KxEpochVectorDiagrams::SheetName(const QString& name) const
{
    return m_setup.titleOption ? m_setup.title + QStringLiteral(" - ") + name : name;
}

bool KxEpochVectorDiagrams::WithTimes() const
{
    return m_epochs.HasTimes();
}

double KxEpochVectorDiagrams::EpochTime(int epoch) const
{
    return m_epochs.GetProject(epoch, 1)->GetTime();
}

// Project, time and layer name are collected once per epoch, so that DrawPlanVectors does not
// build the layer name again for every point. The index in the list is the epoch number.
std::vector<KxEpochVectorDiagrams::Epoch> KxEpochVectorDiagrams::EpochList() const
{
    std::vector<Epoch> list;
    const bool withTimes = WithTimes();
    for (int e = 0; e < m_epochs.GetCount(1); ++e) {
        KxProject* project = m_epochs.GetProject(e, 1);
        const double time = project->GetTime();
        list.push_back({project, time, KxEpochDiagramOps::GetEpochLayerName(time, withTimes)});
    }
    return list;
}

QStringList KxEpochVectorDiagrams::EpochLayers() const
{
    QStringList names;
    for (int e = 0; e < m_epochs.GetCount(1); ++e)
        names << KxEpochDiagramOps::GetEpochLayerName(EpochTime(e), WithTimes());
    return names;
}

KxRect KxEpochVectorDiagrams::GetPointsExtent() const
{
    KxRect box;
    bool first = true;
    for (std::int64_t row : m_setup.rows) {
        double x = 0, y = 0, z = 0;
        if (!m_epochs.GetFirstPoint(row, &x, &y, &z, nullptr)) continue;
        // The flag 1 starts the box at this point and 0 widens it. It hangs on the first row that
        // has a point, not on the first row, since rows without one are skipped.
        box.AddPoint(x, y, first ? 1 : 0);
        first = false;
    }
    return box;
}

// Epochs in which the point is missing are skipped, so the movement is then taken between the
// neighbours that remain, over the whole time between them. With the point in epochs 0 and 2 only,
// there is one leg with the time from 0 to 2.
KxRect KxEpochVectorDiagrams::GetDisplacementExtent(std::int64_t row, bool height) const
{
    std::vector<PathStop> stops;
    for (int e = 0; e < m_epochs.GetCount(1); ++e) {
        const std::int64_t index = m_epochs.GetPointIndex(row, e);
        if (index < 0) continue;
        KxProject* project = m_epochs.GetProject(e, 1);
        PathStop stop{{0, 0, 0}, project->GetTime()};
        KxEpochSet::GetPoint(project, index, &stop.at[0], &stop.at[1], &stop.at[2]);
        stops.push_back(stop);
    }
    return GetPathExtent(stops, m_setup.units, height);
}

KxRect KxEpochVectorDiagrams::GetPathExtent(const std::vector<PathStop>& stops, const KxCompareLists::Units& u,
                                            bool height)
{
    KxRect box;
    // The path starts at the origin, so the box contains (0, 0) even for a point with one epoch or
    // none. DrawPointVectorDiagram and DrawPlan count on that when they leave room around the
    // first position.
    box.AddPoint(0, 0, 1);
    double sum[3] = {0, 0, 0};
    for (std::size_t i = 1; i < stops.size(); ++i) {
        // Legs are converted one by one and then summed, because a velocity divides each leg by
        // its own time span; converting the total would give another path than the drawn one. As
        // displacements in metres, x changes of +0.010 and -0.005 give the sums 0.010 and 0.005,
        // so the box reaches from 0 to 0.010.
        for (int k = 0; k < 3; ++k)
            sum[k] += KxCompareLists::ConvertDisplacement(stops[i].at[k] - stops[i - 1].at[k],
                                                          stops[i].time - stops[i - 1].time, u.dimension,
                                                          u.lengthUnit, u.timeUnit, nullptr, 7, false, false);
        if (height)
            box.AddPoint(0, sum[2], 0);
        else
            box.AddPoint(sum[0], sum[1], 0);
    }
    return box;
}

void KxEpochVectorDiagrams::AddVectorCaption(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, const QString& text, double ax,
                                             double ay, double bx, double by, double height, bool beside)
{
    // A height of practically zero switches captions off; this is how a caption size of 0 in the
    // parameters takes effect.
    if (height <= 0.001) return;
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length = std::hypot(dx, dy);
    if (length <= 0) return;
    const double mx = (ax + bx) / 2;
    const double my = (ay + by) / 2;
    // Offsets the caption by half its height at right angles to the vector. For (0, 0) to (4, 0)
    // and height 0.2, s is 0.025 and the caption stands at (2, 0.1), just above the line.
    const double s = height / 2 / length;
    if (beside) {
        sheet.SetTextAlign(21);
        // The absolute value keeps an upright caption to the right of the vector whether it points
        // up or down. From (0, 0) to (0, -4) with height 0.2 the text stands at x = 0.1.
        KxEpochDiagramOps::DrawText(sheet, paper, mx + std::fabs(s * dy), my, height, text);
        return;
    }
    // The angle counts from the upward direction, so the text along the vector needs phi + 90. A
    // vector to the left has phi 90, is turned over to 270 and gets the text angle 360, which is
    // horizontal and upright; a vector to the right needs no turn. The alignment changes with the
    // turn because the caption stays on the same side of the vector.
    double phi = ArcTan(-dx, dy, KxAngleDegree, 1);
    int align = 12;
    if (phi > 0 && phi < 180) {
        // Turned over so that the caption reads upright.
        phi += 180;
        AdaptCyclically(180, &phi, 360, 1e20);
        align = 32;
    }
    sheet.SetTextAlign(align);
    KxEpochDiagramOps::DrawText(sheet, paper, mx - s * dy, my + s * dx, height, text, phi + 90);
}

void KxEpochVectorDiagrams::AddVectorArrow(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, double ax, double ay, double bx,
                                           double by, int symbol, double size, double pullBack, double z)
{
    kxepochvectordiagrams::PlaceArrow(sheet, paper, ax, ay, bx, by, symbol, size, pullBack, z);
}

void KxEpochVectorDiagrams::AddVectorArrow(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, double ax,
                                           double ay, double bx, double by, KxSymbol* symbol, double size,
                                           double pullBack, double z)
{
    kxepochvectordiagrams::PlaceArrow(sheet, paper, ax, ay, bx, by, symbol, size, pullBack, z);
}

// Takes over an open sheet that is fully drawn and ends it before the frame sheet is started on
// the same target. Returns 1 only when the frame exists too; m_made is set as soon as the diagram
// sheet is done, so it stays 1 if the frame sheet cannot be started.
int KxEpochVectorDiagrams::FinishDiagram(KxDrawBase& sheet, const QString& name, const QString& file,
                                         const std::vector<double>& frameParams, const QString& first,
                                         const QString& second, double width, double height, int noGrid,
                                         const double* legendArea)
{
    sheet.Close();
    m_target.EndSheet();
    m_made = 1;
    // The frame sheet has its origin at 0 and a factor of 1, so its world units are sheet
    // centimetres, unlike the diagram sheet with its map scale.
    const double identity[8] = {0, 0, 1, 0, 0, 1, width, height};
    KxDrawBase* frame = m_target.StartSheet(identity, 1, 4, QStringLiteral("Frame ") + name);
    if (!frame) return 0;
    // The fields are separated by bars and have a fixed order. The texts go in through one arg()
    // call, which replaces the places in a single pass; chained calls would also replace a %2 that
    // happens to stand in the title.
    const QString comment = QStringLiteral("|||%1|%2|%3|%4|%5")
                                .arg(m_setup.title, first, second,
                                     m_setup.parameters[kxepochvectordiagrams::kVectorScale].trimmed(),
                                     QString::number(m_setup.units.lengthUnit));
    m_target.SetComment(sheet, comment);
    KxEpochSheetTarget::FrameCall call;
    call.name = name;
    call.file = file;
    call.rect[2] = width;
    call.rect[3] = height;
    call.noGrid = noGrid;
    call.params = frameParams;
    m_target.PrepareFrame(*frame, sheet, call);
    // Comes after PrepareFrame because it removes what that has put on the frame sheet where the
    // diagram has its legend. Without an area the frame stays whole.
    if (legendArea) m_target.DeleteElements(*frame, legendArea);
    m_target.ZoomToSheet(*frame);
    frame->Close();
    m_target.EndSheet();
    return 1;
}

void KxEpochVectorDiagrams::DrawDirectionSign(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, double h)
{
    using namespace kxepochvectordiagrams;
    // The sign stands in the top left of the legend strip and needs 2 cm below h.
    // DrawPointVectorDiagram therefore makes the strip at least 2.2 cm high, which leaves the
    // corner 0.2 cm above the sheet edge.
    const double ox = 1;
    const double oy = h - 2;
    sheet.SetOldPen(kTextPen);
    KxEpochDiagramOps::DrawLine(sheet, paper, ox, oy, ox, h - 0.2);
    KxEpochDiagramOps::DrawLine(sheet, paper, ox, oy, 2.8, oy);
    const int mode = m_epochs.GetAxisMode();
    // Vertical arm first: northing, alignment offset (corridor) or alignment station (cross section).
    const int vertical = mode == 0 ? 0 : (mode == 1 ? 2 : 3);
    // The two indexes point into the text 29322 and have to agree with the axes of the coordinates
    // that PointOf delivers: in a corridor station runs to the right and offset upwards, in a
    // cross section the other way round.
    const int horizontal = mode == 0 ? 1 : (mode == 1 ? 3 : 2);
    AddVectorCaption(sheet, paper, Part(29322, vertical), ox, oy, ox, h - 0.2, kTextHeight, false);
    AddVectorCaption(sheet, paper, Part(29322, horizontal), ox, oy, 2.8, oy, kTextHeight, false);
    AddVectorArrow(sheet, paper, ox, oy, ox, h - 0.2, kArrowSymbol, 0.4, 0, 0);
    AddVectorArrow(sheet, paper, ox, oy, 2.8, oy, kArrowSymbol, 0.4, 0, 0);
}

void KxEpochVectorDiagrams::DrawGrid(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, double px, double py, double g, double h,
                                     double m, double b)
{
    sheet.SetLayer(kxepochvectordiagrams::GridLayer(), 0);
    sheet.SetPen(KxLayer::ComposeWeightColor(0xC0C0C0, 0, 2, 0, 1));
    // The spacing is one display unit at the vector scale, so a reader can count the units of a
    // movement in grid cells. A spacing near zero is refused, since the loops below would then run
    // almost without end.
    const double s = KxEpochDiagramOps::ToPlanLength(1, m_setup.units.lengthUnit, b);
    if (s <= 1e-6) return;
    // Positions by count, not by sums, so that no line slips past an edge.
    for (int i = 0; px + i * s < g; ++i)
        KxEpochDiagramOps::DrawLine(sheet, paper, px + i * s, h, px + i * s, m);
    for (int i = 1; px - i * s > 0; ++i)
        KxEpochDiagramOps::DrawLine(sheet, paper, px - i * s, h, px - i * s, m);
    for (int i = 0; py + i * s < m; ++i)
        KxEpochDiagramOps::DrawLine(sheet, paper, 0, py + i * s, g, py + i * s);
    for (int i = 1; py - i * s > h; ++i)
        KxEpochDiagramOps::DrawLine(sheet, paper, 0, py - i * s, g, py - i * s);
}

void KxEpochVectorDiagrams::DrawPointChain(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, std::int64_t row, double h,
                                           double projectColumn)
{
    using namespace kxepochvectordiagrams;
    const KxCompareLists::Units& u = m_setup.units;
    const double b = Param(kVectorScale);
    // Sizes are given in millimetres and drawn in centimetres: 4 becomes 0.4.
    const double c = Param(kSymbolSize) * 0.1;
    const double captionHeight = Param(kCaptionSize) * 0.1;
    const bool unit = Param(kCaptionUnit) != 0;
    const double minVector = Param(kMinVector);
    const double minCaption = Param(kMinCaption);
    const bool spatial = (m_setup.compareMask & 7) == 7;
    const QString name = TrimmedLeft(m_epochs.GetRowName(row));
    const double columns[3] = {4, 6, projectColumn};
    double legendY = h - 0.9;
    int k = 0;
    bool havePrevious = false;
    double prev[3] = {0, 0, 0};
    double prevTime = 0;
    // sx and sy are the running end of the chain in sheet centimetres. They are set once from the
    // true position and then advance by enlarged legs, while prev keeps the real coordinates from
    // which the next leg is computed.
    double sx = 0, sy = 0;
    double z0 = 0;
    bool haveZ0 = false;
    for (int e = 0; e < m_epochs.GetCount(1); ++e) {
        KxProject* project = m_epochs.GetProject(e, 1);
        const double time = project->GetTime();
        sheet.SetLayer(KxEpochDiagramOps::GetEpochLayerName(time, WithTimes()), 0);
        double p[3] = {0, 0, 0};
        if (PointOf(m_epochs.GetAxisMode() != 0 ? m_epochs.GetAxisReference() : nullptr, row, e, project, p) >= 0) {
            if (spatial && !haveZ0) {
                z0 = p[2];
                haveZ0 = true;
            }
            double height = spatial ? p[2] : 0;
            if (!havePrevious) {
                sx = paper.SheetX(p[0]);
                sy = paper.SheetY(p[1]);
            } else {
                // prev is the last epoch that was drawn, not simply the one before. With a
                // smallest vector of 0.005 and x at 0, 0.003 and 0.007 the second epoch is left
                // out, and the third is measured from the first and drawn with 0.007. Small steps
                // in one direction thus add up until they show.
                const double dx = p[0] - prev[0];
                const double dy = p[1] - prev[1];
                const double dz = spatial ? p[2] - prev[2] : 0;
                const double d2 = std::hypot(dx, dy);
                const double d3 = std::hypot(d2, dz);
                // Too short a leg leaves the epoch out: no symbol, no legend row, the cycle stays.
                if (d3 < minVector) continue;
                QString text;
                const double v = KxCompareLists::ConvertDisplacement(d3, time - prevTime, u.dimension, u.lengthUnit,
                                                                     u.timeUnit, &text, 1, unit, spatial);
                // The converted amount is what gets drawn: for velocities L is the length of the
                // movement per time unit, not of the movement itself.
                const double L = KxEpochDiagramOps::ToPlanLength(v, u.lengthUnit, b);
                const double fromX = sx;
                const double fromY = sy;
                if (d3 > 1e-10) {
                    // Splits L by the direction of the leg. With changes 0.03, 0.04 and 0.12 the
                    // spatial length d3 is 0.13; an L of 13 cm moves the end by 3 and 4 cm, and
                    // the plan length below comes to 13 * 0.05 / 0.13 = 5 cm. The limit 1e-10
                    // guards the division when two epochs have the same coordinates.
                    sx += L * dx / d3;
                    sy += L * dy / d3;
                }
                const double planLength = d3 > 1e-10 ? L * d2 / d3 : 0;
                if (planLength > c) {
                    // Reached when the leg is longer than a symbol; a shorter one would vanish
                    // between the gaps. The end still moves and gets its symbol, so the chain goes
                    // on correctly after a short leg.
                    sheet.SetOldPen(kVectorPen);
                    // Heights are enlarged about the first height z0 by the factor of this leg.
                    // With L / d3 = 100, z0 = 50.00 and a height of 50.02 the end lies at 52.00.
                    const double z1 = spatial ? (prev[2] - z0) * L / d3 + z0 : 0;
                    const double z2 = spatial ? (p[2] - z0) * L / d3 + z0 : 0;
                    GappedLeg(sheet, paper, fromX, fromY, z1, sx, sy, z2, c);
                    if (spatial) height = z2;
                    sheet.SetOldPen(kTextPen);
                    if (d2 > m_setup.planTolerance && d2 > minCaption)
                        AddVectorCaption(sheet, paper, text, fromX, fromY, sx, sy, captionHeight, false);
                    // The head is 0.4 cm in size and gets drawn only when that much line remains
                    // beyond the symbol.
                    if (planLength > c + 0.4)
                        AddVectorArrow(sheet, paper, fromX, fromY, sx, sy, kArrowSymbol, 0.4, c / 2, z2);
                }
            }
            sheet.SetOldPen(kTextPen);
            sheet.AddSymbol(KxEpochDiagramOps::EpochSymbol(k), paper.X(sx), paper.Y(sy), paper.H(c), 0, height, &name);
            std::copy(p, p + 3, prev);
            prevTime = time;
            havePrevious = true;
        }
        // Also reached when the point is missing in this epoch, so the epoch keeps its legend row
        // and uses up a symbol of the cycle although nothing is drawn in the chain.
        KxEpochDiagramOps::DrawLegendRow(sheet, paper, e, time, WithTimes(), *project, columns, legendY, k, c);
        k = (k + 1) % KxEpochDiagramOps::kEpochSymbols;
    }
}

int KxEpochVectorDiagrams::DrawPointVectorDiagram(std::int64_t row)
{
    using namespace kxepochvectordiagrams;
    m_made = 0;
    const QString file = m_setup.parameters[kFrameSingle].trimmed();
    Frame f;
    if (!m_target.LoadFrame(file, f.r)) return 0;
    const KxCompareLists::Units& u = m_setup.units;
    const double b = Param(kVectorScale);
    // Has to come before the sizes and sheet parameters are computed, since 100 / b is one of
    // them.
    if (b <= 0) return 0;
    // Along an alignment the diagram shows station and offset (or offset and station in a cross section).
    const KxAxisReference* reference = m_epochs.GetAxisMode() != 0 ? m_epochs.GetAxisReference() : nullptr;
    KxRect extent;
    if (reference)
        reference->GetPathExtent(row, extent, false);
    else
        extent = GetDisplacementExtent(row, false);
    // The first position goes to the middle of the plot and the path may run to either side, hence
    // twice the extent plus 1 cm at each edge. A path that goes 3 cm to the right and 1 cm to the
    // left has an extent of 4 and gets 10 cm, so 5 cm are free on both sides.
    const double w = 2 * KxEpochDiagramOps::ToPlanLength(extent.Width(), u.lengthUnit, b) + 2;
    const double fh = 2 * KxEpochDiagramOps::ToPlanLength(extent.Height(), u.lengthUnit, b) + 2;
    const double usable = 20.9 - f.R(1) - f.R(2) - 2 * f.R(4);
    // A fixed width comes as a negative parameter and is taken as it is. Otherwise the sheet fills
    // the usable width and grows beyond it when the vectors need more.
    const double g = f.FixedWidth() ? -f.R(21) : std::max(usable, w);
    const int n = m_epochs.GetCount(1);
    // Height of the legend strip below the plot: half a centimetre per epoch and 0.7 for the
    // heading, but at least what the direction sign needs. Three epochs give 2.2, five give 3.2.
    const double h = std::max(2.2, n * 0.5 + 0.7);
    const double plot = f.FixedHeight() ? -f.R(22) - h : fh;
    const double m = h + plot;
    const double projectColumn = WithTimes() ? 9 : 8;
    const QString rowName = TrimmedLeft(m_epochs.GetRowName(row));
    double X = 0, Y = 0;
    FirstPosition(reference, row, &X, &Y);
    // The lower left corner is chosen so that the first position falls in the middle of the width
    // and of the plot above the legend. With h = 2.2 and a plot of 6 cm, m is 8.2 and the position
    // lies 5.2 cm above the lower edge.
    const double params[8] = {X - g / 2 * b / 100, Y - (h + (m - h) / 2) * b / 100, 100 / b, 0, 0, 100 / b, g, m};
    const QString name = SheetName(kxw::Format(kxw::LoadString(29287), rowName));
    KxDrawBase* store = m_target.StartSheet(params, 1, 3, name);
    if (!store) return 0;
    KxDrawBase& sheet = *store;
    const Paper paper = Paper::Of(params);
    // With a fixed size the scale is kept and only a warning is written, so the diagram is still
    // drawn and may reach past the sheet. DrawPlan instead looks for a map scale that fits.
    if ((f.FixedWidth() && w > g) || (f.FixedHeight() && fh > plot)) {
        ++m_warnings;
        m_reports.WriteError(1, QStringLiteral("CompEpo"),
                             kxw::Format(kxw::LoadString(kSizeExceeded), name, -f.R(21), -f.R(22), w, fh));
    }
    sheet.SetLayer(FrameLayer(), 0);
    sheet.SetOldPen(kTextPen);
    sheet.SetTextAlign(11);
    KxEpochDiagramOps::DrawText(sheet, paper, 4, h - 0.5, kHeadHeight, QStringLiteral("Position"));
    KxEpochDiagramOps::DrawText(sheet, paper, 6, h - 0.5, kHeadHeight, QStringLiteral("Date"));
    KxEpochDiagramOps::DrawText(sheet, paper, projectColumn, h - 0.5, kHeadHeight, QStringLiteral("Project"));
    DrawGrid(sheet, paper, paper.SheetX(X), paper.SheetY(Y), g, h, m, b);
    sheet.SetLayer(FrameLayer(), 0);
    sheet.SetOldPen(kFramePen);
    KxEpochDiagramOps::DrawLine(sheet, paper, 0, h, g, h);
    DrawDirectionSign(sheet, paper, h);
    DrawPointChain(sheet, paper, row, h, projectColumn);
    const QString unitText = KxCompareLists::GetUnitText(u.dimension, u.lengthUnit, u.timeUnit, false);
    const QString first = kxw::Format(Part(29286, u.dimension), rowName, unitText);
    const QString second = Part(29284, u.dimension) + u' ' + KxDrawScales::FormatScale(1 / b, 1);
    return FinishDiagram(sheet, name, file, f.r, first, second, g, m, 1, nullptr);
}

// Runs the rows up to twice: pass 0 draws the plan or spatial vectors, pass 1 the height vectors,
// both starting again at the first position of the row. The spatial form needs the flag as well as
// all three compare components. The method fills legend.maxX, which the caller needs for the box
// around the legend.
void KxEpochVectorDiagrams::DrawPlanVectors(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, int mask,
                                            bool spatialFlag, const KxAxisReference* reference, double vectorScale,
                                            Legend& legend)
{
    using namespace kxepochvectordiagrams;
    const KxCompareLists::Units& u = m_setup.units;
    const double c = Param(kSymbolSize) * 0.1;
    const double captionHeight = Param(kCaptionSize) * 0.1;
    const bool unit = Param(kCaptionUnit) != 0;
    const double minVector = Param(kMinVector);
    const double minCaption = Param(kMinCaption);
    const bool spatial = (m_setup.compareMask & 7) == 7 && spatialFlag;
    const std::vector<Epoch> list = EpochList();
    const int epochs = static_cast<int>(list.size());
    const bool withTimes = WithTimes();
    // Kept across both passes and all rows, so an epoch gets a single legend row, at the first
    // point drawn for it. An epoch in which no point is drawn gets none.
    std::vector<bool> legendDrawn(static_cast<std::size_t>(epochs), false);
    RecentPointName pointNames;
    const PlanSymbols symbols(sheet);
    for (int pass = 0; pass < 2; ++pass) {
        const bool plan = pass == 0;
        if (plan ? !(mask & 3) : !(mask & 4)) continue;
        const double tolerance = plan ? m_setup.planTolerance : m_setup.heightTolerance;
        // The captions of a pass share their unit: its text is taken once, each number formatted when drawn.
        const int decimals = plan ? 1 : 2;
        const QString suffix =
            KxCompareLists::GetDisplacementSuffix(u.dimension, u.lengthUnit, u.timeUnit, unit, plan && spatial);
        for (std::int64_t row : m_setup.rows) {
            int k = 0;
            int drawn = 0;
            bool earlier = false;
            double last[3] = {0, 0, 0};
            double lastTime = 0, sx = 0, sy = 0, z1 = 0;
            // The symbol index moves on in the loop header, so an epoch without the point still
            // uses up its symbol and later epochs keep theirs.
            for (int e = 0; e < epochs; ++e, k = (k + 1) % KxEpochDiagramOps::kEpochSymbols) {
                KxProject* project = list[static_cast<std::size_t>(e)].project;
                const double time = list[static_cast<std::size_t>(e)].time;
                const QString& layer = list[static_cast<std::size_t>(e)].layer;
                double p[3] = {0, 0, 0};
                const std::int64_t index = PointOf(reference, row, e, project, p);
                if (index < 0) continue;
                double height = spatial ? p[2] : 0;
                sheet.SetLayer(layer, 0);
                if (!earlier) {
                    sx = paper.SheetX(p[0]);
                    sy = paper.SheetY(p[1]);
                    z1 = p[2];
                } else {
                    // The height pass puts the height change on the y axis: a rise of 0.02 gives
                    // dx = 0 and dy = 0.02, a vector straight up the sheet whatever the plan
                    // movement was. The height share dz counts only in the spatial plan pass.
                    const double dx = plan ? p[0] - last[0] : 0;
                    const double dy = plan ? p[1] - last[1] : p[2] - last[2];
                    const double dz = plan && spatial ? p[2] - last[2] : 0;
                    const double d2 = std::hypot(dx, dy);
                    const double d3 = std::hypot(d2, dz);
                    if (d3 < minVector) {
                        // Left out: the cycle does not move on for it.
                        k = (k + KxEpochDiagramOps::kEpochSymbols - 1) % KxEpochDiagramOps::kEpochSymbols;
                        continue;
                    }
                    const double v = KxCompareLists::ConvertDisplacement(d3, time - lastTime, u.dimension,
                                                                         u.lengthUnit, u.timeUnit, nullptr, decimals,
                                                                         unit, plan && spatial);
                    const double L = KxEpochDiagramOps::ToPlanLength(v, u.lengthUnit, vectorScale);
                    const double fromX = sx;
                    const double fromY = sy;
                    if (d3 > 1e-10) {
                        sx += L * dx / d3;
                        sy += L * dy / d3;
                    }
                    const double planLength = d3 > 1e-10 ? L * d2 / d3 : 0;
                    if (planLength > c) {
                        sheet.SetOldPen(kVectorPen);
                        const bool heights = plan && spatial;
                        const double za = heights ? (last[2] - z1) * L / d3 + z1 : 0;
                        const double zb = heights ? (p[2] - z1) * L / d3 + z1 : 0;
                        GappedLeg(sheet, paper, fromX, fromY, za, sx, sy, zb, c);
                        if (heights) height = zb;
                        sheet.SetOldPen(kTextPen);
                        if (d3 > tolerance && d3 > minCaption)
                            AddVectorCaption(sheet, paper, KxCompareLists::FormatDisplacement(v, decimals, suffix),
                                             fromX, fromY, sx, sy, captionHeight, !plan);
                        if (planLength > c + 0.4)
                            AddVectorArrow(sheet, paper, fromX, fromY, sx, sy, symbols.Arrow(), 0.4, c / 2, height);
                    }
                }
                // The plan pass has drawn the first symbol of a row when both passes run.
                if (plan || mask != 7 || drawn > 0) {
                    // The name is taken from the project of this epoch, not from the row, so a
                    // symbol carries the name its point has there.
                    sheet.SetOldPen(kTextPen);
                    sheet.AddSymbol(symbols.Epoch(k), paper.X(sx), paper.Y(sy), paper.H(c), 0, height,
                                    &pointNames.Of(*project, index));
                }
                ++drawn;
                std::copy(p, p + 3, last);
                lastTime = time;
                earlier = true;
                // Comes after the checks above, so the legend shows the symbol that this first
                // point really got. The right edge is read directly after the row, while its last
                // element is still the newest on the sheet.
                if (!legendDrawn[static_cast<std::size_t>(e)]) {
                    legendDrawn[static_cast<std::size_t>(e)] = true;
                    KxEpochDiagramOps::DrawLegendRow(sheet, paper, e, time, withTimes, *project, legend.columns, legend.y, k,
                                                     c);
                    legend.maxX = std::max(legend.maxX, SheetRightOfLast(sheet, paper));
                }
            }
        }
    }
}

// The returned index belongs to the point array of the project and serves to look up the name; p
// may be used only when it is not negative. With a reference the coordinates are those of the
// alignment, and a point for which the reference gives none counts as missing.
std::int64_t KxEpochVectorDiagrams::PointOf(const KxAxisReference* reference, std::int64_t row, int epoch,
                                             KxProject* project, double p[3]) const
{
    const std::int64_t index = reference ? reference->GetPointIndex(row, epoch) : m_epochs.GetPointIndex(row, epoch);
    if (index < 0) return -1;
    if (!reference) {
        KxEpochSet::GetPoint(project, index, &p[0], &p[1], &p[2]);
        return index;
    }
    return reference->GetPoint(project, index, &p[0], &p[1], &p[2], true) ? index : -1;
}

bool KxEpochVectorDiagrams::FirstPosition(const KxAxisReference* reference, std::int64_t row, double* x,
                                          double* y) const
{
    double z = 0;
    if (reference) return reference->GetFirstPoint(row, x, y, &z, nullptr, true) != 0;
    return m_epochs.GetFirstPoint(row, x, y, &z, nullptr) != 0;
}

void KxEpochVectorDiagrams::DrawReferenceLines(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper,
                                               const KxAxisReference& reference, bool section, const KxRect& points)
{
    using namespace kxepochvectordiagrams;
    // The lines lie in alignment coordinates (station, offset or height); the sheet takes centimetres.
    const auto lineTo = [&](double x, double y, int draw) { sheet.AddToLine(paper.SheetX(x), paper.SheetY(y), draw); };
    sheet.SetLayer(reference.GetAxisName(), 0);
    if (section) {
        if (reference.GetProfile()) DrawProfileLine(*reference.GetProfile(), points.left, points.right, lineTo);
        return;
    }
    sheet.SetOldPen(kTextPen);
    const auto nameAt = [&](double x, double y, const QString& text) {
        sheet.SetTextAlign(11);
        KxEpochDiagramOps::DrawText(sheet, paper, paper.SheetX(x) + 0.3, paper.SheetY(y) + 0.3, kHeadHeight, text);
    };
    if (reference.GetKind() == KxAxisReference::kCorridor) {
        double from = 0, to = 0;
        reference.GetStationRange(from, to);
        // Cuts the axis to the stations the plan covers, since a long alignment would run far off
        // the sheet. An axis from 100 to 500 with points from 180 to 420 is drawn from 180 to 420.
        from = std::max(from, points.left);
        to = std::min(to, points.right);
        sheet.SetLineStyle(3, 1.0);
        lineTo(from, 0, 0);
        lineTo(to, 0, 1);
        sheet.SetLineStyle(0, 1.0);
        nameAt(from, 0, reference.GetAxisName());
        return;
    }
    double station = 0, halfWidth = 0, left = 0, right = 0;
    reference.GetCrossWindow(station, halfWidth, left, right);
    sheet.SetLineStyle(3, 1.0);
    const double x1 = std::max(left, points.left);
    lineTo(x1, station, 0);
    lineTo(std::min(right, points.right), station, 1);
    nameAt(x1, station, kxw::Format(kxw::LoadString(29309), station));
    // In a cross section x is the offset and y the station, so the axis runs upwards at offset 0,
    // limited by the window and by the points. Station 250 with half width 5 and points from 247
    // to 260 gives 247 to 255.
    const double y1 = std::max(points.bottom, station - halfWidth);
    lineTo(0, y1, 0);
    lineTo(0, std::min(points.top, station + halfWidth), 1);
    sheet.SetLineStyle(0, 1.0);
    nameAt(0, y1, reference.GetAxisName());
}

// Expects the points in order of rising station, as it stops at the first one beyond the range.
// With (0, 100), (10, 102), (20, 101) and the range 5 to 15 the line runs (5, 101), (10, 102),
// (15, 101.5).
void KxEpochVectorDiagrams::DrawProfileLine(const KxProfile& profile, double from, double to,
                                            const std::function<void(double, double, int)>& lineTo)
{
    // The section's points by station, cut to the plan's station range: a point interpolated at each end of the
    // range where the section goes on beyond it.
    const std::int64_t count = profile.GetPointCount(0, -100, -100);
    // Needs i > 0 and two different stations. Both calls meet this: point i - 1 lies before from,
    // or not beyond to, while point i has reached or passed that limit.
    const auto heightAt = [&](std::int64_t i, double station) {
        const PTPROF& a = profile.GetPoint(i - 1);
        const PTPROF& b = profile.GetPoint(i);
        return a.elevation + (b.elevation - a.elevation) * (station - a.station) / (b.station - a.station);
    };
    int draw = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const PTPROF& p = profile.GetPoint(i);
        if (p.station < from) continue;
        if (p.station > to) {
            if (draw) lineTo(to, heightAt(i, to), 1);
            return;
        }
        // Holds for the first point in the range when another lies before it. If the section
        // itself begins inside the range, nothing is interpolated and the line starts at its first
        // point.
        if (!draw && i > 0) {
            lineTo(from, heightAt(i, from), 0);
            draw = 1;
        }
        lineTo(p.station, p.elevation, draw);
        draw = 1;
    }
}

int KxEpochVectorDiagrams::DrawVectorPlan(int mask, bool spatial)
{
    return DrawPlan(mask, spatial, nullptr, false);
}

int KxEpochVectorDiagrams::DrawAxisVectorPlan(KxAxisReference& reference, bool section, int mask, bool spatial)
{
    // The mode holds for every question DrawPlan puts to the reference, so extent, first positions
    // and vectors come in the same coordinates. It is set back here, after the call, so that the
    // early returns of DrawPlan need no care.
    reference.SetProfileMode(section ? 1 : 0);
    const int made = DrawPlan(mask, spatial, &reference, section);
    reference.SetProfileMode(0);
    return made;
}

int KxEpochVectorDiagrams::DrawPlan(int mask, bool spatialFlag, KxAxisReference* reference, bool section)
{
    using namespace kxepochvectordiagrams;
    m_made = 0;
    const QString file = m_setup.parameters[kFrameAll].trimmed();
    Frame f;
    if (!m_target.LoadFrame(file, f.r)) return 0;
    // Parameters 21 and 22 are read and one of them is written below, so a shorter list is filled
    // up with 0, which means no fixed size.
    f.r.resize(std::max<std::size_t>(f.r.size(), 22), 0);
    const KxCompareLists::Units& u = m_setup.units;
    const double configured = Param(kScale);
    const double b = Param(kVectorScale);
    if (configured <= 0 || b <= 0) return 0;
    KxRect points;
    if (reference)
        reference->GetExtent(points);
    else
        points = GetPointsExtent();
    // One box for the movements of all rows, plan and height together, because both are drawn on
    // the same sheet. Plan movements of x -1 to 3 and y 0 to 2 with heights of -4 to 0 give x -1
    // to 3 and y -4 to 2.
    KxRect moves;
    moves.AddPoint(0, 0, 1);
    for (std::int64_t row : m_setup.rows) {
        for (bool height : {false, true}) {
            if (height ? !(mask & 4) : !(mask & 3)) continue;
            KxRect r;
            if (reference)
                reference->GetPathExtent(row, r, height);
            else
                r = GetDisplacementExtent(row, height);
            moves.AddPoint(r.left, r.bottom, 0);
            moves.AddPoint(r.right, r.top, 0);
        }
    }
    // Centimetres that the vectors need beyond the outermost points. They depend on the vector
    // scale alone and stay the same while the map scale is being searched.
    const double v = KxEpochDiagramOps::ToPlanLength(moves.Width(), u.lengthUnit, b);
    const double G = KxEpochDiagramOps::ToPlanLength(moves.Height(), u.lengthUnit, b);
    const int n = m_epochs.GetCount(1);
    const double lambda = n * 0.5 + 0.7;
    const double usable = 20.9 - (f.R(4) + f.R(1) + f.R(4) + f.R(2));
    double o = configured;
    double W = 0, H = 0;
    // Computes the sheet size for the map scale o. A free width that leaves the sheet narrower
    // than usable is turned into a fixed one, and this stays in f.r for later rounds and for the
    // frame. With usable 17, points 10 cm wide and vectors of 1 cm, W is 13, parameter 21 becomes
    // -17 and W ends at 14; the other 3 cm become spare width.
    const auto measure = [&] {
        W = points.Width() / o * 100 + v + 2;
        if (f.R(21) >= 0 && W < usable) f.r[20] = -usable;
        W += 1.0;
        H = points.Height() / o * 100 + G + 1 + (lambda + 1.0) + 0.5;
    };
    // Raises the scale number until the plan fits. The margins and vectors do not shrink with it,
    // so one step may not be enough: with 130 m of points, 1 cm of vectors, a fixed width of 20
    // and a start at 500, W is 30 and 750 is needed, rounded up to 800; there W is 20.25, and 900
    // gives 18.4, which fits.
    for (int round = 0;; ++round) {
        measure();
        const bool fits = (-f.R(21) > W || f.R(21) >= 0) && (-f.R(22) > H || f.R(22) >= 0);
        if (fits && o <= 1e10) break;
        if (o > 1e10 || round >= kScaleRounds) {
            o = configured;
            measure();
            break;
        }
        double needed = 0;
        if (f.R(21) < 0) needed = std::max(needed, W * o / 100 / (-f.R(21) * 0.01));
        if (f.R(22) < 0) needed = std::max(needed, H * o / 100 / (-f.R(22) * 0.01));
        // Full hundreds, and at least 100 more than before, so that a round always makes progress
        // even when the needed value equals the present one.
        o = std::max(100 * std::ceil(needed / 100), o + 100);
    }
    // What a fixed size leaves over is shared out equally on both sides through the origin below;
    // a free size or a plan that is too large gives 0.
    const double spareW = std::max(0.0, -f.R(21) - W);
    const double spareH = std::max(0.0, -f.R(22) - H);
    const double projectColumn = WithTimes() ? 6.5 : 5.5;
    // The corner lies 1.5 cm left of the widest movement to the left, whose value is zero or
    // negative. With o = 1000, points.left = 1000 and 2 cm of movement to the left, x0 is (-2 +
    // 100 - 1.5) * 10 = 965, so the leftmost point stands 3.5 cm from the edge. Below, the legend
    // height is added to the margin.
    const double x0 = (KxEpochDiagramOps::ToPlanLength(moves.left, u.lengthUnit, b) + points.left / o * 100 - 1 - 0.5 - spareW / 2) *
                      o / 100;
    const double y0 = (KxEpochDiagramOps::ToPlanLength(moves.bottom, u.lengthUnit, b) + points.bottom / o * 100 - 1 - 0.5 - lambda -
                       0.5 - spareH / 2) *
                      o / 100;
    const double params[8] = {x0, y0, 100 / o, 0, 0, 100 / o, W + spareW, H + spareH};
    const QString name =
        SheetName(kxw::LoadString(reference ? 29302 : 29280) + u' ' + KxDrawScales::FormatScale(1 / o, 1));
    KxDrawBase* store = m_target.StartSheet(params, 1, 0, name);
    if (!store) return 0;
    KxDrawBase& sheet = *store;
    const Paper paper = Paper::Of(params);
    sheet.SetLayer(FrameLayer(), 0);
    // Also false after a search that gave up, as o is then the configured scale again; the message
    // appears only when another scale is really used.
    if (o != configured) {
        ++m_warnings;
        m_reports.WriteError(1, QStringLiteral("CompEpo"),
                             kxw::Format(kxw::LoadString(kScaleAdapted), name,
                                         KxDrawScales::FormatScale(1 / configured, 1),
                                         KxDrawScales::FormatScale(1 / o, 1)));
    }
    sheet.SetOldPen(kTextPen);
    sheet.SetTextAlign(21);
    const double nameHeight = Param(kNameSize) * 0.1;
    for (std::int64_t row : m_setup.rows) {
        double x = 0, y = 0;
        if (!FirstPosition(reference, row, &x, &y)) continue;
        KxEpochDiagramOps::DrawText(sheet, paper, paper.SheetX(x) + 0.3, paper.SheetY(y), nameHeight,
                                    TrimmedLeft(m_epochs.GetRowName(row)));
    }
    sheet.SetTextAlign(11);
    KxEpochDiagramOps::DrawText(sheet, paper, 1.5, lambda, kHeadHeight, QStringLiteral("Position"));
    KxEpochDiagramOps::DrawText(sheet, paper, 3.5, lambda, kHeadHeight, QStringLiteral("Date"));
    KxEpochDiagramOps::DrawText(sheet, paper, projectColumn, lambda, kHeadHeight, QStringLiteral("Project"));
    if (reference) DrawReferenceLines(sheet, paper, *reference, section, points);
    // The rows start 0.4 cm below the heading. The last member is the right edge of the legend,
    // which grows while DrawPlanVectors draws the rows.
    Legend legend{{1.5, 3.5, projectColumn}, lambda - 0.4, 0};
    DrawPlanVectors(sheet, paper, mask, spatialFlag, reference, b, legend);
    sheet.SetLayer(FrameLayer(), 0);
    sheet.SetOldPen(kFramePen);
    // The box can be drawn only now, since its width follows from the longest legend row; its
    // height was fixed beforehand through lambda.
    const double right = legend.maxX + 0.5;
    sheet.AddToLine(paper.X(0.5), paper.Y(0.5), 0);
    sheet.AddToLine(paper.X(0.5), paper.Y(lambda + 0.5), 1);
    sheet.AddToLine(paper.X(right), paper.Y(lambda + 0.5), 1);
    sheet.AddToLine(paper.X(right), paper.Y(0.5), 1);
    sheet.AddToLine(paper.X(0.5), paper.Y(0.5), 1);
    // Index of the variant in 29283. A mask of 3 gives 0 or 1 and a mask of 4 gives 2; any other
    // is titled as plan and height together, so mask 7 with the spatial flag gives 4. A section
    // has its own title whatever the mask.
    const int kind = section ? 5 : mask == 3 ? (spatialFlag ? 1 : 0) : mask == 4 ? 2 : (spatialFlag ? 4 : 3);
    const QString unitText = KxCompareLists::GetUnitText(u.dimension, u.lengthUnit, u.timeUnit, false);
    QString first = kxw::Format(kxw::LoadString(29281), static_cast<std::int64_t>(m_setup.rows.size()));
    if (reference) {
        double station = 0, halfWidth = 0, left = 0, right = 0;
        reference->GetCrossWindow(station, halfWidth, left, right);
        const bool cross = reference->GetKind() == KxAxisReference::kCrossSection;
        const QString axis = reference->GetAxisName();
        first = (cross ? kxw::Format(Part(29303, 1), axis, QString::number(station, 'f', 0))
                       : kxw::Format(Part(29303, 0), axis)) +
                Part(29304, section ? 1 : 0);
    }
    const QString second = Part(29283, kind) + kxw::Format(Part(29282, u.dimension), unitText);
    // The legend box in the coordinates of the frame sheet, where the diagram is shifted by the
    // margins and the title parts of the frame. The order is left, bottom, right, top;
    // FinishDiagram clears the frame elements there so that they do not run through the legend.
    const double inX = f.R(2) + f.R(4) + 0.5;
    const double inY = f.R(6) + f.R(7) + 0.5;
    const double legendArea[4] = {inX, inY, f.R(2) + f.R(4) + legend.maxX + 0.5, inY + lambda};
    return FinishDiagram(sheet, name, file, f.r, first, second, W + spareW, H + spareH, 0, legendArea);
}
