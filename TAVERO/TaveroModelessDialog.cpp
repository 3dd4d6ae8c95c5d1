#include "TaveroModelessDialog.h"

#include "editor/KxBkColorMethod.h"
#include "editor/KxEditBase.h"
#include "editor/KxRecordEvent.h"
#include "editor/ui/KxEditView.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxEditBox.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "utilities/KxStrings.h"

#include <cmath>

namespace TaveroModelessDialogParts
{
constexpr unsigned kBackgroundParam = 17;  ///< the editor's background colour
constexpr unsigned kShowColoursParam = 27; ///< background colouring shown

unsigned Tint(unsigned colour, int factor, int divisor)
{
    unsigned tint = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int c = int((colour >> shift) & 0xFFu);
        tint |= unsigned((factor * c + 255) / divisor) << shift;
    }
    return tint;
}
} // namespace TaveroModelessDialogParts
using namespace TaveroModelessDialogParts;

TaveroModelessDialog::TaveroModelessDialog(unsigned templateId, KxEditView* view, KxRecordEvent* event,
                                           KxFeedback& feedback)
    : KxDialog(templateId, view ? view->m_pParentWnd : nullptr), m_pView(view), m_pEvent(event), m_Feedback(feedback)
{}

TaveroModelessDialog::~TaveroModelessDialog()
{
    m_bDeleting = true;
    // A view that lets its tool go while it is itself destroyed has already forgotten it: its buffer may be
    // gone with its document, so nothing is put back.
    const KxEditCore::ToolDialog* self = this;
    if (m_pView && m_pView->m_pToolDialog != self) m_bTaken = false;
    if (GetWidget() && IsLive()) DestroyWindow();
}

std::pair<unsigned, unsigned> TaveroModelessDialog::BandTints(unsigned background)
{
    return {Tint(background, 2, 4), Tint(background, 4, 6)};
}

const QString& TaveroModelessDialog::SeparatorNames()
{
    static const QString names = QStringLiteral("Others!Comma!Semicolon!Tab character!Space!Vertical bar");
    return names;
}

QString TaveroModelessDialog::SeparatorOf(int type, const QString& text, int encoding)
{
    static const QString fixed[] = {QString(),           QStringLiteral(","), QStringLiteral(";"), QStringLiteral("\t"),
                                    QStringLiteral(" "), QStringLiteral("|")};
    const QString separator = type > 0 && type <= 5 ? fixed[type] : StrConvert(text, nullptr, encoding, 1, 1);
    return separator.isEmpty() ? QStringLiteral(" ") : separator;
}

QString TaveroModelessDialog::TopOf(const QString& history)
{
    return history.section(QChar(KxEditBox::kLabelEnd), 0, 0);
}

void TaveroModelessDialog::CreateModeless()
{
    if (!m_pView) return;
    m_pView->m_pToolDialog = this;
    Create(m_pView->m_pParentWnd);
}

void TaveroModelessDialog::InitCommon(int progressId)
{
    m_nProgressId = progressId;
    m_Progress.Create(progressId, this, 0);
    m_Progress.SetPos(0);
    m_Progress.ShowWindow(kxm::SW_HIDE);
    if (!IsLive()) {
        SetHelpID(999);
        return;
    }
    KxEditBase* base = m_pView ? m_pView->GetBase() : nullptr;
    if (!base) return;
    m_bTaken = true;
    m_SetAside = base->ExchangeBkColors(1, nullptr);
    m_nShowColours = m_pView->EditParam(kShowColoursParam);
    m_pView->StoreEditParam(kShowColoursParam, 1);
    for (std::int64_t i = 0; i < m_pView->GetTabStopCount(); ++i)
        m_TabStops.push_back(m_pView->GetTabStop(i, 0));
}

int TaveroModelessDialog::UpdateRange(int entireId, int range)
{
    if (range < 0 || range > 2) range = 0;
    if (IsLive() && m_pView) {
        KxEditCore::SelRecord record;
        const unsigned flags = m_pView->GetSelFlags(&record);
        const bool selected = (flags & 3u) != 0;
        const bool marked = (flags & 16u) != 0;
        const QString selectedText = QStringLiteral("&Selected area (line %1 through %2)");
        SetTextOf(entireId + 1, selected ? selectedText.arg(record.line1 + 1).arg(record.line2 + 1)
                                         : QStringLiteral("&Selected area"));
        if (marked)
            SetTextOf(entireId + 2, QStringLiteral("Marked &lines (%1)").arg(record.markedLines));
        else
            SetTextOf(entireId + 2, QStringLiteral("&Marked lines"));
        if (kxw::Wnd* button = GetDlgItem(entireId + 1)) button->EnableWindow(selected);
        if (kxw::Wnd* button = GetDlgItem(entireId + 2)) button->EnableWindow(marked);
        if ((range == 1 && !selected) || (range == 2 && !marked)) range = 0;
    }
    for (int i = 0; i < 3; ++i)
        SetCheckOf(entireId + i, i == range ? 1 : 0);
    return range;
}

void TaveroModelessDialog::ShowBands(const std::vector<Band>& bands)
{
    KxEditBase* base = m_pView ? m_pView->GetBase() : nullptr;
    if (!IsLive() || !base) return;
    base->RemoveTempBkColors();
    const auto [odd, even] = BandTints(m_pView->EditParam(kBackgroundParam));
    for (size_t i = 0; i < bands.size(); ++i)
        base->AddTempBkColor(bands[i].first, bands[i].second, i % 2 ? even : odd);
    m_pView->update();
}

bool TaveroModelessDialog::AbortAsked()
{
    if (!IsProcessRunning()) return false;
    ConfirmAbort(0);
    return true;
}

int TaveroModelessDialog::Run(const QString& question, const std::function<int(KxFeedback&)>& tool)
{
    SetTextOf(IDOK, QStringLiteral("&Break"));
    m_Progress.SetPos(0);
    m_Progress.ShowWindow(kxm::SW_SHOW);
    StartProcess(question, 0);
    int result = 0;
    {
        KxDialogFeedback progress(this);
        result = tool(progress);
    }
    EndProcess(0);
    m_Progress.ShowWindow(kxm::SW_HIDE);
    SetTextOf(IDOK, QStringLiteral("OK"));
    return result;
}

void TaveroModelessDialog::Record(std::unique_ptr<KxRecordEvent> event)
{
    if (m_pView && m_pView->IsRecording()) m_pView->RecordEvent(event.release(), 1);
}

int TaveroModelessDialog::ShowProcess(double percent)
{
    if (m_Progress.IsWindow()) m_Progress.SetPos(std::round(percent));
    return KxDialog::ShowProcess(percent);
}

void TaveroModelessDialog::OnCancel()
{
    if (AbortAsked()) return;
    if (IsLive())
        DestroyWindow();
    else
        EndDialog(IDCANCEL);
}

void TaveroModelessDialog::EnableItem(int id, bool enable)
{
    if (kxw::Wnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}

void TaveroModelessDialog::ShowItem(int id, bool show)
{
    if (kxw::Wnd* item = GetDlgItem(id)) item->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void TaveroModelessDialog::Close()
{
    if (IsLive())
        DestroyWindow();
    else
        EndDialog(IDOK);
}

void TaveroModelessDialog::Restore()
{
    if (!m_bTaken) return;
    m_bTaken = false;
    if (KxEditBase* base = m_pView->GetBase()) {
        base->RemoveTempBkColors();
        base->ExchangeBkColors(2, std::move(m_SetAside));
    }
    m_pView->StoreEditParam(kShowColoursParam, m_nShowColours);
    m_pView->ClearTabStops();
    for (const std::int64_t stop : m_TabStops)
        m_pView->AddTabStop(stop);
    m_pView->update();
}

void TaveroModelessDialog::PostNcDestroy()
{
    if (!IsLive()) return;
    Restore();
    // The view forgets the window; the object goes with it unless the view is deleting it.
    if (m_pView && m_pView->m_pToolDialog == this) m_pView->m_pToolDialog = nullptr;
    if (!m_bDeleting) delete this;
}
