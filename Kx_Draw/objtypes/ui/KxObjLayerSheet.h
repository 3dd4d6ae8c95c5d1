#pragma once
// KxObjLayerSheet: the sheet embedded in the object types and layers dialog with its pages "nach Objektarten",
// "nach Layer" and "Sichtbarkeit der Attribute", in this order.
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "objtypes/ui/KxObjLayerPage1.h"
#include "objtypes/ui/KxObjLayerPage2.h"
#include "objtypes/ui/KxObjLayerPage3.h"

class KxObjLayerDialog;

class KxObjLayerSheet : public KxPropertySheet
{
public:
    KxObjLayerSheet() = default;

    /// Gives the three pages the dialog and adds them; before the sheet's window is made.
    void SetDialog(KxObjLayerDialog* dialog);
    /// The active list page's edits into the working lists (the attribute page keeps its own values).
    void TakeOverActivePage();

    KxObjLayerPage1& ByType() { return m_byType; }
    KxObjLayerPage2& ByLayer() { return m_byLayer; }
    KxObjLayerPage3& Attributes() { return m_attributes; }

private:
    KxObjLayerPage1 m_byType;
    KxObjLayerPage2 m_byLayer;
    KxObjLayerPage3 m_attributes;
};
