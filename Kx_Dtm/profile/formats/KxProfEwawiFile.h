#pragma once
// KxProfEwawiFile: the EWAWI+ export of water-body cross sections (export only). One export combines several
// projects, each one horizon of the same river cross sections under an identifier 0 to 7; every cross section lies
// on a short alignment of its own, its profile line, whose main points carry the object codes 1 and 2. Three
// tab-separated files are written beside each other, named by the chosen path with its extension replaced:
//
// - STA: the main points (codes 1 and 2) of every profile line, per line name in sorted order and per horizon
//   in rising identifier order, with their plan position; the elevation of the first point 1 of a line is the
//   line's reference elevation;
// - PRO: every point of every profile line's cross section per horizon, heights relative to that reference;
// - EPL: the polylines and the single points (names matching a mask, not vertices of a polyline) of one project,
//   each with its station on a chosen alignment ("-" where it has none).
//
// Each profile line uses the cross section at the lowest station of its alignment. Files are written through
// temporary files that replace their targets only when complete; Export asks before it replaces any of the three
// files that exist already.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <vector>

class KxAxis;
class KxFeedback;
class KxProject;
struct tag_OBJINFO;

class KxProfEwawiFile
{
public:
    /// The messages (module "ProfImEx").
    static constexpr unsigned kBadHorizonText = 17112;
    static constexpr unsigned kNoWaterText = 17113;
    static constexpr unsigned kRepeatedHorizonText = 17114;
    static constexpr unsigned kRepeatedColumnText = 17115;
    static constexpr unsigned kWrittenText = 17117;
    /// "Die Datei %s besteht bereits. ..." - the question before existing files are replaced.
    static constexpr unsigned kReplaceText = 17118;
    static constexpr unsigned kInputPicture = 1085;
    static constexpr unsigned kWrittenPicture = 1050;
    static constexpr unsigned kQuestionPicture = 1075;
    /// The largest horizon identifier.
    static constexpr int kMaxHorizon = 7;

    /// The choices of the export.
    struct Settings
    {
        QString waterId = QStringLiteral("5621200009");
        /// Attribute columns (1-based) of survey date, profile kind, remark and image names.
        int attDate = 1;
        int attType = 2;
        int attNote = 3;
        int attImages = 4;
        QString mask = QStringLiteral("*90??????");
    };
    /// The projects by horizon identifier.
    using Horizons = std::map<int, KxProject*>;
    /// What an export wrote: main points, profile lines, polylines and single points (0 for a file not written).
    struct Counts
    {
        std::int64_t mainPoints = 0;
        std::int64_t profileLines = 0;
        std::int64_t pointsAndLines = 0;
    };

    explicit KxProfEwawiFile(KxFeedback& feedback);

    void SetSettings(const Settings& settings) { m_settings = settings; }
    const Settings& GetSettings() const { return m_settings; }

    // ---- Checks of the choices ----------------------------------------------------------------------------
    /// The horizon identifier of the text: 0 to 7, or -1 for an empty text, a text that is no integer, or another
    /// value.
    static int ReadHorizon(const QString& text);
    /// Of the identifiers in row order, the index of the second row of the first pair with the same identifier;
    /// -1 when they are all different.
    static int RepeatedHorizon(const std::vector<int>& identifiers);
    /// Of the attribute columns in the order date, kind, remark, images: the index of the first later column that
    /// repeats the first column repeated at all; -1 when they all differ.
    static int RepeatedColumn(const std::vector<int>& columns);
    /// The messages of the checks (the project's name for 17112).
    void ReportBadHorizon(const QString& project) const;
    void ReportRepeatedHorizon() const;
    void ReportNoWater() const;
    void ReportRepeatedColumn() const;

    // ---- The files ----------------------------------------------------------------------------------------
    /// The path with its extension replaced by the extension given ("STA", "PRO", "EPL").
    static QString SiblingPath(const QString& path, const QString& extension);
    /// The trimmed names of the alignments of the projects, each once, sorted.
    static QStringList ProfileLineNames(const Horizons& horizons);

    /// The STA file; the main points written, 0 when the file could not be written.
    std::int64_t WriteStationFile(const QString& path, const QStringList& names, const Horizons& horizons);
    /// The PRO file (after the STA file, whose reference elevations it uses); the profile lines written.
    std::int64_t WriteProfileFile(const QString& path, const QStringList& names, const Horizons& horizons);
    /// The EPL file of the project with stations on the alignment (null: none); polylines plus single points.
    std::int64_t WriteSinglePointFile(const QString& path, KxProject& project, const QString& mask, const KxAxis* axis);

    /// The whole export: asks before replacing existing files (false when declined: nothing written), writes the
    /// STA and PRO files and, with a point project, the EPL file, then shows 17117 with the counts.
    bool Export(const QString& path, const Horizons& horizons, KxProject* pointProject, const KxAxis* axis,
                Counts& counts);

private:
    QString Attribute(const tag_OBJINFO& info, int column) const;
    QString StationField(const KxAxis* axis, double x, double y) const;

    KxFeedback& m_feedback;
    Settings m_settings;
    /// The elevation of point 1 of each profile line, from the STA pass.
    std::map<QString, double> m_reference;
};
