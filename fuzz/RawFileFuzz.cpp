// The native raw file reader on any bytes: a file it opens is read record by record to its end, every record's
// code within 0 to 99, and the measurement records are written again through the writer of the value slots.
#include "KxFuzzHost.h"
#include "rawfile/KxRawFile.h"

#include "utilities/KxFeedback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.z"));
    KxSilentFeedback feedback;
    KxRawFile file(feedback);
    if (!file.Open(path, 1)) {
        host.ForgetReports();
        return 0;
    }
    KxRawFile copy(feedback);
    const bool writing = copy.Open(host.EmptyFolder(QStringLiteral("raw")) + QStringLiteral("/copy.z"), 4) != 0;
    KxRawRecord record;
    uint64_t line = 1;
    for (int code = file.Read(record, line); code >= 0; code = file.Read(record, ++line)) {
        kxfuzz::Require(code <= 99, "a record code has two digits");
        kxfuzz::Require(line <= size + 1, "reading ends with the file");
        if (!writing || code < 20)
            continue;
        KxRawValues values;
        values.Set(7, 1);
        values.Set(11, 1);
        for (int i = 0; i < 3; ++i)
            values.Set(30 + i, record.values[i]);
        QString target = record.name;
        std::array<int64_t, 6> lines{0, 0, 0, 0, 0, static_cast<int64_t>(line)};
        copy.SaveValues(values, record.name, target, record.info, record.info, lines, {}, 0, 0, 0, &file);
    }
    file.Close(0);
    copy.Close(0);
    host.ForgetReports();
    return 0;
}
