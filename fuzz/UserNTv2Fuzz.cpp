// The user's list of NTv2 grids "UserNTv2.DAT" on any bytes, read by the pool of special datum transformations:
// the input up to its first form feed is the list in the data folder, the rest the grid file "USER.GSB" beside it
// (named as "USER.GSB" it is read as a text grid, as "USER.GSA" as a binary one). Every user grid the pool takes
// is asked whether it links two systems, and shifts the middle and the corners of its area both ways.
#include "KxFuzzHost.h"
#include "KxFuzzPlainDatum.h"
#include "datumtrans/KxDatumTrans.h"
#include "datumtrans/KxDatumTransPool.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSystems.h"

#include "utilities/KxFeedback.h"

#include <QFile>
#include <memory>

namespace
{
void UserNTv2FuzzWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    kxfuzz::Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "data file not written");
    file.write(bytes);
}

void UserNTv2FuzzShift(KxDatumTrans& grid, KxRefSystems& table)
{
    KxFuzzPlainDatum a(table.FindByNumber(1), 1, 32, 6.0), b(table.FindByNumber(2), 1, 32, 6.0);
    grid.IsApplicable(a, b, true, table);
    grid.IsApplicable(b, a, false, table);
    const double* area = grid.GetArea();
    for (const double f : {0.0, 0.5, 1.0}) {
        double in[3] = {area[0] + f * (area[1] - area[0]), area[2] + f * (area[3] - area[2]), 0};
        double out[3] = {0, 0, 0};
        grid.IsInArea(in[0], in[1]);
        grid.Transform(in, a, out, b, true, {});
        grid.Transform(in, a, out, b, false, {});
    }
}

/// The built-in reference systems the grids are bound to and tried on, kept from one input to the next: made anew
/// only after an input whose systems added an ellipsoid to the table or read the ellipsoid file into it.
class UserNTv2FuzzTable
{
public:
    KxRefSystems& Get()
    {
        if (!m_table) {
            m_table = std::make_unique<KxRefSystems>();
            m_table->Load();
            m_ellipsoids = m_table->GetEllipsoids() ? m_table->GetEllipsoids()->GetCount() : -1;
        }
        return *m_table;
    }
    void EndInput()
    {
        const KxEllipsoids* ellipsoids = m_table ? m_table->GetEllipsoids() : nullptr;
        if (!ellipsoids || ellipsoids->GetCount() != m_ellipsoids || ellipsoids->IsFileRead())
            m_table.reset();
    }

private:
    std::unique_ptr<KxRefSystems> m_table;
    int m_ellipsoids = -1;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = bytes.indexOf('\f');
    UserNTv2FuzzWrite(host.DataFolder() + QStringLiteral("UserNTv2.DAT"), split < 0 ? bytes : bytes.left(split));
    UserNTv2FuzzWrite(host.DataFolder() + QStringLiteral("USER.GSB"), split < 0 ? QByteArray() : bytes.mid(split + 1));
    KxSilentFeedback feedback;
    static UserNTv2FuzzTable kept;
    KxRefSystems& table = kept.Get();
    {
        KxDatumTransPool pool(nullptr, &table, &feedback);
        // The user's entries: the built-in grids have no files here, and the pool makes them only when a user
        // entry bears one of their names.
        for (int i = 0; i < pool.GetAddedCount(); ++i)
            if (pool.GetAddedAt(i)->GetKind() == KxDatumTrans::kNTv2)
                UserNTv2FuzzShift(*pool.GetAddedAt(i), table);
    }
    kept.EndInput();
    QFile::remove(host.DataFolder() + QStringLiteral("UserNTv2.DAT"));
    QFile::remove(host.DataFolder() + QStringLiteral("USER.GSB"));
    host.ForgetReports();
    return 0;
}
