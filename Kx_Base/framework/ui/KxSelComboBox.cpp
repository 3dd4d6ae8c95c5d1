// KxSelComboBox: labels with delete flags, the messages of opening, closing and choosing, and the
// deletion of an entry from the open list.

#include "framework/ui/KxSelComboBox.h"

#include "framework/ui/KxComboSupport.h"
#include "framework/ui/KxWinApp.h"
#include "utilities/KxStrings.h"

using namespace kxw;
using namespace kxm;

namespace
{
constexpr std::uint32_t kDefaultStyleSelComboBox = ws::Child | ws::Visible | ws::VScroll | ws::TabStop | ws::CbsDropDownList
    | ws::CbsOwnerDrawFixed | ws::CbsAutoHScroll | ws::CbsHasStrings;
constexpr char16_t kLabelEnd = 0x7F;
} // namespace

KxSelComboBox::KxSelComboBox(int index) : m_nIndex(index) {}

KxSelComboBox::~KxSelComboBox() = default;

int KxSelComboBox::Create(unsigned id, Wnd* parent, std::uint32_t style, const QRect* rect, int height)
{
    const KxComboSupport::CreateArgs args{.id = id, .parent = parent, .style = style ? style : kDefaultStyleSelComboBox, .rect = rect,
                                          .height = height, .bold = m_bBold, .traceName = QStringLiteral("KxSelComboBox"),
                                          .mark = &m_deleteMark, .markPos = &m_nDeleteMarkPos,
                                          .hasMark = [this](int) { return ShowsMark(); }};
    const auto createWindow = [this, parent, id](std::uint32_t s, const QRect& r) {
        return KxWideComboBox::Create(s, r, parent, id);
    };
    if (!KxComboSupport::CreateBox(*this, args, m_pApp, m_font, createWindow))
        return 0;
    m_nId = id;
    return 1;
}

void KxSelComboBox::StartSelection()
{
    SetFocus();
    ShowDropDown(true);
}

// ---- labels and delete flags ---------------------------------------------------------------------------

void KxSelComboBox::SetAllLabels(const QString& labels)
{
    ResetContent();
    m_deleteFlags.clear();
    for (int i = 0;; ++i) {
        const QString label = StrPart(labels, i, kLabelEnd);
        if (label.isEmpty())
            break;
        AddString(label);
        SetDeleteAllowed(GetCount() - 1, true, false);
    }
}

QString KxSelComboBox::GetAllLabels() const
{
    QString all;
    for (int i = 0; i < GetCount(); ++i)
        all += GetLBText(i) + QChar(kLabelEnd);
    return all;
}

int KxSelComboBox::InsertString(int index, const QString& text)
{
    const int inserted = KxWideComboBox::InsertString(index, text);
    // -1 appends: the flag goes where the entry went.
    if (inserted >= 0 && inserted <= m_deleteFlags.size())
        m_deleteFlags.insert(inserted, true);
    return inserted;
}

int KxSelComboBox::DeleteString(unsigned index)
{
    SendMessage(CB_DELETESTRING, WPARAM(index));
    if (index < unsigned(m_deleteFlags.size()))
        m_deleteFlags.removeAt(int(index));
    return GetCount();
}

void KxSelComboBox::SetDeleteAllowed(int index, bool allowed, bool replace)
{
    if (index < 0)
        return;
    if (index >= m_deleteFlags.size()) {
        while (m_deleteFlags.size() <= index)
            m_deleteFlags.append(true);
        m_deleteFlags[index] = allowed;
    } else if (replace) {
        m_deleteFlags[index] = allowed;
    } else {
        m_deleteFlags.insert(index, allowed);
    }
}

bool KxSelComboBox::ShowsMark() const
{
    const int shown = FindStringExact(-1, GetWindowText());
    return shown >= 0 && shown < m_deleteFlags.size() && m_deleteFlags[shown];
}

// ---- notifications ---------------------------------------------------------------------------------

void KxSelComboBox::OnDropDownList()
{
    SetDroppedWidth(KxComboSupport::DropWidth(*this, HasImageList() ? KxComboSupport::ImageWidth(m_pApp) : 0));
    SetTimer(KxComboSupport::kDeleteTimer, KxComboSupport::kDeleteTimerMs);
    if (Wnd* parent = GetParent())
        parent->SendMessage(ComboOpened, m_nIndex, GetSafeHwnd().toLParam());
}

void KxSelComboBox::OnCloseup()
{
    KillTimer(KxComboSupport::kDeleteTimer);
    if (!HasImageList())
        return;
    if (Wnd* parent = GetParent()) {
        parent->SetFocus();
        parent->SendMessage(ComboClosed, m_nIndex, GetSafeHwnd().toLParam());
    }
}

void KxSelComboBox::OnSelendOK()
{
    m_nIndex = GetCurSel();
    if (Wnd* parent = GetParent(); parent && !m_bBusy)
        parent->SendMessage(SelComboChosen, m_nIndex, GetSafeHwnd().toLParam());
}

bool KxSelComboBox::OnChildNotify(uint message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        switch (int(HiWord(wParam))) {
        case CBN_DROPDOWN: OnDropDownList(); return true;
        case CBN_CLOSEUP: OnCloseup(); return true;
        case CBN_SELENDOK: OnSelendOK(); return true;
        case CBN_SETFOCUS: return true;
        default: break;
        }
    }
    return KxWideComboBox::OnChildNotify(message, wParam, lParam, result);
}

LRESULT KxSelComboBox::WindowProc(uint message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        OnTimer(unsigned(wParam));
        return 0;
    }
    return KxWideComboBox::WindowProc(message, wParam, lParam);
}

void KxSelComboBox::OnTimer(unsigned id)
{
    if (id != KxComboSupport::kDeleteTimer || !HasImageList())
        return;
    const int entry = KxComboSupport::EntryUnderCursorMark(*this, m_nDeleteMarkPos, m_pApp);
    if (entry < 0)
        return;
    m_bBusy = true;
    const bool deletable = entry >= m_deleteFlags.size() || m_deleteFlags[entry];
    if (deletable && KxComboSupport::PrimaryButtonDown()) {
        KillTimer(KxComboSupport::kDeleteTimer);
        if (KxComboSupport::AskDelete(GetLBText(entry)))
            DeleteString(unsigned(entry));
    }
    m_bBusy = false;
}
