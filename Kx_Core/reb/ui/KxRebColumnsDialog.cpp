// KxRebColumnsDialog: the column dialogs of the REB data types 001 and 030, their templates and the dialog that
// answers the files' column decisions.

#include "reb/ui/KxRebColumnsDialog.h"

#include "editor/ui/KxEditCtrl.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "reb/KxRebColumnFile.h"
#include "reb/KxRebColumnsDecision.h"
#include "reb/ui/KxDa1FileDialog.h"
#include "reb/ui/KxDa30FileDialog.h"

#include <algorithm>

namespace kxrebcolumnsdialog
{
// Lets the user assign column ranges of a fixed-length REB record to the point name, the line
// number, the object code and the attributes. KxCoreInstallRebColumnsDialogs runs the dialog when
// a file asks for its columns and hands the confirmed ranges back. One range control serves all
// fields: m_nField says which field it shows, and the other fields' ranges wait in m_ranges. Edits
// redraw the ruler through ShowSample, while OnOK stores the shown range, checks the whole set in
// ApplyColumns and only then saves and closes. m_nField must therefore change before new text goes
// into the range control.
const QString& Module()
{
    static const QString module = QStringLiteral("Da1File");
    return module;
}
// The text ids 6051, 6052, 6054 and 6055 also occur as control ids in the class. The two sets are
// independent, so a number says nothing without its use.
constexpr unsigned kCodeText = 6051;
constexpr unsigned kAttributeText = 6052;
constexpr unsigned kRangeRefusedText = 6054;
constexpr unsigned kReservedQuestion = 6055;
constexpr unsigned kRefusedPicture = 1050;
constexpr unsigned kQuestionPicture = 1090;
/// Columns (from 0) of the validity marks of a 001 record.
constexpr int kPositionMark = 4;
// Index 43 is the column that the question text calls 44, just as index 4 above is its column 5.
constexpr int kHeightMark = 43;

// Builds the one layout that both data types use; id, caption and the cancel button are what
// differs. Control ids come from the class enum, so the handlers work for either template.
kxw::Dlg Template(unsigned id, const char16_t* caption, bool cancel)
{
    using D = KxRebColumnsDialog;
    kxw::Dlg dialog = kxw::Dlg(id, caption)
                          .font(u"Microsoft Sans Serif", 8)
                          .size(390, 150)
                          .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont)
                          .label(-1, u"Datei")
                          .at(7, 9, 40, 8)
                          .edit(D::kFileName, {}, kxw::tpl::Style(kxw::ws::EsReadOnly))
                          .at(50, 7, 333, 12)
                          .label(-1, u"&Datensatz")
                          .at(7, 27, 40, 8)
                          .edit(D::kRecord)
                          .at(50, 25, 40, 12)
                          .spin(D::kRecordSpin, kxw::tpl::Style(kxw::ws::UdsSetBuddyInt | kxw::ws::UdsAlignRight |
                                                                 kxw::ws::UdsArrowKeys))
                          .at(90, 25, 10, 12)
                          .edit(D::kSample)
                          .at(7, 42, 376, 34)
                          .label(-1, u"&Feld")
                          .at(7, 86, 40, 8)
                          .dropList(D::kFields)
                          .at(50, 84, 80, 120)
                          .label(-1, u"(von-bis)")
                          .at(140, 86, 35, 8)
                          .edit(D::kRange)
                          .at(180, 84, 50, 12)
                          .label(-1, u"&Punktnummer")
                          .at(7, 104, 48, 8)
                          .edit(D::kName)
                          .at(60, 102, 50, 12)
                          .label(D::kLineLabel, u"&Liniennummer")
                          .at(125, 104, 50, 8)
                          .edit(D::kLine)
                          .at(180, 102, 50, 12)
                          .defButton(IDOK, u"OK")
                          .at(cancel ? 276 : 333, 129, 50, 14);
    // The right-hand place at x 333 belongs to OK when it stands alone. With a cancel button OK
    // moves left to 276 and this button takes 333.
    if (cancel) dialog.button(IDCANCEL, u"Abbrechen").at(333, 129, 50, 14);
    return dialog;
}

/// Draws `mark` over the columns of a range text that a record holds.
void Mark(QString& ruler, const QString& range, char16_t mark)
{
    // A text that Parse refuses leaves the ruler untouched, so a half-typed range just shows no
    // marks. The loop has no bound check of its own and relies on Parse to accept only columns
    // within the ruler.
    int start = 0, width = 0;
    if (!KxRebColumnRanges::Parse(range, &start, &width)) return;
    for (int column = start; column < start + width; ++column)
        ruler[column] = mark;
}

// Tests the half-open span from start to start + width. Start 0 with width 5 covers columns 0 to 4
// and so reaches the position mark at 4; width 4 stops before it. A width of 0 covers nothing.
bool Covers(int start, int width, int column)
{
    return width > 0 && start <= column && column < start + width;
}
} // namespace kxrebcolumnsdialog

KXW_REGISTER_RESOURCES(KxRebColumnsDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxrebcolumnsdialog::kCodeText, QStringLiteral("Objektart"));
    r.AddString(module, kxrebcolumnsdialog::kAttributeText, QStringLiteral("Attribut %d"));
    r.AddString(module, kxrebcolumnsdialog::kRangeRefusedText,
                QStringLiteral("Bitte korrigieren Sie die Spaltenangabe 'von-bis'.\n\nBeachten Sie, dass die "
                               "Obergrenze 80 nicht überschritten werden darf."));
    // The parts after each bar are the answer buttons. ApplyColumns compares the result with 1,
    // the first answer "Ja", so the order of the answers must stay.
    r.AddString(module, kxrebcolumnsdialog::kReservedQuestion,
                QStringLiteral("Beim 001-Format sind die Spalten 5 bzw. 44 reserviert für die Koordinatenwertigkeit "
                               "in Lage bzw. Höhe.\n\nWollen Sie die Definition der Spaltenbereiche trotzdem "
                               "beibehalten?|&Ja|&Nein"));
    r.AddDialog(module, kxrebcolumnsdialog::Template(KxDa1FileDialog::kTemplateId, u"Zuweisung der Infos auf DA 001",
                                                     false));
    r.AddDialog(module, kxrebcolumnsdialog::Template(KxDa30FileDialog::kTemplateId, u"Zuweisung der Infos auf DA 030",
                                                     true));
}

// The name, line and range controls share one handler because the ruler is rebuilt from all of
// them at once.
KXW_MAP(KxRebColumnsDialog, KxDialog)
    .onControl(kxm::CBN_SELENDOK, KxRebColumnsDialog::kFields, &KxRebColumnsDialog::OnSelectField)
    .onControl(kxm::EN_CHANGE, KxRebColumnsDialog::kRange, &KxRebColumnsDialog::OnRangeChanged)
    .onControl(kxm::EN_CHANGE, KxRebColumnsDialog::kName, &KxRebColumnsDialog::OnRangeChanged)
    .onControl(kxm::EN_CHANGE, KxRebColumnsDialog::kLine, &KxRebColumnsDialog::OnRangeChanged)
    .onControl(kxm::EN_CHANGE, KxRebColumnsDialog::kRecord, &KxRebColumnsDialog::OnRecordChanged);

// The file is kept by reference and must outlive the dialog. The ranges are copied, so the
// caller's set stays as it was until it fetches the result with GetRanges.
KxRebColumnsDialog::KxRebColumnsDialog(KxRebColumnFile& file, bool loading, const KxRebColumnRanges& ranges,
                                       kxw::Wnd* parent)
    : KxDialog(file.GetDialogId(), parent), m_file(file), m_bLoading(loading), m_ranges(ranges)
{
}

KxRebColumnsDialog::~KxRebColumnsDialog() = default;

bool KxRebColumnsDialog::IsLineForm() const
{
    return m_file.GetType() == m_file.GetLineType();
}

bool KxRebColumnsDialog::OnInitDialog()
{
    // Each range is tied to its settings key first; the call with the section name follows and
    // covers them all. The controls are filled from m_ranges further down, so they show the stored
    // settings.
    LoadINI(QStringLiteral("NAME"), &m_ranges.name);
    LoadINI(QStringLiteral("LINE"), &m_ranges.line);
    for (int field = 0; field < KxRebColumns::kFieldCount; ++field)
        LoadINI(KxRebColumnRanges::FieldKey(field), &m_ranges.fields[static_cast<std::size_t>(field)]);
    LoadINI(2, m_file.GetSettingsSection());
    KxDialog::OnInitDialog();
    SetDlgItemText(kFileName, m_file.GetFileName());
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kRecordSpin)) {
        // Records count from 1; the upper end is the largest signed 32-bit number, not the number
        // of records in the file.
        spin->SetRange(1, 2147483647);
        spin->SetPos(1);
    }
    SetDlgItemText(kRecord, QStringLiteral("1"));
    SetDlgItemText(kName, m_ranges.name);
    SetDlgItemText(kLine, m_ranges.line);
    // Without a line form the line number cannot be assigned. Type 001 greys out its label and
    // control, the other type hides both.
    if (!IsLineForm()) {
        for (const int id : {int(kLineLabel), int(kLine)}) {
            if (m_file.GetDataType() == 1)
                GetDlgItem(id)->EnableWindow(false);
            else
                GetDlgItem(id)->ShowWindow(kxm::SW_HIDE);
        }
    }
    if (auto* fields = GetDlgItemAs<kxw::ComboBox>(kFields)) {
        fields->AddString(kxw::StringTable::Load(kxrebcolumnsdialog::kCodeText));
        // The object code was added first, so attribute n sits at list index n. OnSelectField
        // depends on this match when it takes the list index as the field index.
        for (int attribute = 1; attribute < KxRebColumns::kFieldCount; ++attribute)
            fields->AddString(kxw::Format(kxw::StringTable::Load(kxrebcolumnsdialog::kAttributeText), attribute));
        fields->SetCurSel(0);
    }
    SetDlgItemText(kRange, m_ranges.fields[0]);
    m_pSample = std::make_unique<KxEditCtrl>();
    if (m_pSample->Initialize(kSample, this, KxEditCtrl::kClientEdge)) {
        m_pSample->SetMargins(0, 0);
        // A fixed-width font is needed for the ruler letters to line up with the characters of the
        // sample line above them.
        m_pSample->SetFont(QStringLiteral("Courier New"), 9, 0);
        m_pSample->InitView();
        m_pSample->SetReadOnly(1);
    }
    // The sample comes after the range controls are filled, because for saving it is formatted
    // with the ranges read from those controls.
    m_strSample = GetSampleRecord(1);
    ShowSample();
    GotoDlgCtrl(kRecord, 0);
    // False tells the dialog start that the focus has already been set, here on the record number.
    return false;
}

// Loading opens the file, reads the one line and closes it again for each request, so no handle
// stays open while the dialog waits. Saving formats a project point instead. An empty string
// stands for a record below 1, a file that does not open, a record past the last point or a point
// without valid position.
QString KxRebColumnsDialog::GetSampleRecord(std::int64_t record)
{
    if (record < 1) return QString();
    if (m_bLoading) {
        if (!m_file.Open(m_file.GetFileName(), 0)) return QString();
        QString text;
        static_cast<KxFile&>(m_file).Read(text, static_cast<std::uint64_t>(record), 0);
        m_file.Close();
        return text;
    }
    KxPointArray* points = m_file.GetPoints();
    if (!points || record > points->GetCount()) return QString();
    char16_t name[KxStdFile::kNameLength + 1] = {};
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    // Records count from 1 and points from 0: record 1 shows point 0, and a record equal to the
    // point count shows the last point.
    points->GetPoint(record - 1, name, &validity, &x, &y, &z, &info);
    if ((validity & KxStdFile::kValidPosition) == 0) return QString();
    // Hands the ranges now in the controls to the file, without messages, so that FormatRecord
    // uses them. If the check refuses them, the file keeps its earlier columns and the sample is
    // formatted with those.
    ApplyColumns(false);
    char16_t line[KxRebColumns::kRecordLength];
    m_file.FormatRecord(name, x, y, z, validity, &info, line);
    // The buffer has no terminating zero, so the length must be passed.
    return QString::fromUtf16(line, KxRebColumns::kRecordLength).trimmed();
}

// Reads the controls, not m_ranges, so marks follow while the user types. Name, line and fields
// are drawn in this order and a later mark overwrites an earlier one: where the name and the
// object code overlap, the ruler shows "A" and not "P".
QString KxRebColumnsDialog::GetRuler() const
{
    QString ruler(KxRebColumns::kRecordLength, u' ');
    const KxRebColumnRanges ranges = RangesOfControls();
    kxrebcolumnsdialog::Mark(ruler, ranges.name, u'P');
    if (IsLineForm()) kxrebcolumnsdialog::Mark(ruler, ranges.line, u'L');
    // Field 0, the object code, gives "A" and attribute 8 gives "I".
    for (int field = 0; field < KxRebColumns::kFieldCount; ++field)
        kxrebcolumnsdialog::Mark(ruler, ranges.fields[static_cast<std::size_t>(field)], char16_t(u'A' + field));
    return ruler;
}

QString KxRebColumnsDialog::GetSampleText() const
{
    return m_strSample + QStringLiteral("\r\n") + GetRuler();
}

void KxRebColumnsDialog::ShowSample()
{
    // Change notifications can arrive before OnInitDialog has created the sample control; they end
    // here.
    if (!m_pSample || !m_pSample->GetWnd()) return;
    // The control is read-only for the user, so the flag is lifted just while the text is
    // replaced.
    m_pSample->SetReadOnly(0);
    m_pSample->Empty();
    m_pSample->LoadText(GetSampleText(), 0, 0);
    m_pSample->SetReadOnly(1);
    m_pSample->update();
}

// Starts from m_ranges because the controls hold only one field at a time, then lays the name, the
// line and the shown field over the copy. Nothing is checked or stored here.
KxRebColumnRanges KxRebColumnsDialog::RangesOfControls() const
{
    KxRebColumnRanges ranges = m_ranges;
    ranges.name = GetDlgItemText(kName);
    ranges.line = GetDlgItemText(kLine);
    ranges.fields[static_cast<std::size_t>(m_nField)] = GetDlgItemText(kRange);
    return ranges;
}

void KxRebColumnsDialog::OnRangeChanged()
{
    ShowSample();
}

void KxRebColumnsDialog::OnRecordChanged()
{
    bool number = false;
    const std::int64_t record = GetDlgItemText(kRecord).trimmed().toLongLong(&number);
    // Empty text, letters or a number below 1 leave the last sample standing while the user is
    // still typing.
    if (!number || record < 1) return;
    m_nRecord = record;
    m_strSample = GetSampleRecord(record);
    ShowSample();
}

void KxRebColumnsDialog::RangeRefused(int focus)
{
    QueryBox(kxrebcolumnsdialog::Module(), m_file.GetDialogId(), kxrebcolumnsdialog::kRefusedPicture, 0,
             kxrebcolumnsdialog::kRangeRefusedText);
    // The focus moves after the message is closed, to the control whose range was refused.
    GotoDlgCtrl(focus, 0);
}

// Checks the shown field alone; name, line and the other fields wait for ApplyColumns. A refused
// range leaves m_ranges as it was.
bool KxRebColumnsDialog::StoreCurrentRange(bool messages)
{
    const QString range = GetDlgItemText(kRange);
    int start = 0, width = 0;
    if (!KxRebColumnRanges::Parse(range, &start, &width)) {
        if (messages) RangeRefused(kRange);
        return false;
    }
    m_ranges.fields[static_cast<std::size_t>(m_nField)] = range;
    return true;
}

void KxRebColumnsDialog::OnSelectField()
{
    auto* fields = GetDlgItemAs<kxw::ComboBox>(kFields);
    if (!fields) return;
    if (!StoreCurrentRange(true)) {
        // The list already shows the new choice, so it is set back to the field whose refused text
        // is still in the range control.
        fields->SetCurSel(m_nField);
        return;
    }
    // No selection counts as field 0. The index changes before the text below is set, because the
    // change handler assigns the control's text to m_nField; the other way round the new range
    // would be shown under the old field's letter.
    m_nField = std::max(fields->GetCurSel(), 0);
    SetDlgItemText(kRange, m_ranges.fields[static_cast<std::size_t>(m_nField)]);
    ShowSample();
}

// Tests both mark columns against the name, the line and each field. One hit is enough, and the
// caller learns neither which range nor which mark it was.
bool KxRebColumnsDialog::CoversReservedColumns(const KxRebColumns& columns) const
{
    using kxrebcolumnsdialog::Covers;
    for (const int column : {kxrebcolumnsdialog::kPositionMark, kxrebcolumnsdialog::kHeightMark}) {
        if (Covers(columns.nameStart, columns.nameWidth, column) ||
            Covers(columns.lineStart, columns.lineWidth, column))
            return true;
        for (int field = 0; field < KxRebColumns::kFieldCount; ++field) {
            const auto index = static_cast<std::size_t>(field);
            if (Covers(columns.starts[index], columns.widths[index], column)) return true;
        }
    }
    return false;
}

// Works on a copy and changes m_ranges and the file together at the end, so a refused check or a
// declined question leaves both as they were. Without messages it returns 0 silently and also
// skips the question about the reserved columns, as the sample needs.
int KxRebColumnsDialog::ApplyColumns(bool messages)
{
    KxRebColumnRanges ranges = RangesOfControls();
    // The line control is disabled in this case, so its text must not take part in the check.
    if (m_file.GetDataType() == 1 && !m_bLoading && !IsLineForm()) ranges.line.clear();
    const KxRebColumnRanges::Result result = ranges.Check(IsLineForm());
    using Failure = KxRebColumnRanges::Failure;
    if (result.failure != Failure::None) {
        if (!messages) return 0;
        // The refused field may not be the one on display. The list and the range control switch
        // to it first, so that the message and the focus refer to the text the user sees.
        if (result.failure == Failure::Field && result.field != m_nField) {
            m_nField = result.field;
            if (auto* fields = GetDlgItemAs<kxw::ComboBox>(kFields)) fields->SetCurSel(m_nField);
            SetDlgItemText(kRange, ranges.fields[static_cast<std::size_t>(m_nField)]);
        }
        RangeRefused(result.failure == Failure::Name ? kName : result.failure == Failure::Line ? kLine : kRange);
        return 0;
    }
    // An answer other than the first one, "Ja", returns to the dialog with nothing applied.
    if (messages && m_file.GetDataType() == 1 && CoversReservedColumns(result.columns) &&
        QueryBox(kxrebcolumnsdialog::Module(), m_file.GetDialogId(), kxrebcolumnsdialog::kQuestionPicture, 0,
                 kxrebcolumnsdialog::kReservedQuestion) != 1)
        return 0;
    m_ranges = ranges;
    m_file.SetColumns(result.columns);
    return 1;
}

void KxRebColumnsDialog::OnOK()
{
    // The order matters: the shown range is stored first, then the whole set is checked and handed
    // to the file. A failing step keeps the dialog open and skips the settings.
    if (!UpdateData(true) || !StoreCurrentRange(true) || !ApplyColumns(true)) return;
    SaveINI(1);
    EndDialog(IDOK);
}

void KxCoreInstallRebColumnsDialogs()
{
    // The handler returns false when the dialog is not confirmed, and decision.ranges then keeps
    // its old value. Type 1 gets the 001 dialog and each other type the 030 dialog. No parent
    // window is passed.
    KxDecisionDialogs::Install<KxRebColumnsDecision>([](KxRebColumnsDecision& decision) {
        KxRebColumnFile& file = decision.GetFile();
        std::unique_ptr<KxRebColumnsDialog> dialog;
        if (file.GetDataType() == 1)
            dialog = std::make_unique<KxDa1FileDialog>(file, decision.IsLoading(), decision.ranges, nullptr);
        else
            dialog = std::make_unique<KxDa30FileDialog>(file, decision.IsLoading(), decision.ranges, nullptr);
        if (dialog->DoModal() != IDOK) return false;
        decision.ranges = dialog->GetRanges();
        return true;
    });
}
