#pragma once
// KxRepObjTypesDialog ("Objektarten ersetzen nach Tabelle", dialog 11040): edits a table of object-type code pairs
// (old -> new; KxObjTypeTable), loads and saves it as a ".TAB" file and replaces the object types by it on the points
// of the range, on all polylines, in the profiles and in the observations (KxObjTypeReplacement: counted first, then
// applied as one undo group). Run modally by the project frame (command 34077).
//
// The list shows the table's rows and one empty row at its end; the two edit fields hold the codes of the current
// row, the drop-downs beside them offer the object types. Settings, section "RepObjTypesDialog": RANGE, POINTS,
// LINES, PROFS, OBS, FILENAME (the table loaded at opening).
//
// Messages (module tag "CoorEdit", help id 11040): 11046 no valid line in a file, 11047 invalid lines, 11048 the
// table changed, 11049 an empty table, 11050 repeated old codes, 11051 nothing to replace, 11052 the number replaced,
// 11058 a malformed file with its line and reason.

#include "ptrange/KxObjTypeTable.h"
#include "ptselect/ui/KxEditRangeDialog.h"

#include <QString>
#include <memory>

class KxListCtrl;
class KxObjTypeParts;

class KxRepObjTypesDialog : public KxEditRangeDialog
{
public:
    static constexpr unsigned kTemplateId = 11040;
    enum : int
    {
        kPointsCheck = 11042,
        kLinesCheck = 11043,
        kProfilesCheck = 11044,
        kObservationsCheck = 11045,
        kFileName = 11057,
        kLoadButton = 11054,
        kSwapButton = 11056,
        kSaveButton = 11055,
        kList = 10981,
        kOldCode = 10946,
        kOldType = 10947,
        kNewCode = 11050,
        kNewType = 11051,
        kNextButton = 11052,
        kDeleteButton = 11053,
    };

    KxRepObjTypesDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxRepObjTypesDialog() override;

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    /// The profiles and observations the replacement works on (tests hand doubles; not owned). Without one the
    /// project's own parts are taken.
    void SetParts(KxObjTypeParts* parts) { m_pParts = parts; }
    /// Loads the table from the file (the messages of a file without valid lines, with invalid lines or malformed);
    /// true when the table now holds the file's valid rows.
    bool LoadTable(const QString& path);
    /// Writes the valid rows; true when written.
    bool SaveTable(const QString& path);
    const KxObjTypeTable& Table() const { return m_table; }
    bool IsModified() const { return m_bModified; }
    int CurrentRow() const { return m_nCurrent; }

    static QString NoValidLinesText();
    static QString InvalidLinesText();
    static QString ModifiedText();
    static QString EmptyTableText();
    static QString MalformedText();

private:
    void OnPointsClicked();
    void OnOldCodeChanged();
    void OnNewCodeChanged();
    void OnOldTypeChosen();
    void OnNewTypeChosen();
    void OnNext();
    void OnDelete();
    void OnLoad();
    void OnSave();
    void OnSwap();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// The edits' codes into the current row (a row is appended to an empty table).
    void UpdateCurrentRow();
    /// The current row's codes into the edits, without writing them back.
    void LoadCurrentRow();
    /// The list from the table: its rows and, while the last row is valid, an empty row.
    void FillList();
    /// Shows the range radios while "&Punkte" is ticked and the project has points.
    void ShowRange();
    void SelectTypeOf(int codeId, int typeId);
    void TypeChosen(int codeId, int typeId);
    /// Asks 11048 while the table is modified and saves on "&Ja".
    void OfferToSave();
    KXW_DECLARE_MAP();

    KxObjTypeTable m_table;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxObjTypeParts> m_pOwnParts;
    KxObjTypeParts* m_pParts = nullptr;
    int m_nCurrent = 0;
    bool m_bModified = false;
    bool m_bLoadingRow = false;
    int m_nSavedRange = 0;
    int m_points = 1;
    int m_lines = 0;
    int m_profiles = 0;
    int m_observations = 0;
    QString m_fileName;
};
