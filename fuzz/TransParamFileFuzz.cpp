// The transformation parameter file "PARAM.DAT" of any bytes: the record walk of the parameter dialogs finds
// records in file order that do not overlap; every record loads (KxTransformation::Load moves on by at least its
// four lines), is applied, inverted, queried, and written again as a record that loads to the same type (when
// its residual rows can stand in the input).
#include "KxFuzzHost.h"
#include "files/KxFile.h"
#include "transform/KxCollocation.h"
#include "transform/KxTransParamFile.h"
#include "transform/KxTransformation.h"

#include "utilities/KxFeedback.h"

#include <QFile>
#include <QStringList>

namespace
{
void TransParamFuzzUse(KxTransformation& transformation, KxFeedback& feedback)
{
    transformation.TransPoint(2500000.0, 5700000.0);
    double p[3] = {1e100, 1e100, 1e100};
    transformation.TransPoint(1.0, 2.0, 3.0, p, 7);
    transformation.TransBearing(1.0, 2.0, 50.0, 2);
    transformation.GetAngle(2);
    double scales[2] = {0, 0};
    transformation.GetScales(scales);
    transformation.DetermineType();
    double angles[3] = {0, 0, 0};
    int axes[3] = {3, 2, 1};
    double scale = 0;
    transformation.SplitMatrix(angles, axes, &scale, 0, feedback);
    KxTransformation inverse(transformation);
    inverse.Invert();
}

/// Whether the record's residual rows can all stand in an input of `size` bytes (each takes its line end at
/// least). A header may announce up to 999,999 rows; those past the file's end are the zeros the reader fills in,
/// and writing such a record back writes that many lines of an input of a few hundred bytes.
bool TransParamFuzzRowsInInput(const KxTransformation& transformation, size_t size)
{
    const KxCollocation* collocation = transformation.GetCollocation();
    return !collocation || collocation->GetCtrlCount() <= static_cast<std::int64_t>(size);
}

/// The record written as the only content of `path` and read back.
void TransParamFuzzRoundTrip(const KxTransformation& transformation, const QString& path, KxFeedback& feedback)
{
    QStringList lines;
    if (!transformation.FormatRecord(&lines, feedback))
        return;
    {
        // The copy is the fuzz program's own: written where it stands, not beside it, synchronised and renamed.
        KxFile out;
        out.SetWriteInPlace(true);
        kxfuzz::Require(out.Open(path, 4, 13, 26) == 1, "record file not opened");
        for (const QString& line : lines)
            out.Write(line);
        out.Close(1);
    }
    KxFile in;
    kxfuzz::Require(in.Open(path, 0, 13, 26) == 1, "a written record file opens");
    KxTransformation again;
    std::int64_t line = 1;
    kxfuzz::Require(again.Load(in, &line) == 1, "a written record loads");
    kxfuzz::Require(again.GetType() == transformation.GetType(), "a written record keeps its type");
    in.Close(1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("PARAM.DAT"));
    const QString copy = host.EmptyFolder(QStringLiteral("param")) + QStringLiteral("/PARAM.DAT");
    KxSilentFeedback feedback;
    std::int64_t end = 0;
    for (const KxParamRecord& record : KxTransParam::ScanRecords(path)) {
        kxfuzz::Require(record.firstLine > end && record.lineCount > 0, "records follow each other");
        end = record.firstLine + record.lineCount - 1;
    }
    KxFile file;
    if (file.Open(path, 0, 13, 26)) {
        for (std::int64_t line = 1; line > 0;) {
            const std::int64_t start = line;
            KxTransformation transformation;
            if (!transformation.Load(file, &line))
                break;
            kxfuzz::Require(line >= start + 4, "a record takes four lines or more");
            TransParamFuzzUse(transformation, feedback);
            if (TransParamFuzzRowsInInput(transformation, size))
                TransParamFuzzRoundTrip(transformation, copy, feedback);
        }
        file.Close(1);
    }
    host.ForgetReports();
    return 0;
}
