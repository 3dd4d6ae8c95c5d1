// KxTextReplaceDialog: template, settings and commands of searching and changing texts over several plans.

#include "selection/ui/KxTextReplaceDialog.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "framework/ui/KxEditBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <QToolBar>

namespace kxtextreplacedialog
{
// Settings section of this dialog. The constructor names the keys and their members, and
// OnInitDialog passes this section in.
const QString kSection = QStringLiteral("KxTextReplaceDialog");
// %1 takes the number of texts and %2 the number of changed ones, so 120 texts with 3 pending
// changes read "120 Textelemente im Plan (3 geändert)". The class has a control id of the same
// name, so UpdateStatus qualifies this one with the namespace.
const QString kStatus = QStringLiteral("%1 Textelemente im Plan (%2 geändert)");
/// The most inputs a box remembers.
constexpr int kHistoryMax = 20;
/// The boxes with a history, in the order of the settings FINDALL, REPLALL, WRITALL.
constexpr unsigned kHistoryBoxes[] = {KxTextReplaceDialog::kSearchBox, KxTextReplaceDialog::kReplaceBox,
                                      KxTextReplaceDialog::kWriteBox};

/// The tasks in the order of the drop-down list; the item data is the task.
constexpr int kListOrder[] = {0, 1, 3, 2};

/// The part of a "|"-separated string for the task (a blank for a missing part).
QString Part(unsigned stringId, int task)
{
    // The split keeps empty parts, so a part's position is its index:
    // "&Suche|&Suche|&Bisher|&Suche" gives "&Bisher" for task 2. The range check covers a string
    // with fewer parts than expected and yields an empty text.
    const QStringList parts = kxw::LoadString(stringId).split(QLatin1Char('|'));
    return task >= 0 && task < parts.size() ? parts[task] : QString();
}
// Size of one button image. ButtonImages draws a strip of three, 48 by 15 pixels, and
// CreateToolBar cuts its share out with the same two constants, so drawing and cutting must change
// together.
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;
constexpr std::uint32_t kBarStyle = 0x40000000u | 0x10000000u;                 // child, visible
constexpr std::uint32_t kBarCtrlStyle = 0x0100u | 0x0040u | 0x0008u | 0x0004u; // tips, no divider, no align
constexpr std::uint32_t kBarFlat = 0x0800u;

/// A replacement sign: a letter box, an arrow and a filled box, from the left edge at the row.
void DrawReplacement(QPainter& painter, int left, int top)
{
    // A rectangle outlined with a pen one pixel wide covers one pixel more than its size each way,
    // so 3 by 4 becomes 4 by 5. The sign thus fills the rows top to top + 4, like the arrow and
    // the filled box, and ends at left + 14, inside its 16 pixel cell.
    painter.drawRect(QRect(left + 1, top, 3, 4));
    painter.drawLine(left + 6, top + 2, left + 10, top + 2);
    painter.drawLine(left + 10, top + 2, left + 8, top);
    painter.drawLine(left + 10, top + 2, left + 8, top + 4);
    painter.fillRect(QRect(left + 12, top, 3, 5), Qt::black);
}

/// The three button images side by side: find next (a magnifier), replace once (one replacement sign), replace
/// all (two of them).
QImage ButtonImages()
{
    // The background must stay pure white, because CreateToolBar hands white to the tool bar as
    // the colour of the image's empty parts.
    QImage strip(3 * kImageWidth, kImageHeight, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(QRect(2, 2, 8, 8));
    painter.drawLine(9, 9, 13, 13);
    painter.drawLine(10, 9, 14, 13);
    // A sign is five rows high. The single one takes rows 5 to 9 of the 15, which centres it; the
    // pair below takes rows 2 to 6 and 9 to 13, leaving two free rows between them.
    DrawReplacement(painter, kImageWidth, 5);
    DrawReplacement(painter, 2 * kImageWidth, 2);
    DrawReplacement(painter, 2 * kImageWidth, 9);
    return strip;
}
} // namespace kxtextreplacedialog

// Several controls share one place on purpose: the search box and the old digits start at (50,
// 24), the replace box, the write box and the new digits at (50, 42). ShowTaskControls shows the
// ones that belong to the chosen task. The labels kFindBar and kReplaceBar merely reserve
// rectangles, which CreateToolBar later replaces with the tool bars.
KXW_REGISTER_RESOURCES(KxTextReplaceDialog)
{
    using namespace kxw::tpl;
    using D = KxTextReplaceDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Textelemente bearbeiten")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(330, 230)
                            .dropList(D::kTaskList)
                            .at(7, 7, 150, 60)
                            .label(D::kStatus, u"")
                            .at(165, 9, 158, 8)
                            .label(D::kSearchLabel, u"&Suche")
                            .at(7, 26, 40, 8)
                            .edit(D::kSearchBox)
                            .at(50, 24, 150, 12)
                            .edit(D::kOldDigits)
                            .at(50, 24, 24, 12)
                            .spin(D::kOldDigitsSpin)
                            .at(74, 24, 10, 12)
                            .label(D::kDigitsLabel, u"Nachkommastellen")
                            .at(90, 26, 80, 8)
                            .label(D::kFindBar, u"")
                            .at(205, 22, 24, 16)
                            .label(D::kReplaceLabel, u"&Ersetze")
                            .at(7, 44, 40, 8)
                            .edit(D::kReplaceBox)
                            .at(50, 42, 150, 12)
                            .edit(D::kWriteBox)
                            .at(50, 42, 150, 12)
                            .edit(D::kNewDigits)
                            .at(50, 42, 24, 12)
                            .spin(D::kNewDigitsSpin)
                            .at(74, 42, 10, 12)
                            .label(D::kReplaceBar, u"")
                            .at(205, 40, 24, 32)
                            .check(D::kMatchCase, u"&Groß-/Kleinschreibung bei Suche beachten")
                            .at(7, 76, 190, 10)
                            .check(D::kWildcards, u"&Joker (? und *) anwenden")
                            .at(7, 88, 190, 10)
                            .check(D::kCodes, u"&Interpretiere Zeichen-Eingabe <#Nr>")
                            .at(7, 100, 190, 10)
                            .check(KxDrawMultiDialog::kOnlySelected, u"&Nur selektierte Elemente einbeziehen")
                            .at(7, 112, 190, 10)
                            .label(D::kRoundingLabel, u"&Rundung")
                            .at(7, 126, 40, 8)
                            .radio(D::kRoundEdv, u"EDV", Group)
                            .at(50, 126, 40, 10)
                            .radio(D::kRoundDin, u"DIN")
                            .at(92, 126, 40, 10)
                            .radio(D::kRoundGeodetic, u"Geodätisch")
                            .at(134, 126, 60, 10)
                            .end()
                            .edit(D::kTextView, {},
                                  kxw::Opt{kxw::ws::EsMultiLine | kxw::ws::EsAutoVScroll | kxw::ws::EsNoHideSel})
                            .at(7, 140, 190, 40)
                            .label(D::kHint, u"")
                            .at(7, 184, 190, 8)
                            .label(KxDrawMultiDialog::kPlanList, u"Plans")
                            .at(205, 78, 118, 110)
                            .label(KxDrawMultiDialog::kPlanCount, u"")
                            .at(205, 192, 118, 8)
                            .defButton(IDOK, u"OK")
                            .at(273, 209, 50, 14));
    // The parts stand in the order of the task numbers, not in the order of the drop-down list;
    // FillTaskList brings them into list order through kListOrder.
    r.AddString(module, int(D::kTaskNames),
                QStringLiteral("Suche und Ersetze|Suche und Bearbeite|Zahlen runden|Suche und Schreibe"));
    r.AddString(module, int(D::kSearchLabels), QStringLiteral("&Suche|&Suche|&Bisher|&Suche"));
    // The single blank for task 1 empties the label and holds the position, so that "&Künftig"
    // stays at index 2 and "&Schreibe" at index 3.
    r.AddString(module, int(D::kReplaceLabels), QStringLiteral("&Ersetze| |&Künftig|&Schreibe"));
    // Unlike the strings above, these parts are indexed by the state of the search: 0 while there
    // is nothing to search for, 1 once a search can run.
    r.AddString(module, int(D::kHints), QStringLiteral("Suchkriterien eingeben|Weitersuchen mit F3"));
    r.AddString(module, int(D::kEndOfSearch), QStringLiteral("Ende der Suche"));
    r.AddString(module, int(D::kFindTip), QStringLiteral("Weitersuchen (F3)"));
    r.AddString(module, int(D::kReplaceTip), QStringLiteral("Ersetzt ein Mal"));
    r.AddString(module, int(D::kReplaceAllTip), QStringLiteral("Alle ersetzen (in allen ausgewählten Plänen)"));
    r.Add(module, kxw::ResourceType::Bitmap, int(D::kButtonBitmap), kxtextreplacedialog::ButtonImages());
}

// The update handler is bound to the id range from find next to replace all, so the three button
// ids must stay consecutive. The replace box, the write box, the new digits and the check boxes
// for case, jokers and codes have no handler of their own; SyncEngine reads them when a command
// runs.
KXW_MAP(KxTextReplaceDialog, KxDrawMultiDialog)
    .onControl(kxm::CBN_SELENDOK, KxTextReplaceDialog::kTaskList, &KxTextReplaceDialog::OnSelectTask)
    .onControl(kxm::CBN_EDITCHANGE, KxTextReplaceDialog::kSearchBox, &KxTextReplaceDialog::OnSearchChanged)
    .onControl(kxm::EN_CHANGE, KxTextReplaceDialog::kOldDigits, &KxTextReplaceDialog::OnSearchChanged)
    .onControl(kxm::EN_CHANGE, KxTextReplaceDialog::kTextView, &KxTextReplaceDialog::OnEditChanged)
    .onUpdateUIRange(KxTextReplaceDialog::kFindNextButton, KxTextReplaceDialog::kReplaceAllButton,
                     &KxTextReplaceDialog::OnUpdateToolButton)
    .onCommand(KxTextReplaceDialog::kFindNextButton, &KxTextReplaceDialog::OnFindNext)
    .onCommand(KxTextReplaceDialog::kReplaceButton, &KxTextReplaceDialog::OnReplace)
    .onCommand(KxTextReplaceDialog::kReplaceAllButton, &KxTextReplaceDialog::OnReplaceAll)
    .onCommand(KxDrawMultiDialog::kOnlySelected, &KxTextReplaceDialog::OnOnlySelected)
    .on(kxm::ListCheck, &KxTextReplaceDialog::OnTextPlanCheckChanged);

// The settings are tied to their members before Create, since OnInitDialog relies on them. A
// failed creation shows itself in the missing window handle, which Start tests.
KxTextReplaceDialog::KxTextReplaceDialog(kxw::Wnd* view, KxDrawSheet* sheet)
    : KxDrawMultiDialog(view, sheet, kTemplateId)
{
    m_bMarkColumn = 1;
    KxDialog::LoadINI(QStringLiteral("TASK"), &m_nTask);
    KxDialog::LoadINI(QStringLiteral("CASE"), &m_bMatchCase);
    KxDialog::LoadINI(QStringLiteral("JOKER"), &m_bWildcards);
    KxDialog::LoadINI(QStringLiteral("ASCII"), &m_bCodes);
    KxDialog::LoadINI(QStringLiteral("DIGIT1"), &m_nOldDigits);
    KxDialog::LoadINI(QStringLiteral("DIGIT2"), &m_nNewDigits);
    KxDialog::LoadINI(QStringLiteral("ROUND"), &m_nRounding);
    // The index in m_histories is the position in kHistoryBoxes, so the three keys must keep the
    // order search, replace, write.
    KxDialog::LoadINI(QStringLiteral("FINDALL"), &m_histories[0]);
    KxDialog::LoadINI(QStringLiteral("REPLALL"), &m_histories[1]);
    KxDialog::LoadINI(QStringLiteral("WRITALL"), &m_histories[2]);
    Create(kTemplateId, view);
}

KxTextReplaceDialog::~KxTextReplaceDialog() = default;

std::unique_ptr<KxTextReplaceDialog> KxTextReplaceDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet,
                                                                KxFeedback& feedback)
{
    // A sheet without text elements is refused before the window is made, so no dialog appears and
    // vanishes again.
    if (!sheet || !sheet->HasElementsOfType(kDrawText)) return nullptr;
    auto dialog = std::make_unique<KxTextReplaceDialog>(view, sheet);
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(kTaskId);
    // The constructor cannot report a failure, so the window handle is tested here; on null the
    // unique_ptr destroys the half-built dialog.
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

KxTextReplaceEngine& KxTextReplaceDialog::Engine()
{
    // The engine is made at its first use and not in the constructor, because Start sets the
    // feedback after construction. Methods that can do without it test m_pEngine instead of
    // calling this, so opening the dialog does not create it.
    if (!m_pEngine) m_pEngine = std::make_unique<KxTextReplaceEngine>(Feedback());
    return *m_pEngine;
}

int KxTextReplaceDialog::CanProcessSheet(KxDrawSheet* sheet, int* mark)
{
    // On a refusal the mark is left untouched. A caller that does not need it may pass null.
    if (!sheet || !sheet->HasElementsOfType(kDrawText)) return 0;
    if (mark) *mark = sheet->HasSelText() ? 1 : 0;
    return 1;
}

bool KxTextReplaceDialog::OnInitDialog()
{
    LoadINI(1, kxtextreplacedialog::kSection);
    // Saved values may lie outside the valid range. The task indexes the label strings and the
    // rounding the radio group, so both fall back to 0 before the controls are filled.
    if (m_nTask < 0 || m_nTask > 3) m_nTask = 0;
    if (m_nRounding < 0 || m_nRounding > 2) m_nRounding = 0;
    if (!KxDrawMultiDialog::OnInitDialog()) return false;
    for (int spinId : {kOldDigitsSpin, kNewDigitsSpin})
        if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(spinId)))
            spin->SetRange(0, int(KxTextReplaceEngine::kMaxDigits));
    FillTaskList();
    // Must come before UpdateData(false): it puts the latest input of each box into the string
    // members, which the exchange then writes into the controls.
    CreateHistoryBoxes();
    CreateToolBar(m_findBar, kFindBar, {kFindNextButton}, 0);
    CreateToolBar(m_replaceBar, kReplaceBar, {kReplaceButton, kReplaceAllButton}, 1);
    UpdateData(false);
    ShowTaskControls();
    // Set only after the controls are filled. Until then OnSearchChanged and OnEditChanged return
    // at once and do not take the first filling for user input.
    m_bReady = true;
    UpdateStatus();
    return true;
}

void KxTextReplaceDialog::CreateHistoryBoxes()
{
    using namespace kxtextreplacedialog;
    // Same order as kHistoryBoxes and m_histories, since one index serves all three.
    QString* inputs[] = {&m_strSearch, &m_strReplace, &m_strWrite};
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        auto box = std::make_unique<KxEditBox>();
        // A box that cannot be made leaves its pointer null and its input empty; KeepHistories
        // then skips it, so the loaded history survives unchanged.
        if (!box->Create(kHistoryBoxes[i], this)) continue;
        box->SetCompareStyle(1);
        box->SetAllLabels(m_histories[i], kHistoryMax, 0);
        *inputs[i] = box->GetTopLabel();
        m_boxes[i] = std::move(box);
    }
}

void KxTextReplaceDialog::KeepHistories()
{
    // Called from OnOK once the texts are written, so inputs of a dialog that was left without OK
    // do not enter the histories.
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i]) m_histories[i] = m_boxes[i]->GetAllLabels();
}

bool KxTextReplaceDialog::PreTranslateMessage(kxw::Msg& msg)
{
    // F3 is taken before the focused control sees it, so it works from the input boxes too;
    // returning true ends the handling of the key.
    if (msg.message == kxm::WM_KEYDOWN && int(msg.wParam) == kxm::VK_F3) {
        OnFindNext();
        return true;
    }
    return KxDrawMultiDialog::PreTranslateMessage(msg);
}

void KxTextReplaceDialog::DoDataExchange(kxw::DataExchange& dx)
{
    // Hidden controls take part in the exchange as well, so each task keeps its inputs while
    // another one is shown. Text that is no number in a digit field makes UpdateData(true) fail,
    // which stops SyncEngine and OnOK.
    KxDrawMultiDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kSearchBox, m_strSearch);
    kxw::DDX_Text(dx, kReplaceBox, m_strReplace);
    kxw::DDX_Text(dx, kWriteBox, m_strWrite);
    kxw::DDX_Check(dx, kMatchCase, m_bMatchCase);
    kxw::DDX_Check(dx, kWildcards, m_bWildcards);
    kxw::DDX_Check(dx, kCodes, m_bCodes);
    kxw::DDX_Text(dx, kOldDigits, m_nOldDigits);
    kxw::DDX_Text(dx, kNewDigits, m_nNewDigits);
    // The member holds the position within the group that starts at kRoundEdv: 0 EDV, 1 DIN, 2
    // Geodätisch.
    kxw::DDX_Radio(dx, kRoundEdv, m_nRounding);
}

void KxTextReplaceDialog::FillTaskList()
{
    auto* list = GetDlgItemAs<kxw::ComboBox>(kTaskList);
    if (!list) return;
    // List position and task number differ: the third entry, index 2, is task 3 (write). The
    // number is therefore stored as item data, and OnSelectTask reads that instead of the index.
    for (int task : kxtextreplacedialog::kListOrder) {
        const int index = list->AddString(kxtextreplacedialog::Part(kTaskNames, task));
        list->SetItemData(index, task);
        if (task == m_nTask) list->SetCurSel(index);
    }
}

void KxTextReplaceDialog::ShowTaskControls()
{
    using kxtextreplacedialog::Part;
    SetDlgItemText(int(kSearchLabel), Part(kSearchLabels, m_nTask));
    SetDlgItemText(int(kReplaceLabel), Part(kReplaceLabels, m_nTask));
    const auto show = [this](unsigned id, bool on) {
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(on ? kxm::SW_SHOW : kxm::SW_HIDE);
    };
    // Rounding swaps the text inputs for the digit and rounding controls. Task 0 shows the search
    // and replace boxes, task 1 the search box alone, task 3 the search and write boxes. The check
    // boxes for codes and selected elements stay visible in all tasks.
    const bool rounding = m_nTask == KxTextReplaceEngine::kRound;
    show(kSearchBox, !rounding);
    show(kReplaceBox, m_nTask == KxTextReplaceEngine::kReplace);
    show(kWriteBox, m_nTask == KxTextReplaceEngine::kWrite);
    for (unsigned id : {kOldDigits, kOldDigitsSpin, kNewDigits, kNewDigitsSpin, kDigitsLabel, kRoundingLabel, kRoundEdv,
                        kRoundDin, kRoundGeodetic})
        show(id, rounding);
    for (unsigned id : {kMatchCase, kWildcards})
        show(id, !rounding);
    // Typing into the text view changes a pending text in the edit task alone; in the others the
    // view just displays the match.
    if (auto* view = GetDlgItemAs<kxw::Edit>(kTextView)) view->SetReadOnly(m_nTask != KxTextReplaceEngine::kEdit);
}

bool KxTextReplaceDialog::SyncEngine()
{
    // The flag is cleared during the exchange so that change messages do not reset the search. The
    // former value is put back, not simply true, and this happens before the early return, so a
    // bad number does not leave the handlers muted.
    const bool ready = m_bReady;
    m_bReady = false;
    const bool valid = UpdateData(true);
    m_bReady = ready;
    if (!valid) return false;
    KxTextReplaceEngine::Options options;
    options.task = m_nTask;
    options.search = m_strSearch;
    // The engine has one replacement field for both purposes: the write task fills it from the
    // write box, the other tasks from the replace box.
    options.replace = m_nTask == KxTextReplaceEngine::kWrite ? m_strWrite : m_strReplace;
    options.matchCase = m_bMatchCase;
    options.wildcards = m_bWildcards;
    options.codes = m_bCodes;
    options.oldDigits = m_nOldDigits;
    options.newDigits = m_nNewDigits;
    options.rounding = m_nRounding;
    options.onlySelected = m_bOnlySelected;
    KxTextReplaceEngine& engine = Engine();
    engine.SetOptions(options);
    std::vector<KxTextReplaceEngine::Plan> plans;
    // Ticked and unticked plans are both passed, with the tick as a flag; a check state other than
    // 1 counts as unticked. Without a plan list the start sheet stands as the single ticked plan.
    if (m_pPlanList) {
        for (int row = 0; row < GetPlanCount(); ++row)
            plans.push_back({GetPlanAt(row), m_pPlanList->GetCheck(row) == 1 ? 1 : 0});
    } else {
        plans.push_back({m_pStartSheet, 1});
    }
    engine.SetPlans(plans, CurrentSheet());
    return true;
}

void KxTextReplaceDialog::ShowMatch()
{
    KxTextReplaceEngine& engine = Engine();
    const bool ready = m_bReady;
    // Setting the text sends the same change message as typing, and in the edit task OnEditChanged
    // would take it for a manual edit. The flag stays off until the text and the selection are
    // set.
    m_bReady = false;
    // A negative position means that there is no match; the view is then emptied.
    const bool shown = engine.GetFoundPos() >= 0;
    SetDlgItemText(int(kTextView), shown ? engine.GetShownText() : QString());
    // The end of the selection is exclusive: a match at position 4 with length 3 gives SetSel(4,
    // 7) and marks characters 4 to 6.
    if (auto* view = GetDlgItemAs<kxw::Edit>(kTextView); view && shown)
        view->SetSel(int(engine.GetFoundPos()), int(engine.GetFoundPos() + engine.GetFoundLength()));
    m_bReady = ready;
    // The search may have gone on to another plan: the view shows it.
    if (engine.GetCurrentPlan() && engine.GetCurrentPlan() != CurrentSheet()) SelectPlan(engine.GetCurrentPlan());
    UpdateStatus();
    NotifyChanged(0, nullptr);
}

KxDrawSheet* KxTextReplaceDialog::CurrentSheet() const
{
    return m_pSheet ? m_pSheet : m_pStartSheet;
}

void KxTextReplaceDialog::UpdateStatus()
{
    KxDrawSheet* sheet = CurrentSheet();
    std::int64_t texts = 0;
    std::int64_t changed = 0;
    // With an engine the counts come from its list for the sheet, which holds the pending changes.
    // Before the first command there is none, so the texts are counted in a temporary list and the
    // changed count stays 0.
    if (m_pEngine && sheet) {
        if (KxTextReplaceEngine::TextList* list = m_pEngine->GetTextList(sheet)) {
            texts = std::int64_t(list->size());
            changed = KxTextReplaceEngine::CountChanged(*list);
        }
    } else if (sheet) {
        KxTextReplaceEngine::TextList list;
        texts = KxTextReplaceEngine::BuildTextList(sheet, list);
    }
    SetDlgItemText(int(kStatus), kxtextreplacedialog::kStatus.arg(texts).arg(changed));
    UpdateButtons();
}

void KxTextReplaceDialog::UpdateButtons()
{
    // The box itself is read, because m_strSearch is up to date only after an exchange. Rounding
    // needs no search text.
    const bool nothingToFind = m_nTask != KxTextReplaceEngine::kRound && GetDlgItemText(int(kSearchBox)).isEmpty();
    const bool shown = !nothingToFind && m_pEngine && m_pEngine->GetFoundPos() >= 0;
    // The states go into members as well as into the buttons, so that OnUpdateToolButton gives the
    // same answer when the framework asks later.
    m_bCanFind = !nothingToFind;
    m_bCanReplace = shown;
    for (const unsigned command : {kFindNextButton, kReplaceButton, kReplaceAllButton})
        if (QAction* button = GetToolButton(command))
            button->setEnabled(command == kFindNextButton ? m_bCanFind : m_bCanReplace);
    // The hint goes by rank: none while a match is shown, then the end of the search, then a
    // prompt. An empty search box rules out the first two and asks for criteria; otherwise the
    // hint points to F3.
    const bool ended = !nothingToFind && !shown && m_pEngine && m_pEngine->GetEndFlag();
    SetDlgItemText(int(kHint), shown   ? QString()
                               : ended ? kxw::LoadString(kEndOfSearch)
                                       : kxtextreplacedialog::Part(kHints, nothingToFind ? 0 : 1));
}

void KxTextReplaceDialog::OnUpdateToolButton(kxw::CmdUI* ui)
{
    // Both replace buttons share one state, because each needs a shown match.
    ui->Enable(ui->m_nID == kFindNextButton ? m_bCanFind : m_bCanReplace);
}

QAction* KxTextReplaceDialog::GetToolButton(unsigned command) const
{
    return command == kFindNextButton ? m_findBar.FindButton(command) : m_replaceBar.FindButton(command);
}

void KxTextReplaceDialog::CreateToolBar(KxToolBarCtrl& bar, unsigned place, const QList<uint>& commands, int first)
{
    using namespace kxtextreplacedialog;
    kxw::Wnd* label = GetDlgItem(int(place));
    if (!label) return;
    // The rectangle has to be read before the label is destroyed. The label goes first because the
    // bar takes over its id, and two controls must not answer to the same one.
    const QRect rect = ScreenToClient(label->GetWindowRect());
    label->DestroyWindow();
    if (!bar.CreateEx(this, kBarCtrlStyle | kBarFlat, kBarStyle, int(place))) return;
    bar.MoveWindow(rect);
    const QImage* strip =
        kxw::ResourceRegistry::Instance().FindAs<QImage>(kxw::ResourceType::Bitmap, int(kButtonBitmap));
    const QSize size(kImageWidth, kImageHeight);
    // Without the strip the bar still gets its buttons and tips. The cut starts at image `first`:
    // for the replace bar, with first 1 and two commands, it begins at x = 16 and is 32 pixels
    // wide.
    if (strip)
        bar.AddBitmap(KxToolBar::Normal,
                      strip->copy(first * kImageWidth, 0, int(commands.size()) * kImageWidth, kImageHeight), nullptr,
                      QColor(Qt::white), &size);
    bar.SetButtons(commands);
    // The tips follow the image order, so `first + i` picks the tip as well: the replace bar uses
    // entries 1 and 2. A new button needs its image and its tip at the same position.
    const unsigned tips[] = {kFindTip, kReplaceTip, kReplaceAllTip};
    for (int i = 0; i < commands.size(); ++i)
        if (QAction* button = bar.FindButton(commands[i])) {
            button->setToolTip(kxw::StringTable::Load(tips[first + i]));
            button->setStatusTip(QString());
        }
    bar.AdaptSize();
    // The buttons of a bar stand one under the other; the bar takes their size from the place's corner.
    if (auto* widget = qobject_cast<QToolBar*>(bar.GetWidget())) {
        // The size hint depends on the orientation, so the bar is turned before it is measured;
        // the top left corner of the place is kept.
        widget->setOrientation(Qt::Vertical);
        bar.MoveWindow(QRect(rect.topLeft(), widget->sizeHint()));
    }
}

void KxTextReplaceDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                               const QRegion* clip)
{
    KxDrawSheet* sheet = CurrentSheet();
    KxTextReplaceEngine::TextList* list = m_pEngine && sheet && dc ? m_pEngine->GetTextList(sheet) : nullptr;
    if (list && GetSafeHwnd()) {
        // The check box is read directly, since the preview may be drawn before an exchange has
        // updated the member.
        const bool onlySelected = IsDlgButtonChecked(int(kOnlySelected)) != 0;
        bool drawn = true;
        for (const tagTEXTITEM& item : *list) {
            // Unchanged texts are left to the normal drawing of the plan; with the restriction on,
            // pending texts of unselected elements are left out as well.
            if (!item.bChanged || (onlySelected && !item.bSelected)) continue;
            drawn = DrawWithText(item.pElement, item.strText, dc, view, origin, colour, clip);
            if (!drawn) break;
        }
        // Drawn after the pending texts so that the highlight lies on top, and only when the match
        // belongs to the sheet on view. If a copy failed in the loop, this step is skipped.
        tagDRAWDESC* found = m_pEngine->GetHighlighted();
        if (drawn && found && m_pEngine->GetCurrentPlan() == sheet) {
            KxLayers* layers = sheet->GetLayers();
            const std::uint32_t highlight =
                layers && layers->GetSelColor() == kFoundColour ? kFoundColourOnMagenta : kFoundColour;
            const QColor before = dc->SetTextColor(kxw::ColorFromRef(highlight));
            DrawWithText(found, m_pEngine->GetShownText(), dc, view, origin, highlight, clip);
            // The text colour is put back because the base class goes on drawing with the same
            // device context.
            dc->SetTextColor(before);
        }
    }
    KxDrawMultiDialog::Draw(dc, view, origin, colour, clip);
}

bool KxTextReplaceDialog::DrawWithText(tagDRAWDESC* e, const QString& text, kxw::DC* dc, const double view[5],
                                       const QPoint& origin, std::uint32_t colour, const QRegion* clip)
{
    // An emptied text goes at OK: it shows nothing.
    if (text.isEmpty()) return true;
    // The element keeps its old text until OK, so the preview draws a changed copy. This method
    // owns the copy and frees it after drawing.
    tagDRAWDESC* copy = KxTextReplaceEngine::CopyWithText(e, text);
    if (!copy) return false;
    DrawElement(copy, dc, view, origin, colour, clip);
    KxDrawBase::FreeElement(copy);
    return true;
}

void KxTextReplaceDialog::OnSelectTask()
{
    auto* list = GetDlgItemAs<kxw::ComboBox>(kTaskList);
    if (!list || list->GetCurSel() < 0) return;
    // The task is not part of DoDataExchange; after OnInitDialog this is where it changes. It must
    // be set before ShowTaskControls and ShowMatch, which both depend on it.
    m_nTask = int(list->GetItemData(list->GetCurSel()));
    ShowTaskControls();
    if (m_pEngine) m_pEngine->ResetSearch();
    ShowMatch();
}

void KxTextReplaceDialog::OnSearchChanged()
{
    if (!m_bReady) return;
    // A new search text makes the old match meaningless, so the search is reset before ShowMatch
    // brings the view, the buttons and the hint up to date.
    if (m_pEngine) m_pEngine->ResetSearch();
    ShowMatch();
}

void KxTextReplaceDialog::OnFindNext()
{
    // Find, replace and replace all take the same path: the inputs and ticks go to the engine, the
    // engine acts on its pending texts, and ShowMatch displays the result. A bad number stops them
    // before the engine is touched.
    if (!SyncEngine()) return;
    const int result = Engine().FindNext();
    ShowMatch();
    // The beep sounds for the result kEndReported alone and comes after ShowMatch, when the hint
    // is already updated.
    if (result == KxTextReplaceEngine::kEndReported) kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
}

void KxTextReplaceDialog::OnReplace()
{
    if (!SyncEngine()) return;
    Engine().Replace();
    ShowMatch();
}

void KxTextReplaceDialog::OnReplaceAll()
{
    if (!SyncEngine()) return;
    Engine().ReplaceAll();
    ShowMatch();
}

void KxTextReplaceDialog::OnEditChanged()
{
    // Three cases are ignored: text set by the program, tasks other than edit, and typing before
    // an engine exists. If the engine does not accept the text, status and preview stay as they
    // are.
    if (!m_bReady || m_nTask != KxTextReplaceEngine::kEdit || !m_pEngine) return;
    if (!m_pEngine->EditPending(GetDlgItemText(int(kTextView)))) return;
    UpdateStatus();
    NotifyChanged(0, nullptr);
}

void KxTextReplaceDialog::OnOnlySelected()
{
    // Without an engine there is nothing to update yet; the next command passes the state of the
    // box on through SyncEngine.
    if (m_pEngine) SyncEngine();
    UpdateStatus();
    NotifyChanged(0, nullptr);
}

void KxTextReplaceDialog::OnTextPlanCheckChanged(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // The message map routes the tick message here, so the base class handler has to be called
    // explicitly.
    OnPlanCheckChanged(wParam, lParam);
    UpdateStatus();
}

void KxTextReplaceDialog::ChangeSheet(KxDrawSheet* sheet)
{
    // The base class goes first because CurrentSheet, used next, reads the sheet member. The
    // status line needs the window, so it is skipped while there is none.
    KxDrawMultiDialog::ChangeSheet(sheet);
    if (m_pEngine) m_pEngine->SetCurrentPlan(CurrentSheet());
    if (GetSafeHwnd()) UpdateStatus();
}

std::int64_t KxTextReplaceDialog::PendingCount()
{
    if (!m_pEngine) return 0;
    std::int64_t changed = 0;
    // Adds up the changes over all rows, whether ticked or not: plans with 3, 0 and 2 changed
    // texts give 5. A plan without a text list in the engine adds nothing.
    for (int row = 0; row < GetPlanCount(); ++row) {
        KxDrawSheet* sheet = m_pPlanList ? GetPlanAt(row) : m_pStartSheet;
        if (KxTextReplaceEngine::TextList* list = sheet ? m_pEngine->GetTextList(sheet) : nullptr)
            changed += KxTextReplaceEngine::CountChanged(*list);
    }
    return changed;
}

void KxTextReplaceDialog::OnOK()
{
    if (!UpdateData(true)) return;
    // This test also protects the engine call below: without an engine PendingCount returns 0, so
    // m_pEngine is not null beyond this point.
    if (PendingCount() == 0) {
        ReportNothingDone();
        return;
    }
    // A negative result keeps the dialog open and leaves the histories as they were. They are
    // collected before FinishDone, while the boxes still exist.
    if (m_pEngine->WriteAll(GetUndoGroupID()) < 0) return;
    KeepHistories();
    FinishDone();
}
