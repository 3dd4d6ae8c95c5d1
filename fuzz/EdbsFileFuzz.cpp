// An EDBS file of any bytes, read record by record with the position and height statuses of its first record's
// entries (or 100 and 200), at data start column 110 and 106; then opened through the import sheet, the scan's
// question answered "Ja" and the sheet confirmed as it stands.
#include "KxFuzzHost.h"
#include "edbs/KxEdbsFile.h"
#include "utilities/KxDecision.h"
#include "utilities/KxFeedback.h"

#include <QFile>

namespace
{
/// Answers every question with its first button and confirms every decision.
class EdbsFuzzYesFeedback : public KxSilentFeedback
{
public:
    std::int64_t Ask(const KxQuestion&) override { return 1; }
    bool Decide(KxDecision&) override { return true; }
};

void EdbsFuzzReadAll(KxEdbsFile& file, size_t size)
{
    for (std::int64_t line = 1;; ++line) {
        char16_t name[KxStdFile::kNameLength];
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        if (file.Read(name, &validity, line, &x, &y, &z, nullptr, nullptr) < 0)
            break;
        kxfuzz::Require(line <= static_cast<std::int64_t>(size) + 1, "more records than bytes");
    }
    file.Close(1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.edb"));
    for (const int start : {110, 106}) {
        KxEdbsFile file;
        file.SetShowDialog(0);
        KxEdbsFile::Options options;
        options.positionStatus = 100;
        options.heightStatus = 200;
        options.dataStart = start;
        file.SetOptions(options);
        if (file.Open(path, 0))
            EdbsFuzzReadAll(file, size);
    }
    EdbsFuzzYesFeedback yes;
    KxEdbsFile sheet;
    sheet.SetFeedback(&yes);
    if (sheet.Open(path, 1)) {
        kxfuzz::Require(sheet.GetOptions().positionStatus > 0, "the sheet gave no position status");
        EdbsFuzzReadAll(sheet, size);
    }
    host.ForgetReports();
    return 0;
}
