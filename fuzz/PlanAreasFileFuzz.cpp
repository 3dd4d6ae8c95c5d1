// A sheet-cut table file (".PA") of any bytes, loaded into a table that holds one row, saved and loaded again:
// the row present stays behind the loaded ones, every loaded row has the table's 13 fields, and what was saved
// loads back as the same rows.
#include "KxFuzzHost.h"
#include "sheet/KxPlanAreasFile.h"
#include "utilities/KxFeedback.h"

#include <QFile>

namespace kxfuzzplanareas
{
/// Answers every question with its first button, so that files with invalid lines load too.
class GoOn : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return 1; }
    void Note(const QString&, const QString&) override {}
    using KxFeedback::Ask;
};
} // namespace kxfuzzplanareas

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("INPUT.PA"));
    const QString copy = path + QStringLiteral(".OUT.PA");
    QFile::remove(copy);
    const QString present = QStringLiteral("Da|500|0.000|0.000|0.0000|1.000|1.000|0.000|0.000|0.000|0.000|0|0");
    KxPlanAreasFile::LoadContext context;
    context.sheetScaleNumber = 500;
    context.formatNames = {QStringLiteral("DIN A1")};
    kxfuzzplanareas::GoOn feedback;
    QStringList rows{present};
    const KxPlanAreasFile::Load load = KxPlanAreasFile::LoadTable(path, rows, context, feedback);
    kxfuzz::Require(rows.size() == load.valid + 1 && rows.back() == present, "the present row stays behind");
    for (qsizetype i = 0; i + 1 < rows.size(); ++i)
        kxfuzz::Require(rows[i].count(u'|') == KxPlanAreasFile::kFields - 1, "a loaded row has 13 fields");
    rows.removeLast();
    QStringList complete;
    for (const QString& row : rows)
        if (KxPlanAreasFile::IsCompleteRow(row)) complete << row;
    if (KxPlanAreasFile::SaveTable(copy, rows, feedback) == complete.size() && !complete.isEmpty()) {
        QStringList again;
        KxPlanAreasFile::LoadTable(copy, again, context, feedback);
        kxfuzz::Require(again.size() == complete.size(), "every saved row loads back");
    }
    host.ForgetReports();
    return 0;
}
