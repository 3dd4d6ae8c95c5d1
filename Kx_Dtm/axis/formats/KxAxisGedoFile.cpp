/*
 * Converts between one KxAxis and the lines of a horizontal and a gradient text file. Reading
 * checks the gradient file's line count, turns horizontal lines into elements and neighbouring
 * vertices into gradient elements, and asks for the name last; the axis reaches the caller's list
 * only when all of that succeeded. Writing builds the horizontal lines before it asks or writes,
 * so an element kind without a code stops it early. Curvature and Radius translate between the
 * model and the file, with 0 for straight on both sides. The error count of the last read stays in
 * the object for ClosingText.
 */
#include "axis/formats/KxAxisGedoFile.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisFormats.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisFilePair.h"
#include "axis/formats/KxAxisGedoDecision.h"
#include "axis/formats/KxAxisVerticalLoad.h"
#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>

#include <cmath>

namespace kxaxisgedofile
{
constexpr int kRead = 1;
constexpr int kDropTrailingBlanks = 0;
// Radii up to 0.2 mm count as no radius, which covers the 0 of a straight and keeps Curvature from
// dividing by it.
constexpr double kMinRadius = 2e-4;
constexpr double kZero = 1e-9;
constexpr double kLastRadius = 999.0;
constexpr unsigned kInformationPicture = 1050;
constexpr unsigned kWarningPicture = 1085;
constexpr unsigned kErrorPicture = 1090;
constexpr unsigned kNothingDone = 1004;
constexpr unsigned kElementText = 16034;
// A string id; KxAxisGedoDecision has the same number as its dialog id, and the two are
// independent.
constexpr unsigned kCountText = 18035;
constexpr unsigned kKindText = 18441;

enum Type : int
{
    kStraight = 0,
    kArc = 1,
    kClothoid = 2,
    kBloss = 4,
    kEquation = 7,
    kEnd = 9,
    kCubic = 11,
};

const QString& AxisModule()
{
    static const QString module = QStringLiteral("Axis");
    return module;
}

double Curvature(double radius)
{
    return std::fabs(radius) > kMinRadius ? 1.0 / radius : 0.0;
}

double Radius(double curvature)
{
    return std::fabs(curvature) > kZero ? 1.0 / curvature : 0.0;
}

/// The element type of the model for a type code of the file; 0 for codes that make no element.
int ElementType(int code)
{
    // The result 0 means no element and is not the file code 0, which is a straight and yields
    // kHzLinear. kEquation and kEnd fall to the default too, so LoadGEDOHz has to handle them
    // before it calls this.
    switch (code) {
    case kStraight:
    case kArc:
    case kClothoid:
        // Straight, arc and clothoid share one model type because curvature is linear along all
        // three; the two end curvatures tell them apart.
        return kHzLinear;
    case kBloss:
        return kHzBloss;
    case kCubic:
        return kHzCubicArc;
    default:
        return 0;
    }
}

/// The type code of the file for an element kind (KxHzElement::GetKind); -1 for kinds the format cannot hold.
int CodeOfKind(int kind)
{
    switch (kind) {
    case 1:
        return kStraight;
    case 2:
        return kArc;
    case 3:
        return kClothoid;
    case 7:
        return kBloss;
    case 8:
        return kCubic;
    default:
        return -1;
    }
}

/// The blank-separated fields of a line.
QList<QStringView> Fields(const QString& line)
{
    // The views point into the characters of the line, so the string must outlive the returned
    // list and stay unchanged meanwhile.
    QList<QStringView> fields;
    const QStringView text(line);
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == u' ')
            ++i;
        const qsizetype start = i;
        while (i < text.size() && text[i] != u' ')
            ++i;
        if (i > start) fields.append(text.mid(start, i - start));
    }
    return fields;
}

double Number(const QList<QStringView>& fields, int index)
{
    // A missing field counts as 0, so a line that stops after its length reads as radius 0 at both
    // ends.
    if (index >= fields.size()) return 0.0;
    const QString field = fields[index].toString();
    return GetDouble(field, 0, field.size());
}

int Integer(const QList<QStringView>& fields, int index)
{
    if (index >= fields.size()) return 0;
    const QString field = fields[index].toString();
    return static_cast<int>(GetInt(field, 0, field.size()));
}

/// One TDT line: station, x, y, direction, type, length, start and end radius.
struct HzLine
{
    double station, x, y, direction;
    int type;
    double length, r1, r2;

    bool IsZero() const
    {
        // The type is not compared. A blank first line passes as well, since its missing fields
        // read as 0.
        return station == 0.0 && x == 0.0 && y == 0.0 && direction == 0.0 && length == 0.0 && r1 == 0.0 && r2 == 0.0;
    }
};

HzLine ReadHzLine(const QString& text)
{
    const QList<QStringView> f = Fields(text);
    return {Number(f, 0), Number(f, 1), Number(f, 2), Number(f, 3), Integer(f, 4),
            Number(f, 5), Number(f, 6), Number(f, 7)};
}

QString HzText(double station, double x, double y, double direction, int type, double length, double r1, double r2)
{
    // The literal blanks keep the fields apart even when a number fills its width, so that Fields
    // can split the line again.
    return FormatDouble(station, 6, 14) + u' ' + FormatDouble(x, 6, 15) + u' ' + FormatDouble(y, 6, 15) + u' ' +
           FormatDouble(direction, 7, 13) + u' ' + QString::number(type).rightJustified(2, u' ') + u' ' +
           FormatDouble(length, 6, 12) + u' ' + FormatDouble(r1, 5, 13) + u' ' + FormatDouble(r2, 5, 13);
}

QString VtText(double station, double elevation, double radius)
{
    return FormatDouble(station, 6, 14) + u' ' + FormatDouble(elevation, 5, 11) + u' ' + FormatDouble(radius, 4, 12);
}

/// The lines of a text file; false when it cannot be opened.
bool ReadLines(const QString& path, QStringList& lines)
{
    KxFile file;
    if (!file.Open(path, kRead)) return false;
    QString line;
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n)
        lines.append(line);
    file.Close(1);
    return true;
}

QString Text(unsigned id)
{
    return kxw::LoadString(id);
}
} // namespace kxaxisgedofile

KXW_REGISTER_RESOURCES(KxAxisGedoFile)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 16034,
                QStringLiteral("Das Achselement mit Kennzeichen %d in Zeile %d der Datei %s kann nicht geladen werden."));
    r.AddString(module, 16085, QStringLiteral("Beim Einlesen der Achse im GEDO-Format wurden Fehler gemeldet."));
    r.AddString(module, 18035,
                QStringLiteral("Die erste Zeile der Gradientendatei %s enthält nicht die korrekte Anzahl der "
                               "Gradientenelemente."));
    r.AddString(module, 18441,
                QStringLiteral("Abbildung von Schuhr Bögen im GEDO-Format nicht unterstützt. Speichern wird "
                               "abgebrochen."));
    // Offers the gradient reader to the vertical load under its own code. On this way LoadGEDOVt
    // runs without CheckGradientCount before it.
    KxAxisVerticalLoad::SetReader(KxAxisVerticalLoad::kGedo,
                                  [](KxAxis& axis, const QString& path, unsigned, KxFeedback&) {
                                      return KxAxisGedoFile::LoadGEDOVt(axis, path);
                                  });
}

void KxAxisGedoFile::PairPaths(const QString& path, QString& horizontalPath, QString& verticalPath)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // The dot is searched in the file name alone, so one in a folder name stays: data.v2/Linie and
    // data.v2/Linie.txt both give data.v2/Linie.TDT.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = path.left(path.size() - name.size()) + (dot < 0 ? name : name.left(dot));
    horizontalPath = KxAxisFilePair::OnDisk(base + QStringLiteral(".TDT"));
    verticalPath = KxAxisFilePair::OnDisk(base + QStringLiteral(".HDT"));
}

bool KxAxisGedoFile::CheckGradientCount(const QString& path, KxFeedback& feedback)
{
    using namespace kxaxisgedofile;
    QStringList lines;
    if (!ReadLines(path, lines)) return false;
    int error = 0;
    const QString first = lines.isEmpty() ? QString() : lines.first().trimmed();
    const std::int64_t count = first.isEmpty() ? -1 : GetInt(first, 0, first.size(), &error);
    // n elements have n + 1 vertices and the count line adds one, so a count of 3 needs 5 lines.
    // An empty first line arrives here as -1 and fails.
    if (count >= 0 && error == 0 && count + 2 == lines.size()) return true;
    feedback.Ask(QStringLiteral("AxisFile"), 0, kErrorPicture, 0, kCountText, path);
    return false;
}

int KxAxisGedoFile::Read(const QString& path, const int* /*options*/, KxFeedback& feedback,
                         std::vector<std::unique_ptr<KxAxis>>& axes, std::vector<KxAxisLoadAddition>& additions)
{
    using namespace kxaxisgedofile;
    // Reset before the first early return, so that ClosingText speaks of this read only.
    m_errors = 0;
    QString horizontal, vertical;
    PairPaths(path, horizontal, vertical);
    const QFileInfo gradient(vertical);
    if (gradient.exists() && gradient.size() > 0 && !CheckGradientCount(vertical, feedback)) return 0;
    auto axis = std::make_unique<KxAxis>();
    axis->SetFeedback(&feedback);
    axis->SetReports(m_reports);
    std::vector<double> equations;
    const int loaded = LoadGEDO(*axis, horizontal, vertical, equations, 1);
    // Both borrowed pointers are taken off again before the axis is handed on, because the axis
    // may outlive them.
    axis->SetReports(nullptr);
    axis->SetFeedback(nullptr);
    if (!loaded) {
        feedback.Ask(QStringLiteral("Axes"), 0, kInformationPicture, 0, kNothingDone);
        return 0;
    }
    // The dialog refuses an invalid name itself; one that comes back all the same is refused here.
    KxAxisGedoDecision decision(QFileInfo(horizontal).completeBaseName());
    axis->SetFeedback(&feedback);
    const bool named = feedback.Decide(decision) && axis->CheckName(decision.name, 1);
    axis->SetFeedback(nullptr);
    if (!named) return 0;
    axis->SetName(decision.name);
    KxAxisLoadAddition addition;
    // A plain pointer: moving the unique_ptr into the list below leaves the object where it is, so
    // this stays valid as long as the caller keeps the axis.
    addition.axis = axis.get();
    addition.gaps = std::move(equations);
    additions.push_back(std::move(addition));
    axes.push_back(std::move(axis));
    return 1;
}

int KxAxisGedoFile::LoadGEDO(KxAxis& axis, const QString& horizontalPath, const QString& verticalPath,
                             std::vector<double>& equations, int report)
{
    if (!LoadGEDOHz(axis, horizontalPath, equations, report)) return 0;
    const QFileInfo gradient(verticalPath);
    // The gradient is optional, so a horizontal file alone is already a successful load.
    if (verticalPath.isEmpty() || !gradient.exists() || gradient.size() == 0) return 1;
    if (!LoadGEDOVt(axis, verticalPath)) return 0;
    return axis.CheckLoaded(0);
}

int KxAxisGedoFile::LoadGEDOHz(KxAxis& axis, const QString& path, std::vector<double>& equations, int report)
{
    using namespace kxaxisgedofile;
    KxFile file;
    if (!file.Open(path, kRead)) return 0;
    const QString fileName = QFileInfo(path).fileName();
    std::int64_t made = 0;
    int errors = 0;
    QString text;
    for (std::uint64_t n = 1; file.Read(text, n, 0) >= 0; ++n) {
        const HzLine line = ReadHzLine(text);
        if (n == 1 && line.IsZero()) continue;
        if (line.type == kEnd) break;
        if (line.type == kEquation) {
            // The triple is stored as x, y, station although the line gives the station first;
            // users of the equations rely on this order.
            equations.insert(equations.end(), {line.x, line.y, line.station});
            continue;
        }
        const int type = ElementType(line.type);
        if (type == 0) {
            // Reading goes on after an unknown code so that each such line gets its own entry in
            // the error file; the result is 0 all the same.
            ++errors;
            KxReports* reports = m_reports;
            if (report && reports)
                reports->WriteError(2, AxisModule(), kxw::Format(Text(kElementText), line.type, static_cast<std::int64_t>(n),
                                    fileName));
            continue;
        }
        const double k1 = Curvature(line.r1);
        // For an arc the second radius is ignored: a line with 500 and 0 gives curvature 0.002 at
        // both ends.
        const double k2 = line.type == kArc ? k1 : Curvature(line.r2);
        if (axis.AddHzElement(line.x, line.y, line.direction, line.station, line.station + line.length, k1, k2, type))
            ++made;
    }
    file.Close(1);
    m_errors += errors;
    // On failure the elements made so far stay in the axis, so the caller has to discard it.
    return made > 0 && errors == 0 ? 1 : 0;
}

int KxAxisGedoFile::LoadGEDOVt(KxAxis& axis, const QString& path)
{
    using namespace kxaxisgedofile;
    KxFile file;
    if (!file.Open(path, kRead)) return 0;
    std::int64_t made = 0;
    bool started = false;
    double s0 = 0.0, h0 = 0.0, k0 = 0.0;
    QString text;
    for (std::uint64_t n = 2; file.Read(text, n, 0) >= 0; ++n) {
        const QList<QStringView> f = Fields(text);
        if (f.isEmpty()) continue;
        const double s = Number(f, 0);
        const double h = Number(f, 1);
        // The sign in the file is dropped, so crest and sag reach AddVtElement with a positive
        // curvature alike.
        const double k = std::fabs(Curvature(Number(f, 2)));
        if (started && axis.AddVtElement(h0, h, s0, s, k0, k)) ++made;
        // Moves on even when the element was refused, so the next one starts at the nearest
        // vertex.
        s0 = s;
        h0 = h;
        k0 = k;
        started = true;
    }
    file.Close(1);
    return made > 0 ? 1 : 0;
}

bool KxAxisGedoFile::HorizontalLines(const KxAxis& axis, KxFeedback& feedback, QStringList& lines)
{
    using namespace kxaxisgedofile;
    lines = QStringList{HzText(0.0, 0.0, 0.0, 0.0, 0, 0.0, 0.0, 0.0)};
    const std::int64_t count = axis.GetHzElementCount();
    for (std::int64_t i = 0; i < count; ++i) {
        const KxHzElement& element = *axis.GetHzElement(i);
        const int code = CodeOfKind(element.GetKind());
        if (code < 0) {
            feedback.Ask(AxisModule(), 0, kWarningPicture, 0, kKindText);
            // The list is left half filled here and must not be written.
            return false;
        }
        KxPoint start;
        const double direction = element.GetStart(&start);
        lines.append(HzText(element.GetStartStation(), start.x, start.y, direction, code, element.GetLength(),
                            Radius(element.GetStartCurvature()), Radius(element.GetEndCurvature())));
    }
    // Needs at least one element, which Write makes sure of before the call.
    const KxHzElement& last = *axis.GetHzElement(count - 1);
    KxPoint end;
    const double direction = last.GetEnd(&end);
    lines.append(HzText(last.GetEndStation(), end.x, end.y, direction, kEnd, 0.0, 0.0, 0.0));
    return true;
}

QStringList KxAxisGedoFile::GradientLines(const KxAxis& axis)
{
    using namespace kxaxisgedofile;
    const std::int64_t count = axis.GetVtElementCount();
    QStringList lines{QString::number(count)};
    double s1 = 0.0, s2 = 0.0;
    // Needs at least one gradient element. The first vertex has no rounding, hence its radius 0.
    axis.GetVtElementMinMaxStation(0, &s1, &s2);
    lines.append(VtText(s1, axis.GetVtElement(std::int64_t{0})->GetStartElevation(), 0.0));
    for (std::int64_t i = 0; i < count; ++i) {
        const KxVtElement& element = *axis.GetVtElement(i);
        double radius = kLastRadius;
        if (i + 1 < count) {
            // An inner vertex takes the size of its radius from the end curvature of the element
            // before it and the sign from the two gradients: 0.02 followed by -0.01 is a crest, so
            // curvature 0.0005 is written as -2000.
            radius = std::fabs(Radius(element.GetEndCurvature()));
            if (axis.GetVtElementGradient(i) > axis.GetVtElementGradient(i + 1)) radius = -radius;
        }
        axis.GetVtElementMinMaxStation(i, &s1, &s2);
        // One vertex for each element end; with the count and the first vertex that makes the
        // count + 2 lines CheckGradientCount demands.
        lines.append(VtText(s2, element.GetEndElevation(), radius));
    }
    return lines;
}

int KxAxisGedoFile::Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback)
{
    using namespace kxaxisgedofile;
    if (axes.empty() || !axes.front() || axes.front()->GetHzElementCount() == 0) return 1;
    const KxAxis& axis = *axes.front();
    QStringList horizontal;
    if (!HorizontalLines(axis, feedback, horizontal)) return 0;
    QString unused, verticalPath;
    // The horizontal file goes to the path as given; only the gradient file's name is taken from
    // the pair.
    PairPaths(path, unused, verticalPath);
    const bool withGradient = axis.GetVtElementCount() > 0;
    if (!withGradient) {
        if (!KxAxisFilePair::WriteLines(path, horizontal, kDropTrailingBlanks, feedback)) return 0;
        // Asked only after the horizontal file was written, so a failed save does not cost the old
        // gradient file.
        KxAxisFilePair::OfferToDelete(axis.GetName().trimmed(), verticalPath, feedback);
        return 1;
    }
    // AskExisting may put a new name into verticalPath, and WritePair then writes to that one.
    if (!KxAxisFilePair::AskExisting(verticalPath, feedback)) return 0;
    const QStringList vertical = GradientLines(axis);
    return KxAxisFilePair::WritePair(path, horizontal, verticalPath, vertical, kDropTrailingBlanks, feedback) ? 1 : 0;
}
