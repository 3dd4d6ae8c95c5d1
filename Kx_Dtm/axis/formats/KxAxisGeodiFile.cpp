// KxAxisGeodiFile: the records of a Geodimeter label file read into elements, and the working copy written back.

#include "axis/formats/KxAxisGeodiFile.h"

#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "files/KxFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kxaxisgeodifile
{
constexpr int kMaxLine = 80;
constexpr int kRead = 0;
constexpr int kOverwrite = 4;
constexpr unsigned kNothingDone = 1004;
constexpr unsigned kInformationPicture = 1050;
constexpr double kMinRadius = 0.001;
constexpr double kZero = 1e-9;
// Length of the straight set before the first and behind the last element when these are not
// straight themselves.
constexpr double kStraightStub = 0.001;
constexpr double kPrefix = 0.002;
// Half a unit of the third decimal, the last one Line writes.
constexpr double kFileRounding = 0.0005;
constexpr double kPi = 3.141592653;

enum RecordKind
{
    kIncomplete = 0,
    kStraight = 1,
    kArc = 2,
    kTransition = 3
};

/// One station record: its point, station, radius or parameter and kind.
struct Record
{
    // radius holds the value of label 64 for an arc, that of label 81 for a transition and 0 for a
    // straight.
    double x = 0.0, y = 0.0, station = 0.0, radius = 0.0;
    int kind = kIncomplete;
};

double Bearing(double x1, double y1, double x2, double y2)
{
    // atan2 gets x before y, so the angle runs clockwise from north: a point due east gives 100
    // gon, one due west -100, which is lifted to 300.
    double gon = std::atan2(x2 - x1, y2 - y1) * 200.0 / M_PI;
    if (gon < 0.0) gon += 400.0;
    return gon;
}

/// The records of the lines: each from a label-80 line up to the next one; incomplete ones dropped.
std::vector<Record> Records(const QStringList& lines)
{
    std::vector<Record> records;
    Record current;
    bool open = false;
    bool has37 = false, has38 = false, has64 = false, has81 = false;
    auto close = [&] {
        // A record without both coordinates is dropped, and values before the first label 80
        // belong to no record. Label 64 decides the kind when a record has 64 and 81.
        if (!open || !has37 || !has38) return;
        current.kind = has64 ? kArc : has81 ? kTransition : kStraight;
        records.push_back(current);
    };
    for (const QString& line : lines) {
        double value = 0.0;
        const int label = KxAxisGeodiFile::LoadGeodiLabel(line, value);
        switch (label) {
        case 80:
            close();
            current = Record{};
            current.station = value;
            open = true;
            has37 = has38 = has64 = has81 = false;
            break;
        case 37:
            current.y = value;
            has37 = true;
            break;
        case 38:
            current.x = value;
            has38 = true;
            break;
        case 64:
            current.radius = value;
            has64 = true;
            break;
        case 81:
            // Keeps the radius when 64 came first; a later 64 overwrites, so the order of the two
            // labels does not matter.
            if (!has64) current.radius = value;
            has81 = true;
            break;
        default:
            break;
        }
    }
    // No label 80 follows the last record, so it is closed here.
    close();
    return records;
}

/// The curvature the element from record a to record b is meant to end with.
double EndCurvature(const Record& a, const Record& b)
{
    // A transition record gives no curvature, so it is taken from an arc beside it. An arc of
    // radius 500 ends with 0.002, a transition before that arc also ends with 0.002, and a
    // transition before a straight or another transition ends with 0.
    const Record& carrier = a.kind == kArc ? a : b;
    if (a.kind == kStraight || carrier.kind != kArc) return 0.0;
    return std::fabs(carrier.radius) > kMinRadius ? 1.0 / carrier.radius : 0.0;
}

/// The element from record a to record b; null when the model refuses it. k1 is the curvature the element before
/// ended with (for a transition).
std::unique_ptr<KxHzElement> Build(KxAxis& axis, const Record& a, const Record& b, double k1)
{
    auto element = std::make_unique<KxHzElement>(&axis);
    KxHzElementParams p;
    p.x = a.x;
    p.y = a.y;
    p.station = a.station;
    p.length = b.station - a.station;
    p.endX = b.x;
    p.endY = b.y;
    switch (a.kind) {
    case kStraight: {
        // The file holds millimetres: a straight of 1 mm may come back a little shorter.
        const double chord = std::hypot(b.x - a.x, b.y - a.y);
        // A chord of 0.0007 m is lengthened to 0.001, while one of 0.0004 makes no element. The
        // end station follows from this length, not from the next record.
        if (chord < kStraightStub - kFileRounding) return nullptr;
        const double length = std::max(chord, kStraightStub);
        const bool set = element->SetParams(a.x, a.y, Bearing(a.x, a.y, b.x, b.y), a.station, a.station + length, 0.0,
                                            0.0, kHzLinear);
        return set ? std::move(element) : nullptr;
    }
    case kArc: {
        const double k = std::fabs(a.radius) > kMinRadius ? 1.0 / a.radius : 0.0;
        p.startCurvature = p.endCurvature = k;
        return element->SetArc(p, kHzGivenStartCurvature) ? std::move(element) : nullptr;
    }
    default: {
        p.startCurvature = k1;
        p.endCurvature = EndCurvature(a, b);
        // The transition is first built in direction 0 to learn where its chord points, and p is
        // read back for that. If the chord comes out at 5 gon and the two records demand 105, turn
        // is 100; both directions are turned by it and the second call gets the recorded end
        // point.
        p.startDirection = 0.0;
        const unsigned given = kHzGivenStartCurvature | kHzGivenEndCurvature;
        if (!element->SetTransition(p, given, kHzLinear)) return nullptr;
        const double turn = Bearing(a.x, a.y, b.x, b.y) - Bearing(a.x, a.y, p.endX, p.endY);
        KxHzElementParams q = p;
        q.startDirection = p.startDirection + turn;
        q.endDirection = p.endDirection + turn;
        q.endX = b.x;
        q.endY = b.y;
        return element->SetTransition(q, given, kHzLinear) ? std::move(element) : nullptr;
    }
    }
}

/// The element of constant curvature k over the stations from the point in the direction.
std::unique_ptr<KxHzElement> Constant(double x, double y, double direction, double s1, double s2, double k)
{
    auto element = std::make_unique<KxHzElement>();
    return element->SetParams(x, y, direction, s1, s2, k, k, kHzLinear) ? std::move(element) : nullptr;
}

/// A curvature-linear element from the point and direction over the stations.
std::unique_ptr<KxHzElement> Linear(double x, double y, double direction, double s1, double s2, double k1, double k2)
{
    auto element = std::make_unique<KxHzElement>();
    return element->SetParams(x, y, direction, s1, s2, k1, k2, kHzLinear) ? std::move(element) : nullptr;
}

/// The working copy being made: appends, with the prefixes of the transitions.
struct Preparation
{
    KxAxis& copy;
    bool failed = false;

    void Append(std::unique_ptr<KxHzElement> element)
    {
        // failed is not cleared again; once it is set, PrepareGeodi gives up the whole copy.
        if (!element || !copy.AddHzElement(std::move(element))) failed = true;
    }

    void AppendTransition(std::unique_ptr<KxHzElement> element, const KxHzElement* before)
    {
        if (!element) {
            failed = true;
            return;
        }
        // PrefixGeodi also shortens the element itself, so the prefix goes in first and the
        // changed element behind it.
        if (auto prefix = KxAxisGeodiFile::PrefixGeodi(*element, before)) Append(std::move(prefix));
        Append(std::move(element));
    }

    void Arc(const KxHzElement& e)
    {
        const double k = e.GetStartCurvature();
        // The limit is 0.9 of a half circle. With radius 100 that is about 282.74 m, so an arc of
        // 300 m becomes two of 150 m.
        if (e.GetLength() <= 0.9 * kPi / std::fabs(k)) {
            Append(std::unique_ptr<KxHzElement>(e.Clone()));
            return;
        }
        const double s1 = e.GetStartStation(), s2 = e.GetEndStation(), u = (s1 + s2) / 2.0;
        KxPoint start;
        const double phi = e.GetStart(&start);
        auto first = Constant(start.x, start.y, phi, s1, u, k);
        if (!first) {
            failed = true;
            return;
        }
        KxPoint middle;
        const double phiMiddle = first->GetEnd(&middle);
        Append(std::move(first));
        Append(Constant(middle.x, middle.y, phiMiddle, u, s2, k));
    }

    void Transition(const KxHzElement& e, const KxHzElement* before)
    {
        const double k1 = e.GetStartCurvature(), k2 = e.GetEndCurvature();
        const double s1 = e.GetStartStation(), s2 = e.GetEndStation();
        KxPoint start;
        const double phi = e.GetStart(&start);
        // Only a transition whose curvature changes its sign is split; one that touches 0 at an
        // end or keeps its sign goes in whole.
        if (!(std::fabs(k1) > kZero && std::fabs(k2) > kZero && (k1 > 0.0) != (k2 > 0.0))) {
            AppendTransition(std::unique_ptr<KxHzElement>(e.Clone()), before);
            return;
        }
        // The station of curvature 0 by linear interpolation: from 0.01 at station 100 to -0.03 at
        // station 200 it is 125.
        const double u = s1 - (s2 - s1) * k1 / (k2 - k1);
        // A zero within 1 mm of an end would leave a tiny piece there, so the curvature at that
        // end is set to 0 and the element stays whole.
        if (std::fabs(u - s1) <= 0.001) {
            AppendTransition(Linear(start.x, start.y, phi, s1, s2, 0.0, k2), before);
            return;
        }
        if (std::fabs(u - s2) <= 0.001) {
            AppendTransition(Linear(start.x, start.y, phi, s1, s2, k1, 0.0), before);
            return;
        }
        auto first = Linear(start.x, start.y, phi, s1, u, k1, 0.0);
        if (!first) {
            failed = true;
            return;
        }
        KxPoint middle;
        const double phiMiddle = first->GetEnd(&middle);
        // The move below gives the first half away, but the second half still needs it as its
        // neighbour when the prefix is decided.
        const std::unique_ptr<KxHzElement> firstCopy(first->Clone());
        AppendTransition(std::move(first), before);
        AppendTransition(Linear(middle.x, middle.y, phiMiddle, u, s2, 0.0, k2), firstCopy.get());
    }
};

bool Line(KxFile& file, int label, double value)
{
    return file.Write(QString::asprintf("%d=%.3f", label, value), 0) != 0;
}
} // namespace kxaxisgeodifile

int KxAxisGeodiFile::LoadGeodiLabel(const QString& line, double& value)
{
    value = 0.0;
    const qsizetype equals = line.left(kxaxisgeodifile::kMaxLine).indexOf(u'=');
    if (equals < 0) return 0;
    // For 80=125.500 the value is 125.5 and the result 80. A line without an equals sign gives 0,
    // which Records passes over.
    value = GetDouble(line.left(kxaxisgeodifile::kMaxLine), equals + 1, 0, 1);
    return static_cast<int>(GetInt(line, 0, equals));
}

int KxAxisGeodiFile::LoadGeodi(KxAxis& axis, const QString& path)
{
    using namespace kxaxisgeodifile;
    KxFile file;
    if (!file.Open(path, kRead)) return 0;
    QStringList lines;
    QString line;
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n)
        lines.append(line.left(kMaxLine));
    file.Close(1);
    const std::vector<Record> records = Records(lines);
    // Each element runs from one record to the next, so n records give n - 1 elements. With fewer
    // than three none is built, and the result is left to CheckLoaded.
    if (records.size() >= 3) {
        double k = 0.0;
        for (std::size_t i = 1; i < records.size(); ++i) {
            const Record& a = records[i - 1];
            auto element = Build(axis, a, records[i], k);
            // Has to follow Build, which needs the end curvature of the element before as the
            // start of a transition. For a straight, a transition and an arc of radius 500, k
            // becomes 0, 0.002 and 0.002.
            k = EndCurvature(a, records[i]);
            if (element) axis.AddHzElement(std::move(element));
        }
    }
    return axis.CheckLoaded(0);
}

std::unique_ptr<KxHzElement> KxAxisGeodiFile::PrefixGeodi(KxHzElement& transition, const KxHzElement* before)
{
    using namespace kxaxisgeodifile;
    const double k1 = transition.GetStartCurvature(), k2 = transition.GetEndCurvature();
    const double s1 = transition.GetStartStation(), s2 = transition.GetEndStation();
    // Up to 4 mm nothing is split off, so the remaining transition is longer than its prefix.
    if (s2 - s1 <= 2.0 * kPrefix) return nullptr;
    // A prefix is needed where the element before does not supply the start curvature on reading:
    // behind another transition, even with equal curvature, and at a jump. The record of the
    // prefix then carries the radius that a label 81 record lacks.
    const bool needed = before ? (before->GetKind() > 2 || std::fabs(before->GetEndCurvature() - k1) >= kZero)
                               : std::fabs(k1) >= kZero;
    if (!needed) return nullptr;
    KxPoint start, end;
    const double phi1 = transition.GetStart(&start);
    const double phi2 = transition.GetEnd(&end);
    auto prefix = Constant(start.x, start.y, phi1, s1, s1 + kPrefix, k1);
    // The transition run backwards from its end gives its new start behind the prefix.
    auto reversed = Linear(end.x, end.y, phi2 + 200.0, 0.0, s2 - s1 - kPrefix, -k2, -k1);
    if (!prefix || !reversed) return nullptr;
    KxPoint newStart;
    const double back = reversed->GetEnd(&newStart);
    // Running backwards turned the direction by 200 gon and swapped the curvatures with opposite
    // signs; the 200 gon are taken off here. End point and end station stay fixed, so the next
    // element still joins.
    if (!transition.SetParams(newStart.x, newStart.y, back - 200.0, s1 + kPrefix, s2, k1, k2, transition.GetType()))
        return nullptr;
    return prefix;
}

std::unique_ptr<KxAxis> KxAxisGeodiFile::PrepareGeodi(const KxAxis& axis)
{
    using namespace kxaxisgeodifile;
    const std::int64_t count = axis.GetHzElementCount();
    if (count == 0) return nullptr;
    auto copy = std::make_unique<KxAxis>(axis.GetName());
    Preparation work{*copy};
    const KxHzElement& first = *axis.GetHzElement(0);
    if (first.GetKind() != 1) {
        KxPoint start;
        const double phi = first.GetStart(&start);
        const double rad = phi * M_PI / 200.0;
        // The stub lies 1 mm back along the start direction, so a start at station 0 gets one from
        // -0.001 to 0. The sine belongs to x because directions count from north.
        work.Append(Constant(start.x - kStraightStub * std::sin(rad), start.y - kStraightStub * std::cos(rad), phi,
                             first.GetStartStation() - kStraightStub, first.GetStartStation(), 0.0));
    }
    // Neighbours come from the given axis, not from the copy, so inserted prefixes and stubs do
    // not affect the choice.
    for (std::int64_t i = 0; i < count && !work.failed; ++i) {
        const KxHzElement& e = *axis.GetHzElement(i);
        const int kind = e.GetKind();
        if (kind == 1)
            work.Append(std::unique_ptr<KxHzElement>(e.Clone()));
        else if (kind == 2)
            work.Arc(e);
        else
            work.Transition(e, i > 0 ? axis.GetHzElement(i - 1) : nullptr);
    }
    const KxHzElement& last = *axis.GetHzElement(count - 1);
    if (!work.failed && last.GetKind() != 1) {
        KxPoint end;
        const double phi = last.GetEnd(&end);
        work.Append(Constant(end.x, end.y, phi, last.GetEndStation(), last.GetEndStation() + kStraightStub, 0.0));
    }
    if (work.failed) return nullptr;
    return copy;
}

int KxAxisGeodiFile::SaveGeodi(const KxAxis& axis, KxFile& file)
{
    using namespace kxaxisgeodifile;
    const std::unique_ptr<KxAxis> copy = PrepareGeodi(axis);
    if (!copy) return 0;
    const std::int64_t count = copy->GetHzElementCount();
    for (std::int64_t i = 0; i < count; ++i) {
        const KxHzElement& e = *copy->GetHzElement(i);
        KxPoint start;
        e.GetStart(&start);
        // Only the start of an element is written; its end is the start of the next record.
        if (!Line(file, 80, e.GetStartStation()) || !Line(file, 37, start.y) || !Line(file, 38, start.x)) return 0;
        const int kind = e.GetKind();
        if (kind == 2) {
            const double k = e.GetStartCurvature();
            if (!Line(file, 64, std::fabs(k) <= kZero ? 0.0 : 1.0 / k)) return 0;
        } else if (kind != 1) {
            const double a = e.GetClothoidParameter(false);
            // Sign changes were split in the copy, so one negative end gives the sign for the
            // whole transition.
            const bool negative = e.GetStartCurvature() < -kZero || e.GetEndCurvature() < -kZero;
            if (!Line(file, 81, negative ? -a : a)) return 0;
        }
    }
    const KxHzElement& last = *copy->GetHzElement(count - 1);
    KxPoint end;
    last.GetEnd(&end);
    // The closing record has neither 64 nor 81 and serves only as the end of the last element.
    return Line(file, 80, last.GetEndStation()) && Line(file, 37, end.y) && Line(file, 38, end.x) ? 1 : 0;
}

int KxAxisGeodiFile::Read(const QString& path, KxFeedback& feedback, std::vector<std::unique_ptr<KxAxis>>& axes)
{
    using namespace kxaxisgeodifile;
    const QFileInfo info(path);
    if (!info.exists() || info.size() == 0) return 0;
    auto axis = std::make_unique<KxAxis>(AxisName());
    axis->SetReports(m_reports);
    const int loaded = LoadGeodi(*axis, path);
    axis->SetReports(nullptr);
    if (!loaded) {
        feedback.Ask(QStringLiteral("Axes"), 0, kInformationPicture, 0, kNothingDone);
        return 0;
    }
    axes.push_back(std::move(axis));
    return 1;
}

int KxAxisGeodiFile::Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback)
{
    using namespace kxaxisgeodifile;
    // A trial run whose copy is dropped: an axis that cannot be prepared ends here, before the
    // file is opened. SaveGeodi prepares its own copy.
    if (axes.empty() || !axes.front() || !PrepareGeodi(*axes.front())) return 0;
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, kOverwrite)) return 0;
    const int written = SaveGeodi(*axes.front(), file);
    // Close stands first in the condition, so the file is closed even when writing failed.
    return file.Close(1) && written ? 1 : 0;
}
