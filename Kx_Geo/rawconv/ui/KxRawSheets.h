#pragma once
// KxRawSheets: the dialogs that answer the option sheet of a device conversion (KxRawSheetDecision), chosen by
// the raw type: the format dialogs of the fixed layouts (DB80, CADdy, EF800, Minka, CARD/1, LSS) and the option
// sheets of Geodimeter, Leica GSI, Sokkia, Topcon, Trimble and Zeiss. The families whose sheets this library does
// not have yet give the notice that the function is not implemented. The levelling option sheets
// (KxNivSheetDecision) are KxNivSheets'.

class KxRawSheetDecision;

class KxRawSheets
{
public:
    /// Makes these dialogs the answer of the sheet decisions, as the library's user interface registers.
    static void Install();
    /// Shows the sheet of the decision's raw type; true when it was confirmed and the decision holds its answer.
    static bool Show(KxRawSheetDecision& sheet);
};
