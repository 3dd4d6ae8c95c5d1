#pragma once
// KxDataSetEditorDialog: what the editors of a working copy of the application's line types (KxLineDialog) and
// symbols (KxSymbolDialog) share. Both show the entries that are not built in in a drop list, the storage scope of
// the shown entry in four radios (with a relocation menu on a right click), the entry's elements in a drawing control
// with a grid, and two tool bars: insert line, symbol and text, undo and redo; new, copy, rename and delete. The
// editor says what differs by store: its ids and strings (Ids), its working copy, which entries are listed, how the
// sheet's edits go into the shown entry and how an entry comes onto the sheet, the new and the copied entry, and what
// stops a deletion.
//
// Settings: the editor's section with the shown entry's name under its own key and "GRIDDRAW", written on OK only.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "geometry/KxRect.h"
#include "objects/ui/KxDataScopeRadios.h"
#include "objects/ui/KxDataSetList.h"
#include "objects/ui/KxPlacedToolBar.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <memory>

class KxData;
class KxDataSet;
class KxFeedback;
class KxSymbolGridCtrl;
class QAction;
struct tagDRAWDESC;

namespace kxw
{
class CmdUI;
class DataExchange;
class Dlg;
class ResourceRegistry;
}

class KxDataSetEditorDialog : public KxDialog
{
public:
    /// The ids and strings of one editor.
    struct Ids
    {
        unsigned templateId = 0;
        /// The string module of its questions and its settings section.
        QString module;
        QString section;
        /// The settings key of the entry shown first.
        QString nameKey;
        int list = 0;
        int temporaryRadio = 0;
        int editBar = 0;
        int itemBar = 0;
        int cursorX = 0;
        int cursorY = 0;
        int controlFrame = 0;
        int grid = 0;
        /// 1: the list's names stand right-aligned.
        int rightAlign = 0;
        /// Names from -99 to this number are reserved for the built-in entries.
        int builtInLast = 0;
        // The buttons of the two tool bars.
        unsigned insertLine = 0;
        unsigned insertSymbol = 0;
        unsigned insertText = 0;
        unsigned undo = 0;
        unsigned redo = 0;
        unsigned newEntry = 0;
        unsigned copy = 0;
        unsigned rename = 0;
        unsigned remove = 0;
        // Captions and questions.
        unsigned newCaption = 0;
        unsigned copyCaption = 0;
        unsigned renameCaption = 0;
        unsigned deleteQuestion = 0;
        unsigned temporaryQuestion = 0;
        unsigned scopeNames = 0;
        unsigned undoWarning = 0;
        /// Makes the DXF name of a new entry's name.
        QString (*makeDxfName)(const QString&) = nullptr;
    };
    /// The ids of an editor class that names its ids as both editors do (kList, kNew, kCopyCaption, ...), with the id
    /// of its entry tool bar.
    template <class Editor>
    static Ids IdsOf(int itemBar)
    {
        Ids ids;
        ids.templateId = Editor::kTemplateId;
        ids.list = Editor::kList;
        ids.temporaryRadio = Editor::kTemporaryRadio;
        ids.editBar = Editor::kEditBar;
        ids.itemBar = itemBar;
        ids.cursorX = Editor::kCursorX;
        ids.cursorY = Editor::kCursorY;
        ids.controlFrame = Editor::kControlFrame;
        ids.grid = Editor::kGrid;
        ids.insertLine = Editor::kInsertLine;
        ids.insertSymbol = Editor::kInsertSymbol;
        ids.insertText = Editor::kInsertText;
        ids.undo = Editor::kUndo;
        ids.redo = Editor::kRedo;
        ids.newEntry = Editor::kNew;
        ids.copy = Editor::kCopy;
        ids.rename = Editor::kRename;
        ids.remove = Editor::kDelete;
        ids.newCaption = Editor::kNewCaption;
        ids.copyCaption = Editor::kCopyCaption;
        ids.renameCaption = Editor::kRenameCaption;
        ids.deleteQuestion = Editor::kDeleteQuestion;
        ids.temporaryQuestion = Editor::kTemporaryQuestion;
        ids.scopeNames = Editor::kScopeNames;
        ids.undoWarning = Editor::kUndoWarning;
        return ids;
    }
    /// The picture of the editors' warnings.
    static constexpr unsigned kWarningPicture = 1085;

    /// Registers the pictures of both tool bars and the strings that every editor words alike (the insert, undo,
    /// redo and rename tooltips and the scope names) under the editor's ids.
    static void RegisterShared(kxw::ResourceRegistry& r, const QString& module, const Ids& ids);
    /// The template's first rows (dialog units): the list `listWidth` wide, the entry bar at barX, the group
    /// "Speicherort" at scopeX with its four radios `radioWidth` wide, and the group "Bearbeiten" with the edit bar.
    static kxw::Dlg EditorTemplate(const Ids& ids, const char16_t* caption, QSize size, int listWidth, int barX,
                                   int scopeX, int radioWidth);
    /// The grid check at `grid`, the two cursor labels and the frame of the drawing control.
    static void AddControlRows(kxw::Dlg& d, const Ids& ids, QPoint grid, QRect controlFrame);
    /// The message-map entries of the list, the scopes, both tool bars and the grid, which every editor has. An
    /// editor's map chains to it: KXW_MAP(Editor, KxDataSetEditorDialog::SharedMap<Editor>).
    template <class Editor> struct SharedMap
    {
        static const kxw::MessageMap& ThisMessageMap();
    };

    /// Questions go to the feedback (null: the program's).
    KxDataSetEditorDialog(Ids ids, kxw::Wnd* parent, KxFeedback* feedback);
    ~KxDataSetEditorDialog() override;

    /// With 1, OK with changes warns that the plans' undo is lost.
    void SetUndoWarning(int warn) { m_bUndoWarning = warn; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool PreTranslateMessage(kxw::Msg& msg) override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    /// The shown entry, or null.
    KxDataSet* CurrentEntry() const { return m_pCurrent; }
    KxSymbolGridCtrl* GetControl() const { return m_pControl.get(); }
    /// The button of a tool-bar command, or null.
    QAction* ToolButton(unsigned id) const;

protected:
    /// The working copy (null when the application has no store to copy).
    KxData* Working() const { return m_pWorking.get(); }
    /// The copy becomes the working copy; its questions go to the editor's feedback.
    void AdoptWorking(std::unique_ptr<KxData> copy);
    /// The working copy; with detach the caller owns it from now on (and its questions go unasked).
    KxData* ReleaseWorking(int detach);
    /// The copy becomes the working copy; the one before is handed back with its questions unasked.
    std::unique_ptr<KxData> ReplaceWorking(std::unique_ptr<KxData> copy);
    /// The application's store the working copy replaces on OK (null: none installed).
    virtual const KxData* Application() const = 0;
    /// Whether the list shows the entry.
    virtual bool IsListed(const KxDataSet& set) const = 0;
    /// Starts the control's sheet with the working copy (the control has just been made).
    virtual void StartSheet() = 0;
    /// Puts the shown entry's elements onto the sheet, shifted by SheetShift (an empty sheet without one).
    virtual void LoadSheet();
    /// Stores the sheet's edits, shifted back, into the shown entry; an entry that refuses them (it would draw
    /// itself) gets its previous elements back and the sheet keeps the edits.
    void StoreShown();
    /// The shown entry's elements (null: none; the entry keeps them).
    virtual tagDRAWDESC* EntryElements() const = 0;
    virtual void DeleteEntryElements() = 0;
    /// Gives the shown entry the chain: `edited` the sheet's edits, else its own previous elements going back.
    /// False when the entry refuses the chain (the chain stays the caller's).
    virtual bool AddEntryElements(tagDRAWDESC* chain, bool edited) = 0;
    /// The sheet of the shown entry (sheet units): where the entry's origin stands (elements go in shifted by it),
    /// the sheet's size and the part of it the control shows.
    struct SheetFrame
    {
        QPointF shift;
        QSizeF size;
        KxRect zoom;
    };
    virtual SheetFrame Frame() const = 0;
    /// Shifts every element of the chain by (dx, dy).
    static void ShiftElements(tagDRAWDESC* head, double dx, double dy);
    /// After another entry became the shown one: the editor's own fields, the sheet and its redraw.
    virtual void ShowCurrent() = 0;
    /// Adds the new entry of the set's name to the working copy; false when refused.
    virtual bool AddNew(KxDataSet& set) = 0;
    /// Adds a copy of the shown entry under the set's name; false when refused.
    virtual bool AddCopy(KxDataSet& set) = 0;
    /// Gives the shown entry's payload its new name.
    virtual void RenamePayload(void* payload, const QString& name) = 0;
    /// True (after saying why) when the shown entry may not be deleted.
    virtual bool RefusesDelete() = 0;
    /// Draws the control (and what else shows the shown entry) again.
    virtual void RedrawControl() = 0;
    /// Redraws what shows the entry after it was deleted.
    virtual void RedrawAfterDelete() { RedrawControl(); }
    /// The editor's own fields of the data exchange (the grid check is exchanged by the base).
    virtual void ExchangeFields(kxw::DataExchange&) {}

    /// Fills the list anew and shows the entry of the name, without storing the one shown before.
    void ShowAfresh(const QString& name);
    void FillList();
    void SelectByName(const QString& name);
    /// The entry the list selects becomes the shown one (the one left is stored first).
    void OnEntryChanged();
    /// The temporary-only question for the current entry; the entry moves to the proposed scope on "Ja".
    void AskTemporary();
    int CanEditCurrent() const;
    void RestoreExact();

    void OnListDropDown();
    void OnListCloseUp();
    void OnListSelected();
    void OnTimer(unsigned id);
    void OnScope(unsigned id);
    void OnNew();
    void OnCopy();
    void OnRename();
    void OnDelete();
    void OnGrid();
    void OnInsert(unsigned id);
    void OnUndoRedo(unsigned id);
    void OnUpdateWrite(kxw::CmdUI* ui);
    void OnUpdateUndo(kxw::CmdUI* ui);
    void OnUpdateRedo(kxw::CmdUI* ui);
    /// The idle update of both tool bars and the control's enabling.
    void UpdateBars();

    const Ids m_ids;
    KxFeedback* m_pFeedback = nullptr;
    std::unique_ptr<KxData> m_pWorking;
    KxDataSet* m_pCurrent = nullptr;
    QString m_strName;
    int m_nGrid = 1;
    int m_bUndoWarning = 0;
    int m_bInitialized = 0;
    /// Set while the dialog puts values into its controls, so that their notifications change nothing.
    int m_bPutting = 0;
    int m_nExact = 0;
    QRect m_rcControl;
    KxDataSetList m_list;
    KxPlacedToolBar m_editBar;
    KxPlacedToolBar m_itemBar;
    KxDataScopeRadios m_scopes;
    std::unique_ptr<KxSymbolGridCtrl> m_pControl;
};

template <class Editor> const kxw::MessageMap& KxDataSetEditorDialog::SharedMap<Editor>::ThisMessageMap()
{
    using D = KxDataSetEditorDialog;
    static const kxw::MessageMap map =
        kxw::MapBuilder<Editor>(&KxDialog::ThisMessageMap())
            .onControl(kxm::CBN_DROPDOWN, Editor::kList, &D::OnListDropDown)
            .onControl(kxm::CBN_CLOSEUP, Editor::kList, &D::OnListCloseUp)
            .onControl(kxm::CBN_SELCHANGE, Editor::kList, &D::OnListSelected)
            .onTimer(&D::OnTimer)
            .onControlRange(kxm::BN_CLICKED, Editor::kTemporaryRadio, Editor::kGlobalRadio, &D::OnScope)
            .onCommandRange(Editor::kInsertLine, Editor::kInsertText, &D::OnInsert)
            .onCommandRange(Editor::kUndo, Editor::kRedo, &D::OnUndoRedo)
            .onCommand(Editor::kNew, &D::OnNew)
            .onCommand(Editor::kCopy, &D::OnCopy)
            .onCommand(Editor::kRename, &D::OnRename)
            .onCommand(Editor::kDelete, &D::OnDelete)
            .onCommand(Editor::kGrid, &D::OnGrid)
            .onUpdateUIRange(Editor::kInsertLine, Editor::kInsertText, &D::OnUpdateWrite)
            .onUpdateUIRange(Editor::kDelete, Editor::kCopy, &D::OnUpdateWrite)
            .onUpdateUI(Editor::kControlFrame, &D::OnUpdateWrite)
            .onUpdateUI(Editor::kUndo, &D::OnUpdateUndo)
            .onUpdateUI(Editor::kRedo, &D::OnUpdateRedo);
    return map;
}
