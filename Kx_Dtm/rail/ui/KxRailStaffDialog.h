#pragma once
// KxRailStaffDialog (dialog 17990, "Gleismesslatte"): the five dimensions of the track measuring staff in a
// two-column list ("Beschreibung", "Wert"; only the values can be edited), beside a schematic picture of the staff
// in which the dimension of the selected row is marked in red. OK takes the values as typed (the number at the
// start of each text) and saves them; Cancel leaves the settings as they were.
//
// Without its window the same class keeps the staff's settings for the rail track dialog: GetStaff loads them
// once, WriteStaffList writes the staff's block ("Rail.TrackStaff") to the current list.
//
//     KxRailStaffDialog keeper;
//     tagRAILSTAFF staff;
//     keeper.GetStaff(staff);
//
// Settings: section "RailStaffDialog" of the whole settings chain, DATA1 to DATA5 (the values in mm in the order
// of tagRAILSTAFF; 1436.0, 160.0, 160.0, 160.0 and 0 at first use).

#include "framework/ui/KxDialog.h"
#include "platform/KxMessageMap.h"
#include "rail/KxRailProfile.h"

#include <array>
#include <memory>

class KxListCtrl;
class KxReports;
class QPainter;
class QRect;
class QWidget;

class KxRailStaffDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 17990;
    static constexpr int kPicture = 18001;
    static constexpr int kList = 18000;

    explicit KxRailStaffDialog(kxw::Wnd* parent = nullptr);
    ~KxRailStaffDialog() override;

    /// The staff's dimensions (loaded from the settings on the first call).
    void GetStaff(tagRAILSTAFF& staff);
    /// The staff's block of the list; 0 without the template.
    int WriteStaffList(KxReports& reports);

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The picture's widget over control 18001 (null before the window exists).
    QWidget* GetPicture() const { return m_pPicture.get(); }
    /// Paints the staff into the rectangle, marking the dimension of the row (-1: none).
    static void PaintStaff(QPainter& painter, const QRect& area, int row);

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void Load();
    void FillList();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);

    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<QWidget> m_pPicture;
    std::array<double, 5> m_values{1436.0, 160.0, 160.0, 160.0, 0.0};
    int m_loaded = 0;
};
