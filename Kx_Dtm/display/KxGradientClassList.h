#pragma once
// KxGradientClassList: the elevation classes of the terrain model's colour-gradient display as its dialog edits
// them - either automatic bands (a step of interval / density factor from the model's lowest elevation, coloured by
// the ramp from the complement of the base colour to the base colour) or an individual class list: levels and
// colours, ascending, where entry i > 0 colours the band from level i-1 to level i, ending with one top entry whose
// colour lies above the highest level and whose level slot holds the density factor. Colours are 0x00BBGGRR, -1
// for none; elevations in metres.
//
// The stored settings text: "%.3f|%d|%d|" (interval, base colour, page 0 automatic / 1 individual), then per entry,
// top entry included, at most 1500 pairs "%d|%.3f|" (colour, level).

#include <QString>

#include <cstdint>
#include <vector>

class KxFeedback;

class KxGradientClassList
{
public:
    static constexpr int kMaxEntries = 1500;

    /// One entry of a class list.
    struct Entry
    {
        double level;
        std::int32_t color;
    };

    double interval = 1.0;
    std::uint32_t baseColor = 0xFFFF00;
    double densityFactor = 1.0;
    /// 0 automatic, 1 individual.
    int activePage = 0;
    double minElevation = 1.0;
    double maxElevation = -1.0;
    std::vector<double> levels;
    std::vector<std::int32_t> colors;
    // The automatic bands.
    double firstLevel = 0.0;
    double step = 1.0;
    int autoClassCount = 1;

    /// The model's range; the highest raised to the lowest + 1e-4 when it is below that.
    void SetRange(double lowest, double highest);
    /// The settings of the model (colours and levels without a top entry; null: none) and, with an interval of 0 or
    /// less, those of the stored text; more than 1500 levels keep the first 1500 and the last; the top entry is
    /// appended.
    void SetGradientData(double newInterval, std::uint32_t base, int mode, const std::vector<std::int32_t>* newColors,
                         const std::vector<double>* newLevels, const QString& stored);
    /// The base colour for the model (on the individual page the top entry's colour) and the entries without the
    /// top entry (more than 1500: the first 1500 and the last).
    void GetGradientData(std::uint32_t& base, std::vector<std::int32_t>* outColors,
                         std::vector<double>* outLevels) const;
    /// The stored settings text of the list.
    QString SettingsText() const;
    /// The automatic bands from the interval and density factor (when the interval is above the range's 1e-5).
    void UpdateDerived();

    int Count() const { return static_cast<int>(levels.size()); }
    /// The lowest and highest elevation the preview shows: the model's range, on the individual page widened to the
    /// list's first and last level.
    double LowestShown() const;
    double HighestShown() const;
    /// The automatic page's list: the first level, the steps below the highest elevation (at most autoClassCount
    /// levels in all) each coloured in the middle of the band below it, and the top entry in the base colour.
    std::vector<Entry> AutomaticEntries() const;

    /// The class of v: -1 with fewer than 2 entries, 0 at or below the first level, else the first i with level i-1
    /// < v <= level i, the top entry above the highest level.
    int ClassAt(double v) const;
    /// The first entry before the top entry within tolerance of v, else -1.
    int FindLevelNear(double v, double tolerance) const;
    /// A new level at v coloured from the ramp over the model's range widened to the list; nothing within tolerance
    /// of a level. True when inserted.
    bool InsertLevel(double v, double tolerance);
    /// Level i becomes v when v lies in its class or a neighbouring one.
    bool MoveLevel(int i, double v);
    /// Removes entry i (never the top entry).
    bool RemoveLevel(int i);
    /// Only the top entry stays.
    void ClearClasses();
    /// The automatic bands as an individual list (nothing with more than 1500 bands).
    bool ResetClasses();
    /// Removes the levels outside the model's range and closes the list at the model's lowest and highest elevation.
    void ClipToModel();
    /// Doubles the density factor, or message 16139 (module "DtmView") when more than 1500 bands would result.
    bool Denser(KxFeedback& feedback);
    void Wider() { densityFactor /= 2.0; }

private:
    std::uint32_t RampColor(double v, bool signedRamp) const;
    void Insert(int at, double level, std::int32_t color);
    void Remove(int at);
};
