#pragma once
// KxStaffDialog: dialog 22310, the seven values of one staff in a list (number, calibration file, calibration month,
// scales, factor, thermal coefficient, tolerance of the staff-constant check), the selected value in an edit below
// it, and the buttons to the left and right division (KxStaffScaleDialog). It works on a copy of the staff and
// copies it back on OK only when it changed (then marked modified). OK is refused for an invalid number, a folder in
// the file name or a number of scales other than 1 or 2, for a file name another staff uses, and after "Nein" to
// two scales of very different length.
//
// FillValueList and GetStaffInfoText serve the table dialog too. UI thread only.

#include "framework/ui/KxDialog.h"
#include "staves/KxStaff.h"
#include "staves/ui/KxStaffPicture.h"

#include <QString>
#include <memory>

class KxListCtrl;

class KxStaffDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 22310;
    static constexpr int kList = 22321;
    static constexpr int kLabel = 22345;
    static constexpr int kValue = 22338;
    static constexpr int kLeft = 22332;
    static constexpr int kRight = 22333;

    /// `staff` is edited (not owned); `isNew` gives the title of a new staff. Placed 3, 3 from the parent.
    KxStaffDialog(KxStaff& staff, bool isNew, kxw::Wnd* parent);
    ~KxStaffDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;

    /// The list with the title 22324 and the seven rows "label|value" of the staff.
    static void FillValueList(KxListCtrl& list, const KxStaff& staff);
    /// The information lines of a staff: date, length, scales, for two scales the staff constant, with
    /// `withFolder` the folder of its calibration file.
    static QString GetStaffInfoText(const KxStaff& staff, bool withFolder);
    /// Tells the unusual values of the list (message 22329); false when one of them refuses OK.
    bool Validate();

    KxListCtrl* GetList() const { return m_list.get(); }
    const KxStaffPicture& GetTwoScalePicture() const { return m_two; }
    const KxStaff& GetWorkingCopy() const { return m_copy; }

    KXW_DECLARE_MAP();

private:
    QStringList ListValues() const;
    void ShowRow(int row);
    void UpdateScales();
    void OnChangeValue();
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnLeft();
    void OnRight();
    void EditDivision(int left);
    bool ScaleLengthsAgree();
    bool FileNameIsFree();

    KxStaff& m_staff;
    KxStaff m_copy;
    bool m_new;
    bool m_showing = false;
    int m_row = 0;
    std::unique_ptr<KxListCtrl> m_list;
    KxStaffPicture m_one;
    KxStaffPicture m_two;
};
