#pragma once
// KxNRWTrans: the state transformation of North Rhine-Westphalia (kind 4) between DHDN Gauss-Krüger and ETRS89
// UTM: a plane fit to control points given on both sides (files named in "NRWTrans.INI") with their residuals
// distributed, computed by an outside library. No code is ever loaded from a data folder here: the library is
// reached through the interface KxKoordTransLibrary with exactly the calls the transformation makes, made by a
// factory that the program (or a test) installs. Without one the transformation stays unusable at its first point
// (message 24945).

#include "datumtrans/KxDatumTrans.h"

#include <functional>
#include <memory>
#include <vector>

class KxFolders;
class KxPointArray;
class KxReports;

/// The outside library's calls; the last argument of each is its error code (0 success).
class KxKoordTransLibrary
{
public:
    /// The work areas handed to the residual interpolation, kept by the caller while the library works with them.
    struct Interpolation
    {
        int slot1, slot2, zone, slot3, outputZone;
        int n;
        const double *sourceEast, *sourceNorth, *residualEast, *residualNorth;
        double *work1, *work2; ///< n doubles each
        int *iwork1, *iwork2;  ///< n integers each
        int *iwork3, *iwork4;  ///< 4n integers each
        double *dwork1, *dwork2, *dwork3; ///< 4n doubles each
    };

    virtual ~KxKoordTransLibrary() = default;
    virtual void DEFSYSTEM(int slot, int codeA, int codeB, int& error) = 0;
    virtual void GKOGEG(int slot, double east, double north, double& geo1, double& geo2, int& error) = 0;
    virtual void GEGGKO(int slot, double geo1, double geo2, int zone, double& east, double& north, int mode,
                        int& error) = 0;
    virtual void TR2PAR(int type, int n, const double* sourceEast, const double* sourceNorth, const double* targetEast,
                        const double* targetNorth, double weight, int convergence, double limit, int states[6],
                        double values[6], double deviations[6], double& sumPvv, double& m0, int& redundancy,
                        int& error) = 0;
    virtual void TR2ANA(double sourceEast, double sourceNorth, double targetEast, double targetNorth, double weightE,
                        double weightN, double& residualEast, double& residualNorth, double further[6],
                        int& error) = 0;
    virtual void RKLINIR(const Interpolation& work, int& error) = 0;
    virtual void RKLPUNR(double east, double north, double& outEast, double& outNorth, int& error) = 0;
};

class KxNRWTrans : public KxDatumTrans
{
public:
    using LibraryFactory = std::function<std::shared_ptr<KxKoordTransLibrary>()>;
    /// Installs the maker of the library (empty: none); returns the previous one.
    static LibraryFactory SetLibraryFactory(LibraryFactory factory);

    KxNRWTrans(const QString& definition, KxFolders* folders, KxFeedback* feedback = nullptr);
    ~KxNRWTrans() override;

    /// 1 failed (message 24945), 2 ready; the library is shared by all objects of this kind.
    int LoadLibrary();
    /// 1 failed, 2 ready; prepared once for the first pair of datums.
    int Prepare(const KxTransDatum& input, const KxTransDatum& output);
    /// Points of a GK or UTM point file into the list; their count.
    static int LoadPointFile(const QString& file, KxPointArray& list);
    /// Points of the combined CSV file into both lists; 0 with message 24950 when a column is missing.
    int LoadCsvFile(const QString& file, KxPointArray& gk, KxPointArray& utm);
    int GetIdenticalCount() const { return m_identical; }

    int Transform(double* pointA, KxTransDatum& datumA, double* pointB, KxTransDatum& datumB, bool forward,
                  const TraceSink& trace) override;
    /// Writes the fitted parameters into "DatuTran.NRWTrans" of the program's report writer.
    void Report(KxTransDatum& datumA, KxTransDatum& datumB, KxReports& reports) override;
    /// The same into the given report writer (nothing without one or without the template).
    void ReportTo(KxReports* reports) const;

private:
    bool Call(int error, const QString& label) const;
    bool ReadConfiguration();

    std::shared_ptr<KxKoordTransLibrary> m_library;
    int m_libraryState = 0, m_prepareState = 0;
    QString m_configPath, m_gkFile, m_utmFile, m_csvFile;
    std::unique_ptr<KxPointArray> m_gk, m_utm;
    int m_identical = 0;
    int m_zone = 0;
    bool m_gkToUtm = false;
    int m_states[6] = {};
    double m_values[6] = {}, m_deviations[6] = {};
    std::vector<double> m_work;  ///< the library's coordinate and double work arrays
    std::vector<int> m_iwork;    ///< its integer work arrays
};
