#pragma once
// KxListDtmDialog (dialog 16220), "DGM listen": the sections of the model's list - "&Punkte" (POINT, default on)
// in the order "&Name", "&Rechtswert", "Hoch&wert" or "&Höhe" (SORT, default east; enabled only while points are
// listed), "&Linien" (LINE, default on) and "&Dreiecke" (TRIA, default off) - kept in section "ListDtmDialog".

#include "facade/KxDtmModelList.h"
#include "framework/ui/KxDialog.h"

class KxListDtmDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 16220;
    static constexpr int kPoints = 16221;
    static constexpr int kByName = 16222;
    static constexpr int kLines = 16226;
    static constexpr int kTriangles = 16227;

    explicit KxListDtmDialog(kxw::Wnd* parent);

    /// The sections and order after OK.
    KxDtmModelList::Options Options() const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// Enables the orders while the points are listed.
    void OnPoints();

private:
    int m_points = 1;
    int m_lines = 1;
    int m_triangles = 0;
    int m_sort = 1;

    KXW_DECLARE_MAP();
};
