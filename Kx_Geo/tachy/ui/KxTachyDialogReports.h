#pragma once
// The report writer that the raw-data dialogs hand the computations they start: the writer their caller gave, else
// the program's (the core services' own), else one that writes nowhere. The computations themselves write only
// into the writer they are handed. Likewise the raw data they make gets the program's settings (else none) and
// the tolerances at its precision level.

class KxRawData;
class KxReports;

namespace kxtachy
{
KxReports& DialogReports(KxReports* given = nullptr);
/// Hands `data` the program's settings and tolerances.
void SetDialogServices(KxRawData& data);
} // namespace kxtachy
