#pragma once
// KxEllingRebFile: the data file of an Elling run in the REB data types 21.003 (volumes, "*.13D") and 21.033
// (surfaces, "*.7D"), text lines ended by CR LF, trailing blanks dropped, ANSI:
//
//   header       17945 / 17946 with the title, date and time; "**    <project>" per involved project
//   "**" and "51          100000     50000  10000  100000      09"
//   alignment    17947 with its name, then its 050 records (curvature band)
//   positions    17948, then one 053 record per used position: "53", its number in columns 6-8, "0" in column 18,
//                its name (leading blanks dropped, cut at 60) from column 21
//   horizons     17949, then for every used position and every selected station the 054 records of the
//                station's renumbered cross section (every closed line clockwise)
//   "99"
//
// The file is written beside the target and takes its place only when complete; a write error leaves no file
// and an old one as it was.

#include <QString>
#include <QStringList>

#include <vector>

class KxAxis;
class KxEllPosition;
class KxFeedback;

class KxEllingRebFile
{
public:
    static constexpr unsigned kVolumeHeaderText = 17945;
    static constexpr unsigned kSurfaceHeaderText = 17946;
    static constexpr unsigned kAxisText = 17947;
    static constexpr unsigned kPositionsText = 17948;
    static constexpr unsigned kHorizonsText = 17949;
    /// The longest name of a 053 record.
    static constexpr int kNameLength = 60;

    /// What the header names.
    struct Header
    {
        int kind = 0;
        QString title;
        QString date;
        QString time;
        QStringList projects;
    };

    /// The file name of the designation: it plus ".13D" (kind 0) or ".7D" (kind 1); "REB21003" or "REB21033"
    /// for an empty designation.
    static QString FileName(const QString& designation, int kind);
    /// The 053 record of the position number and name.
    static QString PositionRecord(int number, const QString& name);
    /// The lines of the file (without line ends): the header, the alignment (null: no 050 records) and the used
    /// positions with their selected stations.
    static QStringList MakeLines(const Header& header, const KxAxis* axis,
                                 const std::vector<KxEllPosition*>& positions);
    /// Writes the lines to the path; false after telling the feedback (no file then, an old one unchanged).
    static bool Write(const QString& path, const QStringList& lines, KxFeedback& feedback);
};
