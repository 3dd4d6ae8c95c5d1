/*
 * Asks for the options of a Trimble baseline import, above all the second file that holds the
 * reference points. The path can be typed or picked with a file dialog; both ways end in
 * m_pointFile, which Options passes to the reader. OnOK accepts the path only after CheckPointFile
 * has found it different from the baseline report and has read at least one point from it.
 */
#include "gps/ui/KxTrimbleTo8Dialog.h"

#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "gps/KxGpsOfficeReader.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QFileInfo>

KXW_REGISTER_RESOURCES(KxTrimbleTo8Dialog)
{
    using namespace kxw::tpl;
    using D = KxTrimbleTo8Dialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Basislinien von Trimble-Report laden");
    d.group(-1, u"Punkte").at(6, 4, 268, 28);
    d.button(D::kPointButton, u"&Punktdatei...").at(12, 13, 50, 14);
    d.edit(D::kPointFile).at(66, 14, 202, 12);
    d.end();
    KxGpsFormatDialog::AddCommonControls(d, 34);
    r.AddDialog(module, d);
    // String numbers and control ids are separate: 21401 and 21402 are also the ids of the button
    // and the edit field.
    r.AddString(module, 21401, QStringLiteral("Trimble Punktreport laden"));
    r.AddString(module, 21402, QStringLiteral("Report-Dateien (*.TXT)|*.TXT;*.ASC||"));
    r.AddString(module, 21403,
                QStringLiteral("Die Trimble Report Dateien für Punkte und Basislinien müssen verschieden sein."));
    r.AddString(module, 21404,
                QStringLiteral("Es konnte kein Punkt von der Trimble Report Datei geladen werden. Das 4. und 5. "
                               "kommagetrennte Element in jeder Zeile muss die Breite und Länge des Punktes sein."));
}

KXW_MAP(KxTrimbleTo8Dialog, KxGpsFormatDialog)
    .onCommand(KxTrimbleTo8Dialog::kPointButton, &KxTrimbleTo8Dialog::OnPointFile);

// The first source file is the starting value, or an empty path without sources. As CheckPointFile
// refuses the baseline report itself, the user has to name another file before OK succeeds.
KxTrimbleTo8Dialog::KxTrimbleTo8Dialog(const QStringList& sources, kxw::Wnd* parent)
    : KxGpsFormatDialog(sources, kTemplateId, 0, parent), m_pointFile(sources.value(0))
{}

KxGpsFormatOptions KxTrimbleTo8Dialog::Options() const
{
    KxGpsFormatOptions options = KxGpsFormatDialog::Options();
    options.values.insert(KxGpsOfficeReader::PointFileKey(), m_pointFile);
    return options;
}

bool KxTrimbleTo8Dialog::OnInitDialog()
{
    return KxGpsFormatDialog::OnInitDialog();
}

void KxTrimbleTo8Dialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxGpsFormatDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kPointFile, m_pointFile);
}

void KxTrimbleTo8Dialog::OnPointFile()
{
    // Reads the controls first, so the file dialog starts from a path just typed, and the
    // UpdateData(false) at the end does not put old values over other entries the user has made.
    if (!UpdateData(true)) return;
    QString filter;
    kxw::StringTable::Load(21402, filter);
    KxFileDialog files(1, QString(), QFileInfo(m_pointFile).absoluteFilePath(), KxFileDialog::kFileMustExist, filter,
                       this);
    kxw::StringTable::Load(21401, files.m_pTitle);
    files.m_nFilterIndex = 1;
    if (files.DoModal() != IDOK) return;
    m_pointFile = files.GetPathName();
    UpdateData(false);
}

// Compares the two paths, then reads the report to see whether it yields a point. The points are
// dropped again; the reader gets just the path.
bool KxTrimbleTo8Dialog::CheckPointFile()
{
    // Returns false, so that a caller can report, set the focus and leave in one statement.
    const auto refuse = [this](unsigned id) {
        if (kxw::Wnd* edit = GetDlgItem(kPointFile)) edit->SetFocus();
        QueryBox(KxGPSfile::Module(), GetHelpID(), 1090, 0, id);
        return false;
    };
    // Absolute paths are compared so that a relative name matches its full form: with the current
    // folder C:/data, "a.txt" equals "C:/data/a.txt".
    if (QFileInfo(m_pointFile).absoluteFilePath() == QFileInfo(Sources().value(0)).absoluteFilePath())
        return refuse(21403);
    KxGpsOfficeReader::Points points;
    // A report that cannot be read ends the check here without message 21404, which is kept for a
    // file that was read but gave no point.
    if (!KxGpsOfficeReader::ReadPointReport(m_pointFile, points)) return false;
    return points.isEmpty() ? refuse(21404) : true;
}

void KxTrimbleTo8Dialog::OnOK()
{
    // The order counts: UpdateData brings the typed path into m_pointFile, which CheckPointFile
    // then tests, and the point report is not read at all if an earlier check fails.
    if (!UpdateData(true) || !CheckTarget() || !CheckPointFile()) return;
    TakeMode();
    SaveINI(1);
    EndDialog(IDOK);
}
