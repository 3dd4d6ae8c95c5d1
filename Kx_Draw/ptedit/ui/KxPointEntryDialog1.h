#pragma once
// KxPointEntryDialog1: "Punkteingabe" by grid coordinates (template 11620): name, easting, northing, height,
// object type and attributes, one point after the other, a click in the project view as the alternative to
// typing the position; a track bar under easting and northing marks the digits to retype from its position on. "&Lage
// gültig" off writes the position in parentheses (present, not valid). The rows import and export as text files under
// "EnterPoints". OK adds every row in one undo group and lists the new points
// ("CoorBase.ListChangedPoints"); a row the project refuses takes the run back and becomes current, the task
// stays open.
//
// Settings: section "EditPointDialog1" (WIDTH, HEIGHT, FACTOR, COLWIDTHS, LIST, X, Y, Z), saved on OK.
// UI thread only.

#include "framework/ui/KxSliderEdit.h"
#include "ptedit/ui/KxPointEntryDialog.h"

#include <memory>

class KxSliderCtrl;

class KxPointEntryDialog1 : public KxPointEntryDialog
{
public:
    static constexpr unsigned kTemplateId = 11620;
    enum : int
    {
        kHeightLabelId = 11620,
        kEastSliderId = 11621,
        kNorthSliderId = 11622,
        kGroupId = 11626,
        kNameLabelId = 11627,
        kEastLabelId = 11628,
        kNorthLabelId = 11629,
    };

    /// The task on the project over the view; creates the window.
    KxPointEntryDialog1(kxw::Wnd* parent, KxCoorBase* project);
    ~KxPointEntryDialog1() override;

    bool OnInitDialog() override;
    void OnOK() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    using KxTaskDialog::CatchPoint;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void OnValidToggled();
    /// A track bar marks the digits of its coordinate from its position on.
    void OnHScroll(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// The easting and northing fields with their track bars, over the template's fields.
    void CreateSliderEdits();
    void LoadSettings();
    void SetUpBands();
    void SaveSettings();

    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 0.0;
    QString m_strColumnWidths;
    std::unique_ptr<KxSliderCtrl> m_pEastSlider;
    std::unique_ptr<KxSliderCtrl> m_pNorthSlider;
    KxSliderEdit m_eastEdit;
    KxSliderEdit m_northEdit;
};
