// KxDrawDoc: the NAS import of drawings as the user starts it: the files read, the import dialog run on their
// lists, and the plan it made added to the document.

#include "document/KxDrawDoc.h"

#include "files/KxFolders.h"
#include "imex/ui/KxNASLoadDialog.h"
#include "imex/ui/KxNASLoadSheet.h"
#include "nas/KxNASMap.h"
#include "nas/KxNASRead.h"
#include "nas/KxNASRecords.h"
#include "platform/KxIds.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

// Returns 1 only when the files were read, the user confirmed the dialog and it held a result
// sheet; a failed read or a cancelled dialog gives 0. The feature lists are freed on each of these
// paths.
int KxDrawDoc::LoadNASFile(const QStringList& paths, int sheetIndex)
{
    KxFeedback& feedback = KxFeedback::Default();
    KxNASFeatureLists lists;
    KxNASMapSummary summary;
    QString defaultCrs;
    QStringList functions, models, attributes, origins;
    KxNASMapRequest request;
    request.lines = true;
    request.texts = true;
    request.owners = true;
    request.lineFunctions = &functions;
    request.modelKinds = &models;
    request.attributeValues = &attributes;
    request.acquisitions = &origins;
    int imported = 0;
    KxFolders* folders = KxServices::Get().GetFolders();
    // Without the folder service the reader gets an empty folder name.
    const QString dataFolder = folders ? folders->GetDatFolder(1) : QString();
    if (ReadNASFiles(paths, lists, summary, defaultCrs, request, dataFolder, feedback)) {
        KxStringArray accuracy;
        for (const QString& value : attributes)
            accuracy.Add(value);
        KxNASLoadDialog dialog;
        dialog.SetDocument(this);
        KxNASLoadSheet& pages = dialog.GetSheet();
        pages.Plan().SetFileInfo(paths, sheetIndex, summary.crsList, defaultCrs, lists.extents, models, this);
        pages.Points().SetClassList(&summary.pointClasses, &accuracy);
        pages.Lines().SetClassList(&summary.lineClasses, &functions, &origins);
        pages.Texts().SetClassList(&summary.textClasses);
        pages.Owners().SetOwners(int(lists.owners.size()));
        // The dialog receives a pointer to the lists, not ownership of them, so they must outlive
        // it; they are freed only after its scope has ended.
        dialog.SetFeatures(&lists, paths);
        if (dialog.DoModal() == IDOK && dialog.GetResultSheet()) {
            KxDrawSheet* sheet = dialog.GetResultSheet();
            // A non-null result means the plan is new: ownership moves to the document and the
            // pointer it returns replaces the dialog's. On null, the result sheet is used as it
            // stands.
            if (std::unique_ptr<KxDrawSheet> made = dialog.TakeNewSheet()) {
                sheet = AddLoadedSheet(std::move(made));
                UpdateAllViews(nullptr, 0);
            }
            if (sheet) {
                sheet->SetModified(1);
                KxRect box;
                if (sheet->GetMinMaxBox(&box, 1, false)) sheet->FitEntireArea(box, 0, 0, feedback);
                // A negative index selects the last sheet: with four sheets after the import, -1
                // becomes 3. An index of 0 or more is kept.
                SetSheetIndex(sheetIndex >= 0 ? sheetIndex : GetSheetCount() - 1, 1, nullptr, 0);
                imported = 1;
            }
        }
    }
    // Lines do not own their vertices: they go first.
    for (const unsigned kind : {1u, 0u, 2u, 3u, 4u})
        KxNASRead::FreePtrArray(lists, kind);
    return imported;
}
