#pragma once
// KxEditPointSheet: the property sheet embedded in the point edit task: the properties page (1), the geographic
// L,B,h page (3) and the geocentric X,Y,Z page (2) when the point fits the project's reference system, and the
// attributes page (4), in this tab order. The view's clicks go to the coordinate page the user works on last.
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "objects/ui/KxObjectAttributesPage.h"
#include "ptedit/ui/KxEditPointPage1.h"
#include "ptedit/ui/KxEditPointPage2.h"
#include "ptedit/ui/KxEditPointPage3.h"

class KxDatum;
class KxEditPointDialog;

class KxEditPointSheet : public KxPropertySheet
{
public:
    /// Page numbers of the sheet.
    enum PageNo { kProperties = 1, kCartesian = 2, kGeographic = 3, kAttributes = 4 };

    KxEditPointSheet();

    /// Keeps the owner and builds the tabs: the properties page; the L,B,h and X,Y,Z pages when the project has a
    /// valid reference system that converts the point's position (else message 11606 and no such pages); the
    /// attributes page bound to the point's object information. Before the sheet's window is made.
    void SetParent(KxEditPointDialog* owner);
    void SetActivePageNo(int number);
    /// 1 to 4; 1 when the active page is none of the four.
    int GetActivePageNo() const;
    bool HasGeoPages() const { return GetPageCount() > 2; }
    /// The view's click (1 pressed, 0 moved, 2 released) to the current coordinate page; while the attributes page
    /// is active that page takes it, and on a press it comes to the front. 0 without such a page.
    int CatchCoords(double x, double y, double z, int kind);
    /// The coordinate page the user worked on last (null at first).
    void SetCurrentCoordPage(KxPropertyPage* page) { m_pCurrentCoordPage = page; }
    void RefreshAttributeNames() { m_attributes.RefreshAttributeNames(); }

    KxEditPointPage1& Page1() { return m_page1; }
    const KxEditPointPage1& Page1() const { return m_page1; }
    KxEditPointPage2& CartesianPage() { return m_page2; }
    KxEditPointPage3& GeographicPage() { return m_page3; }
    KxObjectAttributesPage& AttributesPage() { return m_attributes; }

    /// The drag rule of the pages' catch routines for a click of `kind` (1 pressed, 0 moved, 2 released): true
    /// when the position is to be taken (a press, or a move while the button is held).
    static bool TakesClick(bool& tracking, int kind);
    /// Red text for a moved value, the normal colour otherwise.
    static void ShowMoved(kxw::Wnd* control, bool moved);
    /// The reference choices of string 11602: only "Lokal = WGS" (choice 0) for a WGS-based system, else "Lokal"
    /// and "WGS"; the choice selected.
    static void FillRefSysCombo(kxw::ComboBox* combo, const KxDatum* datum, int choice);

private:
    /// The point's position converts into the reference system.
    bool FitsReferenceSystem(KxEditPointDialog& owner) const;

    KxEditPointPage1 m_page1;
    KxEditPointPage2 m_page2;
    KxEditPointPage3 m_page3;
    KxObjectAttributesPage m_attributes;
    KxPropertyPage* m_pCurrentCoordPage = nullptr;
};
