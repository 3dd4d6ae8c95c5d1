#pragma once
// KxAddNadir: stores the foot points of points dropped onto a line as new project points - one per dropped point,
// named by a mask or by counting a start name up, with no height, the point's own height, the line's height at the
// foot or the difference of the two - and lists them ("Geo.OffsetPoints2"). Three kinds of line: a plane straight
// line from a start to an end record (the measurement line), an alignment (KxLineAxis; feet and heights from it),
// and a straight line in space, whose foot is the perpendicular foot in space.
//
// Name masks are the alignment model's (KxAxes::ConvertPointMask): "*" the dropped point's name, "#" the running
// number (from 1, one per listed point), a run of "S" a station mask; a text without them is the same for every
// point, which unique point names (core setting UNIQUE) forbid. With name incrementing the mask is the first name
// and counts up by one per stored foot point (IncrementName); the next name is handed back.
//
// All foot points of one run are added in one undo group. Metres; heights of 1e100 are not set. No UI; the
// project's thread.

#include "geometry/KxPoint3D.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxAxes;
class KxCoreServices;
class KxFeedback;
class KxLineAxis;
class KxProject;
class KxReports;

class KxAddNadir
{
public:
    static constexpr const char* kModule = "RefLine";
    /// "Die Namen der Fußpunkte haben eine Länge bis zu %d Zeichen und übersteigen damit die zulässige Länge von %d."
    static constexpr unsigned kTooLongText = 23160;
    /// "&Von Raumgerade|&Differenz (Orig. - Raumgerade)|&Von Linie|&Differenz (Orig. - Linie)"
    static constexpr unsigned kLabelsText = 23161;
    /// "Ein gleichbleibender Name für alle Fußpunkte ist nicht erlaubt. ..."
    static constexpr unsigned kConstantText = 23162;
    static constexpr double kNotSet = 1e100;

    /// The height options.
    enum Height : int
    {
        kNone = 0,
        kOriginal = 1,
        kFromLine = 2,
        kDifference = 3,
    };

    /// A start or end record of the line (z kNotSet: no height).
    struct Record
    {
        double x = 0.0;
        double y = 0.0;
        double z = kNotSet;
    };

    /// The height options offered and the option chosen after the rules of the offer.
    struct Offer
    {
        int height = kNone;
        bool original = true;
        bool fromLine = false;
        bool difference = false;
    };

    /// What one run stores.
    struct Options
    {
        QString mask = QStringLiteral("X-*"); ///< in and out: the next name when incrementing
        int increment = 0;
        int height = kNone;
        int report = 1;
    };

    /// One foot point.
    struct Foot
    {
        std::int64_t source = -1;
        QString name;
        KxPoint3D point;
        std::uint32_t validity = 0;
        double abscissa = 0.0;
    };

    /// The line of the points (indexes into the project, in list order); the alignment (not owned) or null; in
    /// spatial mode start and end are points in space. The services hold the unique-names setting the mask check
    /// reads.
    KxAddNadir(KxProject& project, const Record& start, const Record& end, int spatial,
               const std::vector<std::int64_t>& points, const KxLineAxis* axis, KxCoreServices& services,
               KxFeedback& feedback);

    /// The height options offered for the wanted option, and the option it becomes.
    Offer Offered(int height) const;
    /// Whether the name increment can be offered: the mask holds neither "*" nor "#".
    static bool CanIncrement(const QString& mask);
    /// The checks of the mask before storing (not with name incrementing): a valid sample name, foot names not
    /// longer than the point names may be, no constant name while unique names are required. false after telling
    /// the user.
    bool CheckMask(const QString& mask) const;
    /// The foot points of the run (options.mask receives the next name when incrementing).
    std::vector<Foot> MakeFeet(Options& options) const;
    /// The whole run: the mask check (unless incrementing), the feet, their list when asked and the storing in one
    /// undo group. The number of points stored, or -1 when the mask was refused (nothing stored).
    int Store(Options& options, KxReports* reports);

private:
    KxAxes* Axes() const;
    QString MaskName(const QString& mask, const QString& name, double station, long long number) const;
    bool AnyHeight() const;
    bool FootOf(const KxPoint3D& p, double* abscissa, KxPoint3D* foot, double* lineHeight) const;
    void Report(const std::vector<Foot>& feet, KxReports& reports) const;

    KxProject& m_project;
    Record m_start;
    Record m_end;
    int m_spatial = 0;
    std::vector<std::int64_t> m_points;
    const KxLineAxis* m_axis = nullptr;
    KxCoreServices& m_services;
    KxFeedback& m_feedback;
    /// The alignment's search windows.
    double m_stationFrom = -1e100, m_stationTo = 1e100, m_lateral = 1e100;
};
