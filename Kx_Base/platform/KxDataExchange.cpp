/*
 * Moves values between dialog controls and members, in the direction set by m_bSaveAndValidate,
 * and checks them on the way in. A DDX function first prepares its control, which records the id
 * in the DataExchange; it then either reads and converts the control's text or state, or writes
 * the member out. A DDV function takes no id and relies on the recorded one, so it has to follow
 * the DDX of the same field. Failures all go through Fail, whose exception ends the exchange at
 * that field.
 */
#include "platform/KxDataExchange.h"

#include "platform/KxCtrl.h"
#include "platform/KxDialog.h"
#include "platform/KxModalLoop.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace kxw
{
using namespace kxm;

namespace
{
/// The text as Latin-1 bytes for the C readers; characters beyond Latin-1 become 0x01, which no reader
/// takes, so they fail as trailing junk.
QByteArray Bytes(const QString& text)
{
    // One byte per UTF-16 unit, with everything from 0x80 up replaced: "12€" becomes '1', '2',
    // 0x01, so the number reader stops at the third byte and the caller rejects the text.
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text)
        bytes.append(c.unicode() < 0x80 ? char(c.unicode()) : char(1));
    return bytes;
}

const char* SkipBlanks(const char* p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

// Created on first use and kept for the life of the process. strtod_l reads with it so that a
// decimal comma in the process locale can't change how numbers are parsed.
locale_t CLocale()
{
    static locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    return c;
}
} // namespace

namespace ddx
{
// Overflow is not an error here: strtoll stops at the 64-bit limits and that value is returned,
// for the callers to narrow. " 12 " gives 12, "007" gives 7, and "12a" fails because end rests on
// the 'a'.
std::optional<std::int64_t> ParseInt(const QString& text)
{
    const QByteArray bytes = Bytes(text);
    const char* p = SkipBlanks(bytes.constData());
    const char first = *p;
    char* end = nullptr;
    const long long value = std::strtoll(p, &end, 10);
    // strtoll answers 0 both for a real zero and for text it can't convert; the first character
    // tells them apart.
    if (value == 0 && first != '0')
        return std::nullopt; // could not convert ("", "-0", "+0", "x")
    if (*SkipBlanks(end) != '\0')
        return std::nullopt; // not terminated properly
    return std::int64_t(value);
}

std::optional<std::uint64_t> ParseUInt(const QString& text)
{
    const QByteArray bytes = Bytes(text);
    const char* p = SkipBlanks(bytes.constData());
    // Must come before the conversion: strtoull accepts a minus sign and wraps, so "-1" would be
    // read as 18446744073709551615.
    if (*p == '-')
        return std::nullopt;
    const char first = *p;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(p, &end, 10);
    if (value == 0 && first != '0')
        return std::nullopt;
    if (*SkipBlanks(end) != '\0')
        return std::nullopt;
    return std::uint64_t(value);
}

std::optional<double> ParseDouble(const QString& text)
{
    const QByteArray bytes = Bytes(text);
    const char* p = SkipBlanks(bytes.constData());
    const char first = *p;
    char* end = nullptr;
    const double value = strtod_l(p, &end, CLocale());
    if (value == 0.0 && first != '0')
        return std::nullopt;
    if (*SkipBlanks(end) != '\0')
        return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(const QString& text)
{
    const std::optional<double> d = ParseDouble(text);
    // Checked before the cast, since converting a double beyond the float range is undefined.
    // "1e39" is a valid double but fails here.
    if (!d || *d > FLT_MAX || *d < -FLT_MAX)
        return std::nullopt;
    return float(*d);
}

// 15 significant digits keep 0.1 as "0.1", where 17 would show 0.10000000000000001. Digits beyond
// that are lost when the text is read back.
QString FormatDouble(double value)
{
    return QString::asprintf("%.*g", DBL_DIG, value);
}

// Six digits hide the widening to double: 0.1f shows as "0.1", not 0.100000001490116. 1234567 is
// written as "1.23457e+06" and would read back as 1234570.
QString FormatFloat(float value)
{
    return QString::asprintf("%.*g", FLT_DIG, double(value));
}
} // namespace ddx

// --- DataExchange -----------------------------------------------------------------------------------------

Ctrl* DataExchange::PrepareCtrl(int id)
{
    // Recorded even if the dialog has no such control, so a later Fail still reports the right id.
    m_idLastControl = id;
    m_bEditLastControl = false;
    return m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
}

Ctrl* DataExchange::PrepareEditCtrl(int id)
{
    Ctrl* c = PrepareCtrl(id);
    // Set after PrepareCtrl, which clears the flag.
    m_bEditLastControl = true;
    return c;
}

// Never returns, so callers may use a parsed value right after their check without an else branch.
// With an empty message no box appears, but the focus change and the exception still happen.
void DataExchange::Fail(const QString& message)
{
    if (!message.isEmpty())
        ModalLoop::Query(QStringLiteral("Dialog"), 0, 1085, 1, message);
    // The focus moves after the message call has returned, and only when reading from the
    // controls.
    if (m_pDlgWnd && m_bSaveAndValidate) {
        if (Ctrl* c = m_pDlgWnd->GetDlgItem(m_idLastControl))
            m_pDlgWnd->GotoDlgCtrl(c); // selects an edit's text
    }
    throw DataExchangeFailure(m_idLastControl);
}

QString DataExchange::MsgInteger()
{
    return QStringLiteral("Bitte geben Sie eine ganze Zahl ein.");
}

QString DataExchange::MsgUnsigned()
{
    return QStringLiteral("Bitte geben Sie eine positive ganze Zahl ein.");
}

QString DataExchange::MsgNumber()
{
    return QStringLiteral("Bitte geben Sie eine Zahl ein (mit Punkt als Dezimalzeichen).");
}

QString DataExchange::MsgIntRange(std::int64_t min, std::int64_t max)
{
    return QStringLiteral("Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.").arg(min).arg(max);
}

// Kept apart from MsgIntRange because limits above the signed 64-bit maximum would turn negative
// there.
QString DataExchange::MsgUIntRange(std::uint64_t min, std::uint64_t max)
{
    return QStringLiteral("Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.").arg(min).arg(max);
}

QString DataExchange::MsgNumberRange(double min, double max)
{
    // Limits are formatted as the fields show them. Passing both to one arg call fills %1 and %2
    // in a single pass.
    return QStringLiteral("Bitte geben Sie eine Zahl zwischen %1 und %2 ein.")
        .arg(ddx::FormatDouble(min), ddx::FormatDouble(max));
}

QString DataExchange::MsgMaxChars(int count)
{
    return QStringLiteral("Bitte geben Sie höchstens %1 Zeichen ein.").arg(count);
}

QString DataExchange::MsgRadio()
{
    return QStringLiteral("Bitte wählen Sie eine der Optionen aus.");
}

// --- DDX_Text ------------------------------------------------------------------------------------------------

namespace
{
// A missing control reads as empty text: a string member is then emptied, while a number field
// fails to convert.
QString TextOf(Ctrl* c)
{
    return c ? c->GetWindowText() : QString();
}

void SetTextOf(Ctrl* c, const QString& text)
{
    if (c)
        c->SetWindowText(text);
}

// The member is assigned only after the text has converted, so a failed field keeps its old value.
// For a 32-bit int, "3000000000" is stored as 2147483647.
template <class T>
void ExchangeSigned(DataExchange& dx, int id, T& value)
{
    Ctrl* c = dx.PrepareEditCtrl(id);
    if (dx.m_bSaveAndValidate) {
        const auto v = ddx::ParseInt(TextOf(c));
        if (!v)
            dx.Fail(DataExchange::MsgInteger());
        // Out of the member's range: saturate as strtol would for the member's width.
        value = T(std::clamp<std::int64_t>(*v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else {
        SetTextOf(c, QString::number(qint64(value)));
    }
}

template <class T>
void ExchangeUnsigned(DataExchange& dx, int id, T& value)
{
    Ctrl* c = dx.PrepareEditCtrl(id);
    if (dx.m_bSaveAndValidate) {
        const auto v = ddx::ParseUInt(TextOf(c));
        if (!v)
            dx.Fail(DataExchange::MsgUnsigned());
        // Only the upper end needs a limit, as ParseUInt has refused negatives: "5000000000"
        // becomes 4294967295 in a 32-bit member.
        value = T(std::min<std::uint64_t>(*v, std::numeric_limits<T>::max()));
    } else {
        SetTextOf(c, QString::number(quint64(value)));
    }
}
} // namespace

void DDX_Text(DataExchange& dx, int id, QString& value)
{
    Ctrl* c = dx.PrepareEditCtrl(id);
    if (dx.m_bSaveAndValidate)
        value = TextOf(c);
    else
        SetTextOf(c, value);
}

void DDX_Text(DataExchange& dx, int id, int& value)
{
    ExchangeSigned(dx, id, value);
}

void DDX_Text(DataExchange& dx, int id, unsigned int& value)
{
    ExchangeUnsigned(dx, id, value);
}

void DDX_Text(DataExchange& dx, int id, long& value)
{
    ExchangeSigned(dx, id, value);
}

void DDX_Text(DataExchange& dx, int id, unsigned long& value)
{
    ExchangeUnsigned(dx, id, value);
}

void DDX_Text(DataExchange& dx, int id, long long& value)
{
    ExchangeSigned(dx, id, value);
}

void DDX_Text(DataExchange& dx, int id, unsigned long long& value)
{
    ExchangeUnsigned(dx, id, value);
}

// Unlike the wider integers, a short doesn't saturate: "40000" fails, with the same range message
// as text that is no number.
void DDX_Text(DataExchange& dx, int id, short& value)
{
    Ctrl* c = dx.PrepareEditCtrl(id);
    if (dx.m_bSaveAndValidate) {
        const auto v = ddx::ParseInt(TextOf(c));
        if (!v || *v < SHRT_MIN || *v > SHRT_MAX) // MFC's "%sd" refuses what does not fit a short
            dx.Fail(DataExchange::MsgIntRange(SHRT_MIN, SHRT_MAX));
        value = short(*v);
    } else {
        SetTextOf(c, QString::number(value));
    }
}

void DDX_Text(DataExchange& dx, int id, double& value)
{
    Ctrl* c = dx.PrepareEditCtrl(id);
    if (dx.m_bSaveAndValidate) {
        const auto v = ddx::ParseDouble(TextOf(c));
        if (!v)
            dx.Fail(DataExchange::MsgNumber());
        value = *v;
    } else {
        SetTextOf(c, ddx::FormatDouble(value));
    }
}

void DDX_Text(DataExchange& dx, int id, float& value)
{
    Ctrl* c = dx.PrepareEditCtrl(id);
    if (dx.m_bSaveAndValidate) {
        // A number too large for float gets the same message as text that is no number.
        const auto v = ddx::ParseFloat(TextOf(c));
        if (!v)
            dx.Fail(DataExchange::MsgNumber());
        value = *v;
    } else {
        SetTextOf(c, ddx::FormatFloat(value));
    }
}

// --- buttons and combo boxes -----------------------------------------------------------------------------

void DDX_Check(DataExchange& dx, int id, int& value)
{
    Ctrl* c = dx.PrepareCtrl(id);
    if (!c)
        return;
    if (dx.m_bSaveAndValidate)
        value = int(c->SendMessage(BM_GETCHECK));
    else
        c->SendMessage(BM_SETCHECK, value);
}

void DDX_Check(DataExchange& dx, int id, bool& value)
{
    // Seeded from the member so that a missing control, which leaves v alone, leaves the member as
    // it was. An indeterminate box (2) reads as true.
    int v = value ? BST_CHECKED : BST_UNCHECKED;
    DDX_Check(dx, id, v);
    if (dx.m_bSaveAndValidate)
        value = v != BST_UNCHECKED;
}

void DDX_Radio(DataExchange& dx, int id, int& value)
{
    Ctrl* first = dx.PrepareCtrl(id);
    if (!first || !dx.m_pDlgWnd)
        return;
    // The group: from the first button to the next control with WS_GROUP, radio buttons only.
    int index = 0;
    // Reset only once the group is known to exist; without the first button the member keeps its
    // value.
    if (dx.m_bSaveAndValidate)
        value = -1;
    for (Ctrl* c : dx.m_pDlgWnd->GetGroupOf(first)) {
        auto* b = dynamic_cast<Button*>(c);
        // Other controls in the group don't use up an index: with radio, label, radio, the second
        // radio button is 1.
        if (!b || !b->IsRadio())
            continue;
        if (dx.m_bSaveAndValidate) {
            // The first checked button wins. When writing, a value that matches no index, such as
            // -1, unchecks the whole group.
            if (b->GetCheck() && value < 0)
                value = index;
        } else {
            b->SetCheck(index == value ? BST_CHECKED : BST_UNCHECKED);
        }
        ++index;
    }
}

void DDX_CBIndex(DataExchange& dx, int id, int& value)
{
    Ctrl* c = dx.PrepareCtrl(id);
    if (!c)
        return;
    if (dx.m_bSaveAndValidate)
        value = int(c->SendMessage(CB_GETCURSEL));
    else
        c->SendMessage(CB_SETCURSEL, value);
}

void DDX_CBString(DataExchange& dx, int id, QString& value)
{
    Ctrl* c = dx.PrepareCtrl(id);
    // The cast gives null for a missing control as well as for one that isn't a combo box; either
    // way the member stays unchanged.
    auto* combo = dynamic_cast<ComboBox*>(c);
    if (!combo)
        return;
    if (dx.m_bSaveAndValidate) {
        value = combo->GetText();
    } else if (combo->SelectString(-1, value) == CB_ERR) {
        combo->SetText(value);
    }
}

void DDX_Control(DataExchange& dx, int id, Ctrl& control)
{
    // A dialog runs its exchange many times, so a control that is already attached is skipped. The
    // direction doesn't matter here.
    if (control.IsWindow() || !dx.m_pDlgWnd)
        return;
    dx.PrepareCtrl(id);
    dx.m_pDlgWnd->SubclassDlgItem(id, &control);
}

// --- DDV ----------------------------------------------------------------------------------------------------

void DDV_MinMaxInt(DataExchange& dx, int value, int min, int max)
{
    // Both limits are allowed values. The member has already been written by its DDX, so it holds
    // the refused value after a failure. An entry too large for int arrives saturated:
    // "99999999999" is checked as 2147483647.
    if (dx.m_bSaveAndValidate && (value < min || value > max))
        dx.Fail(DataExchange::MsgIntRange(min, max));
}

void DDV_MinMaxUInt(DataExchange& dx, unsigned int value, unsigned int min, unsigned int max)
{
    if (dx.m_bSaveAndValidate && (value < min || value > max))
        dx.Fail(DataExchange::MsgUIntRange(min, max));
}

void DDV_MinMaxLong(DataExchange& dx, long value, long min, long max)
{
    if (dx.m_bSaveAndValidate && (value < min || value > max))
        dx.Fail(DataExchange::MsgIntRange(min, max));
}

void DDV_MinMaxLongLong(DataExchange& dx, long long value, long long min, long long max)
{
    if (dx.m_bSaveAndValidate && (value < min || value > max))
        dx.Fail(DataExchange::MsgIntRange(min, max));
}

void DDV_MinMaxDouble(DataExchange& dx, double value, double min, double max)
{
    if (dx.m_bSaveAndValidate && (value < min || value > max))
        dx.Fail(DataExchange::MsgNumberRange(min, max));
}

void DDV_MinMaxFloat(DataExchange& dx, float value, float min, float max)
{
    if (dx.m_bSaveAndValidate && (value < min || value > max))
        dx.Fail(DataExchange::MsgNumberRange(min, max));
}

// Works in both directions: reading checks the length in UTF-16 units, writing sets the limit in
// the control so that it can restrict typing.
void DDV_MaxChars(DataExchange& dx, const QString& value, int count)
{
    if (dx.m_bSaveAndValidate && value.size() > count)
        dx.Fail(DataExchange::MsgMaxChars(count));
    if (!dx.m_bSaveAndValidate && dx.m_pDlgWnd)
        if (Ctrl* c = dx.m_pDlgWnd->GetDlgItem(dx.LastControlId()))
            c->SendMessage(dx.LastWasEdit() && dynamic_cast<Edit*>(c) ? EM_LIMITTEXT : CB_LIMITTEXT, count);
}
} // namespace kxw
