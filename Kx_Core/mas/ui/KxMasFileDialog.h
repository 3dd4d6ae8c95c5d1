#pragma once
// KxMasFileDialog: "Import MAS80" / "Export MAS80" (dialog 6720), the column ranges of a MAS80 file (KxMasColumns):
// the edits of name, easting, northing and height, and one edit for the info field chosen in the list beside it
// (the object code, attributes 1 to 8). The ranges are kept in section "MasFileDialog". It answers the file's
// decision (KxMasDecision).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "mas/KxMasColumns.h"

class KxMasFileDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 6720;
    enum : int
    {
        kName = 6721,
        kInfoList = 6722,
        kInfoRange = 6723,
        kEast = 6724,
        kNorth = 6725,
        kHeight = 6726,
    };

    KxMasFileDialog(bool reading, const KxMasColumns& columns, kxw::Wnd* parent);

    const KxMasColumns& GetColumns() const { return m_columns; }

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    /// A selection in the info list ended: the range edited so far goes to the entry selected before, the newly
    /// selected entry's range into the edit.
    void OnSelectInfo();
    void TakeControls();

    bool m_bReading;
    KxMasColumns m_columns;
    int m_nSelected = 0;
};
