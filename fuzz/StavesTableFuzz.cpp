// The staff table STAVES.DAT and a staff calibration file of any bytes: the first line of the input is a line of
// the table, the rest the calibration file of staff 1, which the table names too. The table is loaded, readings
// are reduced on every staff, and the table and the calibration are written back.
#include "KxFuzzHost.h"
#include "staves/KxStaves.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <vector>

namespace
{
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = input.indexOf('\n');
    const QByteArray line = cut < 0 ? input : input.left(cut);
    const QByteArray calibration = cut < 0 ? QByteArray() : input.mid(cut + 1);
    const QString folder = host.EmptyFolder(QStringLiteral("staves")) + u'/';
    if (!WriteFile(folder + QStringLiteral("STAVES.DAT"), line + "\r\n1|Mai-2019|CALIB.DAT\r\n") ||
        !WriteFile(folder + QStringLiteral("CALIB.DAT"), calibration))
        return 0;
    {
        KxSilentFeedback feedback;
        KxStaves table(feedback, 0);
        table.SetFileNames(QString(), folder + QStringLiteral("STAVES.DAT"), QString(), QString(), 0);
        table.LoadStaves();
        kxfuzz::Require(table.GetStaff(0) != nullptr, "no standard staff after loading");
        // The staves first: reducing looks staves up in the table.
        std::vector<KxStaff*> staves;
        for (KxDataSet* set = table.GetNextDataSet(1, -1); set; set = table.GetNextDataSet(0, -1))
            staves.push_back(static_cast<KxStaff*>(set->GetData()));
        for (KxStaff* staff : staves) {
            for (const double reading : {-1.25, 0.0, 0.5, 3.0, 1e4}) {
                STAFFREDUCTION result;
                table.ReduceReading(NIVREADING{staff->GetNumber(), 1, reading, reading + 3.0, 25.0}, result);
            }
            staff->SetModified(1);
        }
        table.SetModified(1);
        table.SaveData();
    }
    host.ForgetReports();
    return 0;
}
