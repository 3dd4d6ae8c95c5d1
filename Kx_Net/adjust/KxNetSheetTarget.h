#pragma once
// KxNetSheetTarget: where the network's drawings go - new sheets of the drawing document. The computation draws into
// the element store of the sheet it is handed and ends it; the user interface installs a target over the drawing
// document (opening the drawing view first when none is shown), tests hand one that keeps the sheets.

#include <QString>

class KxDrawBase;

class KxNetSheetTarget
{
public:
    virtual ~KxNetSheetTarget() = default;
    /// A new sheet: params x0, y0, a, b, c, d (plan to sheet centimetres: sheet = (plan - origin) x scale), width
    /// and height (cm); the sheet kind and its title. The element store to draw into, or null when no sheet can be
    /// made.
    virtual KxDrawBase* StartSheet(const double params[8], int modified, unsigned type, const QString& title) = 0;
    /// Closes the sheet begun last (it joins the document when it has elements).
    virtual void EndSheet() = 0;
    /// Fits the sheet to its drawing when the drawing sticks out of it or fills less than 0.9 of it (before
    /// EndSheet); nothing by default.
    virtual void FitSheet(KxDrawBase& /*sheet*/) {}
    /// The number of sheets the document holds (before a drawing: the index of its first sheet); 0 by default.
    virtual int SheetCount() const { return 0; }
    /// Makes sheet index (from 0) the selected and current sheet of the document; nothing by default.
    virtual void SelectSheet(int /*index*/) {}
    /// Shows the document's last sheet as its current one (the document's target opens the plan window first when
    /// none is shown); by default SelectSheet of the last index, nothing without sheets.
    virtual void ShowLastSheet()
    {
        if (const int count = SheetCount(); count > 0) SelectSheet(count - 1);
    }
};
