#pragma once
// The format detector of Leica GSI files: the kind of the first line whose first word looks like a GSI word (it
// begins with "1" or "4" and its sign place holds "+", "-" or "."), 3 for GSI-16 (the line begins with "*"), 4
// for GSI-8; 0 when no line does. Header lines of other text before the first word are passed over.

#include <QString>

class KxFeedback;

/// The GSI variant of the file; on 0 with `showMessage` message 5802 (module "Leica") through the feedback. A file
/// that cannot be opened gives 0 without message.
int DetectLeicaType(const QString& path, int showMessage, KxFeedback& feedback);
