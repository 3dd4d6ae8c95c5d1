/*
 * Collects range, task, tab width and the use of own tab positions, and carries them into a
 * KxTaBlaEvent. Clicks on the task and tab controls and changes of the width lead to Renew, which
 * reads the controls into the members, brings the width into range and rewrites the hint.
 * FillEvent works from the members alone, so they must be up to date before it runs; OnOK calls
 * Renew first for that reason.
 */
#include "KxTabToBlankDialog.h"

#include "KxTaBlaEvent.h"
#include "TaveroToolExec.h"
#include "editor/ui/KxEditView.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <climits>

KXW_REGISTER_RESOURCES(KxTabToBlankDialog)
{
    using D = KxTabToBlankDialog;
    using namespace kxw::tpl;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Tab / Blank Replacement")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(250, 170)
                    .radio(D::kEntireId, u"&Entire file", Group | TabStop).at(7, 6, 236, 10)
                    .radio(D::kSelectedId, u"&Selected area").at(7, 19, 236, 10)
                    .radio(D::kMarkedId, u"&Marked lines").at(7, 32, 236, 10)
                    .group(-1, u"Task").at(7, 46, 236, 38)
                        .radio(D::kToBlanksId, u"&Replace tabs (Code 9) with blanks", Group | TabStop).at(14, 57, 220, 10)
                        .radio(D::kToTabsId, u"Replace &blanks with tabs").at(14, 70, 220, 10).end()
                    .label(-1, u"Tab width is").at(7, 92, 60, 10)
                    .edit(D::kWidthId, QString(), Group | TabStop).at(70, 90, 30, 12)
                    .spin(D::kSpinId).at(100, 90, 10, 12)
                    .check(D::kUseTabsId, u"&Use currently defined tabs", TabStop).at(116, 91, 127, 10)
                    .label(D::kHintId, QString()).at(7, 108, 236, 24)
                    .placeholder(D::kProgressId, Kind::Progress).at(7, 134, 236, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(139, 150, 50, 14)
                    .button(IDCANCEL, u"Cancel", TabStop).at(193, 150, 50, 14));
}

KXW_MAP(KxTabToBlankDialog, TaveroToolDialog)
    .onControl(kxm::BN_CLICKED, KxTabToBlankDialog::kToBlanksId, &KxTabToBlankDialog::Renew)
    .onControl(kxm::BN_CLICKED, KxTabToBlankDialog::kToTabsId, &KxTabToBlankDialog::Renew)
    .onControl(kxm::BN_CLICKED, KxTabToBlankDialog::kUseTabsId, &KxTabToBlankDialog::Renew)
    .onControl(kxm::EN_CHANGE, KxTabToBlankDialog::kWidthId, &KxTabToBlankDialog::Renew);

// The members start from the event in both modes. A live dialog passes no event to the base class
// and asks the settings for range and width only, so task, tab use and positions stay those of the
// event.
KxTabToBlankDialog::KxTabToBlankDialog(KxTaBlaEvent& event, KxEditView* view, bool live, kxw::Wnd* parent,
                                       KxFeedback& feedback)
    : TaveroToolDialog(kTemplateId, KxTaBlaEvent::kType, live ? nullptr : &event, view, parent, feedback),
      m_nRange(event.GetRange()), m_nTask(event.GetTask()), m_nWidth(event.GetWidth()), m_nUse(event.GetUseTabs()),
      m_Positions(event.m_Positions)
{
    if (!live) return;
    LoadINI(QStringLiteral("SELTYPE"), &m_nRange);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(1, QStringLiteral("TabToBlankDlg"));
}

bool KxTabToBlankDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    m_nRange = InitRange(kEntireId, m_nRange, true);
    SetCheckOf(kToBlanksId, m_nTask == 0 ? 1 : 0);
    SetCheckOf(kToTabsId, m_nTask == 1 ? 1 : 0);
    SetCheckOf(kUseTabsId, m_nUse);
    // Written already clamped: a width of 0 shows as 2 and one of 50 as 32, so the Renew below
    // finds a width in range and does not beep.
    SetTextOf(kWidthId, QString::number(std::clamp(m_nWidth, 2, 32)));
    InitCommon(kProgressId, 0, 0);
    InitSpin(kSpinId, 2, 32);
    // Filling the width edit can itself report a change and so call Renew, which returns at once
    // until this flag is set. Without that it would read half-filled controls over the members.
    m_bInitialised = true;
    Renew();
    return true;
}

void KxTabToBlankDialog::TakeControls()
{
    m_nRange = std::clamp(GetRadioOf(kEntireId), 0, 2);
    m_nTask = GetCheckOf(kToTabsId) ? 1 : 0;
    // Own tab positions matter only when tabs become blanks, so the other task stores 0 here
    // whatever the check box shows.
    m_nUse = m_nTask == 0 ? GetCheckOf(kUseTabsId) : 0;
    m_nWidth = GetIntOf(kWidthId);
}

// Without own positions the columns follow the width: 4 gives 5, 9 and 13. Own positions count
// from 0, are sorted in a copy and shown plus 1, and missing ones continue by the width: positions
// 10 and 2 with width 4 give 3, 11 and 15.
std::vector<std::int64_t> KxTabToBlankDialog::HintColumns() const
{
    const std::int64_t w = m_nWidth;
    std::vector<std::int64_t> columns{w + 1, 2 * w + 1, 3 * w + 1};
    if (m_nTask != 0 || !m_nUse || m_Positions.empty()) return columns;
    std::vector<std::int64_t> sorted = m_Positions;
    std::sort(sorted.begin(), sorted.end());
    columns.clear();
    // The list is not empty at this point, so the first round takes sorted[0] and columns.back()
    // is read only once a column is there.
    for (size_t i = 0; i < 3; ++i)
        columns.push_back(i < sorted.size() ? sorted[i] + 1 : columns.back() + w);
    return columns;
}

void KxTabToBlankDialog::Renew()
{
    if (!m_bInitialised) return;
    TakeControls();
    if (kxw::Wnd* use = GetDlgItem(kUseTabsId)) {
        use->ShowWindow(!IsWorkingMode() || m_nTask == 0 ? kxm::SW_SHOW : kxm::SW_HIDE);
        use->EnableWindow(!m_Positions.empty());
    }
    const int width = std::clamp(m_nWidth, 2, 32);
    // The corrected width goes into the member and the hint, not into the edit. Typing 12 passes
    // through 1, which counts as 2 for a moment while the typed digit stays.
    if (width != m_nWidth) {
        if (m_pView) m_pView->WarningBeep();
        m_nWidth = width;
    }
    const std::vector<std::int64_t> c = HintColumns();
    const QString hint =
        m_nTask == 1 ? QStringLiteral("Two or more blanks before the columns %1, %2, %3... will be replaced with a tab "
                                      "character.")
                     : QStringLiteral("The character which immediately follows the Tab will be set to column %1, %2, "
                                      "%3... Tabs and whitespace will be replaced with blanks.");
    SetTextOf(kHintId, hint.arg(c[0]).arg(c[1]).arg(c[2]));
}

// The event must really be a KxTaBlaEvent, as the cast is not checked. The positions are assigned,
// not appended as in CopyTo, so filling the same event again does not lengthen its list.
void KxTabToBlankDialog::FillEvent(KxRecordEvent& event)
{
    auto& tabla = static_cast<KxTaBlaEvent&>(event);
    tabla.m_Type = KxTaBlaEvent::kType;
    tabla.SetRange(m_nRange);
    tabla.SetTask(m_nTask);
    tabla.SetWidth(m_nWidth);
    tabla.SetUseTabs(m_nUse);
    tabla.m_Positions = m_Positions;
}

void KxTabToBlankDialog::OnOK()
{
    if (AbortAsked()) return;
    Renew();
    const QString question = QStringLiteral("Would you like to abort the transformation of tabs to blanks?\n\nNote: if "
                                            "the process is aborted, the changes made up until now cannot be undone "
                                            "anymore.|&Yes|&No");
    RunAndClose(
        question,
        [this](KxFeedback& progress) {
            // The run works on an event of its own filled from the members, and needs a view. The
            // same event is handed on for recording after the run, whatever the result was.
            KxTaBlaEvent event;
            FillEvent(event);
            const int result = tavero::ExecuteTaBlaEvent(*m_pView, event, &progress);
            tavero::RecordToolRun(*m_pView, event);
            return result;
        },
        false);
}
