// KxNetSRDiagram: the histogram of standardized residuals on a drawing sheet (see the header).

#include "adjust/KxNetSRDiagram.h"

#include "adjust/KxNetSheetTarget.h"
#include "drawing/KxDrawBase.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kxnetsrdiagram
{
constexpr double kSqrtTwoPi = 2.50662827463; // sqrt(6.28318531)

/// The number of classes for n values.
int ClassCount(std::int64_t n)
{
    // The limits must stay ascending, since the first one not below n wins: 40 values give 5
    // classes, 41 give 7. Each class count is odd, so one class is centred on the mean, and none
    // exceeds the 21 slots of Classes::counts.
    static const std::pair<std::int64_t, int> kLimits[] = {{40, 5},   {80, 7},    {160, 9},   {320, 11},
                                                           {640, 13}, {1280, 15}, {2560, 17}, {5120, 19}};
    for (const auto& [limit, classes] : kLimits)
        if (n <= limit) return classes;
    return 21;
}

/// Sheet centimetres to the diagram's plan units and back.
class Layout
{
public:
    Layout(double xs, double ys) : m_xs(xs), m_ys(ys) {}
    // Plan zero lies 10.5 cm across and 4.7 cm up, the same origin that Draw puts into the sheet
    // parameters. Changing one without the other shifts the frame and texts against the bars.
    double X(double cm) const { return (cm - 10.5) / m_xs; }
    double Y(double cm) const { return (cm - 4.7) / m_ys; }
    /// A vertical length (text heights, ticks) in plan units.
    double H(double cm) const { return cm / m_ys; }

private:
    double m_xs;
    double m_ys;
};

/// A run of points in plan units, the first one a pen-up point; false when the store refused one.
bool Run(KxDrawBase& sheet, std::initializer_list<std::pair<double, double>> points)
{
    int draw = 0;
    for (const auto& [x, y] : points) {
        if (!sheet.AddToLine(x, y, draw)) return false;
        draw = 1;
    }
    sheet.Close();
    return true;
}

bool Text(KxDrawBase& sheet, const Layout& at, double xcm, double ycm, double height, const QString& text)
{
    return sheet.AddText(at.X(xcm), at.Y(ycm), at.H(height), text) != 0;
}

/// The normal curve from the mean outwards to c +- m in steps of 0.02, each half a run of its own.
bool Curve(KxDrawBase& sheet, const KxNetSRDiagram::Classes& k)
{
    // Multiplying the density by n and the class width gives an expected count per class, so the
    // curve shares the bars' scale. Sigma must be above zero, which Draw checks before calling.
    auto y = [&k](double x) {
        const double z = (x - k.mean) / k.sigma;
        return static_cast<double>(k.n) * k.width * std::exp(-z * z / 2) / (kSqrtTwoPi * k.sigma);
    };
    for (const double step : {0.02, -0.02}) {
        int draw = 0;
        // The sign of the step decides which end the loop compares with. A half range of 3 gives
        // about 150 points on either side.
        for (double x = k.mean; step > 0 ? x < k.mean + k.halfRange : x > k.mean - k.halfRange; x += step) {
            if (!sheet.AddToLine(x, y(x), draw)) return false;
            draw = 1;
        }
        sheet.Close();
    }
    return true;
}

QString Fixed6(double value)
{
    return QString::number(value, 'f', 6);
}
} // namespace kxnetsrdiagram

std::vector<double> KxNetSRDiagram::Select(std::span<const Standardized> list, int code, int group)
{
    std::vector<double> values;
    for (const Standardized& s : list)
        if ((code == 0 || s.code == code) && (group < 0 || s.group == group)) values.push_back(s.sr);
    return values;
}

KxNetSRDiagram::Classes KxNetSRDiagram::Classify(std::span<const double> values)
{
    Classes k;
    k.n = std::ssize(values);
    // The sample deviation divides by n - 1, so fewer than two values return with n alone set and
    // largest still 0.
    if (k.n < 2) return k;
    double sum = 0;
    for (const double v : values)
        sum += v;
    k.mean = sum / static_cast<double>(k.n);
    double squares = 0;
    for (const double v : values)
        squares += (k.mean - v) * (k.mean - v);
    k.sigma = std::sqrt(squares / static_cast<double>(k.n - 1));
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    // The 0.001 margin keeps the extreme values inside the outer classes, and the range above zero
    // when all values are equal. The longer side counts for both: mean 0 with values from -2 to 3
    // gives 3.001.
    k.halfRange = std::max(k.mean - (*low - 0.001), (*high + 0.001) - k.mean);
    k.classes = kxnetsrdiagram::ClassCount(k.n);
    k.width = 2 * k.halfRange / k.classes;
    const double upper = k.mean + k.width / 2;
    const double lower = k.mean - k.width / 2;
    // A value on a class edge goes to the class nearer the mean. With mean 0 and width 1, 0.5
    // falls in slot 10 and 1.5 in slot 11, while -1.7 lies beyond -1.5 but not -2.5 and takes slot
    // 8.
    for (const double v : values) {
        int slot = -1;
        if (v >= lower && v <= upper) {
            slot = 10;
        } else if (v > upper) {
            for (int j = 0; j < 10 && slot < 0; ++j)
                if (v <= upper + (j + 1) * k.width) slot = 11 + j;
        } else {
            for (int j = 0; j < 10 && slot < 0; ++j)
                if (v >= lower - (j + 1) * k.width) slot = 9 - j;
        }
        if (slot >= 0) ++k.counts[static_cast<std::size_t>(slot)];
    }
    k.largest = *std::max_element(k.counts.begin(), k.counts.end());
    return k;
}

bool KxNetSRDiagram::Draw(KxNetSheetTarget& target, std::span<const Standardized> list, int code, int group,
                          const KindText& kindText, const QString& networkTitle)
{
    using namespace kxnetsrdiagram;
    const std::vector<double> values = Select(list, code, group);
    if (std::ssize(values) < kMinimum) return false;
    const Classes k = Classify(values);
    // Both values are divisors in the scales below; the negated comparison also turns away a width
    // that is not a number.
    if (k.largest <= 0 || !(k.width > 0)) return false;
    // Five classes of width 1.2 span 6 units, so one unit takes 16 / 6 = 2.67 cm; a highest bar of
    // 38 gives 0.5 cm per count.
    const double xs = 16 / (k.classes * k.width);
    const double ys = 19.0 / static_cast<double>(k.largest);
    const double params[8] = {-10.5 / xs, -4.7 / ys, xs, 0, 0, ys, 21.0, 29.7};
    KxDrawBase* sheet = target.StartSheet(params, 1, 3, QStringLiteral("SR Diagram"));
    if (!sheet) return false;
    const Layout at(xs, ys);
    const QString kind = code == 0 ? QStringLiteral("all") : (kindText ? kindText(code) : QString());
    QString groupLine;
    // Groups -1 and -2 select the same values and differ only in this title line.
    if (group == -1) groupLine = QStringLiteral("(all groups)");
    if (group >= 0) groupLine = QStringLiteral("(group %1)").arg(group);
    bool ok = true;
    // The argument is evaluated before add runs, so a refused element does not stop the later
    // ones. It only turns the result false, and EndSheet is still reached.
    auto add = [&ok](bool step) { ok = ok && step; };

    sheet->SetLayer(QStringLiteral("FRAME"), 0);
    sheet->SetFont(0, 1.0, 90.0);
    sheet->SetLineStyle(1, 1.0);
    add(Run(
        *sheet,
        {{at.X(1), at.Y(1)}, {at.X(1), at.Y(28.7)}, {at.X(20), at.Y(28.7)}, {at.X(20), at.Y(1)}, {at.X(1), at.Y(1)}}));
    sheet->SetTextAlign(11);
    add(Text(*sheet, at, 2, 27.3, 0.35, QStringLiteral("Distribution of Standardized Residuals - SR (%1)").arg(kind)));
    if (group >= -1) add(Text(*sheet, at, 2, 26.7, 0.35, groupLine));
    add(Text(*sheet, at, 2, 26, 0.35, QStringLiteral("For Network:")));
    add(Text(*sheet, at, 5, 26, 0.35, networkTitle));
    sheet->SetLineStyle(3, 1.0);
    add(Run(*sheet, {{at.X(2), 0.0}, {at.X(19), 0.0}}));
    // This axis stands at SR 0, not at the mean, so the bars may sit off to one side of it.
    add(Run(*sheet, {{0.0, at.Y(4.5)}, {0.0, at.Y(25.2)}}));
    sheet->SetTextAlign(32);
    add(Text(*sheet, at, 10.5, 4.4, 0.25, QStringLiteral("0")));

    sheet->SetLayer(QStringLiteral("LEGEND"), 0);
    sheet->SetTextAlign(11);
    const std::pair<const char*, QString> legend[] = {{"Observations:", QString::number(k.n)},
                                                      {"Mean value:", Fixed6(k.mean)},
                                                      {"Sigma:", Fixed6(k.sigma)},
                                                      {"Class width", Fixed6(k.width)}};
    // Rows 0.6 cm apart run from 3.7 down to 1.9 cm, between the frame at 1 cm and the base line
    // at 4.7 cm.
    double row = 3.7;
    for (const auto& [label, value] : legend) {
        add(Text(*sheet, at, 2, row, 0.25, QString::fromLatin1(label)));
        add(Text(*sheet, at, 5, row, 0.25, value));
        row -= 0.6;
    }

    sheet->SetLayer(QStringLiteral("PROFILES"), 0);
    sheet->SetLineStyle(1, 1.0);
    add(Run(*sheet, {{k.mean, at.H(0.2)}, {k.mean, -at.H(0.2)}}));
    sheet->SetTextAlign(32);
    for (const auto& [x, label] : {std::pair{k.mean - k.sigma, "-Sigma"}, std::pair{k.mean + k.sigma, "+Sigma"}}) {
        add(Run(*sheet, {{x, at.H(0.2)}, {x, -at.H(0.2)}}));
        add(sheet->AddText(x, -at.H(0.3), at.H(0.25), QString::fromLatin1(label)) != 0);
    }

    sheet->SetLayer(QStringLiteral("GRID"), 0);
    for (int slot = 0; slot < 21; ++slot) {
        const auto count = static_cast<double>(k.counts[static_cast<std::size_t>(slot)]);
        if (count <= 0.5) continue;
        // Slot 10 is centred on the mean, so with mean 0.1 and width 0.5 slot 12 is centred on 1.1
        // and its bar runs from 0.85 to 1.35.
        const double centre = k.mean + (slot - 10) * k.width;
        const double left = centre - k.width / 2;
        const double right = centre + k.width / 2;
        sheet->SetTextAlign(11);
        add(Run(*sheet, {{left, 0.0}, {left, count}, {right, count}, {right, 0.0}, {left, 0.0}}));
        sheet->SetTextAlign(12);
        add(sheet->AddText(centre, count + at.H(0.2), at.H(0.25),
                           QString::number(k.counts[static_cast<std::size_t>(slot)])) != 0);
    }

    sheet->SetLayer(QStringLiteral("PROFILES"), 0);
    sheet->SetLineStyle(1, 1.0);
    // Equal values give sigma 0, by which both the peak and the curve would divide; only the bars
    // are drawn then.
    if (k.sigma > 0) {
        // This is the curve's own value at the mean: 100 values, width 0.5 and sigma 1 give about
        // 19.95 counts.
        const double peak = static_cast<double>(k.n) * k.width / (kSqrtTwoPi * k.sigma);
        add(Run(*sheet, {{k.mean, -at.H(0.2)}, {k.mean, peak}}));
        add(Curve(*sheet, k));
    }
    sheet->Close();
    target.EndSheet();
    return ok;
}

int KxNetSRDiagram::DrawAll(KxNetSheetTarget& target, std::span<const Standardized> list, const KindText& kindText,
                            const QString& networkTitle)
{
    int sheets = Draw(target, list, 0, -2, kindText, networkTitle) ? 1 : 0;
    std::set<int> codes;
    for (const Standardized& s : list)
        codes.insert(s.code);
    for (const int code : codes) {
        if (std::ssize(Select(list, code, -1)) < kMinimum) continue;
        std::set<int> groups;
        for (const Standardized& s : list)
            if (s.code == code) groups.insert(s.group);
        sheets += Draw(target, list, code, -1, kindText, networkTitle) ? 1 : 0;
        // With a single group its diagram would repeat the kind's. Otherwise Draw turns away
        // groups that are too small: 40 values in group 0 and 20 in group 1 give the kind's sheet
        // and one for group 0.
        if (groups.size() < 2) continue;
        for (const int group : groups)
            sheets += Draw(target, list, code, group, kindText, networkTitle) ? 1 : 0;
    }
    return sheets;
}
