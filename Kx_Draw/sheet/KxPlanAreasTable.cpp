// KxPlanAreasTable: row texts, names, duplicates, corners, indentation checks and folds of the sheet-cut table.

#include "sheet/KxPlanAreasTable.h"

#include "files/KxFileName.h"
#include "platform/KxFormat.h"
#include "sheet/KxPlanAreasFile.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <cmath>
#include <numbers>

namespace kxplanareastable
{
/// The field in which names are counted up.
constexpr int kNameField = 20;
/// Indentations below this count as negative.
constexpr double kNegative = -1e-8;

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

/// The last 20 characters of the name without trailing blanks, right-aligned in a field of 20.
QString NameField(const QString& name)
{
    // The cut to 20 characters comes before the trimming, so trailing blanks use up places of the
    // 20. Either way the tail has at most 20 characters.
    QString tail = name.right(kNameField);
    while (!tail.isEmpty() && tail.back().isSpace())
        tail.chop(1);
    // The padding makes the result exactly 20 characters long, also for an empty name. NextName
    // relies on this when it hands the characters on with that fixed length.
    return tail.rightJustified(kNameField, u' ');
}

QString LeftTrimmed(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    return text.mid(start);
}

double NumberOf(const QString& field)
{
    return GetDouble(field.trimmed());
}
} // namespace kxplanareastable

QString KxPlanAreasTable::RowOf(const Cut& cut)
{
    // The fields stand in the order in which CutOf reads them back. A cut that goes through its
    // row keeps only the printed digits: N becomes a whole number (999.5 gives 1000) and
    // coordinates are rounded to the millimetre.
    return kxw::Format(QStringLiteral("%s|%d|%.3f|%.3f|%.4f|%.3f|%.3f|%.3f|%.3f|%.3f|%.3f|%s|%s"), cut.name,
                       static_cast<int>(std::lround(cut.scaleNumber)), cut.x, cut.y, cut.rotation, cut.width,
                       cut.height, cut.lo, cut.lu, cut.ro, cut.ru, cut.frame, cut.format);
}

QString KxPlanAreasTable::EmptyRow()
{
    return QString(KxPlanAreasFile::kFields - 1, u'|');
}

bool KxPlanAreasTable::CutOf(const QString& row, Cut& cut)
{
    using kxplanareastable::NumberOf;
    // The check stands before the first assignment so that a refused row leaves the cut as it was,
    // and it covers the fields 0 to 11 that are indexed below.
    if (!KxPlanAreasFile::IsCompleteRow(row)) return false;
    const QStringList f = row.split(u'|');
    cut.name = f[0];
    cut.scaleNumber = NumberOf(f[1]);
    cut.x = NumberOf(f[2]);
    cut.y = NumberOf(f[3]);
    cut.rotation = NumberOf(f[4]);
    cut.width = NumberOf(f[5]);
    cut.height = NumberOf(f[6]);
    cut.lo = NumberOf(f[7]);
    cut.lu = NumberOf(f[8]);
    cut.ro = NumberOf(f[9]);
    cut.ru = NumberOf(f[10]);
    cut.frame = f[11];
    // Completeness does not cover field 12: when it is missing or empty, the cut gets "0", no
    // paper format.
    cut.format = f.size() > 12 && !f[12].isEmpty() ? f[12] : QStringLiteral("0");
    return true;
}

QString KxPlanAreasTable::NextName(const QString& name)
{
    QString field = kxplanareastable::NameField(name);
    // The count happens in place in the padded copy; the blanks in front are the room into which a
    // number can grow by a digit.
    IncrementName(field.data(), kxplanareastable::kNameField);
    return kxplanareastable::LeftTrimmed(field);
}

QString KxPlanAreasTable::CopyName(const QString& name)
{
    // The suffix is added after the cut to 20, so the result has up to 28 characters. Copying
    // "Blatt 9 (Kopie) (Kopie)", 23 characters long, first drops "Bla" from the front.
    return kxplanareastable::LeftTrimmed(kxplanareastable::NameField(name)) + QStringLiteral(" (Kopie)");
}

KxPoint KxPlanAreasTable::DuplicatePoint(const Cut& cut, Direction direction, double overlapCm)
{
    const double r = kxplanareastable::Radians(cut.rotation);
    const KxPoint u(std::cos(r), std::sin(r));
    const KxPoint v(-std::sin(r), std::cos(r));
    // Paper centimetres times N / 100 are world metres: at N = 1000, a width of 80 cm and an
    // overlap of 2 cm move the duplicate by 78 x 10 = 780 m.
    const double factor = cut.scaleNumber / 100.0;
    const double across = (cut.width - overlapCm) * factor;
    const double up = (cut.height - overlapCm) * factor;
    switch (direction) {
    // The step follows the cut's own axes, not north and east: at a rotation of 90 degrees v is
    // (-1, 0), and "up" leads west.
    case kUp: return KxPoint(cut.x + up * v.x, cut.y + up * v.y);
    case kLeft: return KxPoint(cut.x - across * u.x, cut.y - across * u.y);
    case kRight: return KxPoint(cut.x + across * u.x, cut.y + across * u.y);
    case kDown: return KxPoint(cut.x - up * v.x, cut.y - up * v.y);
    case kNext: break;
    }
    return KxPoint(cut.x, cut.y);
}

std::array<KxPoint, 4> KxPlanAreasTable::Corners(const Cut& cut, const KxPoint& p, double degrees,
                                                 double lengthFactor)
{
    const double r = kxplanareastable::Radians(degrees);
    const KxPoint u(std::cos(r), std::sin(r));
    const KxPoint v(-std::sin(r), std::cos(r));
    const double w = cut.width * lengthFactor;
    const double h = cut.height * lengthFactor;
    // Takes lengths already multiplied by the factor, unlike its namesake in PaperMarks, which
    // takes centimetres and converts them itself.
    const auto at = [&](double along, double upwards) {
        return KxPoint(p.x + along * u.x + upwards * v.x, p.y + along * u.y + upwards * v.y);
    };
    // Indentations count inwards from both ends of their edge: with width 80, RU 5 and factor 10
    // the lower right corner lies 750 along the bottom edge.
    return {at(cut.lu * lengthFactor, 0.0), at(w - cut.ru * lengthFactor, 0.0), at(w - cut.ro * lengthFactor, h),
            at(cut.lo * lengthFactor, h)};
}

std::array<KxPlanAreasTable::Mark, 4> KxPlanAreasTable::PaperMarks(const Cut& cut, const Margins& margins,
                                                                   const KxPoint& p, double degrees,
                                                                   double lengthFactor)
{
    const double r = kxplanareastable::Radians(degrees);
    const KxPoint u(std::cos(r), std::sin(r));
    const KxPoint v(-std::sin(r), std::cos(r));
    const auto at = [&](double along, double upwards) {
        return KxPoint(p.x + (along * u.x + upwards * v.x) * lengthFactor,
                       p.y + (along * u.y + upwards * v.y) * lengthFactor);
    };
    // The origin is the cut's lower-left point, so the left and bottom margins are negative. With
    // margins of 2 left and 1 right, a cut 80 wide has paper from -2 to 81. The indentations play
    // no part.
    const double left = -margins.left;
    const double right = cut.width + margins.right;
    const double bottom = -margins.bottom;
    const double top = cut.height + margins.top;
    const double m = margins.mark;
    return {Mark{at(left + m, bottom), at(left, bottom), at(left, bottom + m)},
            Mark{at(right - m, bottom), at(right, bottom), at(right, bottom + m)},
            Mark{at(right - m, top), at(right, top), at(right, top - m)},
            Mark{at(left + m, top), at(left, top), at(left, top - m)}};
}

std::array<KxPoint, 4> KxPlanAreasTable::WorldCorners(const Cut& cut)
{
    return Corners(cut, KxPoint(cut.x, cut.y), cut.rotation, cut.scaleNumber / 100.0);
}

KxPlanAreasTable::IndentCheck KxPlanAreasTable::CheckIndentations(Cut& cut, const Cut& before)
{
    IndentCheck check;
    for (double* indent : {&cut.lo, &cut.lu, &cut.ro, &cut.ru}) {
        // A tiny negative remainder down to -1e-8 is left as it is and gives no message.
        if (*indent >= kxplanareastable::kNegative) continue;
        *indent = 0.0;
        ++check.negatives;
    }
    // This must follow the zeroing: LO -5 and RO 82 on a width of 80 add up to only 77, but with
    // LO at 0 the excess shows. A sum equal to the width is allowed.
    if (cut.lo + cut.ro > cut.width || cut.lu + cut.ru > cut.width) {
        check.overlap = true;
        // The five values go back together, because the old indentations belong to the old width.
        // Negatives already counted stay counted.
        cut.width = before.width;
        cut.lo = before.lo;
        cut.lu = before.lu;
        cut.ro = before.ro;
        cut.ru = before.ru;
    }
    return check;
}

bool KxPlanAreasTable::FoldWidth(double r1, double r2, double r8, double r11, double& width)
{
    if (!CanFold(r8)) return false;
    const double paper = r1 + width + r2;
    double folded = r11;
    // Paper no more than 1 cm longer than R11 needs no fold and gets the length R11, so a short
    // cut grows.
    if (folded < paper - 1.0) {
        // With paper 73, R11 20 and R8 18, 52 / 18 rounds up to 3 folds and the paper becomes 74.
        // Paper of 75 also gives 3 folds and loses the permitted 1 cm.
        const double folds = std::ceil((paper - 1.0 - r11) / r8);
        folded = r11 + folds * r8;
    }
    // The margins stay fixed, so the width takes the whole difference.
    width += folded - paper;
    return true;
}

bool KxPlanAreasTable::NetSize(const PaperFormat& format, double r1, double r2, double r5, double r6, double& width,
                               double& height)
{
    const double w = format.width - r1 - r2;
    const double h = format.height - r5 - r6;
    // Both sizes are tested before either is handed out, so a refusal leaves the caller's values
    // alone. A size of exactly 0 passes.
    if (w < 0.0 || h < 0.0) return false;
    width = w;
    height = h;
    return true;
}

int KxPlanAreasTable::CursorFor(int mode, double degrees)
{
    if (mode < 10 || mode == 50) return 0;
    if (mode >= 20 && mode <= 29) return 11900;
    if (mode >= 710 && mode <= 719) return 11902;
    double a = degrees;
    // The comparisons below cover a single turn from 0 to 360, so the angle has to be brought
    // there first.
    AdaptCyclically(180.0, &a, 360.0, 1e20);
    const int family = mode / 100;
    if (family == 1 || family == 2) {
        // The double arrow along the bottom edge (width) and across it (height), in eighths of a turn.
        int sector = 3;
        // A double arrow looks the same after half a turn, so each sector joins two opposite
        // ranges: 200 degrees gives sector 0, as 20 does. What no test catches keeps sector 3.
        if (a <= 22.5 || a > 337.5 || (a > 157.5 && a <= 202.5))
            sector = 0;
        else if ((a > 22.5 && a <= 67.5) || (a > 202.5 && a <= 247.5))
            sector = 1;
        else if ((a > 67.5 && a <= 112.5) || (a > 247.5 && a <= 292.5))
            sector = 2;
        static constexpr int kWidth[4] = {11903, 11905, 11904, 11906};
        // The width row shifted by two sectors, since the height runs at right angles to the
        // width.
        static constexpr int kHeight[4] = {11904, 11906, 11903, 11905};
        return family == 1 ? kWidth[sector] : kHeight[sector];
    }
    if (family < 3 || family > 6) return 0;
    // The quarters are centred on 0, 90, 180 and 270 degrees, with the upper bound included: 45
    // still belongs to quarter 0.
    const int quarter = a <= 45.0 || a > 315.0 ? 0 : a <= 135.0 ? 1 : a <= 225.0 ? 2 : 3;
    // Rows LO, LU, RO, RU; columns the quarters of the turn.
    static constexpr int kCorner[4][4] = {{11908, 11907, 11910, 11909},
                                          {11907, 11910, 11909, 11908},
                                          {11909, 11908, 11907, 11910},
                                          {11910, 11909, 11908, 11907}};
    // Mode 410 at 100 degrees takes row 1 (LU) and quarter 1, which gives 11910, the cursor of RU
    // on an unturned cut: the turn has brought the lower left corner to the lower right.
    return kCorner[family - 3][quarter];
}
