#pragma once
// The format detector of Leica GSI files: 3 for GSI-16 (the first line that is not empty begins with "*"), 4
// for GSI-8 (that line splits into words of 16 characters), 0 otherwise.

#include <QString>

class KxFeedback;

/// The GSI variant of the file; on 0 with `showMessage` message 5802 (module "Leica") through the feedback.
int DetectLeicaType(const QString& path, int showMessage, KxFeedback& feedback);
