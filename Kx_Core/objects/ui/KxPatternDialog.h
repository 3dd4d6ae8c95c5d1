#pragma once
// KxPatternDialog: "Flächenmuster", the modal editor of the hatch patterns. It works on a private copy of the
// application's patterns (KxPatterns::CopyPatterns): a list of every visible pattern, the standard ones "SOLID"
// and "STANDARD" included (shown, never edited, renamed, deleted or moved), the storage scope of the shown pattern
// with its relocation menu (a right click), new, copy, rename and delete, the comment, and a table of hatch lines
// (angle in degrees, start point x and y, offsets along and across the line, up to six dashes: positive a stroke,
// negative a gap, 0 a dot) edited in place, with a preview drawn at an adjustable factor and angle. The application's
// patterns stay untouched; the caller takes the copy after IDOK (TakePatterns) and installs it.
//
// Settings: section "PatternDialog", keys "LASTNAME", "FACTOR", "ANGLE" and "ACTIVE", written on OK only.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "objects/ui/KxDataScopeRadios.h"
#include "objects/ui/KxDataSetList.h"
#include "objects/ui/KxPlacedToolBar.h"

#include <QString>
#include <memory>

class KxDataSet;
class KxFeedback;
class KxListCtrl;
class KxPaintClickFilter;
class KxPattern;
class KxPatterns;
class QAction;
class QPainter;

namespace kxw
{
class CmdUI;
class DataExchange;
} // namespace kxw

class KxPatternDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10450;
    static constexpr int kList = 10471;
    static constexpr int kComment = 10472;
    static constexpr int kTemporaryRadio = 10473;
    static constexpr int kLocalRadio = 10474;
    static constexpr int kRegionalRadio = 10475;
    static constexpr int kGlobalRadio = 10476;
    static constexpr int kBar = 10470;
    static constexpr int kFactor = 10478;
    static constexpr int kAngle = 10479;
    static constexpr int kActiveOnly = 10480;
    static constexpr int kLines = 10481;
    static constexpr int kPreview = 10482;
    // Buttons of the tool bar (their ids are also the strings of their tooltips).
    static constexpr unsigned kNew = 10450;
    static constexpr unsigned kDelete = 10451;
    static constexpr unsigned kRename = 10452;
    static constexpr unsigned kCopy = 10453;
    // Strings and messages (module "HatchDlg").
    static constexpr unsigned kCopyCaption = 10455;
    static constexpr unsigned kNewCaption = 10456;
    static constexpr unsigned kRenameCaption = 10457;
    static constexpr unsigned kUndoWarning = 10458;
    static constexpr unsigned kDeleteQuestion = 10459;
    static constexpr unsigned kTemporaryQuestion = 10460;
    static constexpr unsigned kScopeNames = 10461;
    static constexpr unsigned kLineTitles = 10462;
    static constexpr unsigned kLinePrompts = 10463;
    static constexpr unsigned kInvalidRow = 10464;

    /// Copies the application's patterns; questions go to the feedback (null: the program's).
    explicit KxPatternDialog(kxw::Wnd* parent = nullptr, KxFeedback* feedback = nullptr);
    ~KxPatternDialog() override;

    /// With 1, OK with changes warns (10458) that the plans' undo is lost.
    void SetUndoWarning(int warn) { m_bUndoWarning = warn; }
    /// The working copy; with detach the caller owns it from now on.
    KxPatterns* TakePatterns(int detach);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool PreTranslateMessage(kxw::Msg& msg) override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KxDataSet* CurrentEntry() const { return m_pCurrent; }
    KxPattern* ShownPattern() const { return m_pShown; }
    KxListCtrl* GetLineList() const { return m_pLines.get(); }
    /// The button of a tool-bar command, or null.
    QAction* ToolButton(unsigned id) const;
    /// The wheel over the preview: one notch (120) adds 0.12 to the factor; factors of 0.005 and below are refused.
    void OnWheel(int delta);
    /// The row text of a hatch line as the table shows it: blanks removed, "," as the column separator.
    static QString RowOfLine(const QString& lineString);
    /// The line text of a row: the first cell, then "," and each further non-empty cell.
    static QString LineOfCells(const QStringList& cells);

    KXW_DECLARE_MAP();

private:
    void FillList();
    void FillLines();
    void SelectByName(const QString& name);
    /// Fills the list anew and shows the entry of the name.
    void ShowAfresh(const QString& name);
    void OnPatternChanged();
    void AskTemporary();
    int IsEditable() const;
    void RedrawPreview();
    void PaintPreview(QPainter& painter);
    QStringList CellsOfRow(int row);

    void OnListDropDown();
    void OnListCloseUp();
    void OnListSelected();
    void OnTimer(unsigned id);
    void OnScope(unsigned id);
    void OnNew();
    void OnCopy();
    void OnRename();
    void OnDelete();
    void OnPreviewChanged();
    void OnCommentChanged();
    kxw::LRESULT OnLinesChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnLineClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnLButtonDown(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnPreviewClick(const QPoint& point);
    void OnUpdateComment(kxw::CmdUI* ui);
    void OnUpdateEditable(kxw::CmdUI* ui);
    void OnUpdatePreviewFields(kxw::CmdUI* ui);
    void OnUpdateScope(kxw::CmdUI* ui);

    std::unique_ptr<KxPatterns> m_pWorking;
    KxFeedback* m_pFeedback = nullptr;
    KxDataSet* m_pCurrent = nullptr;
    KxPattern* m_pShown = nullptr;
    QString m_strName;
    QString m_strComment;
    QString m_strFactor = QStringLiteral("1.0");
    QString m_strAngle = QStringLiteral("0.0");
    int m_nActive = 0;
    int m_bUndoWarning = 0;
    int m_bInitialized = 0;
    int m_bPutting = 0;
    KxDataSetList m_list;
    KxPlacedToolBar m_bar;
    KxDataScopeRadios m_scopes{*this, kTemporaryRadio};
    std::unique_ptr<KxListCtrl> m_pLines;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;
};
