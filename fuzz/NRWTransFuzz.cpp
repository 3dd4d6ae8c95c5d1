// The state transformation of North Rhine-Westphalia on any bytes: the input's parts between form feeds are
// "NRWTrans.INI" and its control-point files "GK.TXT", "UTM.TXT" and "PP.CSV" in the data folder. A stand-in for
// the outside library (plain shifts) takes the calls, so that the control points an INI names are read, paired
// by name, fitted and a point transformed both ways; the fit's count is the pairs it found.
#include "KxFuzzHost.h"
#include "KxFuzzPlainDatum.h"
#include "datumtrans/KxDatumTransTexts.h"
#include "datumtrans/KxNRWTrans.h"
#include "refsys/KxRefSystems.h"

#include "utilities/KxFeedback.h"

#include <QFile>
#include <QList>
#include <memory>

namespace
{
/// The library's calls answered by shifts: geographic values are the plane ones.
class NRWTransFuzzLibrary : public KxKoordTransLibrary
{
public:
    void DEFSYSTEM(int, int, int, int& error) override { error = 0; }
    void GKOGEG(int, double east, double north, double& g1, double& g2, int& error) override
    {
        g1 = east;
        g2 = north;
        error = 0;
    }
    void GEGGKO(int, double g1, double g2, int, double& east, double& north, int, int& error) override
    {
        east = g1;
        north = g2;
        error = 0;
    }
    void TR2PAR(int, int n, const double* se, const double* sn, const double* te, const double* tn, double, int,
                double, int states[6], double values[6], double deviations[6], double& sumPvv, double& m0,
                int& redundancy, int& error) override
    {
        for (int i = 0; i < 6; ++i) {
            states[i] = 1;
            values[i] = i == 4 ? 1.0 : 0.0;
            deviations[i] = 0.0;
        }
        for (int i = 0; i < n; ++i) {
            values[0] += (te[i] - se[i]) / n;
            values[1] += (tn[i] - sn[i]) / n;
        }
        sumPvv = m0 = 0;
        redundancy = 2 * n - 3;
        error = 0;
    }
    void TR2ANA(double, double, double, double, double, double, double& ve, double& vn, double further[6],
                int& error) override
    {
        ve = vn = 0;
        for (int i = 0; i < 6; ++i)
            further[i] = 0;
        error = 0;
    }
    void RKLINIR(const Interpolation&, int& error) override { error = 0; }
    void RKLPUNR(double east, double north, double& outEast, double& outNorth, int& error) override
    {
        outEast = east;
        outNorth = north;
        error = 0;
    }
};

const QStringList& NRWTransFuzzFiles()
{
    static const QStringList files{QStringLiteral("NRWTrans.INI"), QStringLiteral("GK.TXT"),
                                   QStringLiteral("UTM.TXT"), QStringLiteral("PP.CSV")};
    return files;
}

void NRWTransFuzzWriteParts(const QString& folder, const QByteArray& bytes)
{
    const QList<QByteArray> parts = bytes.split('\f');
    for (qsizetype i = 0; i < NRWTransFuzzFiles().size(); ++i) {
        QFile file(folder + NRWTransFuzzFiles()[i]);
        kxfuzz::Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "data file not written");
        file.write(parts.value(i));
    }
}

/// The built-in reference systems both sides take theirs from, loaded once: the transformation reads nothing of
/// the table, and no input changes it.
KxRefSystems& NRWTransFuzzTable()
{
    static KxSilentFeedback feedback;
    static KxRefSystems table(&feedback);
    table.Load();
    return table;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString folder = host.DataFolder();
    NRWTransFuzzWriteParts(folder, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    KxSilentFeedback feedback;
    KxRefSystems& table = NRWTransFuzzTable();
    const auto previous =
        KxNRWTrans::SetLibraryFactory([] { return std::make_shared<NRWTransFuzzLibrary>(); });
    for (const bool forward : {true, false}) {
        KxFuzzPlainDatum gk(table.FindByNumber(1), 0, 2, 3.0), utm(table.FindByNumber(2), 1, 32, 3.0);
        KxNRWTrans nrw(kxdatumtrans::Text(24929), nullptr, &feedback);
        double a[3] = {2500000, 5700000, 0}, b[3] = {32300000, 5700000, 0};
        if (nrw.Transform(a, gk, b, utm, forward, {}) == 1)
            kxfuzz::Require(nrw.GetIdenticalCount() > 3, "a fit of more than three pairs");
        nrw.Transform(a, gk, b, utm, !forward, {});
    }
    KxNRWTrans::SetLibraryFactory(previous);
    for (const QString& name : NRWTransFuzzFiles())
        QFile::remove(folder + name);
    host.ForgetReports();
    return 0;
}
