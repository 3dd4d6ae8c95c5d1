#pragma once
// KxSquareNameDialog ("Umnummerieren im km-Gitter", dialog 11130): the modeless task beside the project view that
// renumbers the points of the range square by square in the kilometre grid (KxSquareNames). The list shows the
// squares holding points of the range with their count and start number (column 2 editable: "start" or
// "start-end"); the check boxes choose the squares. The combo box chooses the scheme ("ALK (Gauß-Krüger)",
// "ALKIS (UTM)"). Choosing the active or the selected points, or another scheme, counts the squares again and sets
// every start back to 1. OK renames as one undo step, refreshes the views with hint 6 and ends the task; after a
// refusal the dialog stays open with its entries. Settings, section "SquareNameDialog": WIDTH, HEIGHT, LIST (1:
// the reports "PtArray.SquareNames1" and "PtArray.SquareNames2"), MODE.
// Started by the main view's task function "SquareNames" (task id 34059) through the project's dialog family.

#include "ptnames/KxSquareNames.h"
#include "ptselect/ui/KxEditRangeDialog.h"

#include <memory>

class KxListCtrl;

class KxSquareNameDialog : public KxEditRangeDialog
{
public:
    static constexpr unsigned kTemplateId = 11130;
    enum : int
    {
        kRangeGroup = 11131,
        kModeCombo = 11132,
        kList = 11121,
        kReportCheck = 11124,
    };

    /// Creates the window.
    KxSquareNameDialog(kxw::Wnd* parent, KxCoorBase* base);
    ~KxSquareNameDialog() override;

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

    /// The outline of the current row's square over the plan.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KxListCtrl* GetList() { return m_pList.get(); }
    const KxSquareNames& GetGrid() const { return m_grid; }

private:
    void OnActiveRange();
    void OnSelectedRange();
    void OnAllRange();
    void OnModeChanged();
    /// A click on a row makes the first point of its square (storage order) the task's hot point.
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);
    /// One row per square with points of the range: name, count, start (and end).
    void FillSquareList();
    /// The start, end and check flag of each listed square from its row; false when a start cannot be read.
    void TakeRows();
    bool CreateSquareList();
    KXW_DECLARE_MAP();

    KxSquareNames m_grid;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_nList = 1;
    int m_nMode = 0;
    long m_nWidth = 0;
    long m_nHeight = 0;
};
