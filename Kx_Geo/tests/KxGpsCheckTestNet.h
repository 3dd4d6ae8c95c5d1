#pragma once
// The GNSS network of the check tests: four ETRS89 / UTM 32 points P1 .. P4 whose geocentric coordinates PROJ gave
// (tests/data/gps/check/check_points.txt, written by check_points.sh there), the stations P1 (its true position
// stored, exact baselines to P2, P3, P4), P2 (no position; spoiled baselines to P3 and P4), P3 (a position stored
// 600 m off; a baseline to P4 spoiled by 1 mm) and Q (no position, not connected: its baseline to R gets no
// misclosure). The misclosures numpy gave for them (check_oracle.py there) are in kExpected.

#include "KxTestEnv.h"
#include "gps/KxGpsStation.h"

#include <QFile>
#include <QTextStream>
#include <array>
#include <map>

namespace kxgpschecktest
{
constexpr double kZone = 32000000.0;

struct OraclePoint
{
    double east, north, height;
    std::array<double, 3> xyz;
};

inline std::map<QString, OraclePoint> ReadOraclePoints()
{
    std::map<QString, OraclePoint> points;
    QFile file(kxtest::DataPath(QStringLiteral("gps/check/check_points.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return points;
    QTextStream in(&file);
    in.readLine();
    while (!in.atEnd()) {
        QString name;
        OraclePoint p{};
        in >> name >> p.east >> p.north >> p.height >> p.xyz[0] >> p.xyz[1] >> p.xyz[2];
        if (!name.isEmpty()) points[name] = p;
    }
    return points;
}

/// A baseline of the net: the true vector plus the error, each component with the sigma.
struct NetBaseline
{
    const char* from;
    const char* to;
    std::array<double, 3> error;
    double sigma;
};

inline const NetBaseline kBaselines[] = {
    {"P1", "P2", {0, 0, 0}, 0.003},      {"P1", "P3", {0, 0, 0}, 0.003},
    {"P1", "P4", {0, 0, 0}, 0.003},      {"P2", "P3", {0.012, -0.008, 0.020}, 0.0001},
    {"P2", "P4", {0.3, 0.2, -0.1}, 0.0}, {"P3", "P4", {0.001, 0, 0}, 0.004},
};

/// numpy's misclosures (check_oracle.txt): X, Y, Z and east, north, up (m), and the three remarks.
struct Expected
{
    std::array<double, 3> wgs, local;
    const char *remark, *hintHz, *hintVt;
};
inline const Expected kExpected[] = {
    {{0, 0, 0}, {0, 0, 0}, "", "", ""},
    {{0, 0, 0}, {0, 0, 0}, "", "", ""},
    {{0, 0, 0}, {0, 0, 0}, "", "", ""},
    {{-0.012, 0.008, -0.020}, {0.009782, -0.004174, -0.022246}, "??", "", "??"},
    {{-0.3, -0.2, 0.1}, {-0.150509, 0.318563, -0.125956}, "????", "????", "????"},
    {{-0.001, 0, 0}, {0.000157, 0.000773, -0.000615}, "", "", ""},
};

inline KxGpsTarget NetTarget(const std::map<QString, OraclePoint>& points, const NetBaseline& b)
{
    KxGpsTarget t;
    t.name = QString::fromLatin1(b.to);
    t.flags = kxGpsVector | kxGpsSigmas;
    const std::array<double, 3>& from = points.at(QString::fromLatin1(b.from)).xyz;
    const std::array<double, 3>& to = points.at(t.name).xyz;
    for (int k = 0; k < 3; ++k) {
        t.d[k] = to[k] - from[k] + b.error[k];
        t.s[k] = b.sigma;
    }
    return t;
}

/// The stations of the net in list order, bound to the given points.
inline QList<KxGpsStation> NetStations(const std::map<QString, OraclePoint>& points, const KxObsPoints* bound)
{
    const auto record = [&](const char* name, std::array<double, 3> offset, bool stored) {
        KxGpsStationRecord r;
        r.name = QString::fromLatin1(name);
        if (stored) {
            const std::array<double, 3>& xyz = points.at(r.name).xyz;
            r.flags = kxGpsVector;
            r.x = xyz[0] + offset[0], r.y = xyz[1] + offset[1], r.z = xyz[2] + offset[2];
        }
        return r;
    };
    QList<KxGpsStation> stations{KxGpsStation(bound, record("P1", {0, 0, 0}, true)),
                                 KxGpsStation(bound, record("P2", {0, 0, 0}, false)),
                                 KxGpsStation(bound, record("P3", {400, 400, 200}, true))};
    for (const NetBaseline& b : kBaselines)
        for (KxGpsStation& s : stations)
            if (s.GetName() == QLatin1String(b.from)) s.AppendTarget(NetTarget(points, b));
    KxGpsStation q(bound, KxGpsStationRecord{QStringLiteral("Q"), QString(), 0, 0, 0, 0});
    KxGpsTarget r;
    r.name = QStringLiteral("R");
    r.flags = kxGpsVector | kxGpsSigmas;
    r.d[0] = 10.0, r.d[1] = -20.0, r.d[2] = 5.0;
    r.s[0] = r.s[1] = r.s[2] = 0.003;
    q.AppendTarget(r);
    stations.append(q);
    return stations;
}
} // namespace kxgpschecktest
