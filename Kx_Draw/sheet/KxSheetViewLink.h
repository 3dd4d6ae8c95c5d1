#pragma once
// KxSheetViewLink: what the drawing sheet needs of the plan window's sheet list (a list view whose rows carry the
// sheet index and a check box): before the questions about saving a plan frame or a profile layout, the list
// checks only the row of the sheet asked about, so that the plan window shows that sheet.
//
// UI thread only.

class KxSheetViewLink
{
public:
    virtual ~KxSheetViewLink() = default;
    /// Checks only the row with that index and unchecks all others.
    virtual void CheckOnly(int index) = 0;
};
