#pragma once
// KxDxfLoadSheet: the three pages of the DXF coordinate file's load dialog, embedded in KxDxfLoadDialog:
// "Allgemein / Layer", "Punktname" and "Blockattribute".
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "stdfile/ui/KxDxfLoadPage1.h"
#include "stdfile/ui/KxDxfLoadPage2.h"
#include "stdfile/ui/KxDxfLoadPage3.h"

class KxDxfFile;
class KxObjectTypes;

class KxDxfLoadSheet : public KxPropertySheet
{
public:
    KxDxfLoadSheet(KxDxfFile& file, KxObjectTypes* types, int attributeCount, kxw::Wnd* parent);
    ~KxDxfLoadSheet() override;

    /// The OK check: the attribute assignments, the layer rows, then the values of page 2. False keeps the
    /// dialog open on the page that refused.
    bool CheckPages();

    KxDxfLoadPage1 m_page1;
    KxDxfLoadPage2 m_page2;
    KxDxfLoadPage3 m_page3;
};
