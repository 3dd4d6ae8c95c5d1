/*
 * Lists the records of a PARAM.DAT file that suit the requested type and copies the chosen one
 * into the caller's transformation. ListRecords fills the combo box and m_offered in step, so that
 * a combo index is also the index of its record; ShowType and OnOK rely on this. Choosing another
 * file runs the listing again. OK reads the record anew from the file, starting at its first line,
 * and touches the target only after that read succeeded.
 */
#include "transform/ui/KxTransLoadDialog.h"

#include "app/KxDataFiles.h"
#include "files/KxFile.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "transform/KxCollocation.h"
#include "transform/KxTransformation.h"
#include "transform/ui/KxTransParamFileDialog.h"
#include "utilities/KxFrameworkText.h"

#include <QFileInfo>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxTransLoadDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(6240, u"Transformations-Parameter laden").font(u"Microsoft Sans Serif", 8)
                    .button(6241, u"&Datei...").edit(6242)
                    .dropList(6243, TabStop).label(6244, u"")
                    .check(6245, u"&Inverse laden")
                    .defButton(IDOK, u"OK"));
}

namespace
{
using KxTransParam::kFile;
using KxTransParam::kPath;
using KxTransParam::kTitles;
using KxTransParam::kTypeText;
constexpr int kInverse = 6245;
constexpr unsigned kParamFileIndex = 15;
} // namespace

KxTransLoadDialog::KxTransLoadDialog(const QPoint& position, KxTransformation* target, unsigned requestedType,
                                     Wnd* parent)
    : KxDialog(kTemplateId, parent), m_position(position), m_pTrans(target), m_nType(requestedType)
{
}

bool KxTransLoadDialog::OnInitDialog()
{
    m_bInverse = 0;
    m_strPath = GetFileNameOf(kParamFileIndex);
    KxDialog::OnInitDialog();
    SetTopLeft(m_position.x(), m_position.y(), nullptr);
    ListRecords();
    // The field is exchanged with m_strPath on OK. Being read-only, it cannot name another file
    // than the one whose line numbers are kept in m_offered.
    if (auto* path = GetDlgItemAs<Edit>(kPath))
        path->SetReadOnly(true);
    return true;
}

void KxTransLoadDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Text(dx, kPath, m_strPath);
    DDX_Text(dx, kTypeText, m_strType);
    DDX_Check(dx, kInverse, m_bInverse);
}

void KxTransLoadDialog::ListRecords()
{
    auto* titles = GetDlgItemAs<ComboBox>(kTitles);
    if (!titles)
        return;
    titles->ResetContent();
    m_offered.clear();
    for (const KxParamRecord& record : KxTransParam::ScanRecords(m_strPath)) {
        // A skipped record gets neither a combo entry nor an entry in m_offered. If the first and
        // third records of a file pass, they become index 0 and 1 in both.
        if (!record.markersZero || !KxTransParam::OfferedForLoad(m_nType, record.type))
            continue;
        const int index = titles->AddString(record.title);
        // Stopping before push_back keeps both lists equally long when the combo box refuses an
        // entry.
        if (index < 0)
            break;
        titles->SetItemData(index, record.type);
        m_offered.push_back(record);
    }
    if (m_offered.empty()) {
        ReportNothingFound();
        return;
    }
    titles->SetCurSel(0);
    SetTextOf(kPath, m_strPath);
    // Takes back the disabling done by ReportNothingFound for an earlier file.
    titles->EnableWindow(true);
    if (Ctrl* ok = GetDlgItem(IDOK))
        ok->EnableWindow(true);
    ShowType();
}

// Serves an empty listing and a failed load alike. Titles and OK stay disabled until a file with
// suitable records is chosen.
void KxTransLoadDialog::ReportNothingFound()
{
    SetTextOf(kPath, m_strPath);
    QueryBox(QStringLiteral("Trans"), 0, 1085, 0,
             kxframework::Text(6252, QStringLiteral("Es wurde keine konforme Transformation auf Datei %s gefunden.")),
             m_strPath);
    if (Ctrl* titles = GetDlgItem(kTitles))
        titles->EnableWindow(false);
    if (Ctrl* ok = GetDlgItem(IDOK))
        ok->EnableWindow(false);
}

void KxTransLoadDialog::ShowType()
{
    auto* titles = GetDlgItemAs<ComboBox>(kTitles);
    const int selected = titles ? titles->GetCurSel() : -1;
    if (selected < 0)
        return;
    // ListRecords stored the record's type as item data, so the file need not be read again here.
    m_strType = KxTransformation::GetTypeDesc(static_cast<unsigned>(titles->GetItemData(selected)));
    SetTextOf(kTypeText, m_strType);
}

void KxTransLoadDialog::OnSelect()
{
    ShowType();
}

void KxTransLoadDialog::OnFile()
{
    const QString chosen = KxTransParam::ChooseFile(m_strPath, false);
    // A cancelled choice keeps the current file and its listing.
    if (chosen.isEmpty())
        return;
    m_strPath = chosen;
    ListRecords();
}

bool KxTransLoadDialog::LoadRecord(const KxParamRecord& record)
{
    KxFile file;
    if (!file.Open(m_strPath, 0, 13, 26))
        return false;
    KxTransformation stored;
    // Load takes the line by pointer, so it works on a copy and the listed record keeps its
    // position.
    std::int64_t line = record.firstLine;
    const int read = stored.Load(file, &line);
    file.Close(1);
    if (!read)
        return false;
    double params[KxTransformation::kParamCount];
    stored.GetParams(params, KxTransformation::kParamCount);
    // The target's previous residual interpolation is reset first, as the branch below sets a new
    // one only for some records.
    m_pTrans->SetCollocation(0, 0, 0);
    m_pTrans->SetParams(params, KxTransformation::kParamCount);
    m_pTrans->SetType(stored.GetType());
    m_pTrans->SetName(stored.GetName());
    if (record.residuals && !m_bInverse && stored.GetCollocation())
        KxTransParam::CopyCollocation(*stored.GetCollocation(), *m_pTrans);
    // Inversion comes last because it works on the parameters just set in the target.
    if (m_bInverse)
        m_pTrans->Invert();
    return true;
}

void KxTransLoadDialog::OnOK()
{
    // Fetches the path and the inverse check box from the controls; LoadRecord uses both.
    if (!UpdateData(true) || m_strPath.isEmpty())
        return;
    auto* titles = GetDlgItemAs<ComboBox>(kTitles);
    const int selected = titles ? titles->GetCurSel() : -1;
    m_bLoaded = selected >= 0 && selected < static_cast<int>(m_offered.size()) &&
                        LoadRecord(m_offered[static_cast<std::size_t>(selected)])
                    ? 1
                    : 0;
    if (m_bLoaded) {
        KxDialog::OnOK();
        return;
    }
    ReportNothingFound();
}

KXW_MAP(KxTransLoadDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, kFile, &KxTransLoadDialog::OnFile)
    .onControl(kxm::CBN_SELENDOK, kTitles, &KxTransLoadDialog::OnSelect);
