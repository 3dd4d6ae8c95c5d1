#pragma once
// KxNumberField: a dialog's number field that the dialog keeps as the text the user typed (a distance, a height
// difference, a tolerance, a coordinate) and reads later with the suite's lenient reader GetDouble, which takes
// letters as nothing and so would turn them into a silent 0. Where the dialog takes such a field, a text that is no
// number is refused: the user is told the data exchange's message for a bad number (DataExchange::MsgNumber), the
// focus goes to the field with its text selected, and the member keeps its old value. A blank field stays allowed; the
// dialogs read it as 0 or as "not given".
//
// A number here is what GetDouble reads without an irregularity and holds at least one digit: blanks around it, a
// sign, digits and one decimal point ("," too where the field allows commas). Letters, a second number after a
// blank, an exponent and a sign or point alone are refused.

#include <QString>

class KxFeedback;

namespace kxw
{
class DataExchange;
class Dialog;
} // namespace kxw

class KxNumberField
{
public:
    /// True for a blank text and for a text that GetDouble reads as a whole as a number.
    static bool IsNumber(const QString& text, int commaAllowed = 0);
    /// The text of the dialog's field `id` into `value` when it is a number; otherwise the message through
    /// `feedback` (tag "Dialog", the dialog's help id), the focus on the field with its text selected, `value`
    /// unchanged, and false.
    static bool Take(kxw::Dialog& dialog, int id, QString& value, KxFeedback& feedback, int commaAllowed = 0,
                     unsigned helpId = 0);
};

/// Exchanges a number field kept as its text: loading shows the text; saving refuses a text that is no number
/// (KxNumberField::IsNumber, "," allowed when the dialog reads it so) with the exchange's message and focus, and
/// the member keeps its value.
void DDX_Number(kxw::DataExchange& dx, int id, QString& value, int commaAllowed = 0);
