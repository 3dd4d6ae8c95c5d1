#pragma once
// KxNivSightGrid: the sight grid shared by the levelling line editors (simple, two-scale, three-wire). Every sight of
// the line is one row of the grid (KxNivSightRules gives the rows); the fields under the grid edit the selected row;
// "&>>" (the default button) goes on to the next row and proposes it when the selected row is the last one, "&X"
// renews the last row or deletes the ticked rows, "P.&art..." chooses the point type. OK checks the rows and, when a
// sight changed, builds a new line from the rows that hold a reading, one section per fore sight on a named point;
// the line given is never touched, the new one is handed over by TakeChangedLine. The window size and the grid's
// width factor are kept in the editor's settings section (WIDTH, HEIGHT, FACTOR; user scope).
//
// Messages: module "NivDlgs", the editor's template id as help id, picture 1090. Point names are checked by
// KxPointArray::CheckName through the dialog's feedback.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "niv/KxNivSight.h"
#include "niv/KxNivSightRules.h"

#include <QList>
#include <QString>
#include <memory>

class KxDialogFeedback;
class KxNivLine;
class KxPtListCtrl;
class KxStaff;
class KxStaves;

class KxNivSightGrid : public KxDialog
{
public:
    enum : int
    {
        kGridId = 22171,
        kNameId = 22103,
        kDistanceId = 22172,
        kNameLabelId = 22163,
        kDistanceLabelId = 22157,
        kDeleteId = 22162,
        kStationCheckId = 22176,
        kStationId = 22177,
        kPointTypeId = 22178,
        kPreviewId = 22179,
        kNextId = 22180,
        kGroupId = 22214,
    };

    /// Edits the sights of `line` (not owned, not changed) in dialog `templateId` with settings section `section`;
    /// dateFormat and timeFormat name the formats of the date and time columns (strings 22174, 22175).
    KxNivSightGrid(unsigned templateId, const QString& section, kxw::Wnd* parent, int dateFormat, int timeFormat,
                   KxNivLine* line);
    ~KxNivSightGrid() override;

    /// The editor of the type (0 simple, 1 two-scale, 2 three-wire) run modally on `working`, which stays as it
    /// is; a line built on OK goes to `changed`. IDOK or IDCANCEL. This is the fieldbook editor's sight editor
    /// (KxNivEditDialog::SetSightEditor).
    static int RunEditor(kxw::Wnd* parent, int type, KxNivLine& working, std::unique_ptr<KxNivLine>& changed,
                         int dateFormat, int timeFormat);

    /// The line given, or the one built on OK.
    KxNivLine* GetLine() const;
    /// The line built on OK (null: the sights did not change, or the dialog was cancelled).
    std::unique_ptr<KxNivLine> TakeChangedLine() { return std::move(m_changed); }
    KxPtListCtrl* GetGrid() const { return m_grid.get(); }
    const KxNivSightRules& Rules() const { return m_rules; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnNextRow();
    void OnDeleteRow();

    KXW_DECLARE_MAP();

protected:
    // ---- What the editors give -------------------------------------------------------------------------------

    /// The row's sight kind, 0 for a row without a reading.
    virtual int RowKindOf(const QString& row) const = 0;
    /// A row without a reading: it is dropped when the line is rebuilt.
    virtual bool IsEmptyText(const QString& row) const { return RowKindOf(row) == 0; }
    virtual QString RowFromSight(const NIVSIGHT& sight) const = 0;
    virtual NIVSIGHT SightFromRow(const QString& row) const = 0;
    /// The text of the row that follows the last one.
    virtual QString NewRowText() = 0;
    /// Shows the row in the fields.
    virtual void FieldsFromRow(int row) = 0;
    /// The selected row as the fields give it.
    virtual QString RowFromFields() = 0;
    virtual void UpdateControls() = 0;
    /// The checks of "&>>" on the selected row.
    virtual bool CheckNext(int row) = 0;
    /// The checks of OK on each row but the last.
    virtual bool CheckRow(int row) = 0;
    /// The checks of OK on the last row that counts.
    virtual bool CheckLastRow(int row) { return CheckRowName(row, true); }
    /// Headings, prompts and maximum lengths of the columns before the attributes.
    virtual QString Headings() const = 0;
    virtual QStringList Prompts() const = 0;
    virtual std::vector<int> Lengths() const = 0;
    /// The tool tip columns of the rows.
    virtual int TipColumns() const = 0;
    /// The column of the point name.
    virtual int NameColumn() const { return KxNivSightRules::kName; }
    /// The column of the point code.
    virtual int CodeColumn() const { return KxNivSightRules::kCode; }
    /// The edit fields and their lengths; the resizing bands below the grid.
    virtual std::vector<std::pair<int, int>> FieldLimits() const = 0;
    virtual std::vector<std::vector<int>> Bands() const = 0;
    /// Sets the fields up before the rows are filled in (nothing by default).
    virtual void OnInitFields() {}
    /// A row selected in the grid: shown in the fields.
    virtual void OnRowSelected(int row) { FieldsFromRow(row); }

    // ---- Shared checks (each selects and shows the offending row first) --------------------------------------

    /// An empty name only on a back sight below the first row, a fore sight unless `last`, an empty row; a side
    /// sight (22146) and a profile sight (22147) need one; `last`: row 0 a back sight and the row a fore sight, else
    /// 22145.
    bool CheckRowName(int row, bool last);
    /// No back sight after a back sight, no fore sight after a fore sight (22143).
    bool CheckAlternation(int row);
    /// Exactly one reading, no message.
    bool CheckSingleReading(int row);
    /// A profile sight (the Station box ticked) needs its station (22144) and its axis (22147).
    bool CheckProfilePoint();
    /// The sections of the rows; 0 after message 22142.
    int CountSections();

    // ---- Helpers --------------------------------------------------------------------------------------------

    int RowCount() const;
    int SelectedRow() const;
    /// The cells of a row joined by "|".
    QString RowText(int row) const;
    QString Cell(int row, int column) const { return KxNivSightRules::Cell(RowText(row), column); }
    bool IsEmptyRow(int row) const { return IsEmptyText(RowText(row)); }
    /// Selects the row and shows it in the fields.
    void SelectRow(int row);
    /// The row's kind, or for an empty row below the first the kind that follows the row above it.
    int ExpectedKind(int row) const;
    /// The last row that counts: the last one, or the one above it when the last is empty and not the first.
    int LastCountingRow() const;
    /// The selected row replaced by the fields when they differ; then UpdateControls.
    void OnFieldChanged();
    void OnItemChanged(kxw::NMHDR* hdr, kxw::LRESULT* result);
    kxw::LRESULT OnListNotify(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnPointType();
    /// Shows a message of the editor (string id, arguments) and focuses `focusId`.
    void Refuse(unsigned textId, int focusId, const QString& argument = QString());
    void ShowId(int id, bool show);
    void EnableId(int id, bool enable);
    /// The point code and attributes of the fields, as the code and attribute cells.
    QStringList InfoCells() const;
    void SetInfoCells(const QString& row, int codeColumn);
    /// The staff table: the line's, else one made on first use (owned); null when none can be made.
    KxStaves* Staves();
    /// Drops the owned staff table (it is made again when next needed).
    void ReleaseStaves();
    /// The staff of the number (or the standard staff); null without one.
    KxStaff* StaffOf(int number);
    /// The factor of the staff (1 without one or for number 0 or less).
    double FactorOf(int number);
    int GetDateFormat() const { return m_dateFormat; }
    int GetTimeFormat() const { return m_timeFormat; }
    KxNivLine* GivenLine() const { return m_line; }

    /// False while the editor writes controls or inserts rows itself: its change handlers then do nothing.
    bool m_ready = false;
    QString m_pointCode;
    QStringList m_pointAttributes;

private:
    void SaveLayout();
    void BuildGrid();
    void FillRows();

    QString m_section;
    KxNivLine* m_line;
    std::unique_ptr<KxNivLine> m_changed;
    int m_dateFormat;
    int m_timeFormat;
    KxNivSightRules m_rules;
    std::unique_ptr<KxPtListCtrl> m_grid;
    std::unique_ptr<KxDialogFeedback> m_feedback;
    std::unique_ptr<KxStaves> m_ownStaves;
    int m_width = 0;
    int m_height = 0;
    double m_factor = 1.7;
};
