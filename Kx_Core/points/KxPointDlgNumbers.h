#pragma once
// Reading numbers typed into the fields of the point dialogs: "." or "," as decimal separator, blanks
// around allowed; an empty field or one with other characters is refused with a message to the user.

#include "utilities/KxFeedback.h"

#include <QString>

namespace kxpoints
{
/// The number in `text` into *value; false (after the message "Bitte geben Sie eine Zahl ein.") when
/// the text holds no number or characters that belong to none; the message goes through the feedback.
bool ReadFieldNumber(const QString& text, double* value, KxFeedback& feedback);
} // namespace kxpoints
