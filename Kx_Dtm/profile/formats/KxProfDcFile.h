#pragma once
// KxProfDcFile: the cross sections of Trimble DC files (version "V10-70"). A DC file holds alignments (a "28"
// name record and element records each), templates (a "39" name record and "46" step records: a half cross
// section as distances and heights from the alignment outwards) and template assignments ("B9": at a station the
// names of the left and the right template).
//
// Import: CheckFile reads the file's alignments (through the installed alignment records, see below) and offers
// every alignment with a gradient that has "B9" records after its "28" record, with those stations (ascending,
// all checked); the unit of the header (column 42: "2" international feet, "3" US survey feet, else metres)
// scales every station, distance and height. ImportAxis then builds, per checked station, the left and right
// templates interpolated between the assignments before and after it, mirrors the left one to negative offsets,
// hangs both at the gradient elevation of the file's alignment there and adds them to the project's cross section
// of that alignment name (importing adds; the points are numbered anew). Stations without both assignments, a
// missing template or a gradient elevation are skipped.
//
// Export: per alignment that has cross sections (in collection order, before the first the header record) its
// "28" and element records, one "B9" per cross section (templates "L"/"R" and the station in millimetres), then
// per cross section its left and right template rebuilt from the complete points relative to the gradient
// (points within 0.0001 m of the alignment in neither). The file goes through a temporary file.
//
// The alignment records themselves are the alignment formats' business: whoever provides them installs the
// reader and the writer with SetAxisRecords. Without a reader the import reads the alignments through the
// alignment formats installed in KxAxesFacade (format 2015) when there are any; without a writer the export
// writes only the alignment's "28" name record.
//
// UI thread only.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxProfile;
class KxProfilesFacade;
class KxTime;

class KxProfDcFile
{
public:
    /// "Die vorliegende Formatversion %s wird nicht unterstützt (nur V10-7). ...|&Ja|&Lieber nicht".
    static constexpr unsigned kVersionText = 17101;
    /// The alignment format code of DC files.
    static constexpr int kAxisFormat = 2015;
    /// The width the records are read in.
    static constexpr int kLineWidth = 128;
    /// The unit factors of the header.
    static constexpr double kFeet = 0.3048;
    static constexpr double kSurveyFeet = 0.3048006096;

    /// Reads the alignments of a DC file into the list (names as in the "28" records); 1 when read.
    using AxisReader =
        std::function<int(const QString& path, KxFeedback& feedback, std::vector<std::unique_ptr<KxAxis>>& axes)>;
    /// The "28" record and the element records of the alignment into the list; 1 (nothing for an alignment
    /// without horizontal elements), 0 when they cannot be made.
    using AxisWriter = std::function<int(const KxAxis& axis, QStringList& records)>;
    /// Installs (empty: removes) the alignment records; tests restore them.
    static void SetAxisRecords(AxisReader reader, AxisWriter writer);
    static const AxisReader& GetAxisReader();
    static const AxisWriter& GetAxisWriter();

    /// One alignment the file offers: its stations (ascending, metres) with their check flags.
    struct Offer
    {
        KxAxis* axis = nullptr;
        std::vector<double> stations;
        std::vector<int> flags;
    };

    explicit KxProfDcFile(KxFeedback& feedback);
    ~KxProfDcFile();
    KxProfDcFile(const KxProfDcFile&) = delete;
    KxProfDcFile& operator=(const KxProfDcFile&) = delete;

    // ---- Import ------------------------------------------------------------------------------------------------
    /// Reads the alignments and the offered stations; true when at least one alignment is offered (no message of
    /// its own otherwise; a version other than "V10-7..." is asked about, 17101).
    bool CheckFile(const QString& path);
    const QString& GetPath() const { return m_path; }
    double GetUnitFactor() const { return m_unit; }
    std::vector<Offer>& Offers() { return m_offers; }
    const std::vector<Offer>& Offers() const { return m_offers; }
    /// The cross sections of the offer's checked stations into the profiles; 0 when the file cannot be read
    /// again, a cross section cannot be had or a point is refused (what was added stays), else 1.
    int ImportAxis(KxProfilesFacade& profiles, const Offer& offer);
    /// ImportAxis for every offer in order until one returns 0; its result.
    int ImportAll(KxProfilesFacade& profiles);

    // ---- Export ------------------------------------------------------------------------------------------------
    /// The number of cross sections with an alignment.
    static std::int64_t CountCrossSections(const KxProfilesFacade& profiles);
    /// Writes the cross sections that have an alignment into the path with the KxFile open mode (4 overwrite, 5
    /// append); the header carries the time. 1 when written, 0 on a failure (the target stays as it was).
    int Write(const KxProfilesFacade& profiles, const QString& path, int openMode, KxTime& time);

    // ---- Records ----------------------------------------------------------------------------------------------
    static QString HeaderRecord(KxTime& time);
    /// A number field: the value with the decimals, without leading blanks, at most 16 characters.
    static QString FormatField(double value, int decimals);
    /// "L" or "R" and the station in millimetres, rounded.
    static QString TemplateName(QChar side, double station);
    static QString AssignmentRecord(double station, const QString& left, const QString& right);
    static QString TemplateRecord(const QString& name);
    static QString StepRecord(double grade, double run, double rise, double distance, double height);
    static QString AxisNameRecord(const QString& name);
    /// The version text of a header record (columns 7-20 without leading blanks and zeros, trailing blanks).
    static QString VersionOf(const QString& header);
    /// The unit factor of a header record (column 42).
    static double UnitOf(const QString& header);

private:
    struct Assignment
    {
        double station;
        QString left;
        QString right;
    };
    bool ReadOffers();
    bool ReadSection(const KxAxis& axis);
    const KxProfile* FindTemplate(const QString& name) const;
    const Assignment* Previous(double station) const;
    const Assignment* Next(double station) const;
    int BuildStation(KxProfilesFacade& profiles, const KxAxis& axis, double station);
    KxAxis* FindAxis(const QString& name) const;

    KxFeedback& m_feedback;
    QString m_path;
    std::vector<std::unique_ptr<KxAxis>> m_axes;
    std::vector<Offer> m_offers;
    double m_unit = 1.0;
    std::vector<Assignment> m_assignments;
    std::vector<std::unique_ptr<KxProfile>> m_templates;
};
