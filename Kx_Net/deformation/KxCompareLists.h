#pragma once
// KxCompareLists: the written result of both comparison wizards over their epoch set: a title list, then one list
// per point or one per epoch, each showing the point's coordinates in every epoch and its displacement (or velocity)
// since the first epoch that holds it and since the previous one, in the chosen units. Also the conversion of a
// difference into those units and their caption, which the diagrams use as well.
//
// The epoch comparison writes the list of each selected row for the one mask chosen (3 plan, 4 height, 7 spatial);
// the deformation wizard (Variant::kDeformation) writes every row, for each bit of its mask, after the analysis'
// own title list; the pipe comparison (Variant::kPipeComparison) writes for each bit of its mask as well, takes the
// "since the first" interval of a point's list from the first epoch of the comparison and names its units with
// its own texts (months "mt"). Coordinates are grid coordinates (m, x east, y north).
//
// UI thread only.

#include <QString>
#include <cstdint>
#include <vector>

class KxAxisReference;
class KxDeformation;
class KxProject;
class KxEpochSet;
class KxFeedback;
class KxReports;

class KxCompareLists
{
public:
    enum class Variant
    {
        kEpochComparison,
        kDeformation,
        kPipeComparison,
    };
    /// The first of the four unit name strings (length names, abbreviations, time names, abbreviations) of the
    /// epoch comparisons and of the pipe comparison; their " (3D)" mark is 30 ids on.
    static constexpr unsigned kEpochUnitTexts = 29231;
    static constexpr unsigned kPipeUnitTexts = 29011;

    /// What to show: 0 lengths, 1 velocities; lengthUnit 0 mm .. 4 km; timeUnit 0 seconds .. 6 years.
    struct Units
    {
        int dimension = 0;
        int lengthUnit = 3;
        int timeUnit = 3;
    };

    /// Over the epoch set, writing through reports (both must outlive the writer); rows are the rows to list in
    /// their order; deformation (may be null) writes its title list first.
    KxCompareLists(Variant variant, KxEpochSet& set, KxReports& reports, const Units& units,
                   std::vector<std::int64_t> rows, KxDeformation* deformation = nullptr);

    /// The title list, then grouping 0 one list per row, 1 one list per epoch; progress (may be null) advances from
    /// start by span and may cancel. 1, 0 on failure or cancel.
    int WriteLists(int mask, const QString& title, int grouping, KxFeedback* progress, double start, double span);
    int WritePointList2D(std::int64_t row);
    int WritePointListHeight(std::int64_t row);
    int WritePointList3D(std::int64_t row);
    int WriteEpochLists(int epoch, int mask);

    /// The difference (m) over the elapsed time (days) in the units (velocity only when the time is not 0), and
    /// with text its text with min(decimals, 6) decimals, with unit its short caption, with spatial " (3D)".
    static double ConvertDisplacement(double value, double days, int dimension, int lengthUnit, int timeUnit,
                                      QString* text, int decimals, bool unit, bool spatial,
                                      unsigned unitTexts = kEpochUnitTexts);
    /// The text part of ConvertDisplacement that follows the number: with unit " " and the short caption, with
    /// spatial " (3D)". Writers of many captions in one unit take it once.
    static QString GetDisplacementSuffix(int dimension, int lengthUnit, int timeUnit, bool unit, bool spatial,
                                         unsigned unitTexts = kEpochUnitTexts);
    /// The text of ConvertDisplacement for a converted value: min(decimals, 6) decimals, then the suffix.
    static QString FormatDisplacement(double value, int decimals, const QString& suffix);
    /// "Millimeters", "mm", "Meters / Days", "cm/d", ...
    static QString GetUnitText(int dimension, int lengthUnit, int timeUnit, bool shortForm,
                               unsigned unitTexts = kEpochUnitTexts);

private:
    enum Kind
    {
        kPlan = 2,
        kHeight = 3,
        kSpatial = 4,
    };
    int WritePointList(std::int64_t row, Kind kind);
    int WriteEpochList(int epoch, Kind kind);
    QString Converted(double value, double days) const;
    QString UnitText(bool shortForm) const;
    /// Whether every list that the mask has a bit for is written (else only the mask's own list).
    bool ListsEveryBit() const { return m_variant != Variant::kEpochComparison; }
    /// The alignment reference when the lists of the kind run along it, else null.
    const KxAxisReference* Along(Kind kind) const;
    /// The coordinates of the point for the lists of the kind (along an alignment: station, offset, z); false when
    /// the alignment refuses it.
    bool Coordinates(Kind kind, KxProject* project, std::int64_t index, double at[3]) const;
    void SetEpochFields(int epoch);
    void SetRow(Kind kind, bool perEpoch, const double at[3], const double* first, double firstDays,
                const double* previous, double previousDays);

    Variant m_variant;
    KxEpochSet& m_set;
    KxReports& m_reports;
    Units m_units;
    std::vector<std::int64_t> m_rows;
    KxDeformation* m_deformation;
};
