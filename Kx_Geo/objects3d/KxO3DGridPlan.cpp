/*
 * Works out where a plan sheet lies over the planarity grid and draws the grid on it. NewPlanFrame
 * and SheetFrame both box the grid corners in the sheet's turned axes, enlarge the box and turn
 * its lower-left corner back to world coordinates. Make takes the parameters, has SheetParams pack
 * them into eight numbers, begins the sheet with these, lets Draw add lines and labels and then
 * ends the sheet. No state is kept here between calls.
 */
#include "objects3d/KxO3DGridPlan.h"

#include "api/KxGridPlanSheets.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawScales.h"
#include "objects3d/KxO3DPlanarity.h"

#include <algorithm>
#include <cmath>

namespace kxo3dgridplan
{
constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegrees = 57.29577951308232;
constexpr double kRowLabelStep = 1.1;
constexpr double kPositionLabelStep = 1.25;
constexpr std::uint32_t kLayerPen = 0xFFFFFFFFu;

// fmod keeps the sign of its argument, so a negative rest is moved up by one turn: −90 degrees
// comes out as 270.
double Positive(double angle)
{
    angle = std::fmod(angle, kTwoPi);
    return angle < 0.0 ? angle + kTwoPi : angle;
}

/// A box of paper points enlarged by the margin about its centre.
struct GridPlanBox
{
    double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
    bool empty = true;
    void Add(double x, double y)
    {
        // The first point sets all four sides, so the initial zeros never widen the box; empty is
        // cleared last because each side tests it.
        left = empty ? x : std::min(left, x);
        right = empty ? x : std::max(right, x);
        bottom = empty ? y : std::min(bottom, y);
        top = empty ? y : std::max(top, y);
        empty = false;
    }
    void Inflate(double factor)
    {
        const double cx = (left + right) / 2.0, cy = (bottom + top) / 2.0;
        const double hx = (right - left) / 2.0 * factor, hy = (top - bottom) / 2.0 * factor;
        left = cx - hx;
        right = cx + hx;
        bottom = cy - hy;
        top = cy + hy;
    }
};
} // namespace kxo3dgridplan

double KxO3DGridPlan::EdgeAngle(const double corners[4][2])
{
    return kxo3dgridplan::Positive(std::atan2(corners[1][1] - corners[0][1], corners[1][0] - corners[0][0]));
}

KxO3DGridPlanFrame KxO3DGridPlan::NewPlanFrame(const double corners[4][2], double scale)
{
    using namespace kxo3dgridplan;
    KxO3DGridPlanFrame frame;
    const double a = EdgeAngle(corners), c = std::cos(a), s = std::sin(a);
    GridPlanBox box;
    // Turned by −a about corner 0, the first row lies along x. A grid of 10 m by 5 m to the left
    // of that row boxes as 0 to 10 by 0 to 5, and after the margin as −1 to 11 by −0.5 to 5.5.
    for (int k = 0; k < 4; ++k) {
        const double de = corners[k][0] - corners[0][0], dn = corners[k][1] - corners[0][1];
        box.Add(c * de + s * dn, -s * de + c * dn);
    }
    box.Inflate(kMargin);
    frame.worldWidth = box.right - box.left;
    frame.worldHeight = box.top - box.bottom;
    // A frame of 12 m by 6 m has its scale chosen from sqrt(2 · 12 · 6) = 12.
    frame.scale = scale > 0.0 ? scale : KxDrawScales::AdaptScaleNo(std::sqrt(2.0 * frame.worldWidth * frame.worldHeight), 0);
    frame.originEast = corners[0][0] + c * box.left - s * box.bottom;
    frame.originNorth = corners[0][1] + s * box.left + c * box.bottom;
    frame.planAngle = a;
    return frame;
}

KxO3DGridPlanFrame KxO3DGridPlan::SheetFrame(const double sheet[8], const double corners[4][2])
{
    using namespace kxo3dgridplan;
    KxO3DGridPlanFrame frame;
    // Each coefficient pair has the length 100 / scale, so the sum over 200 is 1 / scale: 0.2 and
    // 0.2 give 0.002 and a scale of 500. The coefficients must not all be zero, since k is a
    // divisor.
    const double k = (std::hypot(sheet[2], sheet[3]) + std::hypot(sheet[4], sheet[5])) / 200.0;
    frame.scale = double(int(1.0 / k + 0.5));
    frame.planAngle = Positive(std::atan2(sheet[3], sheet[2]));
    const double f = 100.0 / frame.scale, c = std::cos(frame.planAngle), s = std::sin(frame.planAngle);
    const auto paper = [&](double e, double n, double* x, double* y) {
        const double de = e - sheet[0], dn = n - sheet[1];
        *x = f * (c * de + s * dn);
        *y = f * (-s * de + c * dn);
    };
    // The sheet's own frame in paper centimetres at its turn and scale.
    GridPlanBox box;
    // The sheet's own corners go in as well, so the new frame cannot come out smaller than the
    // sheet.
    box.Add(0.0, 0.0);
    box.Add(sheet[6], sheet[7]);
    int left = 0, below = 0, right = 0, above = 0;
    for (int i = 0; i < 4; ++i) {
        double x, y;
        paper(corners[i][0], corners[i][1], &x, &y);
        box.Add(x, y);
        left += x < 0.0;
        below += y < 0.0;
        right += x > sheet[6];
        above += y > sheet[7];
    }
    // The grid counts as beside the sheet only when all four corners lie beyond the same side;
    // with corners beyond different sides it may still cross the sheet.
    frame.covered = left == 4 || below == 4 || right == 4 || above == 4 ? 0 : 1;
    box.Inflate(kMargin);
    // Dividing by f takes paper centimetres back to metres: at 1 : 500 f is 0.2, so 5 cm are 25 m.
    frame.originEast = sheet[0] + (c * box.left - s * box.bottom) / f;
    frame.originNorth = sheet[1] + (s * box.left + c * box.bottom) / f;
    frame.worldWidth = (box.right - box.left) / f;
    frame.worldHeight = (box.top - box.bottom) / f;
    return frame;
}

void KxO3DGridPlan::SheetParams(const KxO3DGridPlanParams& params, double out[8])
{
    const double f = 100.0 / params.scale, c = std::cos(params.planAngle), s = std::sin(params.planAngle);
    const double values[8] = {params.originEast, params.originNorth, c * f, s * f, -s * f, c * f, params.width,
                              params.height};
    std::copy(values, values + 8, out);
}

void KxO3DGridPlan::Draw(KxDrawBase& sheet, const KxO3DPlanarity& check, const KxO3DGridPlanParams& params,
                         const QString& lineLayer, const QString& textLayer, bool newSheet)
{
    using namespace kxo3dgridplan;
    const double u = params.textHeight * 0.1, A = std::fabs(u);
    double angle = newSheet ? 0.0 : (params.gridAngle - params.planAngle) * kDegrees;
    if (angle < 0.0) angle += 360.0;
    // Both limits are exclusive, so labels at exactly 90 or 270 degrees stay as they are; 180
    // becomes 0.
    const bool turned = params.upright && angle > 90.0 && angle < 270.0;
    if (turned) angle -= 180.0;
    const int rowAlign[2] = {turned ? 21 : 23, turned ? 23 : 21};
    const int positionAlign[2] = {turned ? 12 : 32, turned ? 32 : 12};
    const double c = std::cos(angle / kDegrees), s = std::sin(angle / kDegrees);
    const bool starts = params.labelPosition != 1, ends = params.labelPosition != 0;
    const double d1 = check.Distance1(), d2 = check.Distance2();
    // Lines end at the last crossing: 5 positions 2 m apart span 8 m.
    const double last1 = double(check.Positions() - 1) * d1, last2 = double(check.Rows() - 1) * d2;
    const auto plan = [&](double gx, double gy) {
        double e, n, z, x, y;
        check.GridToGlobal(gx, gy, 0.0, &e, &n, &z);
        sheet.UtmToPlan(e, n, &x, &y);
        return std::pair{x, y};
    };
    // One line with its labels: moved back from the start and on from the end along the step direction.
    const auto line = [&](std::pair<double, double> from, std::pair<double, double> to, const QString& label,
                          double stepX, double stepY, const int align[2]) {
        sheet.AddLine(from.first, from.second, to.first, to.second, lineLayer, kLayerPen, 0);
        if (!(u > 0.0)) return;
        sheet.SetLayer(textLayer, 0);
        if (starts) {
            sheet.SetTextAlign(align[0]);
            sheet.AddText(from.first - stepX, from.second - stepY, u, label, angle);
        }
        if (ends) {
            sheet.SetTextAlign(align[1]);
            sheet.AddText(to.first + stepX, to.second + stepY, u, label, angle);
        }
    };
    for (std::int64_t row = 0; row < check.Rows(); ++row) {
        const QString label = KxO3DPlanarity::RowLabel(row);
        // Grows with the label: two letters at 0.75 mm give 1.1 · 0.075 · 2 = 0.165 cm.
        const double step = kRowLabelStep * A * double(label.size());
        line(plan(0.0, double(row) * d2), plan(last1, double(row) * d2), label, step * c, step * s, rowAlign);
    }
    // The position lines run across the rows, a quarter turn on from the labels' direction.
    for (std::int64_t position = 0; position < check.Positions(); ++position) {
        const double step = kPositionLabelStep * A;
        line(plan(double(position) * d1, 0.0), plan(double(position) * d1, last2),
             KxO3DPlanarity::PositionLabel(position), -step * s, step * c, positionAlign);
    }
}

int KxO3DGridPlan::Make(KxGridPlanSheets& sheets, const KxO3DPlanarity& check, const KxO3DGridPlanParams& params,
                        const QString& title, const QString& lineLayer, const QString& textLayer, int target,
                        const QString& datum, KxFeedback& feedback)
{
    // The negated test refuses a NaN too. The scale is a divisor below and in SheetParams, so the
    // default −1 must have been replaced by now.
    if (!check.IsGridValid() || !(params.scale > 0.0)) return -1;
    if (!KxDrawScales::CheckScale(1.0 / params.scale, 0, feedback) || !sheets.HasDrawing()) return -1;
    double frame[8];
    SheetParams(params, frame);
    // The checks come first so that a refusal begins no sheet; when none is returned, EndGridSheet
    // is not called.
    KxDrawBase* sheet = sheets.BeginGridSheet(frame, title, target, datum);
    if (!sheet) return -1;
    Draw(*sheet, check, params, lineLayer, textLayer, target < 0);
    return sheets.EndGridSheet();
}
