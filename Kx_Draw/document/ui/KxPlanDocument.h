#pragma once
// KxPlanDocument: the drawing document as the plan window has it - a drawing file or hand-over archive opened as
// the document, loading and saving through the dialogs, the question before it closes with changed sheets, the
// command "Neuer Plan" and the commands of the plan window's menu (its message map; KxPlanDocumentOpen.cpp,
// KxPlanDocumentNewSheet.cpp, KxPlanDocumentCommands.cpp). The document template makes it; the sheet list and
// the drawing files are KxDrawDoc's (document/).

#include "document/KxDrawDoc.h"

class KxPlanDocument : public KxDrawDoc
{
public:
    /// A document of the running program, drawn with its services.
    KxPlanDocument();

    /// Loads the drawing file (".M", ".MF", a name without extension) or hand-over archive (".MFZ") as the
    /// document; another extension is refused (message 31374) and leaves the document as it was. 0 when nothing
    /// was loaded.
    int OnOpenDocument(const QString& path) override;
    /// Asks before the document closes with changed sheets; 1 allows closing.
    int SaveModified() override;
    /// The command "Laden"; 1 when a load was carried out.
    int LoadDrawings();
    /// 0 "Speichern", 1 "Speichern zur Weitergabe"; 1 when saved.
    int SaveDrawings(int handover);
    /// The command "Neuer Plan": a new empty sheet from the new-sheet dialog, made current. 1 when made.
    int CreateNewSheet();

    // ---- Commands of the plan window's menu and their update handlers (KxDrawDoc::kCmd...) -------------------------

    void OnFileSave();
    void OnFileTransfer();
    void OnDeletePlan();
    void OnDeleteSelected();
    void OnRemove();
    void OnLoadScene();
    void OnRemoveScene();
    void OnSaveFrame();
    void OnSaveLayout();
    void OnProfileImpo();
    void OnProfileExpo();
    void OnProfileDisconnect();
    void OnProfileNew();
    void OnViewSettings();
    void OnSnapType();
    void OnViewExact();
    void OnLayerDirect();
    void OnUpdateHasPlanUI(kxw::CmdUI* ui);
    void OnUpdateRemoveUI(kxw::CmdUI* ui);
    void OnUpdateHasSelectedUI(kxw::CmdUI* ui);
    void OnUpdateExactUI(kxw::CmdUI* ui);
    void OnUpdateDirectUI(kxw::CmdUI* ui);
    void OnUpdateSceneUI(kxw::CmdUI* ui);
    void OnUpdateRemSceneUI(kxw::CmdUI* ui);
    void OnUpdateSaveFrameUI(kxw::CmdUI* ui);
    void OnUpdateSaveLayoutUI(kxw::CmdUI* ui);
    void OnUpdateProfOpenUI(kxw::CmdUI* ui);
    void OnUpdateProfNewUI(kxw::CmdUI* ui);
    void OnUpdateProfSCSLoadUI(kxw::CmdUI* ui);
    void OnUpdateProfSCSSaveUI(kxw::CmdUI* ui);
    void OnUpdateProfSelPtUI(kxw::CmdUI* ui);
    void OnUpdateProfPtUI(kxw::CmdUI* ui);
    void OnUpdateProfSelUI(kxw::CmdUI* ui);
    void OnUpdateProfSelHZUI(kxw::CmdUI* ui);
    void OnUpdateProfSelHZEllUI(kxw::CmdUI* ui);
    void OnUpdateProfEllingUI(kxw::CmdUI* ui);

    /// Writes a site plan as an OKSTRA plan through "Speichere OKSTRA-Daten"; the writer's result, 0 after Cancel
    /// and for a sheet that is no site plan (12435).
    int SaveOkstraFile(const QString& path, KxDrawSheet* sheet);
    /// Opens and pre-reads an OKSTRA file and draws its plan objects into a new plan through "Lade OKSTRA-Daten";
    /// 1 when the plan was added. 0 when opening fails (the file's message, 8003 without the class library), after
    /// Cancel and when nothing was drawn.
    int LoadOkstraFile(const QString& path);

    KXW_DECLARE_MAP();

private:
    /// Before a new sheet: while the sheet border is off and every sheet has elements, asks whether to switch it
    /// on (12425); 0 when the user cancels.
    int AskSheetArea();

    // ---- Opening and saving ----------------------------------------------------------------------------------------


    /// Loads the chosen drawing files and archives in order; the number of files that added sheets, -1 when an
    /// archive could not be unpacked (the files before it stay loaded).
    int LoadDrawingFiles(const QStringList& paths);
    /// Imports the chosen DXF files as new plans in order (KxDXFLoadDialog); the number of plans added.
    int LoadDXFFiles(const QStringList& paths);
    /// Unpacks the archive through the load-archive dialog beside itself and loads its drawing file; after a
    /// successful load the archive is deleted only with the user's consent. 1 loaded, 0 nothing added, -1 unpacking failed or
    /// cancelled. `loaded` receives the drawing file's path.
    int LoadArchive(const QString& archive, QString* loaded);
    /// Registers and loads the persisted file type of the load (`save` 0) or save dialog.
    void LoadFileType(int save);
    void SaveFileType(int save);
    /// The name the save dialog proposes (drawing file, last project, "Unbenannt"), with the drawing extension.
    QString DefaultDrawingName() const;
    /// Writes the sheets in the save type; 1 when written.
    int WriteSheets(int type, const QString& target, int openMode, std::vector<KxDrawSheet*>* sheets, int handover);
    /// The DXF export of the sheets: the checks of the sheets, the notice on several plans side by side (12419),
    /// the export sheet and the writer (KxDrawDoc::SaveToDxf) with the program's feedback; 1 when written.
    int SaveSheetsToDxf(const QString& target, std::vector<KxDrawSheet*>* sheets, int version, int handover);
    /// Packs the hand-over archive from the file written into the temporary folder, with the sheets' images and,
    /// for a drawing file (type 1), the data sets chosen in the hand-over dialog; 1 when written.
    int CreateArchive(const QString& archivePath, const QString& drawingFile, const QString& tempFolder, int fileType,
                      const std::vector<KxDrawSheet*>& sheets);
    /// Makes the plan window the active window of the main frame's window area.
    void ActivateDrawFrame();
    /// SaveModified's question about profile plans whose data are not stored back; 0 when closing must stop.
    int AskProfilesNotStored();
    /// The sheets' check marks follow their changed state (as far as a sheet list exists).
    void CheckChangedSheets(const std::vector<int>& changed);

    // ---- Commands ----------------------------------------------------------------------------------------------------

    /// The indices of the sheets, ascending.
    std::vector<int> IndicesOf(const std::vector<KxDrawSheet*>& sheets) const;
    /// Asks the deletion question (text, hint when a viewport shows one of them) and deletes the sheets.
    void DeleteSheetsAsked(const std::vector<KxDrawSheet*>& sheets, const QString& question, unsigned hintId);
};
