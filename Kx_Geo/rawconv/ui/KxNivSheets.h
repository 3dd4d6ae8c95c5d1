#pragma once
// KxNivSheets: the dialogs that answer the option sheet of a levelling device conversion (KxNivSheetDecision),
// chosen by the levelling type: the sheets of Geodimeter, Leica GSI, Sokkia, Topcon, Zeiss and the Leica
// Sprinter. Other types give the notice that the function is not implemented.

class KxNivSheetDecision;

class KxNivSheets
{
public:
    /// Shows the sheet of the decision's levelling type; true when it was confirmed and the decision holds its
    /// answer.
    static bool Show(KxNivSheetDecision& sheet);
};
