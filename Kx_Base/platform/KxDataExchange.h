#pragma once
// kxw::DataExchange: the CDataExchange role. A dialog's DoDataExchange(dx) calls the DDX_ / DDV_ functions
// below for its controls; Dialog::UpdateData(false) writes the members into the controls, UpdateData(true)
// reads and validates them and stops at the first failing field: it shows a German message (through the
// suite's message box, ModalLoop::Query, tag "Dialog", so tests see it), puts the focus on the field and
// returns false; the members of the fields before it have been written, the rest keep their values.
//
// Numbers are written as MFC writes them: "%d", "%u", "%lld", double "%.15g", float "%.6g". They are read
// with MFC's rules: blanks (space, tab) around the number are allowed, a "." is the only decimal separator,
// anything else after the number fails, a text that converts to 0 without starting with "0" fails ("",
// "-0", ".0"), an unsigned field refuses "-". Out-of-range integers saturate as strtol does (MFC does not
// check). Note the difference to KxDialog::GetDoubleOf, which also takes ",".
//
// Extensible: a later DDX_Degree is a free function that uses PrepareCtrl/PrepareEditCtrl, reads or
// writes the control, and calls Fail(message) on bad input.

#include "platform/KxMsg.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace kxw
{
class Ctrl;
class Dialog;
class Wnd;

/// Thrown by DataExchange::Fail and caught by Dialog::UpdateData (CUserException role).
class DataExchangeFailure : public std::runtime_error
{
public:
    explicit DataExchangeFailure(int controlId)
        : std::runtime_error("kxw::DataExchange: validation failed"), controlId(controlId)
    {
    }
    int controlId;
};

class DataExchange
{
public:
    DataExchange(Dialog* dialog, bool saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    const bool m_bSaveAndValidate;  ///< true: controls → members (and validate); false: members → controls
    Dialog* const m_pDlgWnd;

    /// The control with this id (null when the dialog has none); remembered for Fail().
    Ctrl* PrepareCtrl(int id);
    /// The same for an edit field (remembered as an edit: Fail selects its text).
    Ctrl* PrepareEditCtrl(int id);
    int LastControlId() const { return m_idLastControl; }
    bool LastWasEdit() const { return m_bEditLastControl; }

    /// Shows message (when not empty) through ModalLoop::Query (tag "Dialog", warning picture, beep), puts
    /// the focus on the last prepared control (selecting an edit's text) and throws DataExchangeFailure.
    [[noreturn]] void Fail(const QString& message = QString());

    // Message texts (German, our own): shown by the DDX/DDV functions on failure.
    static QString MsgInteger();                                           ///< not an integer
    static QString MsgUnsigned();                                          ///< not a non-negative integer
    static QString MsgNumber();                                            ///< not a number
    static QString MsgIntRange(std::int64_t min, std::int64_t max);        ///< integer outside min..max
    static QString MsgUIntRange(std::uint64_t min, std::uint64_t max);
    static QString MsgNumberRange(double min, double max);                 ///< number outside min..max
    static QString MsgMaxChars(int count);                                 ///< text longer than count
    static QString MsgRadio();                                             ///< no radio button chosen

private:
    int m_idLastControl = 0;
    bool m_bEditLastControl = false;
};

/// MFC's readers of DDX_Text (blank rules above). nullopt when the text does not pass.
namespace ddx
{
std::optional<std::int64_t> ParseInt(const QString& text);     ///< "%d"-style, 64-bit range
std::optional<std::uint64_t> ParseUInt(const QString& text);   ///< "%u"-style, "-" refused
std::optional<double> ParseDouble(const QString& text);        ///< strtod in the "C" locale
std::optional<float> ParseFloat(const QString& text);          ///< |value| ≤ FLT_MAX
QString FormatDouble(double value);                            ///< "%.15g"
QString FormatFloat(float value);                              ///< "%.6g"
} // namespace ddx

// --- DDX: exchange one member with one control ------------------------------------------------------------
void DDX_Text(DataExchange& dx, int id, QString& value);
void DDX_Text(DataExchange& dx, int id, int& value);
void DDX_Text(DataExchange& dx, int id, unsigned int& value);
void DDX_Text(DataExchange& dx, int id, long& value);
void DDX_Text(DataExchange& dx, int id, unsigned long& value);
void DDX_Text(DataExchange& dx, int id, long long& value);
void DDX_Text(DataExchange& dx, int id, unsigned long long& value);
void DDX_Text(DataExchange& dx, int id, short& value);
void DDX_Text(DataExchange& dx, int id, double& value);
void DDX_Text(DataExchange& dx, int id, float& value);
/// Check box state: BST_UNCHECKED 0, BST_CHECKED 1, BST_INDETERMINATE 2.
void DDX_Check(DataExchange& dx, int id, int& value);
void DDX_Check(DataExchange& dx, int id, bool& value);
/// Radio group starting at id (which must have WS_GROUP): index of the checked button, -1 none.
void DDX_Radio(DataExchange& dx, int id, int& value);
/// Combo box selection index (-1 none).
void DDX_CBIndex(DataExchange& dx, int id, int& value);
/// Combo box text: reading gives the edit text (drop list: the selected item's); writing selects the first
/// item beginning with the text, or sets the edit text when none does (MFC's DDX_CBString).
void DDX_CBString(DataExchange& dx, int id, QString& value);
/// Makes `control` the dialog's control `id` (first call only): it takes the place and state of the
/// template's control (see Dialog::SubclassDlgItem).
void DDX_Control(DataExchange& dx, int id, Ctrl& control);

// --- DDV: validate the member just read (only when saving; run right after its DDX) -------------------------
void DDV_MinMaxInt(DataExchange& dx, int value, int min, int max);
void DDV_MinMaxUInt(DataExchange& dx, unsigned int value, unsigned int min, unsigned int max);
void DDV_MinMaxLong(DataExchange& dx, long value, long min, long max);
void DDV_MinMaxLongLong(DataExchange& dx, long long value, long long min, long long max);
void DDV_MinMaxDouble(DataExchange& dx, double value, double min, double max);
void DDV_MinMaxFloat(DataExchange& dx, float value, float min, float max);
void DDV_MaxChars(DataExchange& dx, const QString& value, int count);
} // namespace kxw
