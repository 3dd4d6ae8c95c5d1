// KxPlanDocument: opening, saving and closing drawings: the load and save commands with their dialogs, the opening of
// a drawing file as the document and the question before the document closes.

#include "document/ui/KxPlanDocument.h"

#include "document/ui/KxDrawDocViews.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "data/KxOverFrameLink.h"
#include "document/KxDrawArchivePack.h"
#include "document/KxDrawArchiveUnpack.h"
#include "document/KxDrawDocOpenTexts.h"
#include "imex/ui/KxDXFLoadDialog.h"
#include "document/KxDrawFileNames.h"
#include "document/ui/KxDrawFrame.h"
#include "engine/ui/KxSheetView.h"
#include "files/KxFileAPI.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxQueryBox.h"
#include "imex/ui/KxDrawLoadDialog.h"
#include "imex/ui/KxDrawSaveDialog.h"
#include "platform/KxIds.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxOverFrame.h"
#include "sheet/KxDrawSheet.h"
#include "api/KxProfilePool.h"
#include "api/KxProfileSet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <vector>

namespace
{
/// The load dialog's file type of DXF files.
constexpr int kDrawOpenDxfType = 2;
/// The load dialog's file types of NAS (ALKIS) and OKSTRA files.
constexpr int kDrawOpenNASType = 3;
constexpr int kDrawOpenOkstraType = 4;
// Core setting that goes into the choice of the drawing extension, the default name and the
// hand-over target.
constexpr unsigned kDrawOpenSaveMF = 36;
const char* const kDrawOpenSection = "DrawDoc";

int DrawOpenSaveMF()
{
    return KxCoreServices::Get().GetSetting(kDrawOpenSaveMF);
}

QString DrawOpenModule()
{
    return QStringLiteral("DrawDoc");
}

// Loading and saving keep their file types under separate keys, so that a save in one type does
// not change the type the load dialog starts with.
QString DrawOpenTypeKey(int save)
{
    return save ? QStringLiteral("FileTypeSave") : QStringLiteral("FileTypeLoad");
}
} // namespace

// ---- Settings and names ------------------------------------------------------------------------------------------

void KxPlanDocument::LoadFileType(int save)
{
    // Without a persistence service the member keeps the value it has.
    if (KxPersistence* persist = KxServices::Get().GetPersist())
        persist->LoadKey(1, QString::fromLatin1(kDrawOpenSection), DrawOpenTypeKey(save),
                         save ? &m_nFileTypeSave : &m_nFileTypeLoad);
}

void KxPlanDocument::SaveFileType(int save)
{
    if (KxPersistence* persist = KxServices::Get().GetPersist())
        persist->SaveKey(1, QString::fromLatin1(kDrawOpenSection), DrawOpenTypeKey(save),
                         save ? &m_nFileTypeSave : &m_nFileTypeLoad);
}

// Passes the open projects' paths and names to DefaultSaveName together with the current file
// name, the working folder and the text for an untitled drawing.
QString KxPlanDocument::DefaultDrawingName() const
{
    QStringList paths;
    QStringList names;
    if (KxDrawApp* app = KxDrawApp::GetDrawApp()) {
        for (int i = 0; i < app->GetCoorDocCount(); ++i) {
            KxCoorDoc* doc = app->GetCoorDoc(i);
            // A null project still adds an empty entry to both lists, so that one index means the
            // same project in each.
            paths << (doc ? doc->GetPathName() : QString());
            names << (doc ? doc->GetBase()->GetName(0) : QString());
        }
    }
    return KxDrawFileNames::DefaultSaveName(m_strFileName, paths, names, QDir::currentPath(),
                                            kxw::StringTable::Load(kxdrawopen::kUntitled), DrawOpenSaveMF());
}

// ---- Loading -----------------------------------------------------------------------------------------------------

int KxPlanDocument::LoadArchive(const QString& archive, QString* loaded)
{
    KxDrawArchiveUnpack unpack(archive);
    KxFeedback& feedback = KxFeedback::Default();
    // -1 stands for a failed unpacking and 0 for an archive without a drawing that loads.
    // LoadDrawingFiles ends its series on -1 but goes on to the next file after 0.
    if (!unpack.Unpack(feedback)) return -1;
    const QString drawing = unpack.FindDrawing(DrawOpenSaveMF());
    if (drawing.isEmpty() || !LoadMetaFile(drawing, 0, KxFeedback::Default())) return 0;
    *loaded = drawing;
    // Comes after the load because the drawing is read from the unpacked files; an archive whose
    // drawing did not load gets no offer.
    unpack.OfferDelete(feedback);
    return 1;
}

// Returns how many files were loaded, or -1 as soon as an archive cannot be unpacked. A file that
// fails otherwise is just not counted: three paths of which the second does not load give 2.
int KxPlanDocument::LoadDrawingFiles(const QStringList& paths)
{
    int added = 0;
    for (const QString& path : paths) {
        QString loaded;
        if (KxDrawFileNames::KindOf(path) == KxDrawFileNames::kOpenArchive) {
            const int result = LoadArchive(path, &loaded);
            if (result < 0) return -1;
            // Only the first path names the document. LoadDrawings has set a name derived from the
            // archive before; here the drawing found inside replaces it.
            if (result > 0 && path == paths.first()) m_strFileName = loaded;
            added += result;
            continue;
        }
        if (LoadMetaFile(path, 0, KxFeedback::Default())) ++added;
    }
    return added;
}

int KxPlanDocument::LoadDXFFiles(const QStringList& paths)
{
    // One file after the other, each with its pre-scan and dialog; a cancelled dialog ends the series.
    int added = 0;
    for (const QString& path : paths) {
        // The break keeps the files imported so far, and their number tells the caller whether
        // there is a new sheet to show.
        if (!KxDXFLoadDialog::ImportDrawing(*this, path)) break;
        ++added;
    }
    return added;
}

// Remembers the chosen type and first path, then branches by type: NAS, OKSTRA, DXF, or drawing
// files and archives as type 1. Returns 0 when the dialog is cancelled.
int KxPlanDocument::LoadDrawings()
{
    if (!KxDrawDocViews::ClearTask(*this)) return 0;
    LoadFileType(0);
    KxDrawLoadDialog dialog(m_strFileName, m_nFileTypeLoad, 1);
    if (dialog.DoModal() != IDOK) return 0;
    const QStringList paths = dialog.GetChosenPaths();
    m_nFileTypeLoad = dialog.GetChosenFileType();
    if (!paths.isEmpty()) {
        m_strFileName = paths.first();
        // The archive's own name is not kept, since m_strFileName names a drawing; it gets the
        // extension that the core setting selects.
        if (KxDrawFileNames::KindOf(m_strFileName) == KxDrawFileNames::kOpenArchive)
            m_strFileName =
                KxDrawFileNames::WithExtension(m_strFileName, KxDrawFileNames::DrawingExtension(DrawOpenSaveMF()));
    }
    if (m_nFileTypeLoad == kDrawOpenNASType) {
        // All files go into one plan; the dialog and the reader have said what there was to say.
        LoadNASFile(paths, -1);
        SaveFileType(0);
        return 1;
    }
    if (m_nFileTypeLoad == kDrawOpenOkstraType) {
        // The file has said what there was to say (8003 without the class library).
        const int before = GetSheetCount();
        // Only the first chosen path is read for OKSTRA.
        if (!paths.isEmpty()) LoadOkstraFile(paths.first());
        SaveFileType(0);
        // Success is measured by the sheet count and not by the call's result, so an empty choice
        // or a cancelled dialog gives 0.
        return GetSheetCount() > before ? 1 : 0;
    }
    if (m_nFileTypeLoad != 1 && m_nFileTypeLoad != kDrawOpenDxfType) {
        // Other imports are not part of this build.
        QueryBox(DrawOpenModule(), 0, 1065, 0, kxdrawopen::kNotAvailable, dialog.GetPathName());
        SaveFileType(0);
        return 0;
    }
    // Taken before loading, this is the index the first new sheet will get: with four sheets
    // present it is 4, and that sheet becomes current afterwards.
    const int first = GetSheetCount();
    if (m_nFileTypeLoad == kDrawOpenDxfType) {
        // The import dialog has said what there was to say (12420, its own failures); a cancel says nothing.
        if (LoadDXFFiles(paths) > 0) SetSheetIndex(first, 1, nullptr, 0);
        SaveFileType(0);
        return 1;
    }
    const int added = LoadDrawingFiles(paths);
    // Neither this exit nor the one for zero files reaches SaveFileType, so the stored file type
    // changes only after a successful load of drawing files.
    if (added < 0) return 0;
    if (added == 0) {
        NothingDone(DrawOpenModule());
        return 0;
    }
    SetSheetIndex(first, 1, nullptr, 0);
    SaveFileType(0);
    return 1;
}

int KxPlanDocument::OnOpenDocument(const QString& path)
{
    const KxDrawFileNames::OpenKind kind = KxDrawFileNames::KindOf(path);
    // Checked before the base class opens anything, so a foreign extension ends here with the
    // document's name and file type unchanged.
    if (kind == KxDrawFileNames::kOpenForeign) {
        QueryBox(DrawOpenModule(), 0, 1085, 1, kxdrawopen::kForeignExtension);
        return 0;
    }
    if (!KxDocument::OnOpenDocument(path)) return 0;
    QString loaded = path;
    if (kind == KxDrawFileNames::kOpenArchive) {
        // Here a failed unpacking and an archive without a loadable drawing are both fatal, unlike
        // in LoadDrawingFiles, because this one file is the whole document.
        if (LoadArchive(path, &loaded) <= 0) return 0;
    } else if (!LoadMetaFile(path, 0, KxFeedback::Default())) {
        return 0;
    }
    // For an archive, loaded is the drawing found inside it, otherwise the path itself, so the
    // document is named after the drawing.
    m_strFileName = KxDrawFileNames::WithExtension(loaded, QString());
    m_nFileTypeLoad = 1;
    ActivateDrawFrame();
    UpdateAllViews(nullptr, kHintRedraw);
    kxw::Trace(QStringLiteral("DrawDoc.OnOpenDocument=%s"), loaded);
    return 1;
}

// ---- Saving ------------------------------------------------------------------------------------------------------

int KxPlanDocument::WriteSheets(int type, const QString& target, int openMode, std::vector<KxDrawSheet*>* sheets,
                           int handover)
{
    if (type == 1) return SaveMetaFile(target, openMode, sheets, 0, 1, handover, 0, KxFeedback::Default());
    // The version doubles as the test for DXF types. A negative one passes the type on to the
    // OKSTRA check below, where any type but 5 writes nothing and returns 0.
    const int version = KxDrawFileNames::DxfVersionOfType(type);
    if (version >= 0) return SaveSheetsToDxf(target, sheets, version, handover);
    if (type != 5) return 0;
    // OKSTRA takes the current sheet, and only a site plan.
    return SaveOkstraFile(target, GetSheet(-1));
}

int KxPlanDocument::CreateArchive(const QString& archivePath, const QString& drawingFile, const QString& tempFolder,
                             int fileType, const std::vector<KxDrawSheet*>& sheets)
{
    return KxDrawArchivePack::Create(archivePath, drawingFile, tempFolder, fileType, sheets, Services(),
                                     KxFeedback::Default());
}

// Writes the selected or all sheets to the file chosen in the dialog. A hand-over writes the
// drawing into a temporary folder first and then packs it into the chosen file. Returns 1 only
// when each of these steps succeeded.
int KxPlanDocument::SaveDrawings(int handover)
{
    m_strFileName = DefaultDrawingName();
    std::vector<KxDrawSheet*> sheets;
    // Without a sheet list nothing is checked: the current sheet is the selection.
    if (!GetSelSheets(&sheets, 0, 1) && GetSheet(-1)) sheets.push_back(GetSheet(-1));
    // A file type of 0 is the sign SaveModified sets before calling: the dialog then starts with
    // type 1 and the stored type is neither read nor written. It is noted here because the member
    // is overwritten below.
    const bool persisted = m_nFileTypeSave != 0;
    if (persisted)
        LoadFileType(1);
    else
        m_nFileTypeSave = 1;
    KxDrawSaveDialog dialog(m_strFileName, m_nFileTypeSave, static_cast<int>(sheets.size()), GetSheetCount());
    if (handover) {
        dialog.SetTitle(kxw::StringTable::Load(kxdrawopen::kHandoverTitle));
        dialog.SetFilter(kxw::StringTable::Load(kxdrawopen::kHandoverFilter));
    }
    if (dialog.DoModal() != IDOK) return 0;
    const int openMode = dialog.GetWriteMode();
    const QString chosen = dialog.GetPathName();
    const int type = dialog.GetChosenFileType();
    // Name and type are taken over before writing, so they stay as chosen even when the write
    // fails.
    m_strFileName = chosen;
    m_nFileTypeSave = type;
    if (persisted) SaveFileType(1);

    // Without a hand-over the target is the chosen file. With one, chosen is the archive and
    // target the drawing in the temporary folder, so the two must not be swapped in CreateArchive.
    QString target = chosen;
    const QString tempFolder = handover ? KxFileAPI::CreateTempDir() : QString();
    if (handover) {
        if (tempFolder.isEmpty()) return 0;
        target = KxDrawFileNames::HandoverTarget(tempFolder, chosen, type, DrawOpenSaveMF());
    }
    if (dialog.GetAllSheets() && !GetAllSheets(&sheets, true)) {
        for (int i = 0; i < GetSheetCount(); ++i)
            sheets.push_back(GetSheet(i));
    }
    // The current index is noted before writing and set again after a successful save, so the user
    // returns to the same sheet.
    const int current = GetSheetIndex();
    int saved = WriteSheets(type, target, openMode, &sheets, handover);
    if (saved && handover) saved = CreateArchive(chosen, target, tempFolder, type, sheets);
    // Stands before the check of saved so that the temporary folder is removed after a failure
    // too, and after CreateArchive, which takes its files from there.
    if (handover) KxFileAPI::DeleteTheFolder(tempFolder, 0, 0, 0, nullptr, 0, nullptr, 1, KxFeedback::Default());
    if (!saved) return 0;
    SetSheet(current);
    return 1;
}

// ---- Closing -----------------------------------------------------------------------------------------------------

void KxPlanDocument::ActivateDrawFrame()
{
    // Does nothing when there is no frame, when its widget is not an MDI window or when that
    // window is in no area.
    KxDrawFrame* frame = KxDrawDocViews::Frame(*this);
    auto* child = frame ? qobject_cast<QMdiSubWindow*>(frame->GetWidget()) : nullptr;
    if (child && child->mdiArea()) child->mdiArea()->setActiveSubWindow(child);
}

// Returns 1 when closing may go on and 0 when it must stop. Only modified profile sets without
// pointer status count; if there are none, no question appears.
int KxPlanDocument::AskProfilesNotStored()
{
    std::vector<KxProfileSet*> changed;
    for (int i = 0; i < GetSheetCount(); ++i) {
        KxProfileSet* set = GetSheet(i)->GetProfileSet();
        if (set && !set->HasPtrStatus() && set->GetModified()) changed.push_back(set);
    }
    if (changed.empty()) return 1;
    const std::int64_t answer = QueryBox(DrawOpenModule(), 0, 1100, 1, kxdrawopen::kProfilesNotStored,
                                         static_cast<std::int64_t>(changed.size()));
    if (answer == 1) {
        KxProfilePool* pool = GetProfilePool(true);
        pool->ExportProfiles(changed, 0, KxFeedback::Default());
        pool->CloseExport();
        // The projects took the plans' profiles: they are saved now, before the drawing closes.
        if (auto* frame = dynamic_cast<KxOverFrame*>(KxOverFrameLink::Get())) frame->OnAllSave();
        return 1;
    }
    // Answer 1 has exported the profiles above; -2 goes on without storing them, and any other
    // answer stops the closing.
    return answer == -2 ? 1 : 0;
}

// Replaces the whole selection: for {0, 2} of four sheets, 0 and 2 are selected while 1 and 3 are
// deselected.
void KxPlanDocument::CheckChangedSheets(const std::vector<int>& changed)
{
    const int count = GetSheetCount();
    for (int i = 0; i < count; ++i)
        SelectSheet(i, std::find(changed.begin(), changed.end(), i) != changed.end() ? 1 : 0);
}

// Returns 1 when the document may close. Profiles come first, then each sheet's frame and layout,
// then the drawing itself; a refusal at any stage returns 0 and skips the later ones.
int KxPlanDocument::SaveModified()
{
    const int count = GetSheetCount();
    const int current = GetSheetIndex();
    if (count > 0) {
        if (!AskProfilesNotStored()) return 0;
        KxFeedback& feedback = KxFeedback::Default();
        KxSheetView* list = KxDrawDocViews::SheetView(*this);
        for (int i = 0; i < count; ++i) {
            KxDrawSheet* sheet = GetSheet(i);
            if (!sheet->SaveModifiedFrame(i, list, feedback) || !sheet->SaveModifiedLayout(i, list, feedback)) return 0;
        }
    }
    // Asks again after each save, because the user may have written only some of the changed
    // sheets. The loop ends when none is left or the user declines.
    while (GetSheetModifiedCount() > 0) {
        ActivateDrawFrame();
        std::vector<KxDrawSheet*> sheets;
        for (int i = 0; i < GetSheetCount(); ++i)
            sheets.push_back(GetSheet(i));
        const KxDrawFileNames::ChangedSheets changed = KxDrawFileNames::ListChanged(sheets);
        // The changed sheets become the selection, which SaveDrawings then picks up as the sheets
        // to save.
        CheckChangedSheets(changed.indices);
        // The single-sheet text takes the first changed index, so it relies on ListChanged finding
        // the sheet that the loop condition counted.
        const std::int64_t answer =
            count == 1 ? QueryBox(DrawOpenModule(), kxdrawopen::kHelpLoad, 1100, 1, kxdrawopen::kSaveOneSheet,
                                  GetSheetName(changed.indices.front()))
                       : QueryBox(DrawOpenModule(), kxdrawopen::kHelpLoad, 1100, 1, kxdrawopen::kSaveSheets, count,
                                  static_cast<int>(changed.indices.size()), changed.list);
        if (answer != 1) {
            // Undoes the selection made for the question, leaving just the sheet that was current;
            // -2 then closes without saving.
            CheckChangedSheets({current});
            return answer == -2 ? 1 : 0;
        }
        m_nFileTypeSave = 0;
        if (!SaveDrawings(0)) return 0;
    }
    return 1;
}
