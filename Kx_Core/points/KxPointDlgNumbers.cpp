#include "points/KxPointDlgNumbers.h"

#include "points/KxPointTexts.h"
#include "utilities/KxNumbers.h"

bool kxpoints::ReadFieldNumber(const QString& text, double* value, KxFeedback& feedback)
{
    int error = 0;
    const double number = GetDouble(text.trimmed(), 0, 0, 1, &error);
    // Codes 1 (no digit at all) and 2 (a character that belongs to no number) refuse the field.
    if (error == 1 || error == 2) {
        feedback.Ask(Module(), 0, 1095, 0, 5453u, text.trimmed());
        return false;
    }
    *value = number;
    return true;
}
