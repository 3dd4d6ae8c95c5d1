#pragma once
// The report writer that the raw-data dialogs hand the computations they start: the writer their caller gave, else
// the program's (the core services' own), else one that writes nowhere. The computations themselves write only
// into the writer they are handed. Likewise the settings they hand them: the program's, else none.

class KxPersistence;
class KxReports;

namespace kxtachy
{
KxReports& DialogReports(KxReports* given = nullptr);
/// The program's settings; null when no program runs.
KxPersistence* DialogSettings();
} // namespace kxtachy
