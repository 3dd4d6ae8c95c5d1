// KxObjReportDialog: the list of the object type reports, their ticks and the writing of the ticked ones.

#include "objtypes/ui/KxObjReportDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "objtypes/KxObjTypeTexts.h"
#include "objtypes/KxObjTypeUsage.h"
#include "objtypes/KxUndefAttribReport.h"
#include "platform/KxCmdUI.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <QStringList>
#include <algorithm>

namespace kxobjreportdialog
{
const QString kSection = QStringLiteral("ObjTypeReportDialog");
// Both minimum sizes are in dialog units, not pixels; OnInitDialog converts them before it
// compares them with the stored size.
constexpr int kMinWidth = 170;
constexpr int kMinHeight = 117;
constexpr double kFactor = 1.0;
} // namespace kxobjreportdialog

KXW_REGISTER_RESOURCES(KxObjReportDialog)
{
    using D = KxObjReportDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Liste Objektarten")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(220, 150)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .placeholder(D::kListId, kxw::Kind::ListView)
                    .at(7, 7, 206, 90)
                    .label(D::kDescriptionId, u"")
                    .at(7, 102, 206, 20)
                    .defButton(IDOK, u"OK")
                    .at(108, 129, 50, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(163, 129, 50, 14));
}

KXW_MAP(KxObjReportDialog, KxDialog)
    .onUpdateUI(KxObjReportDialog::kDescriptionId, &KxObjReportDialog::OnUpdateDescription);

KxObjReportDialog::KxObjReportDialog(KxCoorBase* project, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pBase(project)
{}

// The list is still null here when the dialog was never opened or its control could not be made,
// hence the test.
KxObjReportDialog::~KxObjReportDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

// The key indexes the table directly, so its order must follow the Report enum. A key outside 0 to
// 3 gives an empty string instead of reading past the table.
QString KxObjReportDialog::ReportName(int key)
{
    static const char* const names[] = {"Alle Objektarten", "Verwendete Objektarten im Projekt",
                                        "Verwendete Layer im Projekt", "Nicht definierte Attribute"};
    return key >= 0 && key < kReports ? QString::fromUtf8(names[key]) : QString();
}

QString KxObjReportDialog::ReportDescription(int key)
{
    static const char* const texts[] = {"Erstellt eine Liste aller Objektarten mit Attributen",
                                        "Erstellt eine Liste aller Objektarten, die im Projekt verwendet werden",
                                        "Erstellt eine Liste aller Layer, die im Projekt verwendet werden",
                                        "Listet alle Punkte des Projekts mit undefinierten Attributen"};
    return key >= 0 && key < kReports ? QString::fromUtf8(texts[key]) : QString();
}

// Static and free of dialog state, so a report can be written without opening the dialog. An
// unknown key counts as nothing written.
bool KxObjReportDialog::WriteReport(KxCoorBase& project, int key)
{
    switch (key) {
    case kAllTypes: {
        KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
        KxReports* reports = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetReports(1) : nullptr;
        return types && types->Report(0, reports) != 0;
    }
    case kUsedTypes:
    case kUsedLayers: {
        // One usage object serves both keys; the flag is true for the layers and false for the
        // object types.
        KxObjTypeUsage usage;
        return usage.Report(project, key == kUsedLayers);
    }
    case kUndefinedAttribs:
        return KxUndefAttribReport::Write(project);
    default:
        return false;
    }
}

bool KxObjReportDialog::OnInitDialog()
{
    using namespace kxobjreportdialog;
    // The template's size goes into the members before the settings are named, so the members hold
    // a usable size from the start.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("SELECT"), &m_strSelect);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, kSection);
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kListId, 2);
    const int description = AddResizingBand(0);
    AddResizingCtrl(description, kDescriptionId, 2);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, IDOK, 1);
    AddResizingCtrl(bottom, IDCANCEL, 1);
    const bool focus = KxDialog::OnInitDialog();
    // A stored size below the minimum is raised to it, width and height separately, so a narrow
    // but tall window keeps its height.
    const QSize least = MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size();
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
    auto control = std::make_unique<KxListCtrl>();
    // On failure m_pList stays null and the local control is destroyed on return. The other
    // handlers test for null, so the dialog still opens, without a list.
    if (!control->Create(kListId, this, nullptr)) return focus;
    m_pList = std::move(control);
    m_pList->SetListMode(1, 0);
    FillList();
    return focus;
}

// Needs a created list control. The report key is stored with each row, which lets the other
// methods go from row to report through GetKey.
void KxObjReportDialog::FillList()
{
    m_pList->SetTitle(QStringLiteral("Berichte"), kxobjreportdialog::kFactor);
    const QStringList ticks = m_strSelect.split(u'|');
    // Without a project or without points only the first row is offered, the one report that does
    // not depend on the project's contents.
    const bool points = m_pBase && m_pBase->GetPointCount() > 0;
    const int rows = points ? kReports : 1;
    // value() gives an empty string for a missing entry and toInt() makes 0 of it, so a short or
    // damaged setting leaves the row unticked. The default "0|1|0|0" ticks only the second row.
    for (int key = 0; key < rows; ++key)
        m_pList->InsertItem(key, ReportName(key), static_cast<std::uint64_t>(key), ticks.value(key).toInt());
    m_pList->SetCurSel(0);
}

void KxObjReportDialog::OnUpdateDescription(kxw::CmdUI* ui)
{
    // No list or no selection gives key -1, for which ReportDescription returns an empty text.
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    const int key = row >= 0 ? static_cast<int>(m_pList->GetKey(row)) : -1;
    // The text is set only when the selected key has changed since the last call, so repeated
    // updates do not rewrite the label.
    if (key == m_nShownKey) return;
    m_nShownKey = key;
    ui->SetText(ReportDescription(key));
}

void KxObjReportDialog::OnOK()
{
    if (!UpdateData(true) || !m_pList || !m_pBase) return;
    QStringList ticks = m_strSelect.split(u'|');
    // Padding to four entries makes ticks[key] below a valid access. Entries without a row keep
    // their old value: "0|1|1|0" with only the first row shown and ticked becomes "1|1|1|0".
    while (ticks.size() < kReports)
        ticks << QStringLiteral("0");
    bool written = false;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const int key = static_cast<int>(m_pList->GetKey(row));
        const int check = m_pList->GetCheck(row);
        // The tick is tested first, so an unticked report is never run. One successful report is
        // enough to count as written.
        if (check && WriteReport(*m_pBase, key)) written = true;
        if (key >= 0 && key < kReports) ticks[key] = QString::number(check);
    }
    // When no report was written the dialog stays open, and neither m_strSelect nor the stored
    // settings change.
    if (!written) {
        NothingDone(QString::fromLatin1(kxobjtypetexts::kModule));
        m_pList->SetCurSel(0);
        return;
    }
    // The list is shown once, after the loop, so it holds the results of all ticked reports.
    if (KxReports* reports = KxCoreServices::Get().GetReports(1)) reports->ShowListReport();
    // The members must have their new values before SaveINI, which is given no values of its own.
    m_strSelect = ticks.join(u'|');
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
    EndDialog(IDOK);
}
