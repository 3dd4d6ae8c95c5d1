// A pipe displacement file of any bytes: read, and when it reads, its values loaded into a pipe at every epoch
// with the gap filling run over the rows.
#include "KxFuzzHost.h"
#include "app/KxCoreServices.h"
#include "pipes/KxPipeShift.h"
#include "pipes/KxPipeShiftFile.h"
#include "utilities/KxFeedback.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("ROHR.CSV"));
    {
        // The inner block ends the lives of the file and the pipe before the reports are forgotten
        // below.
        KxPipeShiftFile file;
        if (file.Read(path)) {
            kxfuzz::Require(!file.GetEpochs().isEmpty() && !file.GetRows().empty(), "a file read without epochs or rows");
            kxfuzz::Require(file.GetComponent() != 0, "a file read without a direction");
            KxPipeShift pipe(KxCoreServices::Get());
            pipe.SetName(QStringLiteral("Neu"));
            for (int epoch = 0; epoch < file.GetEpochs().size(); ++epoch)
                kxfuzz::Require(file.LoadValues(pipe, epoch) == 1, "an epoch of the file that does not load");
            // All epochs go into the same pipe, so a later one must reuse the rows already there:
            // 3 rows and 2 epochs have to give a count of 3, not 6.
            kxfuzz::Require(pipe.GetCount() == static_cast<int>(file.GetRows().size()), "rows lost or doubled");
            double station = 0, l = 0, a = 0, b = 0;
            // Starts far below ordinary stations so that the first row passes the comparison too.
            double last = -1e300;
            for (int i = 0; i < pipe.GetCount(); ++i) {
                kxfuzz::Require(pipe.GetShift(i, &station, &l, &a, &b, 1, KxFeedback::Silent()) == 1, "a row not read");
                // Strictly greater: two rows at the same station fail, and so does a NaN station,
                // which compares false.
                kxfuzz::Require(station > last, "stations out of order");
                last = station;
            }
            // The result is dropped; the search only has to finish on whatever epochs the input
            // gave.
            file.NearestEpoch(KxPipeShiftFile::EpochDate(QStringLiteral("20.03.2020")));
        } else {
            kxfuzz::Require(!file.GetError().isEmpty(), "a file refused without a reason");
        }
    }
    host.ForgetReports();
    return 0;
}
