// A native terrain-model file (".G") of any bytes merged into the model of a project whose store already holds a
// survey point and a model point: a file it takes leaves rows that join model points in ascending order; the
// same file merged again adds no point; the model written in either name form (when it has as many rows as points,
// as the file demands) reads into an empty project with as many points and rows.
#include "KxFuzzHost.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"

#include "utilities/KxFeedback.h"

#include <string>
#include <utility>

namespace
{
/// The rows of the model's line table; every one names two model points in order, its third points are model
/// points or 0, and the rows ascend.
std::int64_t DtmMergeCheckRows(KxDtmBase& model, const KxPointArray& store)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    const std::int64_t points = store.DtmSubset().GetCount();
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t* row = table + 5 * k;
        kxfuzz::Require(row[0] >= 1 && row[0] < row[1] && row[1] <= points, "a row joins two model points");
        kxfuzz::Require(row[2] >= 0 && row[2] <= points && row[3] >= 0 && row[3] <= points,
                        "a row's third points are model points");
        kxfuzz::Require(k == 0 || std::make_pair(row[-5], row[-4]) < std::make_pair(row[0], row[1]),
                        "rows in ascending order");
    }
    return count;
}

void DtmMergeAddProjectPoints(KxPointArray& store)
{
    const std::u16string survey = u"3";
    const std::u16string modelPoint = u"X";
    store.AddPoint(survey.c_str(), 0x7, 10.0, 0.0, 99.75, nullptr, nullptr, -1, nullptr, 1);
    store.AddPoint(modelPoint.c_str(), 0x7 | KxPointArray::kDtmPoint, 5.0, -50.0, 0.0, nullptr, nullptr, -1, nullptr,
                   1);
}

void DtmMergeReadBack(const QString& path, std::int64_t points, std::int64_t rows, KxFeedback& feedback)
{
    KxPointArray store(1000, 0);
    KxDtmBase model(nullptr, &store);
    kxfuzz::Require(model.LoadBinary(path, feedback) == 0, "a written model file reads");
    kxfuzz::Require(store.DtmSubset().GetCount() == points, "the written file holds every model point");
    kxfuzz::Require(DtmMergeCheckRows(model, store) == rows, "the written file holds every row");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.G"));
    KxSilentFeedback feedback;
    KxPointArray store(1000, 0);
    DtmMergeAddProjectPoints(store);
    KxDtmBase model(nullptr, &store);
    if (model.LoadBinary(path, feedback) != 0) {
        host.ForgetReports();
        return 0;
    }
    const std::int64_t rows = DtmMergeCheckRows(model, store);
    const std::int64_t points = store.GetCount();
    kxfuzz::Require(model.LoadBinary(path, feedback) == 0, "a merged file merges again");
    kxfuzz::Require(store.GetCount() == points, "a file merged again adds no point");
    kxfuzz::Require(DtmMergeCheckRows(model, store) == rows, "a file merged again gives the same rows");
    // The file demands at least as many rows as points: a model point of the project on no row of the file
    // can leave the model with fewer.
    if (rows < store.DtmSubset().GetCount()) {
        host.ForgetReports();
        return 0;
    }
    const QString folder = host.EmptyFolder(QStringLiteral("dtmmerge"));
    for (const KxDtmFileContent::Names names : {KxDtmFileContent::Names::Unicode, KxDtmFileContent::Names::Ansi}) {
        const QString copy = folder + (names == KxDtmFileContent::Names::Unicode ? QStringLiteral("/unicode.G")
                                                                                 : QStringLiteral("/ansi.G"));
        if (model.SaveBinary(copy, names, feedback) == 0)
            DtmMergeReadBack(copy, store.DtmSubset().GetCount(), rows, feedback);
    }
    host.ForgetReports();
    return 0;
}
