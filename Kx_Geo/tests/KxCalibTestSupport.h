#pragma once
// Helpers of the calibration tests: Z-file lines in the columns of the native raw file and a fixture with the
// program's data folders and the instrument and prism tables of data/calib.

#include "KxTachyTestSupport.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace kxcalibtest
{
/// A station record: instrument number and instrument height (mm).
inline QString StationLine(int line, const QString& name, int instrument, int ih)
{
    return QString::asprintf("%4d 10 %02d%05d %16s", line, instrument, ih, qPrintable(name)) + QString(38, u' ') +
           u'|';
}
/// An observation line: code, prism, target height (mm), slope distance (m), direction and zenith angle (gon).
inline QString ReadingLine(int line, int code, const QString& name, int prism, int th, double d, double hz, double v)
{
    return QString::asprintf("%4d %02d %02d%05d %16s %11.4f %11.5f %11.5f  |", line, code, prism, th,
                             qPrintable(name), d, hz, v);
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
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    return true;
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
