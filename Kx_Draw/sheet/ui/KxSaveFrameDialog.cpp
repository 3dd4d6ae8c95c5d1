/*
 * Asks for the name of a frame file, remembers the choice in the settings and has KxFrameFile
 * write the drawing's frame with its parameters there. A services object, put in front of the ones
 * installed before when the resources are registered, routes a sheet's request to save its frame
 * parameters to SaveFrameFile. That method works out the starting name, runs the dialog modally
 * and reports 1 or 0. The dialog builds its note from the parameter set on construction and shows
 * it once the window is initialised.
 */
#include "sheet/ui/KxSaveFrameDialog.h"

#include "app/KxDataFiles.h"
#include "drawing/KxDrawBase.h"
#include "files/KxPersistence.h"
#include "plangen/KxFrameFile.h"
#include "platform/KxCtrl.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxFrameValues.h"
#include "sheet/KxParams.h"
#include "sheet/KxSheetLayoutServices.h"
#include "sheet/ui/KxFrameDialogTexts.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

namespace kxsaveframedialog
{
const QString kSection = QStringLiteral("PlanFrameDialog");
const QString kToLoad = QStringLiteral("TOLOAD");
constexpr int kReadScope = 2;
constexpr int kWriteScope = 1;
constexpr unsigned kStandardFrameFile = 13;

/// The plan frame task's writer of frame files behind the sheets' layout services; the other services are those
/// installed before it.
class FrameFileServices : public KxSheetLayoutServices
{
public:
    int SavePlanFrameParams(KxDrawSheet* sheet) override
    {
        // A null sheet and a sheet without a frame layout both end in 0, the same answer as a
        // cancelled dialog, so the caller cannot tell these cases apart.
        KxParams* params = sheet ? sheet->GetFrameLayout() : nullptr;
        if (!params) return 0;
        return KxSaveFrameDialog::SaveFrameFile(*sheet, *params, KxFeedback::Default());
    }
    int SaveProfileLayoutParams(KxDrawSheet* sheet, KxProfParam* layout, tagDRAWDESC* chain1, tagDRAWDESC* chain2,
                                unsigned kind) override
    {
        return previous ? previous->SaveProfileLayoutParams(sheet, layout, chain1, chain2, kind) : 0;
    }
    // Without a predecessor the answer is -1, an unknown number of bands.
    // KxSheetPropertiesDialog::OnOK skips its check for a negative count, while 0 would make it
    // refuse the file for a set with profiles.
    int CountLayoutBands(const QString& file) override { return previous ? previous->CountLayoutBands(file) : -1; }
    int ResolvePlaceholder(tagDRAWDESC** text, KxDrawSheet* sheet, double x, double y, const QString& a,
                           const QString& b, KxProfile* profile, double* r1, double* r2, double* r3) override
    {
        return previous ? previous->ResolvePlaceholder(text, sheet, x, y, a, b, profile, r1, r2, r3) : 0;
    }

    // The next link of the chain, not owned. It is null until the registration below sets it, so
    // each forwarding method tests it first.
    KxSheetLayoutServices* previous = nullptr;
};
} // namespace kxsaveframedialog

KXW_REGISTER_RESOURCES(KxSaveFrameDialog)
{
    using namespace kxsaveframedialog;
    // Static, because the installed pointer must stay valid after this function has returned.
    static FrameFileServices services;
    // Installed once, in front of the services installed before (a second registration must not chain it twice).
    static bool installed = false;
    // Chaining twice could lead `previous` back to this object, and a forwarded call would then
    // never end.
    if (!installed) services.previous = KxSheetLayoutServices::Install(&services);
    installed = true;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxSaveFrameDialog::kTitle, QStringLiteral("Rahmenparameter speichern"));
    r.AddString(module, KxSaveFrameDialog::kVisibleElements,
                QStringLiteral("Es werden nur die momentan sichtbaren Elemente (die nicht auf den Layern %s und %s "
                               "liegen) gespeichert."));
    r.AddString(module, KxSaveFrameDialog::kCellElements,
                QString::fromUtf8("Die momentan sichtbaren Elemente werden in die Kopf- und Fußzeile (Planrand oben "
                                  "und unten) in je %Id Zellen gespeichert."));
}

KxSaveFrameDialog::KxSaveFrameDialog(const QString& name, const KxParams& params, kxw::Wnd* parent)
    : KxNoteFileDialog(0, QString(), name, kOverwritePrompt, kxframedlg::Text(kxframedlg::kFrameFilter), parent),
      m_info(InfoText(params))
{
    m_bAllFiles = 0;
    m_pTitle = kxframework::Text(kTitle, QStringLiteral("Rahmenparameter speichern"));
    SetHelpID(kHelpId);
}

KxSaveFrameDialog::~KxSaveFrameDialog() = default;

QString KxSaveFrameDialog::InfoText(const KxParams& params)
{
    // Value 53 decides between the texts: at 5 the note names the cells, with value 60 as their
    // number, so 3 there gives "in je 3 Zellen". The count is widened to 64 bits for the %Id in
    // the text.
    if (kxframevalues::Integer(params, 53) == 5)
        return kxw::Format(
            kxframework::Text(kCellElements, QString::fromUtf8("Die momentan sichtbaren Elemente werden in die Kopf- "
                                                               "und Fußzeile (Planrand oben und unten) in je %Id "
                                                               "Zellen gespeichert.")),
            std::int64_t(kxframevalues::Integer(params, 60)));
    return kxw::Format(
        kxframework::Text(kVisibleElements, QStringLiteral("Es werden nur die momentan sichtbaren Elemente (die nicht "
                                                           "auf den Layern %s und %s liegen) gespeichert.")),
        QStringLiteral("RAHMEN"), QStringLiteral("GITTER"));
}

bool KxSaveFrameDialog::OnInitDialog()
{
    // The file dialog sets itself up first; the note is then added to the finished window.
    const bool result = KxFileDialog::OnInitDialog();
    // Frame files have no text encoding to choose: the note takes the encoding row.
    CreateNote(kInfoId, m_info);
    return result;
}

int KxSaveFrameDialog::SaveFrameFile(const KxDrawBase& drawing, KxParams& params, KxFeedback& feedback,
                                     kxw::Wnd* parent)
{
    using namespace kxsaveframedialog;
    KxPersistence* persist = KxServices::Get().GetPersist();
    QString path = GetFileNameOf(kStandardFrameFile);
    if (path.isEmpty()) path = QStringLiteral("STANDARD.FRM");
    // The default name is already in `path` at this point, so it stands when there is no
    // persistence object.
    if (persist) persist->LoadKey(kReadScope, kSection, kToLoad, &path);
    KxSaveFrameDialog dialog(path, params, parent);
    if (dialog.DoModal() != IDOK) return 0;
    path = dialog.GetPathName();
    if (path.isEmpty()) return 0;
    // The choice is stored before the file is written, so a failed write still changes where the
    // next dialog starts. A cancelled dialog has returned earlier and leaves the setting alone.
    if (persist) persist->SaveKey(kWriteScope, kSection, kToLoad, &path, feedback);
    // Only kFailed counts as a failure; each other result of Write is reported as 1.
    return KxFrameFile::Write(path, drawing, params, KxStdFile::GetCommentLine(), feedback) == KxFrameFile::kFailed ? 0
                                                                                                                    : 1;
}
