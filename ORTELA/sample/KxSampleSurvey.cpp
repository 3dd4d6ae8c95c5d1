#include "KxSampleSurvey.h"

#include "KxSampleGnss.h"
#include "KxSampleNetworks.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "obs/KxObsStationRecord.h"
#include "points/KxPointArray.h"
#include "rawfile/KxNivFile.h"
#include "rawfile/KxRawFile.h"
#include "utilities/KxStrings.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace
{
// The true points of the survey. Heights on the village's mean slope (112.40 m + 0.011 east + 0.007 north from
// 385200 / 5712300), in millimetres.
const KxSampleSurvey::TruePoint kSurveyTruth[] = {
    {u"100", 385205.000, 5712496.000, 113.827}, {u"101", 385140.000, 5712560.000, 113.560},
    {u"201", 385305.000, 5712507.500, 115.008}, {u"202", 385410.000, 5712505.500, 116.149},
    {u"203", 385518.000, 5712495.500, 117.267}, {u"102", 385632.000, 5712503.000, 118.573},
    {u"103", 385720.000, 5712450.000, 119.170}, {u"301", 385260.000, 5712300.000, 113.060},
    {u"302", 385420.000, 5712280.000, 114.680}, {u"303", 385580.000, 5712310.000, 116.650},
    {u"304", 385430.000, 5712400.000, 115.630}, {u"401", 385330.000, 5712530.000, 115.440},
    {u"402", 385500.000, 5712470.000, 116.890},
};
/// The control points stored with their true coordinates; the other new points of the project are stored
/// provisionally (see kSurveyProvisional), the traverse points not at all.
const char16_t* const kSurveyControl[] = {u"100", u"101", u"102", u"103"};
/// The provisional points: their names and how far their stored coordinates are off the true ones (m).
const struct
{
    const char16_t* name;
    double dx, dy, dz;
} kSurveyProvisional[] = {
    {u"301", 0.06, -0.04, 0.0}, {u"302", -0.05, 0.03, 0.0}, {u"303", 0.04, 0.05, 0.0},
    {u"304", -0.03, -0.06, 0.0}, {u"401", 0.0, 0.0, 0.05},  {u"402", 0.0, 0.0, -0.04},
};
/// The set-ups in the order of measurement: the traverse with its polar points (house corners of the village),
/// then the network, whose stations are its new points (the control points 100 and 102 are targets only, so that
/// their traverse set-ups stay the only ones). Instrument heights in metres.
const KxSampleSurvey::SetUp kSurveySetUps[] = {
    {u"100", 1.550, {u"101", u"201"}},
    {u"201", 1.600, {u"100", u"202", u"2000", u"2001", u"2005"}},
    {u"202", 1.580, {u"201", u"203", u"2006", u"2007", u"2008", u"2024", u"2025"}},
    {u"203", 1.620, {u"202", u"102", u"2012", u"2013", u"2014", u"2030", u"2031"}},
    {u"102", 1.570, {u"203", u"103"}},
    {u"301", 1.540, {u"100", u"302", u"304"}},
    {u"302", 1.560, {u"301", u"303", u"304"}},
    {u"303", 1.590, {u"302", u"102", u"304"}},
    {u"304", 1.610, {u"100", u"301", u"302", u"303", u"102"}},
};
/// The levelling line: benchmarks and the number of set-ups of each section.
const struct
{
    const char16_t* from;
    const char16_t* to;
    int setUps;
} kSurveySections[] = {{u"100", u"401", 3}, {u"401", u"402", 4}, {u"402", u"102", 3}};

/// The rovers of the GNSS baselines from the reference station 100.
const char16_t* const kSurveyRovers[] = {u"102", u"301", u"302", u"303", u"304", u"401", u"402"};

constexpr double kSurveyAngleNoise = 0.0003;    // gon
constexpr double kSurveyDistanceNoise = 0.001;  // m
constexpr double kSurveyDistancePpm = 1e-6;
constexpr double kSurveyReadingNoise = 0.0003;  // m per staff reading
constexpr double kSurveyTargetHeight = 1.500;   // prism on the control and network points
constexpr double kSurveyPoleHeight = 1.300;     // pole on the house corners

// The site's place on the GRS80 ellipsoid in UTM zone 32: the false easting, the central meridian's scale and the
// Gaussian mean radius sqrt(M N) at its latitude (51.552 degrees, station 100).
constexpr double kSurveyFalseEasting = 500000.0;
constexpr double kSurveyCentralScale = 0.9996;
constexpr double kSurveyMeanRadius = 6382961.05;

/// The grid's scale at an easting: k0 (1 + x^2 / (2 R^2) + x^4 / (24 R^4)), x the distance from the central meridian
/// on the ellipsoid.
double SurveyPointScale(double east)
{
    const double q = (east - kSurveyFalseEasting) / kSurveyCentralScale / kSurveyMeanRadius;
    return kSurveyCentralScale * (1.0 + q * q / 2.0 + q * q * q * q / 24.0);
}

/// The horizontal ground distance of a grid line between two points of the given heights (the job's heights are
/// ellipsoidal ones): the grid length divided by the line's mean scale (Simpson's rule over the eastings) is its
/// length on the ellipsoid, which at the line's mean height is longer by (R + h) / R.
double SurveyGroundDistance(double east1, double north1, double height1, double east2, double north2, double height2)
{
    const double grid = std::hypot(east2 - east1, north2 - north1);
    const double scale =
        (SurveyPointScale(east1) + 4.0 * SurveyPointScale((east1 + east2) / 2.0) + SurveyPointScale(east2)) / 6.0;
    const double height = (height1 + height2) / 2.0;
    return grid / scale * (kSurveyMeanRadius + height) / kSurveyMeanRadius;
}

double SurveyRound(double value, double step)
{
    return std::round(value / step) * step;
}

double SurveyGon(double radians)
{
    return std::fmod(radians * 200.0 / std::numbers::pi + 400.0, 400.0);
}

QString SurveyName16(const QString& name)
{
    return name.rightJustified(KxPointArray::kNameLength, u' ');
}

/// A GSI-16 word: index, information (3 characters), unit digit, sign and 16 digits of the value, blank.
QString SurveyGsiWord(int index, const QString& information, QChar unit, qint64 value)
{
    return QStringLiteral("%1%2%3%4%5 ")
        .arg(index, 2, 10, QLatin1Char('0'))
        .arg(information)
        .arg(unit)
        .arg(QChar(value < 0 ? u'-' : u'+'))
        .arg(std::llabs(value), 16, 10, QLatin1Char('0'));
}

QString SurveyGsiName(const QString& name)
{
    return QStringLiteral("*110000+") + name.rightJustified(16, u'0') + u' ';
}
} // namespace

KxSampleSurvey::KxSampleSurvey(KxCoorBase& project, Noise noise) : m_project(project), m_noise(std::move(noise))
{
    m_truth.assign(std::begin(kSurveyTruth), std::end(kSurveyTruth));
}

int KxSampleSurvey::Write(const QString& folder, KxFeedback& feedback)
{
    AddPoints();
    Measure();
    Level();
    const QDir dir(folder);
    if (!WriteRawFile(dir.filePath(QStringLiteral("Musterhausen.Z")), feedback) ||
        !WriteGsiFile(dir.filePath(QStringLiteral("Musterhausen.GSI"))) ||
        !WriteLevellingFile(dir.filePath(QStringLiteral("Musterhausen-Niv.Z")), feedback))
        return 0;
    auto* geo = dynamic_cast<KxGeoFacade*>(m_project.GetGeo(1));
    if (!geo)
        return 0;
    AddPolarObservations(*geo);
    AddLevellingObservations(*geo);
    std::vector<TruePoint> rovers;
    for (const char16_t* name : kSurveyRovers)
        rovers.push_back(Truth(QString::fromUtf16(name)));
    if (KxSampleGnss(m_project, m_noise).Write(*geo, Truth(QStringLiteral("100")), rovers) != 1)
        return 0;
    std::printf("%s: %d set-ups, %d levelling sections\n", qPrintable(folder), int(m_stations.size()),
                int(m_sections.size()));
    return KxSampleNetworks(m_project).Write(folder, feedback);
}

void KxSampleSurvey::AddPoints()
{
    KxPointArray* store = m_project.GetPointArray();
    auto add = [store](const QString& text, double x, double y, double z) {
        char16_t name[KxPointArray::kNameLength + 1] = {};
        StrEntry(name, KxPointArray::kNameLength, text, 0, 0, 1, 0);
        int mode = 0;
        store->AddPoint(name, 7, x, y, z, nullptr, nullptr, -1, &mode, 1);
    };
    m_project.LockView(1);
    for (const char16_t* name : kSurveyControl) {
        const TruePoint p = Truth(QString::fromUtf16(name));
        add(QString::fromUtf16(name), p.x, p.y, p.z);
    }
    for (const auto& q : kSurveyProvisional) {
        const TruePoint p = Truth(QString::fromUtf16(q.name));
        add(QString::fromUtf16(q.name), p.x + q.dx, p.y + q.dy, p.z + q.dz);
    }
    m_project.LockView(0);
}

KxSampleSurvey::TruePoint KxSampleSurvey::Truth(const QString& name) const
{
    for (const TruePoint& p : m_truth)
        if (name == QString::fromUtf16(p.name))
            return p;
    // The house corners of the village: their stored coordinates are their true ones.
    const KxPoint3D p = m_project.GetPoint3D(m_project.GetPointIndex(name));
    return {nullptr, p.x, p.y, p.z};
}

void KxSampleSurvey::Measure()
{
    int number = 0;
    for (const SetUp& setUp : kSurveySetUps) {
        const QString stationName = QString::fromUtf16(setUp.station);
        const TruePoint s = Truth(stationName);
        // Each set-up has its own zero of the circle.
        const double zero = std::fmod(37.5 + 71.3 * ++number, 400.0);
        Station station{stationName, setUp.instrumentHeight, {}};
        for (const char16_t* target : setUp.targets) {
            const QString name = QString::fromUtf16(target);
            const TruePoint t = Truth(name);
            const bool corner = name.size() == 4;
            const double th = corner ? kSurveyPoleHeight : kSurveyTargetHeight;
            // The instrument measures on the ground: the traverse and the network reduce into the grid.
            const double horizontal = SurveyGroundDistance(s.x, s.y, s.z, t.x, t.y, t.z);
            const double vertical = t.z + th - s.z - setUp.instrumentHeight;
            const double slope = std::hypot(horizontal, vertical);
            Reading r;
            r.target = name;
            r.targetHeight = th;
            r.hz = SurveyRound(std::fmod(SurveyGon(std::atan2(t.x - s.x, t.y - s.y)) - zero +
                                             m_noise(kSurveyAngleNoise) + 400.0, 400.0), 1e-5);
            r.zenith = SurveyRound(SurveyGon(std::atan2(horizontal, vertical)) + m_noise(kSurveyAngleNoise), 1e-5);
            r.slope = SurveyRound(slope + m_noise(kSurveyDistanceNoise + kSurveyDistancePpm * slope), 0.001);
            const double z = r.zenith * std::numbers::pi / 200.0;
            r.distance = r.slope * std::sin(z);
            r.heightDiff = r.slope * std::cos(z) + setUp.instrumentHeight - th;
            station.readings.push_back(r);
        }
        m_stations.push_back(station);
    }
}

void KxSampleSurvey::Level()
{
    for (const auto& s : kSurveySections) {
        const TruePoint from = Truth(QString::fromUtf16(s.from));
        const TruePoint to = Truth(QString::fromUtf16(s.to));
        Section section{QString::fromUtf16(s.from), QString::fromUtf16(s.to), {}, {}, 0.0};
        section.sight = SurveyRound(std::hypot(to.x - from.x, to.y - from.y) / (2.0 * s.setUps), 0.1);
        // The change points lie on the straight slope between the benchmarks.
        const double rise = (to.z - from.z) / s.setUps;
        for (int k = 0; k < s.setUps; ++k) {
            const double back = 1.450 + 0.070 * (k % 3);
            section.back.push_back(SurveyRound(back + m_noise(kSurveyReadingNoise), 0.0001));
            section.fore.push_back(SurveyRound(back - rise + m_noise(kSurveyReadingNoise), 0.0001));
        }
        m_sections.push_back(section);
    }
}

bool KxSampleSurvey::WriteRawFile(const QString& path, KxFeedback& feedback) const
{
    KxRawFile file(feedback);
    file.SetZFile(path);
    if (file.Open(path, 4) != 1) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    file.Reset();
    const tag_LINEINFO none;
    const std::array<QString, 4> texts{QStringLiteral("Musterhausen"), QStringLiteral("MH"),
                                       QStringLiteral("01.01.2027"), QStringLiteral("0900")};
    bool ok = true;
    bool firstOfJob = true;
    for (const Station& station : m_stations) {
        bool first = true;
        for (const Reading& r : station.readings) {
            KxRawValues v;
            if (firstOfJob) {
                for (int slot = 0; slot < 4; ++slot)
                    v.Set(slot, 0);
            }
            firstOfJob = false;
            if (first) {
                v.Set(7, 1);
                v.Set(8, std::round(station.instrumentHeight * 1000.0));
            }
            first = false;
            v.Set(11, 1);
            v.Set(12, std::round(r.targetHeight * 1000.0));
            v.Set(30, r.slope);
            v.Set(31, r.hz);
            v.Set(32, r.zenith);
            QString target = SurveyName16(r.target);
            std::array<int64_t, 6> lines{};
            ok = ok && file.SaveValues(v, SurveyName16(station.name), target, none, none, lines, texts, 0, 0, 0,
                                       nullptr) == 1;
        }
    }
    return file.Close(1) == 1 && ok;
}

bool KxSampleSurvey::WriteGsiFile(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    QString text;
    for (const Station& station : m_stations) {
        // A set-up is the code block 10 (word 41) with the station's name (word 42) and instrument height.
        text += QStringLiteral("*410001+0000000000000010 420000+") + station.name.rightJustified(16, u'0') + u' ' +
                SurveyGsiWord(88, QStringLiteral("..1"), u'0', std::llround(station.instrumentHeight * 1000.0))
                    .trimmed() +
                QStringLiteral("\r\n");
        for (const Reading& r : station.readings)
            text += SurveyGsiName(r.target) + SurveyGsiWord(21, QStringLiteral(".32"), u'2', std::llround(r.hz * 1e5)) +
                    SurveyGsiWord(22, QStringLiteral(".32"), u'2', std::llround(r.zenith * 1e5)) +
                    SurveyGsiWord(31, QStringLiteral("..0"), u'0', std::llround(r.slope * 1000.0)) +
                    SurveyGsiWord(87, QStringLiteral("..1"), u'0', std::llround(r.targetHeight * 1000.0)).trimmed() +
                    QStringLiteral("\r\n");
    }
    return file.write(text.toLatin1()) == text.size() && file.flush();
}

bool KxSampleSurvey::WriteLevellingFile(const QString& path, KxFeedback& feedback) const
{
    KxNivFile file(feedback);
    file.SetZFile(path);
    if (file.Open(path, 4) != 1) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    file.Reset();
    std::int64_t line = 1;
    bool ok = true;
    auto save = [&](int entry, double value, const QString& text) {
        ok = ok && file.SaveValue(1, nullptr, nullptr, line, entry, value, text, nullptr, 0) == 1;
    };
    save(KxNivFile::kProject, 0, QStringLiteral("Musterhausen"));
    ++line;
    save(KxNivFile::kLineNumber, 0, QStringLiteral("1"));
    ++line;
    save(KxNivFile::kDate, 0, QStringLiteral("01.01.2027"));
    for (const Section& section : m_sections) {
        const int setUps = int(section.back.size());
        for (int k = 0; k < setUps; ++k) {
            ++line;
            save(KxNivFile::kPointName, 0, k == 0 ? section.from : QStringLiteral("0"));
            save(KxNivFile::kDistance, section.sight, QString());
            save(KxNivFile::kBackSight, section.back[std::size_t(k)], QString());
            ++line;
            save(KxNivFile::kPointName, 0, k == setUps - 1 ? section.to : QStringLiteral("0"));
            save(KxNivFile::kDistance, section.sight, QString());
            save(KxNivFile::kForeSight, section.fore[std::size_t(k)], QString());
        }
    }
    ok = ok && file.FlushData(nullptr) == 1;
    return file.Close(1) == 1 && ok;
}

void KxSampleSurvey::AddPolarObservations(KxGeoFacade& geo) const
{
    for (const Station& station : m_stations) {
        KxObsStationRecord record{station.name, QString(), {}};
        for (const Reading& r : station.readings) {
            KxObsTarget target;
            target.name = r.target;
            target.flags = kxObsDistance | kxObsDirection | kxObsHeight | kxObsSigmas | kxObsHeights;
            target.e = SurveyRound(r.distance, 0.0001);
            target.hz = r.hz;
            target.dH = SurveyRound(r.heightDiff, 0.0001);
            target.sigmaE = kSurveyDistanceNoise + kSurveyDistancePpm * r.distance;
            target.sigmaHz = kSurveyAngleNoise;
            target.sigmaDH = 0.003;
            target.ih = station.instrumentHeight;
            target.th = r.targetHeight;
            record.targets.append(target);
        }
        geo.ReplaceObsStation(-1, record, -1, 0);
    }
}

void KxSampleSurvey::AddLevellingObservations(KxGeoFacade& geo) const
{
    for (const Section& section : m_sections) {
        double rise = 0.0;
        for (std::size_t k = 0; k < section.back.size(); ++k)
            rise += section.back[k] - section.fore[k];
        const int setUps = int(section.back.size());
        KxObsTarget target;
        target.name = section.to;
        target.flags = kxObsDistance | kxObsHeight | kxObsSigmas;
        target.e = 2.0 * setUps * section.sight;
        target.dH = SurveyRound(rise, 0.0001);
        // A levelled height difference keeps the number of set-ups in place of the distance's standard error.
        target.sigmaE = -setUps;
        target.sigmaDH = kSurveyReadingNoise * std::sqrt(2.0 * setUps);
        geo.ReplaceObsStation(-1, KxObsStationRecord{section.from, QString(), {target}}, -1, 0);
    }
}
