#pragma once
// KxHexEdit: the angle edit control of the suite and the angle texts in the user's unit.
//
// The control splits its text into fixed parts (gon and decimals; degrees, minutes, seconds and
// decimals; hours ...) after its mode, and the user types into one part at a time: digits with range
// checks and automatic advance, "." or "," to the next part, arrows and Home/End between the parts,
// Up/Down to step a part, Delete and Backspace to clear it, Ctrl+C/Ctrl+V for the angle in gon. Ctrl+A
// selects the whole angle: Backspace or Delete then clear it, and a digit, sign or separator starts it
// anew in the first part. Clearing the first part clears the parts behind it too, which it hides, so
// that retyping the first part never brings back the old minutes or decimals. The window text is always
// rebuilt from the parts. A drop-down list beside it (KxDegEdit) switches the degree format.
//
// The static members turn gon into the user's text and back. Angles are computed in gon; the user sees
// and types them in the unit of the core setting ANGLE (1 degrees, 2 gon) and, for degrees, in the
// format of AFACE (1 decimal degrees, 2 degrees and decimal minutes, 3 degrees, minutes and decimal
// seconds). Degree texts separate with "°" (which also stands for the decimal point of decimal
// degrees), "'" after the minutes and "\"" after the seconds: 12°30'15"5 is 12 degrees 30 minutes 15.5
// seconds. Outside a suite application the defaults hold: gon, format 3, five decimals for directions.

#include "controls/ui/KxHexCombo.h"
#include "platform/KxCtrl.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxCoreApp;
class KxHexPart;

namespace kxw
{
class AccelTable;
class DataExchange;
} // namespace kxw

class KxHexEdit : public kxw::Edit
{
public:
    static constexpr char16_t kDegreeSign = u'°';
    static constexpr char16_t kMinuteSign = u'\'';
    static constexpr char16_t kSecondSign = u'"';

    /// Modes: 0 gon, 1 decimal degrees, 2 degrees and decimal minutes, 3 degrees, minutes and decimal
    /// seconds, 4 plain decimal number, 5 number with minutes sign, 6 minutes and seconds, 7 decimal
    /// hours, 8 hours and decimal minutes, 9 hours, minutes and decimal seconds. Another number is kept
    /// but builds no parts.
    enum Mode : unsigned { kGon = 0, kDecimalDegrees = 1, kDegreesMinutes = 2, kDegreesMinutesSeconds = 3 };
    /// Accelerator table of the control and its commands.
    enum : unsigned { kAccelId = 6230, kCmdCopy = 6231, kCmdPaste = 6232, kCmdSelectAll = 6234 };

    /// Starts in the degree format of AFACE when ANGLE is degrees, else in gon.
    KxHexEdit();
    ~KxHexEdit() override;

    /// Rebuilds the parts (empty) when the mode changes; the text is not converted.
    void SetMode(unsigned mode);
    void SetReadOnly(int readOnly);
    /// Shows the edit and, when it is shown, the combo (then the combo's result, else 1).
    int ShowWindow(int cmdShow);
    /// Enables the edit and, when it is shown, the combo (then the combo's result, else the edit's).
    int EnableWindow(int enable);

    /// Selects the digits of part `part`, resets its typed count when asked, and takes the focus.
    void SetFocus(int part, int resetTyped);
    using kxw::Edit::SetFocus;

    /// Distributes a text over the parts (each takes its digits up to its separator or a ".").
    void SetText(const QString& text) override;
    /// The joined texts of all parts.
    QString GetText() const override;
    /// Shows a user's angle text in the current mode: a text with "°" is a degree text, any other a
    /// number in gon; the decimals follow the text's. An empty text empties the control.
    void SetAngle(const QString& text);
    /// The angle in degrees (unit 1) or gon (unit 2). Modes 4 to 9 give the plain number.
    double GetAngle(unsigned unit) const;

    /// Creates the control in code (the styles of PreCreateWindow added); rect in pixels of the parent.
    bool Create(std::uint32_t style, const QRect& rect, kxw::Wnd* parent, int id);
    /// Ctrl+C and Ctrl+V through the accelerator table 6230.
    bool PreTranslateMessage(kxw::Msg& msg) override;

    // ---- angle texts in the user's unit ------------------------------------------------------------

    /// Decimal degrees from a degree text.
    static double ReadAngle(const QString& text);
    /// Gon from a text in the user's unit.
    static double UserToGon(const QString& text);
    /// The text of a gon value in the user's unit; negative decimals ask for the default (−11 one
    /// fewer, −12 two fewer, ...); with `withUnit` "gon" follows a gon value.
    static QString GonToUser(double gon, int decimals, int withUnit);
    /// The text of a small angle in milligon: milligon, or arc seconds in degrees.
    static QString MgonToUser(double mgon, int decimals, int withUnit);
    /// The degree text of `degrees` with `digits` digits after the degree sign; format 0 takes AFACE.
    static QString FormatAngle(double degrees, int digits, int format, int trim);
    /// Empties a text made only of separators ("°", "'", "\"", ":", ".", ",") and blanks.
    static void CompressText(QString& text);

protected:
    friend class KxHexCombo;

    void InitParts(unsigned mode);
    /// The combo's choice: the angle is kept and shown in the new degree format with 9 digits.
    void ChangeMode(unsigned mode);
    /// Items of the combo (at most four): texts and the modes they choose.
    void SetCombo(const QString* texts, const unsigned* values, int count);
    /// Shows or hides the parts behind the first one.
    void SetVisible(int visible);
    /// Rebuilds the window text from the parts.
    void Refresh();
    /// Adds the control's styles: visible, disabled, tab stop, auto-scroll, client and window edge.
    virtual void PreCreateWindow(std::uint32_t& style, std::uint32_t& exStyle);
    /// Makes the combo beside the control, hidden.
    virtual void PreSubclassWindow();
    /// Pixels the combo takes at the control's right end: two edges and a scroll-bar width.
    static int ComboWidth();
    bool IsDegreeMode() const { return m_mode >= kDecimalDegrees && m_mode <= kDegreesMinutesSeconds; }
    /// The degree format of AFACE as a mode (3 when the setting holds another value).
    static unsigned DegreeMode();

    void OnSetFocus();
    void OnChar(unsigned ch);
    void OnKeyDown(unsigned key);
    void OnLButtonDown(unsigned flags, kxw::LPARAM point);
    void OnCopy();
    void OnPaste();
    void OnSelectAll();

    QWidget* CreateWidget() override;
    void ConnectWidget() override;

    KxHexCombo m_combo{this};
    int m_comboShown = 0;
    QString m_itemTexts[4];
    unsigned m_itemValues[4] = {};
    int m_itemCount = 0;
    unsigned m_mode = kGon;
    KxCoreApp* m_pApp = nullptr;

private:
    int GetShift(int count) const;
    void Increment(int part, bool up);
    void Clear(int part);
    /// Clears every part and makes the first one current.
    void ClearAll();
    /// Whether the whole angle is selected and `ch` replaces it (a character a part takes).
    bool ReplacesAll(unsigned ch) const;
    void DeleteParts();
    int LastPart() const { return int(m_parts.size()) - 1; }
    bool IsEmpty() const;

    std::vector<std::unique_ptr<KxHexPart>> m_parts;
    int m_current = 0;
    int m_settingFocus = 0;
    int m_readOnly = 0;
    bool m_allSelected = false;
    const kxw::AccelTable* m_accel = nullptr;

    static QString FormatHex(double degrees, QString mask, double full, int format, int trim);
    static int AngleUnit();
    static int DegreeFormat();
    static int DefaultDecimals(int decimals, int fewer);

    KXW_DECLARE_MAP();
};

/// Binds the control to `id`; loading shows the text (SetAngle), saving takes the parts' text, in which
/// separators alone become an empty text.
void DDX_Text(kxw::DataExchange& dx, int id, KxHexEdit& control, QString& value);
