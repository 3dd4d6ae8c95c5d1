#pragma once
// KxProLayoutDialog ("Blattaufteilung"): the rows of a profile frame page - for each row the number of profiles and
// its height (0: as high as its tallest profile) - with the maximum plan height and whether the columns are
// aligned. The list and the two fields mirror each other: typing changes the selected row, ">>" goes to the next
// row or starts a new one. OK takes the valid rows (KxProfileRows: at least one profile or a positive height) and
// refuses to end without one. With a fixed inner frame height the maximum height is that height and cannot be
// edited. Modal, run by the profile frame task.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "platform/KxMessageMap.h"
#include "sheet/KxProfileRows.h"

#include <QString>
#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;

class KxProLayoutDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 12590;
    enum : unsigned
    {
        kList = 12518,
        kCountEdit = 12591,
        kCountSpin = 12592,
        kHeightEdit = 12593,
        kNextButton = 12594,
        kAlignCheck = 12595,
        kMaxHeightEdit = 12596,
    };

    explicit KxProLayoutDialog(kxw::Wnd* parent, KxFeedback* feedback = nullptr);
    ~KxProLayoutDialog() override;

    /// The rows shown (not owned), the maximum plan height (shown when above 0.0001), the frame's R22 (below
    /// -0.001 a fixed inner height: shown as the maximum, disabled) and the column alignment.
    void SetRows(const std::vector<PROFROW>* rows, double maxHeight, double innerHeight, int aligned);
    /// The rows taken on OK appended to `rows` (emptied first) and the dialog's own emptied; the alignment; the
    /// maximum height (|R22| with a fixed inner height).
    double GetRows(std::vector<PROFROW>& rows, int* aligned);
    /// The summary of the rows (KxProfileRows::FormatRows).
    static QString FormatRows(const std::vector<PROFROW>& rows, int aligned);

    KxListCtrl* GetList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void OnOK() override;
    KXW_DECLARE_MAP();

    // ---- Handlers -------------------------------------------------------------------------------------------
    void OnEditChange();
    kxw::LRESULT OnListNotify(kxw::WPARAM wParam, kxw::LPARAM lParam);
    bool OnItemChanged(kxw::NMHDR* header, kxw::LRESULT* result);
    /// ">>": the next row, or a new empty one after the last; refused on a row that is not valid.
    void OnNextEntry();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void CreateList();
    /// The row's two cells into the fields (the change handlers stay quiet); nothing for a row not valid.
    void ShowRow(int row);
    bool IsValidItem(int row);
    QString FieldsText() const;
    void FocusCount();
    KxFeedback& Feedback() const;

    const std::vector<PROFROW>* m_pRows = nullptr;
    std::vector<PROFROW> m_newRows;
    std::unique_ptr<KxListCtrl> m_pList;
    KxToolTipCtrl m_tip;
    KxFeedback* m_pFeedback = nullptr;
    QString m_strMaxHeight;
    int m_bAligned = 0;
    bool m_bFixedHeight = false;
    double m_dFixedHeight = 0.0;
    bool m_bReady = false;
};
