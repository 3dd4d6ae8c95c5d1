#pragma once
// KxProfVolumeReb: the control data file of a volume run after REB 21.013 (".6D"), text lines ended by CR LF,
// trailing blanks dropped:
//
//   head         17726 with the title, date and time; "**    <project>" per involved project (its name, its
//                display name while it has none)
//   "**" and the 67 record: "67", 100000 in columns 13-18, 50000 in 24-28, 10000 in 30-34, the largest extension
//                value of the selected positions in mm right-aligned in 52-58, 100000 in 68-73
//   alignment    17727 with its name, then its 050 records
//   positions    17728, "**    %6d %s" per selected position (number 10 x (index + 1)), "**", then the position's
//                068 records with its number
//   horizons     17729, per involved project its horizon numbers in ascending order: 0 as "**    %2d -> %2d %s"
//                (0, the project's number 90 + index, its name), others as "**    %2d       %s"; then "**"
//   sections     every cross section of the drawn plans in station order as 066 records, the points without HZ
//                code under the number of the section's project (0 when it is not involved)
//   "99"
//
// The file is written beside the target and takes its place only when complete.

#include <QString>
#include <QStringList>

#include <vector>

class KxAxis;
class KxFeedback;
class KxProfile;
class KxProfilesFacade;
class KxProfVolume;

class KxProfVolumeReb
{
public:
    static constexpr unsigned kHeadText = 17726;
    static constexpr unsigned kAxisText = 17727;
    static constexpr unsigned kPositionsText = 17728;
    static constexpr unsigned kHorizonsText = 17729;
    /// The first project's number; the others follow.
    static constexpr int kFirstProject = 90;

    struct Input
    {
        QString title;
        QString date;
        QString time;
        /// The involved projects' collections, in project order.
        std::vector<KxProfilesFacade*> projects;
        const KxAxis* axis = nullptr;
        const KxProfVolume* set = nullptr;
        /// The cross sections of the drawn plans, in station order.
        std::vector<const KxProfile*> sections;
    };

    /// The lines of the file (without line ends); the stations of sections outside the alignment into outside
    /// (each with 3 decimals and a line break).
    static QStringList MakeLines(const Input& input, QString& outside);
    /// Writes the lines to the path; false after telling the feedback (an old file stays as it was).
    static bool Write(const QString& path, const QStringList& lines, KxFeedback& feedback);
};
