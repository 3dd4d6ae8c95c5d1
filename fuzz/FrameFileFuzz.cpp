// A frame parameter file of any bytes: its parameters, stamp elements and header and footer cells loaded, and the
// frame written back.
#include "KxFuzzHost.h"
#include "plangen/KxFrameBuilder.h"
#include "plangen/KxFrameFile.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxParams.h"
#include "utilities/KxFeedback.h"

// Whatever the loader makes of the input is used at once: the parameters give the stamp origin,
// the stamp's and the cells' elements are added to one plan frame sheet, and that sheet is written
// out with the same parameters. No content counts as a refusal, so even an empty input has to load
// with 1.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("RAHMEN.FRM"));
    {
        KxSilentFeedback feedback;
        KxParams params(KxParams::kPlanFrame);
        KxFrameCells cells;
        tagDRAWDESC* elements = nullptr;
        int placeholders = 0;
        // The last two values repeat the size given to the frame sheet below, 84.1 by 59.4;
        // loading and Start share this array.
        const double sheetParams[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 84.1, 59.4};
        const int loaded =
            KxFrameFile::LoadParams(params, path, &placeholders, sheetParams, cells, &elements, feedback);
        kxfuzz::Require(loaded == 1, "an existing frame file was not read");
        kxfuzz::Require(placeholders >= 0, "a negative placeholder count");
        KxDrawSheet frame(84.1, 59.4, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
        frame.Start(sheetParams, 0, 0, 1);
        double x = 0.0, y = 0.0;
        KxFrameBuilder::StampOrigin(params, &x, &y);
        KxFrameBuilder::AddElementsToFrame(elements, frame, params, 0, 1, QString(), nullptr, x, y, 0.0);
        for (const auto& cell : cells) {
            kxfuzz::Require(cell->row == 0 || cell->row == 1, "a cell outside the two rows");
            KxFrameBuilder::AddElementsToFrame(cell->elements, frame, params, 0, 1, QString(), nullptr, x, y, x + 1.0);
        }
        // The suffix gives RAHMEN.FRM.OUT, so the input file is not overwritten.
        KxFrameFile::Write(path + QStringLiteral(".OUT"), frame, params, QStringLiteral("fuzz"), feedback);
        // The stamp list from LoadParams is still owned here after being added to the frame, and
        // is released only after the write.
        KxDrawBase::DeleteDrawItems(elements, 1);
    }
    host.ForgetReports();
    return 0;
}
