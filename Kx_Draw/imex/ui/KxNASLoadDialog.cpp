// KxNASLoadDialog: the window around the NAS import sheet, its settings and the import run by OK.

#include "imex/ui/KxNASLoadDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawDesc.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxPropertySheet.h"
#include "framework/ui/KxQueryBox.h"
#include "imex/ui/KxNASLoadSheet.h"
#include "nas/KxDrawNASImport.h"
#include "nas/KxNASRead.h"
#include "nas/KxNASRecords.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>

namespace
{
const QString kNASLoadClassesSection = QStringLiteral("NASDialogClasses");
const QString kNASLoadSizeSection = QStringLiteral("KxNASLoadDialog");
constexpr unsigned kNASLoadButtonsId = 10163;
constexpr unsigned kNASLoadPicture = 1085;
constexpr int kNASLoadMinWidth = 330;
constexpr int kNASLoadMinHeight = 250;
constexpr unsigned kNASLoadPolyline = 1;

QString NASLoadButton(int part)
{
    return kxw::StringTable::Load(kNASLoadButtonsId).split(u'|').value(part);
}
} // namespace

KXW_REGISTER_RESOURCES(KxNASLoadDialog)
{
    using D = KxNASLoadDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"NAS XML Datei importieren")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(330, 340)
                            .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                            .group(D::kSheetFrame, u"")
                            .at(0, 0, 330, 315)
                            .end()
                            .placeholder(D::kProgress, kxw::Kind::Progress)
                            .at(7, 320, 255, 14)
                            .defButton(IDOK, u"OK")
                            .at(273, 320, 50, 14)
                            .button(IDCANCEL, u"")
                            .at(273, 320, 50, 14));
}

KxNASLoadDialog::KxNASLoadDialog(kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pSheet(std::make_unique<KxNASLoadSheet>())
{}

KxNASLoadDialog::~KxNASLoadDialog() = default;

void KxNASLoadDialog::SetFeatures(KxNASFeatureLists* features, const QStringList& paths)
{
    m_pFeatures = features;
    m_paths = paths;
}

std::unique_ptr<KxDrawSheet> KxNASLoadDialog::TakeNewSheet()
{
    return std::move(m_pNewSheet);
}

bool KxNASLoadDialog::OnInitDialog()
{
    KxNASLoadPage1& plan = m_pSheet->Plan();
    plan.ScaleText() = QStringLiteral("1000");
    plan.ZoneFlag() = 1;
    m_pSheet->Points().DistinguishValues() = 1;
    m_pSheet->Lines().UseFunctions() = 0;
    m_pSheet->Lines().UseOrigins() = 0;
    if (plan.GetSheetIndex() < 0) {
        LoadINI(QStringLiteral("APPLYKZ"), &plan.ZoneFlag());
        LoadINI(QStringLiteral("SCALE"), &plan.ScaleText());
    }
    LoadINI(QStringLiteral("BATTVALUES"), &m_pSheet->Points().DistinguishValues());
    LoadINI(QStringLiteral("USEFUNCTIONS"), &m_pSheet->Lines().UseFunctions());
    LoadINI(QStringLiteral("USEORIGIN"), &m_pSheet->Lines().UseOrigins());
    LoadINI(QStringLiteral("WITHAREA"), &m_pSheet->Texts().WithArea());
    LoadINI(QStringLiteral("TEXTTRANSPAR"), &m_pSheet->Texts().Transparent());
    LoadINI(1, kNASLoadClassesSection);
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, kNASLoadSizeSection);

    const int sheetBand = AddResizingBand(2);
    AddResizingCtrl(sheetBand, kSheetFrame, 2);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, kProgress, 2);
    AddResizingCtrl(bottom, IDOK, 0);
    AddResizingCtrl(bottom, IDCANCEL, 0);
    const bool focus = KxDialog::OnInitDialog();
    if (KxPropertySheet::CreateEmbeddedSheet(this, m_pSheet.get(), kxw::ws::Child | kxw::ws::Visible, 0)) {
        KxPropertySheet::PositionEmbeddedSheet(this, m_pSheet.get(), kSheetFrame);
        if (kxw::Wnd* frame = GetDlgItem(kSheetFrame)) frame->ShowWindow(kxm::SW_HIDE);
        SetResizingCtrl(sheetBand, kSheetFrame, m_pSheet.get());
    }
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(MapDialogRect(QRect(0, 0, kNASLoadMinWidth, kNASLoadMinHeight)).size());
    SetSize(m_nWidth, m_nHeight);
    if (kxw::Wnd* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(kxm::SW_HIDE);
    m_progress.Create(kProgress, this, 0);
    return focus;
}

int KxNASLoadDialog::ShowProcess(double percent)
{
    m_progress.SetPos(static_cast<int>(percent + 0.5));
    return KxDialog::ShowProcess(percent);
}

void KxNASLoadDialog::OnOK()
{
    if (IsProcessRunning()) {
        ConfirmAbort(1);
        return;
    }
    if (!m_pSheet->CheckPages()) return;
    const int result = Import();
    if (result < 0) return;
    if (result > 0)
        if (KxReports* reports = KxCoreServices::Get().GetReports(1))
            reports->ShowErrMessage(kxw::StringTable::Load(kWarningsId));
    EndDialog(IDOK);
}

bool KxNASLoadDialog::WriteOwners()
{
    QString selection, path;
    int writeCsv = 0, asAttributes = 0;
    m_pSheet->Owners().GetChoices(selection, writeCsv, path, asAttributes);
    if (!writeCsv || !m_pFeatures || m_pFeatures->owners.empty() || path.isEmpty()) return true;
    if (QFileInfo::exists(path) &&
        QueryBox(QStringLiteral("DrawImEx"), 0, kNASLoadPicture, 0, kReplaceCsvId, QFileInfo(path).fileName()) != 1)
        return false;
    // Through a file beside it, so that a failed write leaves the old file as it was.
    const QString temporary = path + QStringLiteral(".tmp");
    QFile::remove(temporary);
    if (!KxNASRead::SaveCSV(temporary, m_pFeatures->owners, selection)) {
        QFile::remove(temporary);
        return true;
    }
    QFile::remove(path);
    QFile::rename(temporary, path);
    return true;
}

int KxNASLoadDialog::Import()
{
    KxNASLoadPage1& plan = m_pSheet->Plan();
    KxNASImportTables tables;
    tables.objectTypes = KxCoreServices::Get().GetObjectTypes();
    QString system, planName;
    int sheetIndex = -1, withZone = 1;
    const int scope = plan.GetChoices(system, planName, sheetIndex, withZone, tables.area, tables.advModel);
    double placement[8];
    plan.GetPlacement(placement);
    KxStringArray* accuracy = nullptr;
    const int distinguish = m_pSheet->Points().GetChoices(tables.pointClasses, accuracy, tables.pointOrder);
    if (distinguish && accuracy)
        for (std::int64_t i = 0; i < accuracy->GetSize(); ++i)
            tables.accuracyRows << accuracy->GetAt(i);
    m_pSheet->Lines().GetChoices(tables.lineClasses, tables.useFunctions, tables.lineFunctions, tables.useOrigins,
                                 tables.lineOrigins, tables.lineOrder);
    m_pSheet->Texts().GetChoices(tables.textClasses, tables.appendSecondText, tables.backgroundMode);
    if (m_pFeatures) KxNASRead::AdaptCoordinates(withZone, system, m_pFeatures->points, &m_pFeatures->texts);
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    // The registrations stay: an import that fails keeps the dialog open, and its next OK saves again.
    SaveINI(0);
    if (!WriteOwners()) return -1;
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->SetWindowText(NASLoadButton(1));
    StartProcess(0u, 0);
    KxDialogFeedback feedback(this);
    int result = -1;
    m_pResult = nullptr;
    m_pNewSheet.reset();
    KxDrawSheet* existing = sheetIndex >= 0 && m_pDocument ? m_pDocument->GetSheet(sheetIndex) : nullptr;
    if (m_pDocument && m_pFeatures && (sheetIndex < 0 || existing))
        result = KxDrawDoc::LoadNASFile(planName, placement, existing, m_pDocument->GetData(), system, scope, tables,
                                        m_paths, *m_pFeatures, feedback, &m_pNewSheet, &m_pResult);
    if (m_pResult)
        for (tagDRAWDESC* e = m_pResult->GetElements(); e; e = e->pNext)
            if (e->nType == kNASLoadPolyline) KxDrawBase::RegenGapsOfElement(e, m_pResult, 1);
    EndProcess(0);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->SetWindowText(NASLoadButton(0));
    if (result < 0) m_progress.SetPos(0.0);
    return result;
}
