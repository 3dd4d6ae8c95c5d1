#include "KxFreeFormatDialog.h"

#include "KxFreeFormatEvent.h"
#include "TaveroCaseTools.h"
#include "TaveroFreeFormat.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditView.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <QFontDatabase>
#include <QWidget>
#include <algorithm>
#include <climits>

namespace KxFreeFormatDialogParts
{
constexpr qsizetype kDisplayedCharacters = 999;
const QString kModeNames = QStringLiteral("Determine column widths automatically!All columns of equal width!Enter "
                                          "individual column widths!Enter upper limits");

void FillCombo(kxw::ComboBox* combo, const QString& names, int selected)
{
    if (!combo) return;
    for (const QString& name : names.split(QLatin1Char('!'))) combo->AddString(name);
    combo->SetCurSel(selected);
}
} // namespace KxFreeFormatDialogParts
using namespace KxFreeFormatDialogParts;

KXW_REGISTER_RESOURCES(KxFreeFormatDialog)
{
    using D = KxFreeFormatDialog;
    using namespace kxw::tpl;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Arrange in Columns")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(280, 236)
                    .group(-1, u"Application range").at(7, 4, 266, 48)
                        .radio(D::kEntireId, u"&Entire file", Group | TabStop).at(14, 15, 252, 10)
                        .radio(D::kSelectedId, u"&Selected area").at(14, 27, 252, 10)
                        .radio(D::kMarkedId, u"&Marked lines").at(14, 39, 252, 10).end()
                    .label(-1, u"&Delimiters").at(7, 60, 50, 10)
                    .dropList(D::kDelimiterTypeId, Group | TabStop).at(60, 58, 90, 100)
                    .combo(D::kDelimiterId, TabStop).at(156, 58, 117, 100)
                    .check(D::kEachId, u"&Consider each delimiter", TabStop).at(7, 76, 266, 10)
                    .label(-1, u"Test &line").at(7, 92, 40, 10)
                    .edit(D::kTestLineId, u"1", Group | TabStop).at(50, 90, 40, 12)
                    .spin(D::kSpinId).at(90, 90, 10, 12)
                    .label(D::kDisplayId, QString()).at(7, 106, 266, 22)
                    .label(-1, u"&Determine by").at(7, 134, 50, 10)
                    .dropList(D::kWidthModeId, Group | TabStop).at(60, 132, 213, 100)
                    .label(D::kWidthLabelId, u"&Widths (W1,W2...)").at(7, 152, 70, 10)
                    .edit(D::kDeterminedId, QString(), TabStop | kxw::Opt{kxw::ws::EsReadOnly, 0}).at(80, 150, 193, 12)
                    .edit(D::kEqualId, QString(), TabStop).at(80, 150, 40, 12)
                    .edit(D::kWidthsId, QString(), TabStop).at(80, 150, 193, 12)
                    .edit(D::kLimitsId, QString(), TabStop).at(80, 150, 150, 12)
                    .button(D::kFromTabsId, u">>", TabStop).at(236, 149, 37, 14)
                    .label(-1, u"&Fill gap with").at(7, 170, 70, 10)
                    .combo(D::kFillId, Group | TabStop).at(80, 168, 100, 100)
                    .check(D::kLeftId, u"&Align to the left", TabStop).at(186, 170, 87, 10)
                    .check(D::kPreviewId, u"&Preview", Group | TabStop).at(7, 188, 100, 10)
                    .placeholder(D::kProgressId, Kind::Progress).at(7, 188, 266, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(169, 216, 50, 14)
                    .button(IDCANCEL, u"Cancel", TabStop).at(223, 216, 50, 14));
}

KXW_MAP(KxFreeFormatDialog, TaveroModelessDialog)
    .onControlRange(kxm::BN_CLICKED, KxFreeFormatDialog::kEntireId, KxFreeFormatDialog::kMarkedId,
                    &KxFreeFormatDialog::OnRange)
    .onControl(kxm::CBN_SELCHANGE, KxFreeFormatDialog::kDelimiterTypeId, &KxFreeFormatDialog::OnDelimiter)
    .onControl(kxm::CBN_EDITCHANGE, KxFreeFormatDialog::kDelimiterId, &KxFreeFormatDialog::OnDelimiter)
    .onControl(kxm::CBN_SELCHANGE, KxFreeFormatDialog::kDelimiterId, &KxFreeFormatDialog::OnDelimiter)
    .onControl(kxm::CBN_SELCHANGE, KxFreeFormatDialog::kWidthModeId, &KxFreeFormatDialog::OnWidthMode)
    .onControl(kxm::CBN_EDITCHANGE, KxFreeFormatDialog::kFillId, &KxFreeFormatDialog::Renew)
    .onControl(kxm::CBN_SELCHANGE, KxFreeFormatDialog::kFillId, &KxFreeFormatDialog::Renew)
    .onControl(kxm::EN_CHANGE, KxFreeFormatDialog::kTestLineId, &KxFreeFormatDialog::ShowTestLine)
    .onControl(kxm::EN_CHANGE, KxFreeFormatDialog::kEqualId, &KxFreeFormatDialog::Renew)
    .onControl(kxm::EN_CHANGE, KxFreeFormatDialog::kWidthsId, &KxFreeFormatDialog::Renew)
    .onControl(kxm::EN_CHANGE, KxFreeFormatDialog::kLimitsId, &KxFreeFormatDialog::Renew)
    .onControl(kxm::BN_CLICKED, KxFreeFormatDialog::kEachId, &KxFreeFormatDialog::Renew)
    .onControl(kxm::BN_CLICKED, KxFreeFormatDialog::kLeftId, &KxFreeFormatDialog::Renew)
    .onControl(kxm::BN_CLICKED, KxFreeFormatDialog::kPreviewId, &KxFreeFormatDialog::Renew)
    .onControl(kxm::BN_CLICKED, KxFreeFormatDialog::kFromTabsId, &KxFreeFormatDialog::OnFromTabs);

KxFreeFormatDialog::KxFreeFormatDialog(KxFreeFormatEvent* event, KxEditView* view, KxFeedback& feedback)
    : TaveroModelessDialog(kTemplateId, view, event, feedback)
{
    if (event) {
        m_nRange = event->GetRange();
        m_nDelimiterType = std::clamp(event->GetDelimiterType(), 0, 5);
        m_strDelimiters = m_nDelimiterType == 0 ? event->GetDelimiters() : QString();
        m_strFills = event->GetFill();
        m_nEach = event->GetEach();
        m_nWidth = event->GetWidthMode();
        m_nLeft = event->GetLeft();
        if (m_nWidth == -1) m_strWidths = event->GetWidths();
        if (m_nWidth == -2) m_strLimits = event->GetWidths();
        return;
    }
    LoadINI(QStringLiteral("DELIMTYPE"), &m_nDelimiterType);
    LoadINI(QStringLiteral("DELIM"), &m_strDelimiters);
    LoadINI(QStringLiteral("EACH"), &m_nEach);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("WIDTHS"), &m_strWidths);
    LoadINI(QStringLiteral("LIMITS"), &m_strLimits);
    LoadINI(QStringLiteral("FILL"), &m_strFills);
    LoadINI(QStringLiteral("LEFT"), &m_nLeft);
    LoadINI(1, QStringLiteral("FreeFormatDialog"));
    m_nDelimiterType = std::clamp(m_nDelimiterType, 0, 5);
}

int KxFreeFormatDialog::DetectedType(const QString& line)
{
    const std::pair<QChar, int> order[] = {{u'\t', 3}, {u'|', 5}, {u';', 2}, {u',', 1}, {u' ', 4}};
    for (const auto& [character, type] : order)
        if (line.contains(character)) return type;
    return -1;
}

QString KxFreeFormatDialog::MarkerRow(const std::u16string& line, const QString& delimiters, int each)
{
    QString row(qsizetype(line.size()), QLatin1Char(' '));
    for (const TaveroFreeFormat::Element& element : TaveroFreeFormat::Elements(line, delimiters, each)) {
        if (element.length <= 0) continue;
        for (std::int64_t i = 1; i + 1 < element.length; ++i) row[qsizetype(element.start + i)] = u'-';
        row[qsizetype(element.start)] = u'<';
        if (element.length > 1) row[qsizetype(element.start + element.length - 1)] = u'>';
    }
    while (row.endsWith(QLatin1Char(' '))) row.chop(1);
    return row;
}

bool KxFreeFormatDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    InitCommon(kProgressId);
    m_DelimiterBox.Create(kDelimiterId, this);
    m_DelimiterBox.SetAllLabels(m_strDelimiters, kHistory, 0);
    m_DelimiterBox.SetWindowText(TopOf(m_strDelimiters));
    m_FillBox.Create(kFillId, this);
    m_FillBox.SetAllLabels(m_strFills, kHistory, 1);
    m_FillBox.SetWindowText(TopOf(m_strFills));
    if (kxw::Wnd* display = GetDlgItem(kDisplayId); display && display->GetWidget())
        display->GetWidget()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    if (IsLive() && m_pView) {
        KxEditCore::SelRecord record;
        if ((m_pView->GetSelFlags(&record) & 3u) && std::abs(record.line2 - record.line1) + 1 > 4) m_nRange = 1;
    }
    m_nRange = UpdateRange(kEntireId, m_nRange);
    std::int64_t first = 0, last = 0;
    bool markedOnly = false;
    if (IsLive() && m_nDelimiterType != 0 && RangeLines(&first, &last, &markedOnly)) {
        const QString line = QString::fromStdU16String(TaveroCaseTools::LineText(*m_pView->GetBase(), first));
        if (!line.contains(SeparatorOf(m_nDelimiterType, QString(), 1)))
            if (const int type = DetectedType(line); type > 0) m_nDelimiterType = type;
    }
    FillCombo(GetDlgItemAs<kxw::ComboBox>(kDelimiterTypeId), SeparatorNames(), m_nDelimiterType);
    FillCombo(GetDlgItemAs<kxw::ComboBox>(kWidthModeId), kModeNames,
              m_nWidth >= 1 ? 1 : m_nWidth == -1 ? 2 : m_nWidth == -2 ? 3 : 0);
    SetTextOf(kEqualId, QString::number(m_nWidth >= 1 ? m_nWidth : 16));
    SetTextOf(kWidthsId, m_strWidths);
    SetTextOf(kLimitsId, m_strLimits);
    SetCheckOf(kLeftId, m_nLeft);
    SetCheckOf(kPreviewId, 0);
    if (kxw::Wnd* preview = GetDlgItem(kPreviewId)) preview->EnableWindow(IsLive());
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kSpinId)) spin->SetRange(1, INT_MAX);
    const std::int64_t caret = IsLive() && m_pView ? m_pView->GetCurrentLine(nullptr) : 0;
    SetTextOf(kTestLineId, QString::number(caret + 1));
    for (const int id : {kTestLineId, kSpinId}) EnableItem(id, IsLive());
    m_bInitialised = true;
    OnDelimiter();
    if (!IsLive()) SetCheckOf(kEachId, m_nEach);
    ShowWidthControls();
    Renew();
    return true;
}

bool KxFreeFormatDialog::RangeLines(std::int64_t* first, std::int64_t* last, bool* markedOnly) const
{
    if (!m_pView || !m_pView->GetBase()) return false;
    const unsigned flags = m_nRange == 1 ? 3u : m_nRange == 2 ? 16u : 0u;
    *markedOnly = flags == 16u;
    return m_pView->GetExecuteCount(flags, first, last, 0) > 0;
}

void KxFreeFormatDialog::SelectionChanged()
{
    if (!m_bInitialised) return;
    m_nRange = UpdateRange(kEntireId, m_nRange);
    Renew();
}

void KxFreeFormatDialog::CaretLineChanged(std::int64_t line)
{
    if (!m_bInitialised || m_bFollowing) return;
    m_bFollowing = true;
    SetTextOf(kTestLineId, QString::number(line + 1));
    m_bFollowing = false;
}

void KxFreeFormatDialog::OnRange(unsigned id)
{
    m_nRange = std::clamp(int(id) - kEntireId, 0, 2);
    Renew();
}

int KxFreeFormatDialog::TypeChosen() const
{
    const auto* types = GetDlgItemAs<kxw::ComboBox>(kDelimiterTypeId);
    return types ? std::clamp(types->GetCurSel(), 0, 5) : 1;
}

QString KxFreeFormatDialog::Delimiters() const
{
    return SeparatorOf(TypeChosen(), m_DelimiterBox.GetWindowText(), 1);
}

QString KxFreeFormatDialog::Fill() const
{
    const QString fill = StrConvert(m_FillBox.GetWindowText(), nullptr, 1, 1, 1);
    return fill.isEmpty() ? QStringLiteral(" ") : fill;
}

int KxFreeFormatDialog::WidthMode() const
{
    const auto* modes = GetDlgItemAs<kxw::ComboBox>(kWidthModeId);
    switch (modes ? modes->GetCurSel() : 0) {
    case 1: return int(std::clamp<std::int64_t>(GetIntOf(kEqualId), 1, INT_MAX));
    case 2: return -1;
    case 3: return -2;
    default: return 0;
    }
}

QString KxFreeFormatDialog::WidthsText() const
{
    const int mode = WidthMode();
    return mode == -1 ? GetTextOf(kWidthsId) : mode == -2 ? GetTextOf(kLimitsId) : QString();
}

void KxFreeFormatDialog::OnDelimiter()
{
    if (!m_bInitialised) return;
    ShowItem(kDelimiterId, TypeChosen() == 0);
    SetCheckOf(kEachId, Delimiters().trimmed().isEmpty() ? 0 : 1);
    Renew();
}

void KxFreeFormatDialog::OnWidthMode()
{
    ShowWidthControls();
    Renew();
}

void KxFreeFormatDialog::ShowWidthControls()
{
    const auto* modes = GetDlgItemAs<kxw::ComboBox>(kWidthModeId);
    const int index = modes ? std::clamp(modes->GetCurSel(), 0, 3) : 0;
    const QString labels[] = {QStringLiteral("&Widths (W1,W2...)"), QStringLiteral("&Width"),
                              QStringLiteral("&Widths (W1,W2...)"), QStringLiteral("&Values")};
    SetTextOf(kWidthLabelId, labels[index]);
    const int edits[] = {kDeterminedId, kEqualId, kWidthsId, kLimitsId};
    for (int i = 0; i < 4; ++i) ShowItem(edits[i], i == index);
    ShowItem(kFromTabsId, index == 3);
}

void KxFreeFormatDialog::OnFromTabs()
{
    if (!m_pView || m_pView->GetTabStopCount() <= 0) {
        if (m_pView) m_pView->WarningBeep();
        return;
    }
    QStringList limits;
    for (std::int64_t i = 0; i < m_pView->GetTabStopCount(); ++i)
        limits.append(QString::number(m_pView->GetTabStop(i, 1)));
    SetTextOf(kLimitsId, limits.join(QStringLiteral(", ")));
}

void KxFreeFormatDialog::ShowTestLine()
{
    if (!m_bInitialised || !IsLive() || !m_pView || !m_pView->GetBase()) return;
    KxEditBase& base = *m_pView->GetBase();
    std::int64_t lowest = 1, highest = base.LinesInDoc() + 1;
    KxEditCore::SelRecord record;
    if (m_nRange == 1 && (m_pView->GetSelFlags(&record) & 3u)) {
        lowest = std::min(record.line1, record.line2) + 1;
        highest = std::max(record.line1, record.line2) + 1;
    }
    const std::int64_t typed = GetIntOf(kTestLineId);
    const std::int64_t line = std::clamp(typed, lowest, highest);
    if (line != typed) {
        m_pView->WarningBeep();
        SetTextOf(kTestLineId, QString::number(line));
        return;
    }
    if (!m_bFollowing) {
        m_bFollowing = true;
        m_pView->GotoLineCol(line - 1, 0, 1, 1);
        m_bFollowing = false;
    }
    std::u16string text = TaveroCaseTools::LineText(base, line - 1).substr(0, size_t(kDisplayedCharacters));
    std::replace(text.begin(), text.end(), u'\t', u' ');
    SetTextOf(kDisplayId, MarkerRow(text, Delimiters(), GetCheckOf(kEachId)) + QLatin1Char('\n') +
                              QString::fromStdU16String(text));
}

void KxFreeFormatDialog::Renew()
{
    if (!m_bInitialised) return;
    ShowTestLine();
    std::int64_t first = 0, last = 0;
    bool markedOnly = false;
    if (!IsLive() || !RangeLines(&first, &last, &markedOnly)) return;
    const QString fill = Fill();
    std::int64_t longest = 0;
    const int mode = WidthMode();
    const std::vector<std::int64_t> widths =
        TaveroFreeFormat::DetermineWidths(*m_pView->GetBase(), first, last, markedOnly, Delimiters(),
                                          GetCheckOf(kEachId), mode, WidthsText(), fill.size(), &longest);
    if (mode == 0) {
        QStringList shown;
        for (const std::int64_t width : widths) shown.append(QString::number(width));
        SetTextOf(kDeterminedId, shown.join(QStringLiteral(", ")));
    }
    std::vector<Band> bands;
    if (GetCheckOf(kPreviewId)) {
        std::int64_t left = 1;
        for (const std::int64_t width : widths) {
            if (width <= 0) continue;
            bands.emplace_back(left, left + width - 1);
            left += width + fill.size();
        }
    }
    ShowBands(bands);
}

void KxFreeFormatDialog::TakeControls()
{
    m_nRange = std::clamp(GetRadioOf(kEntireId), 0, 2);
    m_nDelimiterType = TypeChosen();
    m_strDelimiters = m_DelimiterBox.GetAllLabels();
    m_strFills = m_FillBox.GetAllLabels();
    m_nEach = GetCheckOf(kEachId);
    m_nWidth = WidthMode();
    m_strWidths = GetTextOf(kWidthsId);
    m_strLimits = GetTextOf(kLimitsId);
    m_nLeft = GetCheckOf(kLeftId);
}

void KxFreeFormatDialog::FillEvent(KxFreeFormatEvent& event) const
{
    event.m_Type = KxFreeFormatEvent::kType;
    event.SetRange(m_nRange);
    event.SetDelimiters(SeparatorOf(m_nDelimiterType, TopOf(m_strDelimiters), 1));
    const QString fill = StrConvert(TopOf(m_strFills), nullptr, 1, 1, 1);
    event.SetFill(fill.isEmpty() ? QStringLiteral(" ") : fill);
    event.SetEach(m_nEach);
    event.SetWidthMode(m_nWidth);
    event.SetLeft(m_nLeft);
    event.SetDelimiterType(m_nDelimiterType);
    event.SetWidths(m_nWidth == -1 ? m_strWidths : m_nWidth == -2 ? m_strLimits : QString());
}

void KxFreeFormatDialog::OnOK()
{
    if (AbortAsked()) return;
    TakeControls();
    if (!IsLive()) {
        FillEvent(*static_cast<KxFreeFormatEvent*>(m_pEvent));
        Close();
        return;
    }
    KxFreeFormatEvent event;
    FillEvent(event);
    std::int64_t first = 0, last = 0;
    bool markedOnly = false;
    if (!RangeLines(&first, &last, &markedOnly) ||
        !TaveroFreeFormat::CheckWidths(*m_pView->GetBase(), first, last, markedOnly, event.GetDelimiters(),
                                       event.GetEach(), event.GetWidthMode(), event.GetWidths(),
                                       event.GetFill().size(), m_Feedback))
        return;
    ShowItem(kPreviewId, false);
    Run(QStringLiteral("Would you like to abort the column reformatting operation?|&Yes|&No"),
        [this, &event](KxFeedback& progress) {
            return TaveroFreeFormat::ExecuteFreeFormatEvent(*m_pView, event, &progress);
        });
    ShowItem(kPreviewId, true);
    auto recorded = std::make_unique<KxFreeFormatEvent>();
    event.CopyTo(*recorded);
    Record(std::move(recorded));
    SaveINI(1);
    Close();
}
