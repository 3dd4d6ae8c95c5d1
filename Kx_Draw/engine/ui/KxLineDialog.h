#pragma once
// KxLineDialog: "Linienarten-Editor", the modal editor of the user's line types. It works on a private copy of the
// application's line types (KxLineTypes::CopyLineTypes): a list of the types that are not built in, the storage
// scope of the shown type ("&Temporär", "&Lokal", "&Regional", "&Global", with " <->" for a writable and " <--" for a
// read-only scope and a relocation menu on a right click), new, copy, rename and delete, the period in centimetres
// (at least 0.1) and the elements of one period in a drawing control, with a preview band that draws the edited
// type along a line. The application's line types stay untouched; the caller takes the copy after IDOK
// (TakeLineTypes) and installs it.
//
// The drawing sheet shows the period with its start at (0.1, 0.3): elements go in shifted by (+0.1, +0.3) and come
// back shifted by (-0.1, -0.3).
//
// Settings: section "LineDialog", keys "LINETYPENO" (the type shown first) and "GRIDDRAW" (grid and period bar),
// written on OK only.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "objects/ui/KxDataScopeRadios.h"
#include "objects/ui/KxDataSetList.h"
#include "objects/ui/KxPlacedToolBar.h"

#include <memory>

class KxDataSet;
class KxFeedback;
class KxLineType;
class KxLineTypes;
class KxPaintClickFilter;
class KxSymbolGridCtrl;
class QAction;
class QPainter;

namespace kxw
{
class CmdUI;
class DataExchange;
}

class KxLineDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10400;
    static constexpr int kList = 10421;
    static constexpr int kTemporaryRadio = 10422;
    static constexpr int kLocalRadio = 10423;
    static constexpr int kRegionalRadio = 10424;
    static constexpr int kGlobalRadio = 10425;
    static constexpr int kLineTypeBar = 10420;
    static constexpr int kEditBar = 10370;
    static constexpr int kGrid = 10429;
    static constexpr int kCursorX = 10427;
    static constexpr int kCursorY = 10428;
    static constexpr int kPeriod = 10430;
    static constexpr int kControlFrame = 10431;
    static constexpr int kPreviewFrame = 10432;
    // Buttons of the two tool bars (their ids are also the strings of their tooltips).
    static constexpr unsigned kInsertLine = 10400;
    static constexpr unsigned kInsertSymbol = 10401;
    static constexpr unsigned kInsertText = 10402;
    static constexpr unsigned kUndo = 10403;
    static constexpr unsigned kRedo = 10404;
    static constexpr unsigned kNew = 10405;
    static constexpr unsigned kDelete = 10406;
    static constexpr unsigned kRename = 10407;
    static constexpr unsigned kCopy = 10408;
    // Messages (module "LineDlg").
    static constexpr unsigned kUndoWarning = 10413;
    static constexpr unsigned kDeleteQuestion = 10414;
    static constexpr unsigned kTemporaryQuestion = 10415;
    static constexpr unsigned kScopeNames = 10416;
    static constexpr unsigned kUsedElsewhere = 10417;
    static constexpr unsigned kCopyCaption = 10410;
    static constexpr unsigned kNewCaption = 10411;
    static constexpr unsigned kRenameCaption = 10412;
    /// The smallest period (cm); a smaller or unreadable period text gives it.
    static constexpr double kMinPeriod = 0.1;

    /// Copies the application's line types; questions go to the feedback (null: the program's).
    explicit KxLineDialog(kxw::Wnd* parent = nullptr, KxFeedback* feedback = nullptr);
    ~KxLineDialog() override;

    /// With 1, OK with changes warns (10413) that the plans' undo is lost.
    void SetUndoWarning(int warn) { m_bUndoWarning = warn; }
    /// The working copy; with detach the caller owns it from now on.
    KxLineTypes* TakeLineTypes(int detach);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool PreTranslateMessage(kxw::Msg& msg) override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    /// The shown entry and line type, or null.
    KxDataSet* CurrentEntry() const { return m_pCurrent; }
    KxLineType* ShownLineType() const { return m_pShown; }
    KxSymbolGridCtrl* GetControl() const { return m_pControl.get(); }
    /// The button of a tool-bar command, or null.
    QAction* ToolButton(unsigned id) const;
    /// The period text read as a number, at least kMinPeriod.
    double PeriodValue() const;
    /// Draws the shown line type (with the sheet's edits) along the preview band.
    void PaintPreview(QPainter& painter);

    KXW_DECLARE_MAP();

private:
    void FillList();
    void SelectByName(const QString& name);
    /// Fills the list anew and shows the entry of the name, without storing the one shown before.
    void ShowAfresh(const QString& name);
    void OnLineTypeChanged();
    void LoadSheet();
    void StoreLineType();
    /// The temporary-only question for the current entry; the entry moves to the proposed scope on "Ja".
    void AskTemporary();
    int CanEditCurrent() const;
    /// The line type that draws with the current one, or null.
    KxLineType* UserOfCurrent() const;
    void RedrawControl();
    void RedrawPreview();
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
    void OnPeriodChanged();
    void OnInsert(unsigned id);
    void OnUndoRedo(unsigned id);
    void OnIdle();
    void OnUpdateWrite(kxw::CmdUI* ui);
    void OnUpdateUndo(kxw::CmdUI* ui);
    void OnUpdateRedo(kxw::CmdUI* ui);

    std::unique_ptr<KxLineTypes> m_pWorking;
    KxFeedback* m_pFeedback = nullptr;
    KxDataSet* m_pCurrent = nullptr;
    KxLineType* m_pShown = nullptr;
    QString m_strName;
    QString m_strPeriod = QStringLiteral("1.0");
    int m_nGrid = 1;
    int m_bUndoWarning = 0;
    int m_bInitialized = 0;
    /// Set while the dialog puts values into its controls, so that their notifications change nothing.
    int m_bPutting = 0;
    int m_nExact = 0;
    std::int64_t m_nUndoPos = 0;
    QRect m_rcControl;
    QRect m_rcPreview;
    KxDataSetList m_list;
    KxPlacedToolBar m_editBar;
    KxPlacedToolBar m_lineTypeBar;
    KxDataScopeRadios m_scopes{*this, kTemporaryRadio};
    std::unique_ptr<KxSymbolGridCtrl> m_pControl;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;
};
