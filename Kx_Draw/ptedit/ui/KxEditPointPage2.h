#pragma once
// KxEditPointPage2: page 11602 "X,Y,Z" of the point edit sheet: the point's geocentric X, Y, Z (m) in the local
// system or in WGS 84 (combo 11608). The fields are always derived from the properties page: they are filled anew
// whenever the page becomes active, and every change typed here is converted back into grid coordinates and handed
// to the properties page.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxEditPointDialog;

class KxEditPointPage2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 11602;
    static constexpr int kXId = 11601;
    static constexpr int kYId = 11602;
    static constexpr int kZId = 11604;
    static constexpr int kRefSysId = 11608;
    static constexpr int kNot3DId = 11623;

    KxEditPointPage2();

    void SetOwner(KxEditPointDialog* owner) { m_pOwner = owner; }
    /// The reference choice: 0 local, 1 WGS (selected in the combo when the page has its window).
    int GetRefSys() const { return m_nRefSys; }
    void SetRefSys(int choice);
    /// Fills X, Y, Z from a grid position (m): 4 decimals when the point is valid in position and height,
    /// else 1 decimal in parentheses.
    void FillFromGrid(double x, double y, double z);
    /// The X, Y, Z texts as shown (the task's list reads them).
    QString GetText(int id) const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    /// The view's click as on the properties page, with the clicked position's X, Y, Z.
    int Catch(double x, double y, int kind);
    void UpdateColours();

    KXW_DECLARE_MAP();

private:
    void ApplyXyz();
    void OnEllipsoidChanged();
    void FillFromOwner();
    void Write();

    KxEditPointDialog* m_pOwner = nullptr;
    QString m_strX;
    QString m_strY;
    QString m_strZ;
    int m_nRefSys = 0;
    bool m_bTracking = false;
    bool m_bFilling = false;
};
