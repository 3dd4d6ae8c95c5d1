#pragma once
// Helpers of the calibration tests: Z-file lines in the columns of the native raw file and a fixture with the
// program's data folders and the instrument and prism tables of data/calib; the reference of the baseline fixture.

#include "KxPtCalcTaskProject.h"
#include "KxTachyTestSupport.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace kxcalibtest
{
/// A station record: instrument number and instrument height (mm).
inline QString StationLine(int line, const QString& name, int instrument, int ih)
{
    return QString::asprintf("%4d 10 %02d%05d %16s", line, instrument, ih, qPrintable(name)) + QString(38, u' ') + u'|';
}
/// An observation line: code, prism, target height (mm), slope distance (m), direction and zenith angle (gon).
inline QString ReadingLine(int line, int code, const QString& name, int prism, int th, double d, double hz, double v)
{
    return QString::asprintf("%4d %02d %02d%05d %16s %11.4f %11.5f %11.5f  |", line, code, prism, th, qPrintable(name),
                             d, hz, v);
}
/// A weather line: temperature (degrees C, at least 0 here) and pressure (hPa).
inline QString WeatherLine(int line, int temp, int press)
{
    return QString::asprintf("%4d 06 0000000         %04d%04d", line, temp, press);
}
/// Writes the lines, each ended by CR LF; false when the file cannot be written.
inline bool WriteZFile(const QString& path, const QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    return true;
}
/// The reference of data/calib/make-calibration-fixture.py.
struct Estimate
{
    double value = 0;
    double sigma = 0;
};

/// The reference of the fixture script: pillars, true values and the cases.
struct CalibReference
{
    QList<KxPtCalcTaskProject::Point> pillars;
    QHash<QString, double> truth;
    QHash<QString, QHash<QString, Estimate>> cases;
    QHash<QString, double> sigma0;
};

inline CalibReference ReadReference()
{
    CalibReference ref;
    QFile file(kxtest::DataPath(QStringLiteral("calib/calibration-expected.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return ref;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (f.size() >= 5 && f[0] == u"pillar")
            ref.pillars.append({f[1], KxPoint3D(f[2].toDouble(), f[3].toDouble(), f[4].toDouble()), 7});
        else if (f.size() == 3 && f[0] == u"true")
            ref.truth[f[1]] = f[2].toDouble();
        else if (f.size() == 4 && f[0] == u"case" && f[2] == u"s0")
            ref.sigma0[f[1]] = f[3].toDouble();
        else if (f.size() == 5 && f[0] == u"case")
            ref.cases[f[1]][f[2]] = {f[3].toDouble(), f[4].toDouble()};
    }
    return ref;
}

} // namespace kxcalibtest

class KxCalibFiles : public KxTachyFiles
{
protected:
    void SetUp() override
    {
        KxTachyFiles::SetUp();
        ASSERT_TRUE(kxtachytest::InstallTables(QStringLiteral("calib"), folders.settings));
    }
};
