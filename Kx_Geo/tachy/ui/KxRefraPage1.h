#pragma once
// KxRefraPage1: page 22060 "Eingabe" of the refraction table sheet: the table as an editable list of date, time
// and coefficient, with a date picker, a time picker and a value edit that write the selected row, ">>" to the
// next row (a new empty row, 30 minutes later, after the last), and loading and saving "*.R" files. Leaving the
// page takes a list of at least two entries that differs from the table as the table (modified from then on,
// until it is loaded or saved).
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <memory>

class KxDateTimeCtrl;
class KxListCtrl;
class KxRefraction;

class KxRefraPage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 22060;
    static constexpr int kLoadId = 22061;
    static constexpr int kSaveId = 22062;
    static constexpr int kListId = 22063;
    static constexpr int kDateId = 22064;
    static constexpr int kTimeId = 22065;
    static constexpr int kValueId = 22066;
    static constexpr int kNextId = 22067;
    /// The pickers move on by this much after the last row (days: 30 minutes).
    static constexpr double kNextStep = 0.020833333333333332;

    KxRefraPage1();
    ~KxRefraPage1() override;

    /// The page's table (made on first use).
    KxRefraction& GetTable();
    bool IsModified() const { return m_modified; }
    KxListCtrl* GetList() const { return m_pList.get(); }

    /// The rows with a date into `target` (cleared first), sorted by time.
    void ReadList(KxRefraction& target);
    /// Asks to save a modified table: false when the user cancels.
    bool AskSave();

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    KXW_DECLARE_MAP();

private:
    void Fill();
    void ShowRow(int row);
    /// The values of the rows with a date are numbers; else the message, the first row that is not shown, and
    /// false.
    bool ValuesAreNumbers();
    void StoreEditors();
    double PickersTime();
    void SetPickers(double time);
    int CurrentRow() const;
    void SelectRow(int row);
    kxw::LRESULT OnListRow(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnEditorChanged() { StoreEditors(); }
    void OnNextEntry();
    void OnLoad();
    void OnSave();
    void OnUpdateSave(kxw::CmdUI* ui);

    std::unique_ptr<KxRefraction> m_pTable;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxDateTimeCtrl> m_pDate;
    std::unique_ptr<KxDateTimeCtrl> m_pTime;
    bool m_modified = false;
    bool m_update = false;
    int m_row = 0;
};
