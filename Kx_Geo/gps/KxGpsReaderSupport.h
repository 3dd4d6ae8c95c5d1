#pragma once
// KxGpsReaderSupport: what the text readers of receiver and office GNSS baseline files share. Lines are read
// as KxFile reads them (carriage return as line end when the file holds one, else line feed; Ctrl-Z ends the
// file); fixed fields are taken from a line cut to the reader's buffer width (0-based columns, a short line
// reads blanks); numbers with GetDouble (decimal point or comma); names go into the 16-character name field.
// The texts of the readers' messages are registered here (KxGpsReaderSupport).

#include <QList>
#include <QString>
#include <QStringList>

class KxGPSfile;

namespace kxgpsreader
{
/// The lines of the file without their line ends; false when it cannot be opened. `forceReturn` takes the
/// carriage return as line end without looking.
bool ReadLines(const QString& path, QStringList& lines, bool forceReturn = false);

/// The line as a fixed buffer of `width` characters (longer lines are cut).
inline QString Cut(const QString& line, int width)
{
    return line.size() > width ? line.left(width) : line;
}
/// The text read with GetDouble, comma allowed; 0 when the number is not finite (a number beyond the range of
/// doubles, or an exponent that makes one of it).
double Value(const QString& text);
/// The same with an optional exponent (GetDoubleExp).
double ValueExp(const QString& text);
/// Characters column .. column + width - 1 (fewer at the end of the line).
QString Field(const QString& line, int column, int width);
/// The field read with GetDouble, comma allowed; 0 for a blank or missing field.
double Number(const QString& line, int column, int width);
/// The same with an optional exponent (GetDoubleExp).
double NumberExp(const QString& line, int column, int width);
/// Up to `count` blank-separated numbers from `column` on (GetDoubleExp each); fewer when the line has fewer.
QList<double> Numbers(const QString& line, int column, int count);
/// The blank- or tab-separated words of the text.
QStringList Words(const QString& text);
/// The trimmed name as the 16-character field keeps it (its last 16 characters).
QString Name(const QString& text);
/// True when the character at `column` is a blank or lies beyond the line.
bool BlankAt(const QString& line, int column);

/// WGS 84 geocentric X, Y, Z (m) of longitude and latitude (decimal degrees) and ellipsoidal height (m).
bool WgsCartesian(double longitude, double latitude, double height, double xyz[3]);
/// The KxTime day number of the text read in the field order (d m y H M S); false when it does not read.
bool DayNumber(const QString& text, const QString& order, double& day);
/// The KxTime day number of a GPS week and seconds, counted as (week - 1) weeks plus the seconds, in the zone of
/// KxTime::GetZone.
double GpsDay(double week, double seconds);

/// The position of `table`'s file list entry `path` (-1 when it is not there).
int FileIndex(const KxGPSfile& table, const QString& path);
} // namespace kxgpsreader
