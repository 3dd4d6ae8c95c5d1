#pragma once
// Readers of the oracle fixtures in data/obsmodel (lines of numbers split into fields by '|') and targets of
// observation stations.

#include "KxTestEnv.h"
#include "app/KxReports.h"
#include "obs/KxObsStationRecord.h"
#include "obs/KxObsTarget.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <numbers>
#include <string>

namespace kxobsmodeltest
{
/// The bearing that the suite forms from coordinates for `gon` on the exact circle: its 63.66197723 gon per
/// radian (KxPoint::BearingTo) is a little less than 200 / pi, so 100 gon due east reads 99.99999998938.
inline double SuiteGon(double gon)
{
    return gon * 63.66197723 * std::numbers::pi / 200;
}

inline QList<double> Numbers(const QString& text)
{
    QList<double> numbers;
    for (const QString& field : text.split(u' ', Qt::SkipEmptyParts))
        numbers.append(field.toDouble());
    return numbers;
}

/// The lines of data/obsmodel/`file` that begin with `prefix` (the prefix cut off), split at '|'; comment
/// lines ("#") are skipped.
inline QList<QStringList> FixtureLines(const QString& file, const QString& prefix)
{
    QFile in(kxtest::DataPath(QStringLiteral("obsmodel/") + file));
    QList<QStringList> lines;
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
    while (!in.atEnd()) {
        const QString line = QString::fromUtf8(in.readLine()).trimmed();
        if (!line.startsWith(u'#') && line.startsWith(prefix)) lines.append(line.mid(prefix.size()).split(u'|'));
    }
    return lines;
}
/// A target with the given values and sigmas of 2 mm, 1 mgon and 3 mm (a negative sigma E marks a levelled one).
inline KxObsTarget Target(const QString& name, uint32_t flags, double e = 0, double hz = 0, double dH = 0,
                          double sigmaE = 0.002)
{
    KxObsTarget t;
    t.name = name;
    t.flags = flags;
    t.e = e;
    t.hz = hz;
    t.dH = dH;
    t.sigmaE = sigmaE;
    t.sigmaHz = 0.001;
    t.sigmaDH = 0.003;
    return t;
}
/// A station record of the name with the targets.
inline KxObsStationRecord Station(const QString& name, QList<KxObsTarget> targets)
{
    KxObsStationRecord s;
    s.name = name;
    s.targets = std::move(targets);
    return s;
}
/// A levelled height difference over 500 m (four set-ups).
inline KxObsTarget Levelled(const QString& name, double dH)
{
    return Target(name, kxObsDistance | kxObsHeight, 500, 0, dH, -4);
}
/// The golden list data/obsmodel/`name` as text.
inline std::string GoldenList(const char* name)
{
    QFile in(kxtest::DataPath(QStringLiteral("obsmodel/") + QString::fromLatin1(name)));
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()).toStdString() : std::string();
}
/// A report writer whose templates never load; it keeps the names asked for.
struct RefusingReports : KxReports
{
    int LoadTemplate(const QString& name, int) override
    {
        loaded.append(name);
        return 0;
    }
    QStringList loaded;
};
/// The definition of ETRS89 / UTM zone 32 with the zone number in front of the easting.
inline QString Utm32()
{
    return QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|"
                          "6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
}
} // namespace kxobsmodeltest
