// KxRect3Points: the completions of a rectangle from three measured corners and the labels of its solutions.

#include "linecons/KxRect3Points.h"

#include "api/KxGeometry.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

namespace kxrect3points
{
// Holds the German texts of the rectangle task and the code that ties measured points to the
// solutions. The registration puts the texts into the module's string table. Compute gets corners
// and shift lines from KxGeometry, Target and ShiftOf then look up a point's move in that result,
// and Labels numbers the solution texts by the detected sides.
const struct
{
    unsigned id;
    const char* text;
} kStrings[] = {
    {22540, "Lange Seite, kurze Seite durch Punkt %d|Lange Seite, kurze Seite gemittelt|Lange Seite, kurze Seite "
            "durch Punkt %d|Kurze Seite, lange Seite durch Punkt %d|Kurze Seite, lange Seite gemittelt|Kurze Seite, "
            "lange Seite durch Punkt %d|Ausgleichendes Rechteck"},
    {22541, "Mindestens ein Punktname wird im neuen Rechteck doppelt verwendet. Der Vorgang wird daher abgebrochen."},
};

int NumberOf(const KxPoint& point, const KxPoint points[3])
{
    if (point == points[0]) return 1;
    return point == points[1] ? 2 : 3;
}
} // namespace kxrect3points

// The solution labels and the messages of the rectangle task, in the string table of the geodetic library.
KXW_REGISTER_RESOURCES(KxRect3Points)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const auto& s : kxrect3points::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

std::optional<KxRect3Points::Result> KxRect3Points::Compute(int solution, const KxPoint points[3], KxFeedback& feedback)
{
    Result r;
    if (!KxGeometry::GetRect3P(solution, points[0], points[1], points[2], r.corners[0], r.corners[1], r.corners[2],
                               r.corners[3], r.shifts, feedback))
        return std::nullopt;
    // The best-fit solution delivers the new corner in the last place, the others in the third.
    r.fourth = solution == kFittedSolution ? r.corners[3] : r.corners[2];
    return r;
}

const KxLine* KxRect3Points::ShiftOf(const Result& result, const KxPoint& point)
{
    // The start is compared exactly, so the point must have the same coordinates as the one given
    // to Compute; a rounded copy finds no shift. The returned pointer points into the result and
    // is valid only as long as that lives.
    for (const KxLine& shift : result.shifts)
        if (shift.Valid() && shift.Start() == point) return &shift;
    return nullptr;
}

KxPoint KxRect3Points::Target(const Result& result, const KxPoint& point)
{
    const KxLine* shift = ShiftOf(result, point);
    return shift ? shift->End() : point;
}

QStringList KxRect3Points::Labels(const QString& parts, const KxPoint points[3])
{
    KxLine side1, side2;
    KxPoint far1, far2;
    if (!KxGeometry::DetectRectSides(points[0], points[1], points[2], side1, far1, side2, far2)) return {};
    using kxrect3points::NumberOf;
    // A 0 marks the labels that name no point. If the long side starts at point 2 and its far
    // point is point 3, label 0 gets the number 2 and label 2 the number 3.
    const int numbers[kSolutionCount] = {
        NumberOf(side1.Start(), points), 0, NumberOf(far1, points), NumberOf(side2.Start(), points), 0,
        NumberOf(far2, points),          0};
    const QStringList texts = parts.split(u'|');
    QStringList labels;
    for (int part = 0; part < kSolutionCount; ++part) {
        // A missing part yields an empty text, so the list keeps seven entries and its index stays
        // the solution number.
        const QString text = texts.value(part);
        labels.push_back(numbers[part] ? kxw::Format(text, numbers[part]) : text);
    }
    return labels;
}
