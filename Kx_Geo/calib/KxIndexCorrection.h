#pragma once
// KxIndexCorrection: the vertical index correction of the instruments of a raw Z-file, from the zenith angles of
// one target sighted in face I and in face II, which should add up to 400 gon. Every face-II zenith angle looks
// for its face-I partner (FindPairs); a pair gives i = (400 - (z1 + z2)) / 2 gon with the sigma s = constant
// sigma + distance sigma / D. The index correction of an instrument is the mean of its pairs weighted by 1 / s^2
// (KxObsSet), listed with every pair through the report template "Raw.EvaluateIndexCorr".
//
// Per instrument number 0 to 99 it keeps what the dialog shows and edits: the face-II count of the pre-reading,
// the two sigmas, the result and whether it was evaluated. Units: gon; the distance sigma in mgon * km; D in m.
// UI thread only.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class KxInstruments;
class KxRawData;
class KxRawStation;
class KxReports;

/// One face-I/face-II pair of a station: the readings (indexes), the zenith angles (gon), the pair's index
/// correction (gon), its distance (m; the default when no reading has one) and its sigma (gon).
struct KxIndexPair
{
    int64_t face1 = -1;
    int64_t face2 = -1;
    double z1 = 0;
    double z2 = 0;
    double index = 0;
    double dist = 0;
    bool defaultDist = false;
    double sigma = 0;
};

class KxIndexCorrection
{
public:
    static constexpr int kInstrumentCount = 100;
    /// The distance of a pair without any distance reading (m).
    static constexpr double kDefaultDistance = 500.0;
    /// Instrument and target heights of the two faces may differ by this much (mm).
    static constexpr double kHeightTolerance = 10.0;

    /// The arrays start at constant sigma 0.3 mgon, distance sigma 0.1 mgon*km, index 0, not evaluated.
    explicit KxIndexCorrection(KxRawData& data);

    /// For every used instrument of the holder: constant sigma = SIGVT / 1000, distance sigma 0.1, index INDEX.
    void TakeInstrumentValues();
    /// The face-II zenith counts per instrument number of the pre-reading (100 values).
    void SetCounts(const int64_t* counts);
    int64_t GetCount(int n) const { return m_counts.at(n); }

    double GetConstSigma(int n) const { return m_constSigma.at(n); }
    void SetConstSigma(int n, double gon) { m_constSigma.at(n) = gon; }
    double GetDistSigma(int n) const { return m_distSigma.at(n); }
    void SetDistSigma(int n, double mgonKm) { m_distSigma.at(n) = mgonKm; }
    double GetIndex(int n) const { return m_index.at(n); }
    double GetSigma(int n) const { return m_sigma.at(n); }
    bool IsEvaluated(int n) const { return m_evaluated.at(n) != 0; }

    /// The pairs of the station's readings, in the order their face-II readings come. A face-II reading (kinds 2
    /// and 4, zenith angle of 200 gon or more) takes the nearest reading of the same target and prism with both
    /// heights given and within 10 mm of its own that no pair has taken yet, searched backwards, then forwards; when
    /// that nearest reading is itself in face II, the search in that direction fails.
    static std::vector<KxIndexPair> FindPairs(KxRawStation& station, double constSigma, double distSigma);

    /// Loads every station, computes the mean of instrument n and lists it with its pairs (name and calibration
    /// month of the instrument in the heading). False when the readings could not be loaded (nothing else
    /// happens then); a template that does not load still gives the result.
    bool Evaluate(int n, KxReports& reports);

    /// The evaluated index correction, the constant sigma (as SIGVT, mgon) and today as the calibration date into
    /// instrument n of `table`, saved. False when n was not evaluated, the table does not define it or the table
    /// could not be saved.
    bool StoreResult(int n, KxInstruments& table) const;
    /// The same values into instrument n of `table`, which is marked modified and not saved (the table dialog
    /// asks on closing). False when n was not evaluated or the table does not define it.
    bool PutResult(int n, KxInstruments& table) const;

    /// The edit fields in the unit of the angles (gon: mgon and mgon*km; else seconds of arc and seconds*km) to
    /// the stored sigmas and back.
    static double ConstSigmaFromField(double field, bool gon) { return gon ? field / 1000 : field / 3240; }
    static double DistSigmaFromField(double field, bool gon) { return gon ? field : field / 3.24; }
    static double ConstSigmaToField(double gon, bool inGon) { return inGon ? gon * 1000 : gon * 3240; }
    static double DistSigmaToField(double mgonKm, bool gon) { return gon ? mgonKm : mgonKm * 3.24; }

private:
    void ListPairs(int n, double mean, KxReports& reports);

    KxRawData& m_data;
    std::array<int64_t, kInstrumentCount> m_counts{};
    std::array<double, kInstrumentCount> m_constSigma{};
    std::array<double, kInstrumentCount> m_distSigma{};
    std::array<double, kInstrumentCount> m_index{};
    std::array<double, kInstrumentCount> m_sigma{};
    std::array<int, kInstrumentCount> m_evaluated{};
};
