#pragma once
// KxSymbolDialog: "Symbol-Editor", the modal editor of the user's point symbols. It works on a private copy of the
// application's symbols (KxSymbols::CopySymbols): a list of the symbols that are not built in ("-99" to "99"), the
// storage scope of the shown symbol ("&Temporär", "&Lokal", "&Regional", "&Global", with " <->" for a writable and
// " <--" for a read-only scope and a relocation menu on a right click), new, copy, rename and delete, and the
// symbol's elements in a drawing control with a grid of 0.1 and a guide circle of radius 0.5 about the insertion
// point. The application's symbols stay untouched; the caller takes the copy after IDOK (TakeSymbols) and installs
// it.
//
// The drawing sheet is 2 x 2 units with the insertion point at its centre (1, 1): elements go in shifted by (+1, +1)
// and come back shifted by (-1, -1).
//
// Settings: section "SymbolDialog", keys "SYMBOLNO" (the symbol shown first) and "GRIDDRAW" (grid and circle),
// written on OK only.
//
// UI thread only.

#include "engine/ui/KxDataSetEditorOf.h"

#include <memory>

class KxFeedback;
class KxSymbol;
class KxSymbols;

class KxSymbolDialog : public KxDataSetEditorOf<KxSymbols, KxSymbol>
{
public:
    static constexpr unsigned kTemplateId = 10350;
    static constexpr int kList = 10372;
    static constexpr int kTemporaryRadio = 10373;
    static constexpr int kLocalRadio = 10374;
    static constexpr int kRegionalRadio = 10375;
    static constexpr int kGlobalRadio = 10376;
    static constexpr int kSymbolBar = 10371;
    static constexpr int kEditBar = 10370;
    static constexpr int kGrid = 10378;
    static constexpr int kCursorX = 10379;
    static constexpr int kCursorY = 10380;
    static constexpr int kControlFrame = 10381;
    static constexpr int kDxfImport = 10382;
    // Buttons of the two tool bars (their ids are also the strings of their tooltips).
    static constexpr unsigned kInsertLine = 10350;
    static constexpr unsigned kInsertSymbol = 10351;
    static constexpr unsigned kInsertText = 10352;
    static constexpr unsigned kUndo = 10353;
    static constexpr unsigned kRedo = 10354;
    static constexpr unsigned kNew = 10355;
    static constexpr unsigned kDelete = 10356;
    static constexpr unsigned kRename = 10357;
    static constexpr unsigned kCopy = 10358;
    // Messages (module "SymbDlg").
    static constexpr unsigned kCopyCaption = 10361;
    static constexpr unsigned kNewCaption = 10362;
    static constexpr unsigned kRenameCaption = 10363;
    static constexpr unsigned kUndoWarning = 10364;
    static constexpr unsigned kDeleteQuestion = 10365;
    static constexpr unsigned kTemporaryQuestion = 10366;
    static constexpr unsigned kScopeNames = 10367;
    static constexpr unsigned kReferenced = 10368;

    /// Copies the application's symbols; questions go to the feedback (null: the program's).
    explicit KxSymbolDialog(kxw::Wnd* parent = nullptr, KxFeedback* feedback = nullptr);

    /// The working copy; with detach the caller owns it from now on.
    KxSymbols* TakeSymbols(int detach);

    /// The shown symbol, or null.
    KxSymbol* ShownSymbol() const;

    KXW_DECLARE_MAP();

protected:
    const KxData* Application() const override;
    void StartSheet() override;
    void LoadSheet() override;
    bool AddEntryElements(tagDRAWDESC* chain, bool edited) override;
    SheetFrame Frame() const override;
    void ShowCurrent() override;
    bool AddNew(KxDataSet& set) override;
    bool AddCopy(KxDataSet& set) override;
    bool RefusesDelete() override;
    void RedrawControl() override;

private:
    static Ids MakeIds();
    void OnIdle();
    void OnUpdateDxfImport(kxw::CmdUI* ui);
    /// "&DXF-Import...": the import on a second copy, which becomes the working copy when the import ran.
    void OnDxfImport();

};
