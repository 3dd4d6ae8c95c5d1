/*
 * Lets the user choose a column conversion with its mask, decimal character and time formats,
 * previews it on one line and runs it over the column. Masks and decimal characters are kept in
 * slots that several conversions can share; StoreEdits moves the controls into the slots and
 * ShowConversion moves the slots into the controls. Test and OnOK both call StoreEdits and then
 * FillEvent, so preview and run take their settings the same way. With an event passed in, the
 * dialog edits that step's values instead of the stored settings.
 */
#include "KxConvertDialog.h"

#include "KxConvertEvent.h"
#include "TaveroConvert.h"
#include "TaveroToolExec.h"
#include "editor/ui/KxEditView.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"
#include "utilities/KxTime.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

namespace KxConvertDialogParts
{
// The position in this list serves as the row index for TaveroConvert::RowAt, so the entries must
// stay in the order of that table. The numbers before the colons are not shown.
const QString kNames = QStringLiteral(
    "1:Gons -> Degrees, Minutes, Seconds|2:Gons -> Degrees, Minutes|3:Gons -> Degrees (decimal)|4:Gons -> Radians|"
    "5:Degrees, Minutes, Seconds -> Gons|6:Degrees, Minutes -> Gons|7:Degrees (decimal) -> Gons|8:Radians -> Gons|"
    "9:Meters -> Feet, Inches|10:Meters -> Feet (decimal)|11:Feet, Inches -> Meters|12:Feet (decimal) -> Meters|"
    "13:Celsius -> Fahrenheit|14:Fahrenheit -> Celsius|15:Time value -> Date|16:Time value -> Date and time|"
    "17:Time value -> Clock time|18:Date -> Time value|19:Date and time -> Time value|20:Clock time -> Time value");
const QString kDecimalNames = QStringLiteral("Point (.)|Comma (,)|Apostroph (')|Degree (°)|");
// Runs parallel to kDecimalNames: the list's selection is used as an index here, so both must
// change together.
constexpr std::array<char16_t, 4> kDecimalChars{u'.', u',', u'\'', u'°'};

QString ConversionNames()
{
    QStringList names;
    // Takes everything after the first colon: "13:Celsius -> Fahrenheit" becomes "Celsius ->
    // Fahrenheit".
    for (const QString& entry : kNames.split(QLatin1Char('|'))) names.append(entry.section(QLatin1Char(':'), 1));
    return names.join(QLatin1Char('|'));
}

const std::array<QString, 6>& DefaultForms()
{
    // One mask per format slot, in slot order; the position is also the number in the settings
    // keys FORM0 to FORM5.
    static const std::array<QString, 6> forms{
        QStringLiteral("##.#######"), QStringLiteral("###°##'###"), QStringLiteral("###°##'##\"###"),
        QStringLiteral("###'###"),    QStringLiteral("###'##\"###"), QStringLiteral("<<<<<<<<<<<<<")};
    return forms;
}
} // namespace KxConvertDialogParts
using namespace KxConvertDialogParts;

KXW_REGISTER_RESOURCES(KxConvertDialog)
{
    using D = KxConvertDialog;
    using namespace kxw::tpl;
    // The time format button and its sample text occupy the same row as the decimal label and
    // list; ShowConversion shows or hides each pair to suit the conversion.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Convert Column")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(260, 176)
                    .label(-1, u"&Conversion").at(7, 8, 50, 10)
                    .dropList(D::kConversionId, Group | TabStop).at(60, 6, 193, 160)
                    .label(-1, u"&Format").at(7, 26, 50, 10)
                    .edit(D::kFormatId, QString(), TabStop).at(60, 24, 120, 13)
                    .picture(D::kRulerId, kxw::ws::SsBlackFrame).at(60, 38, 120, 1)
                    .label(D::kDecimalLabelId, u"&Decimal point (write)").at(7, 46, 90, 10)
                    .dropList(D::kDecimalId, TabStop).at(100, 44, 80, 80)
                    .button(D::kTimeFormatId, u"&Time format...", TabStop).at(7, 44, 70, 14)
                    .label(D::kTimeTextId, QString()).at(82, 47, 171, 10)
                    .label(D::kHintId, QString()).at(7, 64, 246, 10)
                    .group(-1, u"Test").at(7, 78, 246, 30)
                        .label(-1, u"&Line").at(14, 92, 20, 10)
                        .edit(D::kTestLineId, u"1", Group | TabStop).at(36, 90, 40, 12)
                        .spin(D::kSpinId).at(76, 90, 10, 12)
                        .label(D::kResultId, QString()).at(92, 92, 154, 10).end()
                    .check(D::kMarkedOnlyId, u"&Only apply to marked lines", Group | TabStop).at(7, 114, 246, 10)
                    .placeholder(D::kProgressId, Kind::Progress).at(7, 130, 246, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(149, 156, 50, 14)
                    .button(IDCANCEL, u"Cancel", TabStop).at(203, 156, 50, 14));
}

KXW_MAP(KxConvertDialog, KxColumnToolDialog)
    .onControl(kxm::CBN_SELCHANGE, KxConvertDialog::kConversionId, &KxConvertDialog::OnConversion)
    .onControl(kxm::CBN_SELCHANGE, KxConvertDialog::kDecimalId, &KxConvertDialog::Test)
    .onControl(kxm::EN_CHANGE, KxConvertDialog::kFormatId, &KxConvertDialog::Test)
    .onControl(kxm::EN_CHANGE, KxConvertDialog::kTestLineId, &KxConvertDialog::Test)
    .onControl(kxm::BN_CLICKED, KxConvertDialog::kTimeFormatId, &KxConvertDialog::OnTimeFormat);

// The base class gets no view when a step is edited. The default masks and decimal characters are
// set first, so whatever the step or the settings lack keeps a usable value.
KxConvertDialog::KxConvertDialog(KxEditView* view, KxConvertEvent* event, kxw::Wnd* parent)
    : KxColumnToolDialog(kTemplateId, KxConvertEvent::kType, event ? nullptr : view, event,
                         parent ? parent : view ? view->m_pParentWnd : nullptr),
      m_pView(view), m_Forms(DefaultForms()),
      m_Decimals{QStringLiteral("."), QStringLiteral("°"), QStringLiteral("°"), QStringLiteral("'"),
                 QStringLiteral("'")}
{
    if (event) {
        const TaveroConvert::Row* row = TaveroConvert::FindRow(event->GetConversion());
        // Conversion numbers count from 1, list rows from 0: number 13 selects row 12. An unknown
        // number gives -1, no selection, which the other methods have to allow for.
        m_nRow = row ? row->number - 1 : -1;
        m_nMarkedOnly = event->GetMarkedOnly();
        // An empty mask or decimal character in the step leaves the slot's default in place.
        if (row && !event->GetFormat().isEmpty()) m_Forms[size_t(row->formatSlot)] = event->GetFormat();
        if (row && !event->GetDecimal().isEmpty()) m_Decimals[size_t(row->decimalSlot)] = event->GetDecimal().left(1);
        m_DateFormat = event->GetDateFormat();
        m_TimeFormat = event->GetTimeFormat();
        m_DateOrder = event->GetDateOrder();
        m_TimeOrder = event->GetTimeOrder();
        // A step brings its own time formats and orders, so neither stored settings nor the user's
        // services may overwrite them.
        return;
    }
    // The remembered "marked lines only" choice is taken over only when the selection has marked
    // lines to apply it to.
    if (MarkedLinesInSelection()) LoadINI(QStringLiteral("ONLY"), &m_nMarkedOnly);
    LoadINI(QStringLiteral("TASK"), &m_nRow);
    for (size_t i = 0; i < m_Forms.size(); ++i) LoadINI(QStringLiteral("FORM%1").arg(i), &m_Forms[i]);
    for (size_t i = 0; i < m_Decimals.size(); ++i) LoadINI(QStringLiteral("DECI%1").arg(i), &m_Decimals[i]);
    LoadINI(1, QStringLiteral("ConvertDialog"));
    // A stored row outside the table would make RowAt read a row that does not exist, so it is
    // clamped after loading.
    m_nRow = std::clamp(m_nRow, 0, TaveroConvert::kRows - 1);
    KxServices& services = KxServices::Get();
    m_DateFormat = services.GetDateFormatW();
    m_TimeFormat = services.GetTimeFormatW();
    m_DateOrder = services.GetDateOrder();
    m_TimeOrder = services.GetTimeOrder();
}

int KxConvertDialog::Number() const
{
    // 0 stands for "no conversion selected"; real numbers start at 1.
    return m_nRow >= 0 ? TaveroConvert::RowAt(m_nRow).number : 0;
}

bool KxConvertDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    // The mask needs a fixed-width font so that its characters line up with the ruler, whose
    // length is a character count times the character width.
    if (kxw::Wnd* format = GetDlgItem(kFormatId); format && format->GetWidget())
        format->GetWidget()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    FillList(kConversionId, ConversionNames(), m_nRow);
    FillList(kDecimalId, kDecimalNames, 0);
    InitCommon(kProgressId, kMarkedOnlyId, m_nMarkedOnly);
    InitTestLine(kTestLineId, kSpinId, kResultId);
    PlaceRuler();
    // The lists must be filled by now, because this selects an entry in the decimal list; Test
    // comes last since it reads the controls filled here.
    ShowConversion();
    Test();
    return true;
}

void KxConvertDialog::StoreEdits()
{
    // Without a selected row there is no slot to write to.
    if (m_nRow < 0) return;
    const TaveroConvert::Row& row = TaveroConvert::RowAt(m_nRow);
    const QString mask = GetTextOf(kFormatId);
    // An emptied field does not clear the slot: the last mask that was not empty stays in force
    // for the preview and the run.
    if (!mask.isEmpty()) m_Forms[size_t(row.formatSlot)] = mask;
    const auto* list = GetDlgItemAs<kxw::ComboBox>(kDecimalId);
    const int choice = list ? list->GetCurSel() : -1;
    // No selection, or one beyond the four known characters, leaves the stored decimal character
    // as it is.
    if (choice < 0 || choice >= int(kDecimalChars.size())) return;
    const size_t slot = row.decimal == TaveroConvert::Decimal::None ? 0 : size_t(row.decimalSlot);
    m_Decimals[slot] = QString(QChar(kDecimalChars[size_t(choice)]));
}

void KxConvertDialog::OnConversion()
{
    // Must come before m_nRow changes, or the mask of the old conversion would land in the slot of
    // the new one.
    StoreEdits();
    const auto* list = GetDlgItemAs<kxw::ComboBox>(kConversionId);
    m_nRow = list ? list->GetCurSel() : -1;
    ShowConversion();
    Test();
}

void KxConvertDialog::ShowConversion()
{
    // Filling the controls can raise change messages that lead to Test, which would store
    // half-switched controls into the slots. The flag is down meanwhile and gets its former value
    // back below, so a call during set-up does not switch it on early.
    const bool initialised = std::exchange(m_bInitialised, false);
    const int number = Number();
    const TaveroConvert::Row* row = TaveroConvert::FindRow(number);
    SetTextOf(kFormatId, row ? m_Forms[size_t(row->formatSlot)] : QString());
    const bool time = TaveroConvert::IsTimeConversion(number);
    const bool decimal = row && row->decimal != TaveroConvert::Decimal::None;
    for (const int id : {kTimeFormatId, kTimeTextId})
        if (kxw::Wnd* item = GetDlgItem(id)) item->ShowWindow(time ? kxm::SW_SHOW : kxm::SW_HIDE);
    for (const int id : {kDecimalLabelId, kDecimalId})
        if (kxw::Wnd* item = GetDlgItem(id)) item->ShowWindow(decimal ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (time) ShowTimeText();
    if (decimal) {
        // The same list serves both directions; the label tells whether the character is expected
        // in the source text or written to the result.
        const bool read = row->decimal == TaveroConvert::Decimal::Read;
        SetTextOf(kDecimalLabelId,
                  read ? QStringLiteral("&Decimal point (read)") : QStringLiteral("&Decimal point (write)"));
        const QString character = m_Decimals[size_t(row->decimalSlot)];
        const char16_t wanted = character.isEmpty() ? u'.' : character[0].unicode();
        const auto* found = std::find(kDecimalChars.begin(), kDecimalChars.end(), wanted);
        // A character outside the four falls back to the first entry, the point; a comma is found
        // at index 1 and selects the second.
        if (auto* list = GetDlgItemAs<kxw::ComboBox>(kDecimalId))
            list->SetCurSel(found == kDecimalChars.end() ? 0 : int(found - kDecimalChars.begin()));
    }
    m_bInitialised = initialised;
    ShowHint();
}

void KxConvertDialog::ShowHint()
{
    // The mask's length is taken as the length of the result: the 10 characters of ###°##'### in a
    // column 12 wide give -2, shown as 2 characters shorter. Outside working mode there is no
    // column to compare with.
    const std::int64_t difference = GetTextOf(kFormatId).size() - SelectedColumn().Width();
    if (!IsWorkingMode() || difference == 0)
        SetTextOf(kHintId, QStringLiteral("Line length remains unchanged"));
    else if (difference < 0)
        SetTextOf(kHintId, QStringLiteral("Converted lines become shorter (%1 characters)").arg(-difference));
    else
        SetTextOf(kHintId, QStringLiteral("Converted lines become longer (%1 characters)").arg(difference));
}

void KxConvertDialog::ShowTimeText()
{
    KxTime sample;
    SetTextOf(kTimeTextId, sample.Format(m_DateFormat) + QLatin1Char(' ') + sample.Format(m_TimeFormat));
}

void KxConvertDialog::PlaceRuler()
{
    kxw::Wnd* ruler = GetDlgItem(kRulerId);
    kxw::Wnd* format = GetDlgItem(kFormatId);
    if (!ruler || !ruler->GetWidget() || !format || !format->GetWidget()) return;
    // Without a working view there is no selected column whose width the ruler could show.
    if (!IsWorkingMode()) {
        ruler->ShowWindow(kxm::SW_HIDE);
        return;
    }
    const QRect edit = format->GetWidget()->geometry();
    // The ruler is as long as the column is wide: 12 characters of 7 pixels give 84. A column of
    // width 0 still gets one pixel, and the 3 pixels added to the left edge allow for the edit's
    // frame.
    const int width = QFontMetrics(format->GetWidget()->font()).averageCharWidth() * int(SelectedColumn().Width());
    ruler->GetWidget()->setGeometry(edit.x() + 3, edit.bottom() + 1, std::max(1, width), 2);
}

void KxConvertDialog::OnTimeFormat()
{
    KxTime time;
    // When the query is declined, sample text and preview are left alone.
    if (!time.QueryFormat(m_DateFormat, m_TimeFormat, m_DateOrder, m_TimeOrder, this)) return;
    ShowTimeText();
    Test();
}

void KxConvertDialog::Test()
{
    // Change messages arriving while the controls are being filled end here, before StoreEdits
    // could take over unfinished values.
    if (!m_bInitialised) return;
    ShowHint();
    if (!IsWorkingMode() || !m_pView || !m_pView->GetBase()) return;
    StoreEdits();
    const Column column = SelectedColumn();
    // The test line is typed counting from 1, while the view and the text base count from 0.
    const std::int64_t line = TestLine(kTestLineId, kSpinId) - 1;
    // The caret moves only when the line number changes, so typing in the mask does not keep
    // pulling the view about.
    if (line != m_TestLine) m_pView->GotoLineCol(line, column.col1, 1, 1);
    m_TestLine = line;
    // TextOfLine writes straight into this string, so it must have the column's full width
    // beforehand; it starts as blanks. At width 0 nothing is read and the conversion gets an empty
    // text.
    QString text(qsizetype(column.Width()), QLatin1Char(' '));
    if (column.Width() > 0)
        m_pView->GetBase()->TextOfLine(line, reinterpret_cast<char16_t*>(text.data()), column.Width(), column.col1,
                                       -1, 0, 0);
    KxConvertEvent event;
    FillEvent(event);
    const QString result = TaveroConvert::ConvertValue(text, event);
    // The label is written only when the result differs, which spares needless redrawing while
    // typing.
    if (result != m_LastResult) SetTextOf(kResultId, result);
    m_LastResult = result;
}

void KxConvertDialog::FillEvent(KxRecordEvent& event)
{
    // The cast is unchecked: callers must pass a KxConvertEvent. The values come from the members,
    // not from the controls, so StoreEdits has to run first.
    auto& convert = static_cast<KxConvertEvent&>(event);
    convert.m_Type = KxConvertEvent::kType;
    const int number = Number();
    const TaveroConvert::Row* row = TaveroConvert::FindRow(number);
    convert.SetConversion(number);
    convert.SetMarkedOnly(m_nMarkedOnly);
    // Only the slots of the current conversion go into the event; edits made for other conversions
    // stay in the dialog.
    convert.SetFormat(row ? m_Forms[size_t(row->formatSlot)] : QString());
    convert.SetDecimal(row ? m_Decimals[size_t(row->decimalSlot)].left(1) : QString());
    convert.SetDateFormat(m_DateFormat);
    convert.SetTimeFormat(m_TimeFormat);
    convert.SetDateOrder(m_DateOrder);
    convert.SetTimeOrder(m_TimeOrder);
}

void KxConvertDialog::OnOK()
{
    if (AbortAsked()) return;
    StoreEdits();
    // Read here because FillEvent takes the member and StoreEdits does not cover this check box.
    m_nMarkedOnly = GetCheckOf(kMarkedOnlyId);
    RunAndClose(
        QStringLiteral("Would you like to abort the column conversion operation?|&Yes|&No"),
        [this](KxFeedback& progress) {
            // The event is local to the run and filled when the run starts, after the controls
            // were stored above.
            KxConvertEvent event;
            FillEvent(event);
            const int result = TaveroConvert::ExecuteConvertEvent(*m_pView, event, &progress, 1);
            // The event that was run is also the one handed over for recording, whatever the
            // result, so the step carries the run's settings.
            tavero::RecordToolRun(*m_pView, event);
            return result;
        },
        false);
}
