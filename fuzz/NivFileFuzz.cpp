// The native levelling file reader on any bytes: read line by line to its end in the layout its vote chose;
// its readings then go through a converter's two passes (kinds and names, the sequence analysis, the writer).
#include "KxFuzzHost.h"
#include "rawfile/KxNivFile.h"

#include "utilities/KxFeedback.h"

#include <vector>

namespace
{
// One sight kept from the reading loop, so that both writer passes can replay it; entry is the
// KxNivFile constant its value is saved under.
struct NivFuzzReading
{
    int entry;
    double distance;
    double value;
    QString name;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.z"));
    KxSilentFeedback feedback;
    KxNivFile file(feedback);
    if (!file.Open(path, 1)) {
        host.ForgetReports();
        return 0;
    }
    std::vector<NivFuzzReading> readings;
    KxNivRecord record;
    uint64_t line = 1;
    // A negative code ends the loop; a line whose code is no sight is skipped but still advances
    // the line number.
    for (int code = file.Read(record, line); code >= 0; code = file.Read(record, ++line)) {
        kxfuzz::Require(code <= 99, "a record code has two digits");
        // Lines count from 1 and a file of n bytes has at most n line breaks, so 10 bytes allow no
        // line past 11.
        kxfuzz::Require(line <= size + 1, "reading ends with the file");
        const int kind = code % 10;
        // The last digit picks the sight: 25 and 35 are back sights, 26 and 36 fore sights, 27 and
        // 37 side sights; 28 to 34 and 38 fall out by their last digit.
        if (code >= 25 && code <= 38 && kind >= 5 && kind <= 7)
            readings.push_back({kind == 5 ? KxNivFile::kBackSight : kind == 6 ? KxNivFile::kForeSight
                                                                              : KxNivFile::kSideSight,
                                record.values[0], record.values[1], record.name});
    }
    file.Close(0);

    KxNivFile writer(feedback);
    if (!writer.Open(host.EmptyFolder(QStringLiteral("niv")) + QStringLiteral("/copy.z"), 4)) {
        host.ForgetReports();
        return 0;
    }
    // One slot per reading, shared by both passes and the analysis between them; without readings
    // the passes save nothing, but the analysis and the writer still run on empty lists.
    std::vector<int> kinds(readings.size(), 0);
    std::vector<QString> names(readings.size());
    auto pass = [&](int number) {
        for (size_t i = 0; i < readings.size(); ++i) {
            const NivFuzzReading& r = readings[i];
            // The writer's index counts from 1, so readings[0] is saved as 1.
            const auto index = static_cast<int64_t>(i + 1);
            writer.SaveValue(number, &kinds, &names, index, KxNivFile::kPointName, 0, r.name, nullptr, 1);
            writer.SaveValue(number, &kinds, &names, index, KxNivFile::kDistance, r.distance, {}, nullptr, 0);
            writer.SaveValue(number, &kinds, &names, index, r.entry, r.value, {}, nullptr, 0);
        }
    };
    // The order matters: pass 0 comes before the analysis of kinds and names, and pass 1 replays
    // the same readings under the same indices after Reset.
    pass(0);
    KxNivOptions options;
    options.strikeRepeated = 1;
    KxNivFile::DetectStarts(options, kinds, names);
    writer.InterpreteData(options, kinds, names, path);
    writer.Reset();
    pass(1);
    writer.FlushData(nullptr);
    writer.Close(0);
    host.ForgetReports();
    return 0;
}
