// A drawing file (".M") of any bytes: its sheets appended to a drawing document, their viewports linked, and
// every sheet saved again into a file of its own.
#include "KxFuzzHost.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("PLAN.M"));
    {
        KxSilentFeedback feedback;
        KxDrawDoc doc(KxCoreServices::Get());
        if (doc.LoadMetaFile(path, 0, feedback) == 1) {
            std::vector<KxDrawSheet*> sheets;
            for (int i = 0; i < doc.GetSheetCount(-1); ++i)
                sheets.push_back(doc.GetSheet(i));
            kxfuzz::Require(!sheets.empty(), "a drawing file loaded without a sheet");
            doc.SaveMetaFile(path + QStringLiteral(".OUT"), 4, &sheets, 0, 0, 0, 0, feedback);
        }
    }
    host.ForgetReports();
    return 0;
}
