/*
 * Asks for the options of a Leica baseline import. On opening, the first source file is scanned
 * for its info lines, and the combo box offers "none" plus the lines found. OnOK turns the chosen
 * row back into an info line number through the same list, and Options hands that number and the
 * antenna switch to the reader. The antenna box follows the report switch, both on opening and on
 * a click.
 */
#include "gps/ui/KxLeicaTo8Dialog.h"

#include "gps/KxGpsSolutionReader.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QFile>

KXW_REGISTER_RESOURCES(KxLeicaTo8Dialog)
{
    using namespace kxw::tpl;
    using D = KxLeicaTo8Dialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Basislinien von Leica laden");
    d.group(-1, u"Leica").at(6, 4, 268, 40);
    d.label(-1, u"Objektart der Punkte").at(12, 17, 80, 8);
    d.combo(D::kPointKind, Style(kxw::ws::CbsDropDownList) | TabStop).at(96, 15, 120, 60);
    d.check(D::kAntennaReport, u"&Antennenhöhen und Offsets protokollieren", TabStop).at(12, 30, 200, 10);
    d.end();
    // The group above ends at 4 + 40 = 44, so the shared controls start at 46, just below it.
    KxGpsFormatDialog::AddCommonControls(d, 46);
    r.AddDialog(module, d);
    r.AddString(module, 21353, QStringLiteral("Keine"));
    r.AddString(module, 21354, QStringLiteral("Von Info %d (@%d)"));
}

KXW_MAP(KxLeicaTo8Dialog, KxGpsFormatDialog).onCommand(KxGpsFormatDialog::kReport, &KxLeicaTo8Dialog::OnReportClicked);

KxLeicaTo8Dialog::KxLeicaTo8Dialog(const QStringList& sources, kxw::Wnd* parent)
    : KxGpsFormatDialog(sources, kTemplateId, 0, parent)
{}

// Looks at the first two characters of each line and marks the digit found, so repeated lines
// count once and the result is ascending: a file with "@3" before "@1" gives {1, 3}. A file that
// cannot be opened gives an empty list.
QList<int> KxLeicaTo8Dialog::InfoLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    bool present[3] = {false, false, false};
    // Lines end at carriage return or line feed; character 26 ends the file.
    const QByteArray text = file.readAll();
    const qsizetype end = text.indexOf('\x1A');
    qsizetype at = 0;
    const qsizetype size = end < 0 ? text.size() : end;
    while (at < size) {
        if (at + 1 < size && text[at] == '@' && text[at + 1] >= '1' && text[at + 1] <= '3')
            present[text[at + 1] - '1'] = true;
        // Skips the rest of the line and then the whole run of line ends, so that the next round
        // starts at a line's first character; CR LF pairs and blank lines need no case of their
        // own.
        while (at < size && text[at] != '\r' && text[at] != '\n')
            ++at;
        while (at < size && (text[at] == '\r' || text[at] == '\n'))
            ++at;
    }
    QList<int> infos;
    for (int n = 1; n <= 3; ++n)
        if (present[n - 1]) infos.push_back(n);
    return infos;
}

KxGpsFormatOptions KxLeicaTo8Dialog::Options() const
{
    KxGpsFormatOptions options = KxGpsFormatDialog::Options();
    options.values.insert(KxGpsSolutionReader::PointKindKey(), m_pointKind);
    options.leicaReport = m_antennaReport;
    return options;
}

bool KxLeicaTo8Dialog::OnInitDialog()
{
    m_antennaReport = 0;
    // The scan must come before the combo box is filled from m_infos below. With no source file,
    // value(0) is an empty path and the list stays empty.
    m_infos = InfoLines(Sources().value(0));
    const bool done = KxGpsFormatDialog::OnInitDialog();
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kPointKind))) {
        QString text;
        kxw::StringTable::Load(21353, text);
        combo->AddString(text);
        kxw::StringTable::Load(21354, text);
        // The text has two number places, so n is passed twice: 2 gives "Von Info 2 (@2)". Row 0
        // is "Keine", which puts m_infos[k] in row k + 1.
        for (const int n : m_infos)
            combo->AddString(kxw::Format(text, n, n));
        combo->SetCurSel(0);
    }
    EnableAntennaReport();
    return done;
}

void KxLeicaTo8Dialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxGpsFormatDialog::DoDataExchange(dx);
    kxw::DDX_CBIndex(dx, kPointKind, m_selection);
    kxw::DDX_Check(dx, kAntennaReport, m_antennaReport);
}

void KxLeicaTo8Dialog::EnableAntennaReport()
{
    // Reads the control itself and not a member, so it is right at a click, before any UpdateData.
    const bool report = GetCheckOf(kReport) != 0;
    if (kxw::Wnd* box = GetDlgItem(kAntennaReport)) box->EnableWindow(report);
}

void KxLeicaTo8Dialog::OnReportClicked()
{
    EnableAntennaReport();
}

void KxLeicaTo8Dialog::OnOK()
{
    if (!UpdateData(true) || !CheckTarget()) return;
    TakeMode();
    // Undoes the shift by the "Keine" row: with m_infos {1, 3}, row 2 gives m_infos[1] = 3. Row 0
    // or no selection gives 0.
    m_pointKind = m_selection > 0 ? m_infos.value(m_selection - 1, 0) : 0;
    // A disabled box can still carry its check mark, so the antenna report is cleared when the
    // conversion report is off.
    if (GetCheckOf(kReport) == 0) m_antennaReport = 0;
    SaveINI(1);
    EndDialog(IDOK);
}
