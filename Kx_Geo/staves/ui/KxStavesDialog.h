#pragma once
// KxStavesDialog: dialog 22300 "Nivellierlatten", the staff table as a tree (one root per staff number, a child per
// further calibration) beside the values of the selected staff, its information and the storage place ("Lokal",
// "Regional", "Global" with " <->" for a place the table writes, " <--" for one it only reads; a place it does not
// read is hidden; the right mouse button on a place offers to copy the staff to another place or to delete it
// there). Staves are made new, edited (KxStaffDialog), removed and added from a calibration file; the list
// "Niv.ListStaves" of all staves is written. Closing asks whether a wanted staff that is missing may be replaced by
// the standard staff, makes a changed visibility lasting and saves the changed table after asking (a failed save
// keeps the dialog open with the changes).
//
// The table's questions are asked through the dialog while it runs. Registering the template installs the
// dialog as the table's editor (KxStaves::Edit). UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "staves/ui/KxStaffPicture.h"

#include <QPoint>
#include <QString>
#include <memory>

class KxDataSet;
class KxFeedback;
class KxListCtrl;
class KxStaff;
class KxStaves;
class KxDataSetTreeCtrl;

class KxStavesDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 22300;
    static constexpr int kTree = 22337;
    /// The pictures of the tree (a staff, a calibration), one bitmap per screen resolution from this id on.
    static constexpr unsigned kTreeImages = 22342;
    static constexpr int kLokal = 22348, kRegional = 22347, kGlobal = 22346;
    static constexpr int kList = 22321;
    static constexpr int kInfo = 22334;
    static constexpr int kNew = 22341, kEdit = 22338, kRemove = 22340, kAdd = 22339, kReport = 22344;

    /// The table (not owned), the wanted staff number (-1 or 0: none) and the screen position of the top-left
    /// corner (null: none).
    KxStavesDialog(KxStaves& table, int number, const QPoint* position);
    ~KxStavesDialog() override;

    /// Runs the dialog modally over the table (the editor of KxStaves::Edit).
    static std::int64_t Run(KxStaves& table, int number, const QPoint* position);

    bool OnInitDialog() override;
    void OnCancel() override;
    /// Adds a staff from the calibration file at `path`: its number from the digits of the name (9999 when
    /// none in 1..9999), the scope whose table folder holds the file (else the default scope); refused for a
    /// read-only scope (message 22347) and for a file that does not load; the staff dialog decides.
    void AddFromFile(const QString& path);

    KxDataSet* GetCurrentSet() const { return m_current; }
    KxDataSetTreeCtrl* GetTree() const { return m_tree.get(); }
    KxListCtrl* GetList() const { return m_list.get(); }
    /// Selects the root item of the number (none when there is no such root).
    void SelectNumber(int number);

    KXW_DECLARE_MAP();

private:
    static int RadioOfScope(int scope);
    void PrepareRadios();
    void FillTree();
    bool OnTreeSelChanged();
    void ShowCurrent();
    void SelectSet(const KxDataSet* set);
    void SelectFirstFrom(int number);
    KxStaff* CurrentStaff() const;
    void OnNew();
    void OnEdit();
    void OnRemove();
    void OnAdd();
    void OnReport();
    void OnScopeRadio(unsigned id);
    /// The storage-place menu of the current staff on the radio of `scope` (right mouse button).
    void OnScopeMenu(int scope, const QPoint& screen);
    bool RunStaffDialog(KxStaff& staff, bool isNew);
    int ScopeOfFolder(const QString& path) const;

    KxStaves& m_table;
    int m_number;
    KxFeedback* m_previousFeedback;
    KxDialogFeedback m_feedback;
    KxDataSet* m_current = nullptr;
    std::unique_ptr<KxDataSetTreeCtrl> m_tree;
    std::unique_ptr<KxListCtrl> m_list;
    KxStaffPicture m_one;
    KxStaffPicture m_two;
};
