/*
 * Asks for the name of a profile layout file and has KxProfLayoutFile write the sheet's layout and
 * the two additional element lists there. Registration puts a services object in front of the
 * installed ones: it answers requests to save a profile layout and to count the bands of a file,
 * and hands the rest to its predecessor. SaveLayoutFile runs the sequence of starting name, modal
 * dialog, remembered choice and writing.
 */
#include "sheet/ui/KxSaveLayoutDialog.h"

#include "api/KxProfParam.h"
#include "app/KxDataFiles.h"
#include "files/KxPersistence.h"
#include "platform/KxCtrl.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxParamTexts.h"
#include "sheet/KxProfLayoutFile.h"
#include "sheet/KxSheetLayoutServices.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

namespace kxsavelayoutdialog
{
const QString kSection = QStringLiteral("ProfileLayoutDialog");
const QString kToLoad = QStringLiteral("TOLOAD");
constexpr int kScope = 2;
constexpr unsigned kStandardLayoutFile = 14;

/// The profile layout writer and band counter behind the sheets' layout services; the other services are those
/// installed before it.
class LayoutFileServices : public KxSheetLayoutServices
{
public:
    // Frame requests go on down the chain. KxSaveFrameDialog's services do the same with layout
    // requests, so both are reached whichever was installed first.
    int SavePlanFrameParams(KxDrawSheet* sheet) override { return previous ? previous->SavePlanFrameParams(sheet) : 0; }
    int SaveProfileLayoutParams(KxDrawSheet* sheet, KxProfParam* layout, tagDRAWDESC* chain1, tagDRAWDESC* chain2,
                                unsigned kind) override
    {
        // Both are dereferenced for the call below, so null must be caught here. The two chains
        // stay pointers and are passed on untested.
        if (!sheet || !layout) return 0;
        return KxSaveLayoutDialog::SaveLayoutFile(*sheet, *layout, chain1, chain2, kind, KxFeedback::Default());
    }
    int CountLayoutBands(const QString& file) override
    {
        // A count of 0 or less becomes -1, "unknown". KxSheetPropertiesDialog::OnOK then lets the
        // file pass, where a plain 0 would be refused as too few bands.
        const int bands = KxProfLayoutFile::CountBands(file);
        return bands > 0 ? bands : -1;
    }
    int ResolvePlaceholder(tagDRAWDESC** text, KxDrawSheet* sheet, double x, double y, const QString& a,
                           const QString& b, KxProfile* profile, double* r1, double* r2, double* r3) override
    {
        return previous ? previous->ResolvePlaceholder(text, sheet, x, y, a, b, profile, r1, r2, r3) : 0;
    }

    KxSheetLayoutServices* previous = nullptr;
};
} // namespace kxsavelayoutdialog

KXW_REGISTER_RESOURCES(KxSaveLayoutDialog)
{
    using namespace kxsavelayoutdialog;
    static LayoutFileServices services;
    // Installed once, in front of the services installed before (a second registration must not chain it twice).
    static bool installed = false;
    // Forwarding relies on `previous` being some other object; a second Install could close the
    // chain into a loop.
    if (!installed) services.previous = KxSheetLayoutServices::Install(&services);
    installed = true;
    (void)r;
}

KxSaveLayoutDialog::KxSaveLayoutDialog(const QString& name, kxw::Wnd* parent)
    : KxNoteFileDialog(0, QStringLiteral("PRM"), name, kOverwritePrompt, kxparamtexts::Text(kFilter), parent)
{
    m_bAllFiles = 0;
    m_pTitle = kxparamtexts::Text(kTitle);
    SetHelpID(kHelpId);
}

KxSaveLayoutDialog::~KxSaveLayoutDialog() = default;

QString KxSaveLayoutDialog::InfoText()
{
    // The layer name comes from the string table too, and replaces the placeholder in the
    // sentence.
    return kxw::Format(kxparamtexts::Text(kVisibleElements), kxparamtexts::Text(11820));
}

bool KxSaveLayoutDialog::OnInitDialog()
{
    const bool result = KxFileDialog::OnInitDialog();
    // Layout files are always UTF-8: the note takes the encoding row.
    CreateNote(kInfoId, InfoText());
    return result;
}

int KxSaveLayoutDialog::SaveLayoutFile(KxDrawSheet& sheet, KxProfParam& layout, const tagDRAWDESC* listA,
                                       const tagDRAWDESC* listB, unsigned layoutType, KxFeedback& feedback,
                                       kxw::Wnd* parent)
{
    using namespace kxsavelayoutdialog;
    KxPersistence* persist = KxServices::Get().GetPersist();
    QString path = GetFileNameOf(kStandardLayoutFile);
    // Loaded over the standard name, which remains the starting point when there is no persistence
    // object.
    if (persist) persist->LoadKey(kScope, kSection, kToLoad, &path);
    KxSaveLayoutDialog dialog(path, parent);
    if (dialog.DoModal() != IDOK) return 0;
    path = dialog.GetPathName();
    if (path.isEmpty()) return 0;
    // Reached only with a chosen path, and before the writing: the next dialog starts at this file
    // even if Write fails.
    if (persist) persist->SaveKey(kScope, kSection, kToLoad, &path, feedback);
    return KxProfLayoutFile::Write(path, sheet, layout, listA, listB, layoutType, KxStdFile::GetCommentLine(),
                                   feedback);
}
