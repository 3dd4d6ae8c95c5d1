#pragma once
// KxFacadePlanSheet: the facade elevation control plan on a new sheet of the program's drawing document. A sheet
// whose drawing fails part way is discarded, never left half drawn.
//
// UI thread only.

class KxFacadePlanDrawing;
class KxDrawBase;
class QString;

class KxFacadePlanSheet
{
public:
    /// Draws the plan on a new sheet named after the facade and shows it. 1 when drawn, also when no drawing
    /// document can be made (nothing drawn); 0 when an element could not be added (the sheet is discarded).
    static int Output(const KxFacadePlanDrawing& plan, const QString& facadeName);
    /// Frees every element of the sheet begun last, so that ending it adds no sheet.
    static void Discard(KxDrawBase& sheet);
};
