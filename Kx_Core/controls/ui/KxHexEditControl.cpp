// KxHexEdit as a control: the parts of each mode, the text built from them, angles shown and read,
// focus and selection of a part, the combo beside the control, creation and data exchange.

#include "controls/ui/KxHexEdit.h"

#include "app/ui/KxCoreApp.h"
#include "controls/KxHexPart.h"
#include "platform/KxAccelTable.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxScreenInfo.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace
{
constexpr std::uint32_t kExClientEdge = 0x00000200; // WS_EX_CLIENTEDGE
constexpr std::uint32_t kExWindowEdge = 0x00000100; // WS_EX_WINDOWEDGE

/// One part of a mode: maximum, digit count, separator, sign allowed, blank after the separator.
struct PartSpec
{
    int maximum;
    int digits;
    char16_t separator;
    int sign;
    int blank;
};

std::vector<PartSpec> PartsOfMode(unsigned mode)
{
    constexpr char16_t deg = KxHexEdit::kDegreeSign, min = KxHexEdit::kMinuteSign, sec = KxHexEdit::kSecondSign;
    switch (mode) {
    case 0: return {{399, 0, u'.', 1, 0}};
    case 1: return {{359, 0, deg, 1, 0}};
    case 2: return {{359, 0, deg, 1, 1}, {59, 2, min, 0, 0}};
    case 3: return {{359, 0, deg, 1, 1}, {59, 2, min, 0, 1}, {59, 2, sec, 0, 0}};
    case 4: return {{0, 0, u'.', 0, 0}};
    case 5: return {{0, 0, min, 0, 0}};
    case 6: return {{0, 0, min, 0, 1}, {0, 0, sec, 0, 0}};
    case 7: return {{23, 0, u'.', 0, 0}};
    case 8: return {{23, 0, u':', 0, 0}, {59, 2, u'.', 0, 0}};
    case 9: return {{23, 0, u':', 0, 0}, {59, 2, u':', 0, 0}, {59, 2, u'.', 0, 0}};
    default: return {};
    }
}

/// Digits in `text` after position `from` (exclusive); 0 when from is −1.
int DigitsAfter(const QString& text, qsizetype from)
{
    if (from < 0)
        return 0;
    int count = 0;
    for (qsizetype i = from + 1; i < text.size(); ++i)
        count += text[i].isDigit() ? 1 : 0;
    return count;
}
} // namespace

KxHexEdit::KxHexEdit() : m_pApp(KxCoreApp::GetCoreApp()), m_accel(kxw::AccelTable::Load(kAccelId))
{
    InitParts(AngleUnit() == 1 ? DegreeMode() : unsigned(kGon));
}

KxHexEdit::~KxHexEdit() = default;

unsigned KxHexEdit::DegreeMode()
{
    const int format = DegreeFormat();
    return format >= 1 && format <= 3 ? unsigned(format) : unsigned(kDegreesMinutesSeconds);
}

// ---- parts ---------------------------------------------------------------------------------------

void KxHexEdit::DeleteParts()
{
    m_parts.clear();
    m_current = 0;
}

void KxHexEdit::InitParts(unsigned mode)
{
    DeleteParts();
    m_mode = mode;
    const std::vector<PartSpec> specs = PartsOfMode(mode);
    if (specs.empty())
        return;
    KxHexPart* previous = nullptr;
    for (const PartSpec& s : specs) {
        m_parts.push_back(std::make_unique<KxHexPart>(s.maximum, s.sign, s.digits, s.separator, s.blank, previous));
        previous = m_parts.back().get();
    }
    m_parts.push_back(std::make_unique<KxHexPart>(0, 0, 0, 0, 0, previous));
}

void KxHexEdit::SetMode(unsigned mode)
{
    if (mode == m_mode)
        return;
    InitParts(mode);
    if (IsWindow())
        Refresh();
}

void KxHexEdit::SetVisible(int visible)
{
    for (auto& part : m_parts)
        part->SetVisible(visible);
}

int KxHexEdit::GetShift(int count) const
{
    int width = 0;
    for (int i = 0; i < count && i < int(m_parts.size()); ++i)
        width += m_parts[i]->GetWidth(true);
    return width;
}

void KxHexEdit::Increment(int part, bool up)
{
    m_parts[part]->Increment(up);
}

void KxHexEdit::Clear(int part)
{
    if (part == 0) {
        ClearAll();
        return;
    }
    m_parts[part]->Clear();
}

void KxHexEdit::ClearAll()
{
    for (auto& part : m_parts)
        part->Clear();
    m_current = 0;
}

// ---- text ----------------------------------------------------------------------------------------

bool KxHexEdit::IsEmpty() const
{
    if (m_parts.empty())
        return true;
    QString first = m_parts.front()->Digits();
    CompressText(first);
    return first.isEmpty();
}

void KxHexEdit::Refresh()
{
    QString first = m_parts.empty() ? QString() : m_parts.front()->GetText();
    CompressText(first);
    SetVisible(first.isEmpty() ? 0 : 1);
    QString text = GetText();
    if (m_mode == kGon && first.isEmpty())
        text += QStringLiteral(" (") + kxframework::Text(6233, QStringLiteral("gon")) + u')';
    if (text != Edit::GetText())
        Edit::SetText(text);
}

void KxHexEdit::SetText(const QString& text)
{
    QString rest = text;
    for (auto& part : m_parts)
        rest = part->SetText(rest);
    Refresh();
}

QString KxHexEdit::GetText() const
{
    QString text;
    for (const auto& part : m_parts)
        text += part->GetText();
    return text;
}

void KxHexEdit::SetAngle(const QString& text)
{
    if (text.isEmpty()) {
        SetText(QString());
        return;
    }
    const qsizetype degreeSign = text.indexOf(kDegreeSign);
    double gon = 0.0;
    double degrees = 0.0;
    int decimals = 0;
    if (degreeSign < 0) {
        gon = GetDouble(text, 0, 0, 1);
        degrees = gon * 0.9;
        qsizetype point = text.indexOf(u'.');
        const qsizetype comma = text.indexOf(u',');
        if (point < 0 || (comma >= 0 && comma < point))
            point = comma;
        decimals = DigitsAfter(text, point);
    } else {
        degrees = ReadAngle(text);
        gon = degrees / 0.9;
        decimals = DigitsAfter(text, degreeSign);
    }
    if (IsDegreeMode())
        SetText(FormatAngle(degrees, decimals, int(m_mode), 1));
    else
        SetText(FormatDouble(gon, decimals));
}

double KxHexEdit::GetAngle(unsigned unit) const
{
    QString text = GetText();
    if (!m_parts.empty() && m_parts.front()->Separator()) {
        const qsizetype at = text.indexOf(QChar(m_parts.front()->Separator()));
        if (at >= 0)
            text[at] = u'.';
    }
    double value = GetDouble(text);
    if (m_mode == kDegreesMinutes)
        value = HexToDec(value, 3);
    else if (m_mode == kDegreesMinutesSeconds)
        value = HexToDec(value, 2);
    if (m_mode == kGon)
        return unit == 1 ? value * 0.9 : value;
    return unit == 2 ? value / 0.9 : value;
}

// An empty control stays empty in the new format: switching the format invents no angle.
void KxHexEdit::ChangeMode(unsigned mode)
{
    const bool empty = IsEmpty();
    const double degrees = GetAngle(1);
    InitParts(mode);
    SetText(empty ? QString() : FormatAngle(degrees, 9, int(mode), 1));
    SetFocus(0, 1);
}

// ---- focus and state -----------------------------------------------------------------------------

void KxHexEdit::SetFocus(int part, int resetTyped)
{
    if (m_parts.empty() || !IsWindow())
        return;
    // An empty control shows its first part only; a click or key aiming behind it types there.
    part = IsEmpty() ? 0 : std::clamp(part, 0, LastPart());
    m_settingFocus = 1;
    m_allSelected = false;
    Refresh();
    const int start = GetShift(part);
    SetSel(start, start + m_parts[part]->GetWidth(false));
    m_current = part;
    if (resetTyped)
        m_parts[part]->ResetTyped();
    Invalidate();
    Edit::SetFocus();
    m_settingFocus = 0;
}

void KxHexEdit::SetReadOnly(int readOnly)
{
    m_readOnly = readOnly;
    Edit::SetReadOnly(readOnly != 0);
}

int KxHexEdit::ShowWindow(int cmdShow)
{
    Edit::ShowWindow(cmdShow);
    if (m_comboShown)
        return m_combo.ShowWindow(cmdShow) ? 1 : 0;
    return 1;
}

int KxHexEdit::EnableWindow(int enable)
{
    const bool wasDisabled = Edit::EnableWindow(enable != 0);
    if (m_comboShown)
        return m_combo.EnableWindow(enable != 0) ? 1 : 0;
    return wasDisabled ? 1 : 0;
}

// ---- combo ---------------------------------------------------------------------------------------

void KxHexEdit::SetCombo(const QString* texts, const unsigned* values, int count)
{
    m_itemCount = std::clamp(count, 0, 4);
    for (int i = 0; i < m_itemCount; ++i) {
        m_itemTexts[i] = texts[i];
        m_itemValues[i] = values[i];
    }
}

int KxHexEdit::ComboWidth()
{
    const kxw::ScreenInfo& screen = kxw::ScreenInfo::Current();
    return 2 * screen.GetSystemMetrics(kxw::SM_CXEDGE) + screen.GetSystemMetrics(kxw::SM_CXVSCROLL);
}

// The combo sits at the control's right end, over the part that ShowCombo later takes from the edit.
// Qt's combo box is as tall as the edit; its list opens below it by itself.
void KxHexEdit::PreSubclassWindow()
{
    kxw::Wnd* parent = GetParent();
    if (!parent || !GetWidget())
        return;
    const QRect r = GetWidget()->geometry();
    const int width = ComboWidth();
    const QRect rect(r.x() + r.width() - width, r.y(), width, r.height());
    namespace ws = kxw::ws;
    if (!m_combo.CreateCtrl(ws::Child | ws::Border | ws::VScroll | ws::CbsDropDownList, rect, parent, 0))
        return;
    m_combo.SetFont(parent->GetFont());
    for (int i = 0; i < m_itemCount; ++i)
        m_combo.SetItemData(m_combo.AddString(m_itemTexts[i]), m_itemValues[i]);
}

// ---- creation ------------------------------------------------------------------------------------

void KxHexEdit::PreCreateWindow(std::uint32_t& style, std::uint32_t& exStyle)
{
    namespace ws = kxw::ws;
    style |= ws::Visible | ws::Disabled | ws::TabStop | ws::EsAutoHScroll;
    exStyle |= kExClientEdge | kExWindowEdge;
}

bool KxHexEdit::Create(std::uint32_t style, const QRect& rect, kxw::Wnd* parent, int id)
{
    std::uint32_t exStyle = 0;
    PreCreateWindow(style, exStyle);
    if (!CreateCtrl(style, rect, parent, id))
        return false;
    SetExStyle(GetExStyle() | exStyle);
    return true;
}

void KxHexEdit::ConnectWidget()
{
    Edit::ConnectWidget();
    PreSubclassWindow();
}

// ---- data exchange -------------------------------------------------------------------------------

void DDX_Text(kxw::DataExchange& dx, int id, KxHexEdit& control, QString& value)
{
    kxw::DDX_Control(dx, id, control);
    if (!dx.m_bSaveAndValidate) {
        control.SetAngle(value);
        return;
    }
    QString text = control.GetText();
    KxHexEdit::CompressText(text);
    value = text;
}
