// KxAxisNovapointFile: the element pairs of a TIT file with their derived directions, and the NYL vertices.

#include "axis/formats/KxAxisNovapointFile.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisVerticalLoad.h"
#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>

#include <cmath>
#include <cstdint>

namespace kxaxisnovapointfile
{
const QString kAxisModule = QStringLiteral("Axis");
constexpr int kHzLine = 256;
constexpr int kVtLine = 128;
constexpr double kStraight = 1e-5;
constexpr double kMinRadius = 0.0002;
constexpr double kZero = 1e-9;
constexpr double kChordTolerance = 0.006;
constexpr double kLengthTolerance = 0.005;
constexpr double kLengthShare = 0.005;
constexpr unsigned kNothingDone = 1004;
constexpr unsigned kInformationPicture = 1050;
constexpr unsigned kGapText = 16062;
constexpr unsigned kSecondLineText = 16063;
constexpr unsigned kArcText = 16064;

double Field(const QString& line, int n)
{
    return GetDouble(line, 2 + n * 11, 11, 0);
}

double Bearing(double x1, double y1, double x2, double y2)
{
    double gon = std::atan2(x2 - x1, y2 - y1) * 200.0 / M_PI;
    if (gon < 0.0) gon += 400.0;
    return gon;
}

double Curvature(double radius)
{
    return std::fabs(radius) > kMinRadius ? 1.0 / radius : 0.0;
}

/// The start direction of the arc of the signed radius through both points (the long one with longArc) and its
/// length; false when the chord is longer than the diameter (beyond the tolerance) or the points coincide.
bool ArcStart(double x1, double y1, double x2, double y2, double radius, bool longArc, double& direction,
              double& length)
{
    const double chord = std::hypot(x2 - x1, y2 - y1);
    const double r = std::fabs(radius);
    if (chord < 1e-10 || chord > 2.0 * r + kChordTolerance) return false;
    const double half = std::asin(std::min(1.0, chord / (2.0 * r)));
    const double sweep = longArc ? M_PI - half : half;
    length = 2.0 * sweep * r;
    direction = Bearing(x1, y1, x2, y2) - (radius > 0.0 ? 1.0 : -1.0) * sweep * 200.0 / M_PI;
    direction = std::fmod(direction + 800.0, 400.0);
    return true;
}

bool ReadLines(const QString& path, int width, QStringList& lines)
{
    KxFile file;
    if (!file.Open(path, 0)) return false;
    QString line;
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n)
        lines.append(line.left(width));
    file.Close(1);
    return true;
}
} // namespace kxaxisnovapointfile

KXW_REGISTER_RESOURCES(KxAxisNovapointFile)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 16062, QStringLiteral("In der Achsdatei %s (Zeile %Id) folgt auf das Element %Id das Element "
                                              "%Id. Die Nummerierung der Achselemente muss lückenlos aufsteigend "
                                              "sein."));
    r.AddString(module, 16063, QStringLiteral("In der Achsdatei %s (Zeile %Id) fehlt die zweite Zeile des "
                                              "Achselements %Id."));
    r.AddString(module, 16064, QStringLiteral("Das Achselement %Id (in Zeile %Id der Datei %s) ist als Bogen definiert. "
                                              "Die Strecke %.4f zwischen Anfangs- und Endpunkt ist größer als der "
                                              "doppelte Radius %.4f! Die Achse kann nicht eingelesen werden."));
    r.AddString(module, 16065, QStringLiteral("Beim Einlesen der Achse im Novapoint-Format wurden Fehler gemeldet."));
    KxAxisVerticalLoad::SetReader(KxAxisVerticalLoad::kNovapoint,
                                  [](KxAxis& axis, const QString& path, unsigned, KxFeedback&) {
                                      return KxAxisNovapointFile::LoadNovapointVt(axis, path);
                                  });
}

int KxAxisNovapointFile::LoadNovapointHz(KxAxis& axis, const QString& path)
{
    using namespace kxaxisnovapointfile;
    QStringList lines;
    if (!ReadLines(path, kHzLine, lines)) return 0;
    KxReports* reports = m_reports;
    const QString file = QFileInfo(path).fileName();
    const KxHzElement* previous = nullptr;
    bool numbered = false;
    std::int64_t lastNumber = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& first = lines[i];
        if (!first.startsWith(QLatin1String("10"))) continue;
        const std::int64_t lineNumber = i + 1;
        const auto number = static_cast<std::int64_t>(Field(first, 0));
        if (numbered && number != lastNumber + 1 && reports)
            reports->WriteError(1, kAxisModule, kxw::Format(kxw::LoadString(kGapText), file, lineNumber - 1, lastNumber, number));
        numbered = true;
        lastNumber = number;
        const QString second = i + 1 < lines.size() ? lines[i + 1] : QString();
        if (!second.startsWith(QLatin1String("10")) && reports)
            reports->WriteError(2, kAxisModule, kxw::Format(kxw::LoadString(kSecondLineText), file, lineNumber, number));
        ++i;
        const double s1 = Field(first, 1), r1 = Field(first, 2), r2 = Field(first, 3);
        const double y1 = Field(second, 0), x1 = Field(second, 1), y2 = Field(second, 2), x2 = Field(second, 3);
        const double s2 = Field(second, 4);
        const bool constant = std::fabs(r2 - r1) < kStraight;
        double t = 0.0;
        if (constant && std::fabs(r1) <= kStraight) {
            t = Bearing(x1, y1, x2, y2);
        } else if (constant) {
            double length = 0.0;
            bool built = ArcStart(x1, y1, x2, y2, r1, false, t, length);
            if (built && std::fabs(length - (s2 - s1)) > kLengthTolerance &&
                std::fabs(length - (s2 - s1)) > kLengthShare * length)
                built = ArcStart(x1, y1, x2, y2, r1, true, t, length);
            if (!built) {
                if (reports)
                    reports->WriteError(2, kAxisModule,
                                        kxw::Format(kxw::LoadString(kArcText), number, lineNumber, file,
                                                    std::hypot(x2 - x1, y2 - y1), r1));
                return 0;
            }
            if (previous && previous->GetKind() > 2) t = previous->GetDirection(s1);
        } else {
            t = previous ? previous->GetDirection(s1) : Bearing(x1, y1, x2, y2);
        }
        if (!(s1 < s2)) continue;
        const double k1 = Curvature(r1);
        const double k2 = constant ? k1 : Curvature(r2);
        auto element = std::make_unique<KxHzElement>(&axis);
        if (!element->SetParams(x1, y1, t, s1, s2, k1, k2, kHzLinear)) {
            previous = nullptr;
            continue;
        }
        const std::int64_t index = axis.GetHzElementCount();
        axis.AddHzElement(std::move(element));
        previous = axis.GetHzElement(index);
    }
    return 1;
}

int KxAxisNovapointFile::LoadNovapointVt(KxAxis& axis, const QString& path)
{
    using namespace kxaxisnovapointfile;
    QStringList lines;
    if (!ReadLines(path, kVtLine, lines)) return 0;
    bool header = false;
    bool read = false;
    bool started = false;
    double s0 = 0.0, h0 = 0.0, k0 = 0.0;
    for (const QString& line : lines) {
        if (line.isEmpty() || line.front() == u' ') continue;
        if (!header) {
            header = true;
            continue;
        }
        const QStringList fields = line.split(u' ');
        const double s = GetDouble(fields.value(0)), h = GetDouble(fields.value(1));
        const double radius = std::fabs(GetDouble(fields.value(2)));
        const double k = radius > kMinRadius ? 1.0 / radius : 0.0;
        read = true;
        if (started) {
            auto element = std::make_unique<KxVtElement>();
            if (element->SetParams(h0, h, s0, s, k0, k)) {
                element->SetIndex(axis.GetVtElementCount());
                axis.AddVtElement(std::move(element));
                if (k0 > kZero || k > kZero) axis.SetGradientArc(1);
            }
        }
        started = true;
        s0 = s;
        h0 = h;
        k0 = k;
    }
    return read ? 1 : 0;
}

int KxAxisNovapointFile::LoadNovapoint(KxAxis& axis, const QString& hzPath, const QString& vtPath)
{
    if (!LoadNovapointHz(axis, hzPath)) return 0;
    int result = 1;
    const QFileInfo vt(vtPath);
    if (!vtPath.isEmpty() && vt.exists() && vt.size() > 0) result = LoadNovapointVt(axis, vtPath);
    axis.SetReports(m_reports);
    const int checked = axis.CheckLoaded(0);
    axis.SetReports(nullptr);
    return result && checked ? 1 : 0;
}

int KxAxisNovapointFile::Read(const QString& path, KxFeedback& feedback, std::vector<std::unique_ptr<KxAxis>>& axes)
{
    using namespace kxaxisnovapointfile;
    const QFileInfo info(path);
    const QString base = info.path() + u'/' + info.completeBaseName() + u'.';
    // The pair's extensions follow the case of the chosen one.
    const bool lower = info.suffix() == info.suffix().toLower() && !info.suffix().isEmpty();
    const QString tit = lower ? QStringLiteral("tit") : QStringLiteral("TIT");
    const QString nyl = lower ? QStringLiteral("nyl") : QStringLiteral("NYL");
    auto axis = std::make_unique<KxAxis>(info.completeBaseName().left(KxAxis::kNameLength));
    if (!LoadNovapoint(*axis, base + tit, base + nyl)) {
        feedback.Ask(QStringLiteral("Axes"), 0, kInformationPicture, 0, kNothingDone);
        return 0;
    }
    axes.push_back(std::move(axis));
    return 1;
}
