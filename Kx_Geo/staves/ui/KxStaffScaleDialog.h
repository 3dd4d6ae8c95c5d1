#pragma once
// KxStaffScaleDialog: dialog 22320, the calibrated marks of one division of a staff: the bottom and top mark with
// their corrections (the bottom correction stays 0), the intermediate marks in a list (mark, correction in 1/100 mm)
// and the mark and correction of the current row in two edits. ">>" accepts the current row and moves to the next,
// or appends a row with a proposed mark (the linear continuation of the last two). A mark outside the range or
// within 0.0005 of another is refused with a beep. OK stores every filled row into the division of the staff (sorted;
// unsorted marks, a mark beyond the range among them, are told).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "staves/KxStaff.h"
#include "staves/ui/KxStaffPicture.h"

#include <memory>

class KxListCtrl;

class KxStaffScaleDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 22320;
    static constexpr int kList = 22321;
    static constexpr int kBottom = 22327, kBottomCorrection = 22328, kTop = 22329, kTopCorrection = 22330;
    static constexpr int kRowLabel = 22331;
    static constexpr int kMark = 22324, kCorrection = 22325, kNext = 22326;

    /// The division of `staff` (left when `left` is not 0) is edited; placed 3, 3 from the parent.
    KxStaffScaleDialog(KxStaff& staff, int left, kxw::Wnd* parent);
    ~KxStaffScaleDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    /// Accepts the current row and moves on (see above); false, with a beep when asked, for a refused row.
    bool NextEntry(bool beep);

    KxListCtrl* GetList() const { return m_list.get(); }
    const KxStaffPicture& GetPicture() const { return m_picture; }

    KXW_DECLARE_MAP();

private:
    /// Rows that count: all but a last row with an empty mark or correction.
    int CountedRows() const;
    bool RowFilled(int row) const;
    bool MarkAcceptable(int row, int counted) const;
    void SelectRow(int row);
    /// The range and the counted rows hold numbers; else the message, the field or row shown, and false.
    bool ValuesAreNumbers();
    void ShowRange();
    void Refuse(bool beep);
    void OnChangeRow();
    void OnChangeRange();
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnNext();
    void UpdateMarker();

    KxStaff& m_staff;
    int m_left;
    KxStaff::Range m_range;
    bool m_active = false;
    std::unique_ptr<KxListCtrl> m_list;
    KxStaffPicture m_picture;
};
