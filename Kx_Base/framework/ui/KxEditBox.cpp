// KxEditBox: the label history (order of use, lexical order, comparison styles) and the deletion of a
// label from the open list.

#include "framework/ui/KxEditBox.h"

#include "framework/ui/KxComboSupport.h"
#include "framework/ui/KxWinApp.h"
#include "utilities/KxStrings.h"

using namespace kxw;
using namespace kxm;

namespace
{
// Used when Create is given style 0. With owner drawing the control keeps the entries' texts only
// because of CbsHasStrings, and GetLBText depends on them.
constexpr std::uint32_t kDefaultStyle = ws::Child | ws::Visible | ws::VScroll | ws::TabStop | ws::CbsDropDown
    | ws::CbsOwnerDrawFixed | ws::CbsAutoHScroll | ws::CbsHasStrings;
} // namespace

KxEditBox::KxEditBox() : m_pApp(KxWinApp::Current()) {}

KxEditBox::~KxEditBox() = default;

int KxEditBox::Create(unsigned id, Wnd* parent, std::uint32_t style, const QRect* rect, int height)
{
    // Allocated once at full capacity, before the window exists; SetAllLabels refuses to work
    // without both.
    m_pHistory = std::make_unique<int[]>(kMaxLabels);
    const KxComboSupport::CreateArgs args{.id = id, .parent = parent, .style = style ? style : kDefaultStyle, .rect = rect,
                                          .height = height, .bold = m_bBold, .traceName = QStringLiteral("EditBox"),
                                          .mark = &m_deleteMark, .markPos = &m_nDeleteMarkPos,
                                          .hasMark = [](int) { return true; }};
    const auto createWindow = [this, parent, id](std::uint32_t s, const QRect& r) {
        return CreateCtrl(s, r, parent, int(id));
    };
    if (!KxComboSupport::CreateBox(*this, args, m_pApp, m_font, createWindow))
        return 0;
    m_nId = id;
    return 1;
}

int KxEditBox::LoadImageList()
{
    if (m_deleteMark.isNull())
        m_deleteMark = KxComboSupport::LoadDeleteMark(m_pApp);
    return 1;
}

// ---- labels --------------------------------------------------------------------------------------

int KxEditBox::GetLabel(int index, const QString& labels, QString& label) const
{
    label = StrPart(labels, index, kLabelEnd);
    if (!label.isEmpty())
        return 1;
    // An empty part can be an empty label or the end of the list. Where empty labels are allowed,
    // it counts only if its span ends before the end of the text, which is why SetAllLabels makes
    // sure that the last label is terminated too.
    if (!m_bAllowEmpty)
        return 0;
    const char16_t separators[] = {kLabelEnd, 0};
    const std::u16string text = labels.toStdU16String();
    std::int64_t span[2] = {0, 0};
    if (!::LimitText(text.c_str(), separators, index, span, 1))
        return 0;
    return span[1] < std::int64_t(text.size()) ? 1 : 0;
}

int KxEditBox::SetAllLabels(const QString& labels, int maxCount, int allowEmpty)
{
    // A count outside 1 to kMaxLabels becomes kMaxLabels, so the fill loop cannot run past
    // m_pHistory. Both settings are stored even when the call then returns 0.
    m_nMaxLabels = maxCount >= 1 && maxCount <= kMaxLabels ? maxCount : kMaxLabels;
    m_bAllowEmpty = allowEmpty;
    if (labels.isEmpty() && !allowEmpty) {
        if (m_pApp)
            m_pApp->Trace(QStringLiteral("EditBox.SetAllLabels: No Labels given"));
        return 0;
    }
    if (!m_pHistory || !IsWindow())
        return 0;
    ResetContent();
    m_nLabels = 0;
    QString all = labels;
    if (!all.isEmpty() && !all.endsWith(QChar(kLabelEnd)))
        all.append(QChar(kLabelEnd));

    QString label;
    for (int i = 0; i < m_nMaxLabels && GetLabel(i, all, label); ++i) {
        m_nLabels = i + 1;
        if (!m_bLexical) {
            InsertString(i, label);
            m_pHistory[i] = i;
            continue;
        }
        // m_pHistory[k] is the list position of the k-th label in order of use. AddString tells
        // where the new label landed, and earlier labels at or behind that position move down by
        // one. If M, C and X land at 0, 0 and 2, the history becomes 0, then 1 0, then 1 0 2.
        const int index = AddString(label);
        for (int k = 0; k < i; ++k)
            if (m_pHistory[k] >= index)
                ++m_pHistory[k];
        m_pHistory[i] = index;
    }
    if (GetCount() > 0)
        SetCurSel(m_pHistory[0]);
    return GetCount();
}

// Puts the current text first and the entries after it in order of use, leaving out those that
// compare equal to it. With B typed and the history A, B, C the result is B, A, C. The text counts
// towards m_nMaxLabels, so in a full history a new text pushes out the oldest label.
QString KxEditBox::GetAllLabels() const
{
    const QString input = GetWindowText();
    QString result;
    int taken = 0;
    if (m_bAllowEmpty || !input.isEmpty()) {
        result = input + QChar(kLabelEnd);
        taken = 1;
    }
    const int entries = m_pHistory ? std::min(GetCount(), m_nLabels) : 0;
    for (int k = 0; k < entries && taken < m_nMaxLabels; ++k) {
        const QString entry = GetLBText(m_pHistory[k]);
        if (CompareToLabel(entry, input) == 0)
            continue;
        result += entry + QChar(kLabelEnd);
        ++taken;
    }
    return result;
}

QString KxEditBox::GetTopLabel() const
{
    return GetCount() > 0 && m_nLabels > 0 ? GetLBText(m_pHistory[0]) : QString();
}

void KxEditBox::ResortItems(int lexical)
{
    if (lexical == m_bLexical || GetCount() <= 1)
        return;
    const QString text = GetWindowText();
    // Must run before ResetContent, because it reads the entries through their list positions. The
    // current text enters the history here as its first label.
    const QString all = GetAllLabels();
    ResetContent();
    m_bLexical = lexical;
    SetAllLabels(all, m_nMaxLabels, m_bAllowEmpty);
    SetWindowText(text);
}

int KxEditBox::CompareToLabel(const QString& entry, const QString& input) const
{
    switch (m_nCompareStyle) {
    case 1: return entry == input ? 0 : 1;
    case 2: return entry.compare(input, Qt::CaseInsensitive) == 0 ? 0 : 1;
    default: return ReduceExpression(entry) == ReduceExpression(input) ? 0 : 1;
    }
}

// Drops spaces and raises letters outside quotes, and keeps quoted stretches unchanged: a "b c" d
// becomes A"b c"D. Two texts that differ only in this way are the same label for the default
// comparison style.
QString KxEditBox::ReduceExpression(const QString& text)
{
    QString reduced;
    bool single = false;
    bool dbl = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('\''))
            single = !single;
        else if (c == QLatin1Char('"'))
            dbl = !dbl;
        if (single || dbl)
            reduced.append(c);
        else if (c != QLatin1Char(' '))
            reduced.append(QChar(ToUpper(c.unicode())));
    }
    return reduced;
}

// ---- the open list ---------------------------------------------------------------------------------

void KxEditBox::OnDropDown()
{
    SetDroppedWidth(KxComboSupport::DropWidth(*this, HasImageList() ? KxComboSupport::ImageWidth(m_pApp) : 0));
    SetTimer(KxComboSupport::kDeleteTimer, KxComboSupport::kDeleteTimerMs);
}

void KxEditBox::OnCloseup()
{
    KillTimer(KxComboSupport::kDeleteTimer);
}

void KxEditBox::OnSelChange()
{
    // Reports a selection to the parent as an edit change, so one handler there can serve both. It
    // is posted, so the parent gets it after the current notification has been handled.
    if (Wnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, MakeWParam(m_nId, uint(CBN_EDITCHANGE)), GetSafeHwnd().toLParam());
}

bool KxEditBox::OnChildNotify(uint message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        switch (int(HiWord(wParam))) {
        case CBN_DROPDOWN: OnDropDown(); return true;
        case CBN_CLOSEUP: OnCloseup(); return true;
        case CBN_SELCHANGE: OnSelChange(); return true;
        default: break;
        }
    }
    return ComboBox::OnChildNotify(message, wParam, lParam, result);
}

LRESULT KxEditBox::WindowProc(uint message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        OnTimer(unsigned(wParam));
        return 0;
    }
    return ComboBox::WindowProc(message, wParam, lParam);
}

void KxEditBox::OnTimer(unsigned id)
{
    if (id != KxComboSupport::kDeleteTimer || !HasImageList())
        return;
    const int entry = KxComboSupport::EntryUnderCursorMark(*this, m_nDeleteMarkPos, m_pApp);
    if (entry < 0 || !KxComboSupport::PrimaryButtonDown())
        return;
    // Stopped before the question, so that no further tick takes the same button press for another
    // deletion. OnDropDown starts the timer again.
    KillTimer(KxComboSupport::kDeleteTimer);
    if (!KxComboSupport::AskDelete(GetLBText(entry)))
        return;
    DeleteLabel(entry);
    if (Wnd* parent = GetParent())
        parent->SendMessage(HistoryDeleted, 0, GetSafeHwnd().toLParam());
}

void KxEditBox::DeleteLabel(int entry)
{
    // The label named in the question leaves the history; the others keep their order of use.
    QString rest;
    // entry is a list position, so it is compared with the stored positions and not with k. With
    // the history 1 0 2, deleting entry 0 drops the second label in order of use.
    for (int k = 0; k < std::min(GetCount(), m_nLabels); ++k)
        if (m_pHistory[k] != entry)
            rest += GetLBText(m_pHistory[k]) + QChar(kLabelEnd);
    // Needed although SetAllLabels also resets the list: when the last label goes and empty labels
    // are not allowed, that call returns before its own reset.
    ResetContent();
    SetAllLabels(rest, m_nMaxLabels, m_bAllowEmpty);
}
