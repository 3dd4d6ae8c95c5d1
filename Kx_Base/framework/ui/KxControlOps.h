#pragma once
// KxControlOps: the small operations that dialogs and property pages run on their controls by id
// (KxDialog and KxPropertyPage give them the same results). A missing control reads as an empty text,
// state 0, index -1 or an empty rectangle and is not written.

#include <QRect>
#include <QString>
#include <cstdint>

namespace kxw
{
class Dialog;
class Wnd;
} // namespace kxw

class KxControlOps
{
public:
    static QString GetTextOf(const kxw::Dialog& dialog, int id);
    static void SetTextOf(kxw::Dialog& dialog, int id, const QString& text);
    /// Sets string `stringId` (0: an empty text).
    static void SetTextOf(kxw::Dialog& dialog, int id, unsigned stringId);
    /// The text read as an integer (GetInt).
    static std::int64_t GetIntOf(const kxw::Dialog& dialog, int id);
    /// The text read as a number, a comma allowed as the decimal separator (GetDouble).
    static double GetDoubleOf(const kxw::Dialog& dialog, int id);
    static int GetCheckOf(const kxw::Dialog& dialog, int id);
    static void SetCheckOf(kxw::Dialog& dialog, int id, int state);
    /// The 0-based index of the checked radio button of the group starting at `firstId`: the following
    /// ids up to the next WS_GROUP, a missing id or a control that is no radio button (at most 500); -1
    /// when none is checked.
    static int GetRadioOf(const kxw::Dialog& dialog, int firstId);
    /// The combo box's selected index, -1 when none.
    static int GetIndexOf(const kxw::Dialog& dialog, int id);
    /// The control's window rectangle in the dialog's client coordinates.
    static QRect GetRectOf(const kxw::Dialog& dialog, int id);
    /// Puts the mouse pointer two thirds across and two thirds down the window (integer division of the
    /// screen rectangle's edges). Nothing for null.
    static void PlacePointerOn(const kxw::Wnd* window);
};
