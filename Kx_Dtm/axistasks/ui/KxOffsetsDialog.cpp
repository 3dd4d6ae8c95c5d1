#include "axistasks/ui/KxOffsetsDialog.h"

#include "axistasks/KxOffsetList.h"
#include "axistasks/KxStationFile.h"
#include "files/ui/KxFileDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxoffsetsdialog
{
const QString kModule = QStringLiteral("AxisDlg");
const QString kSection = QStringLiteral("OffsetsDialog");
constexpr unsigned kWarningPicture = 1085;
constexpr double kLeastStep = 1e-4;
constexpr double kRestoredStep = 0.001;
constexpr double kSelectTolerance = 1e-6;

QString Filter()
{
    return QStringLiteral("Abstandswerte (*.STO)|*.STO||");
}

QString RefusedLines()
{
    return QString::fromUtf8("Die Datei %s enthält %d Zeilen ohne gültigen Abstand (die erste ist Zeile %d); "
                             "sie wurden übergangen.");
}
} // namespace kxoffsetsdialog

KXW_REGISTER_RESOURCES(KxOffsetsDialog)
{
    using D = KxOffsetsDialog;
    kxw::Dlg d(D::kTemplateId, u"Achsabstände");
    d.font(u"Microsoft Sans Serif", 8).size(200, 159);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 100, 108);
    d.button(D::kDelete, u"Lösche selektierte").at(7, 120, 49, 14);
    d.button(D::kDeleteAll, u"Lösche alle").at(58, 120, 49, 14);
    d.button(D::kLoad, u"&Laden...").at(7, 138, 49, 14);
    d.button(D::kSave, u"&Speichern...").at(58, 138, 49, 14);
    d.group(D::kGroup, QString()).at(113, 4, 80, 80);
    d.label(-1, u"&Startwert?").at(119, 18, 40, 8).edit(D::kStart).at(119, 28, 68, 12);
    d.label(-1, u"&Fortschritt?").at(119, 42, 40, 8).edit(D::kStep).at(119, 52, 68, 12);
    d.label(-1, u"&Endwert?").at(119, 64, 40, 8).edit(D::kEnd).at(119, 72, 68, 12);
    d.end();
    d.button(D::kAdd, u"&Hinzufügen").at(113, 90, 80, 14);
    d.defButton(IDOK, u"OK").at(113, 120, 80, 14);
    d.button(IDCANCEL, u"Abbrechen").at(113, 138, 80, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxOffsetsDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxOffsetsDialog::kAdd, &KxOffsetsDialog::OnAddClicked)
    .onControl(kxm::BN_CLICKED, KxOffsetsDialog::kDelete, &KxOffsetsDialog::OnDelete)
    .onControl(kxm::BN_CLICKED, KxOffsetsDialog::kDeleteAll, &KxOffsetsDialog::OnDeleteAll)
    .onControl(kxm::BN_CLICKED, KxOffsetsDialog::kLoad, &KxOffsetsDialog::OnLoad)
    .onControl(kxm::BN_CLICKED, KxOffsetsDialog::kSave, &KxOffsetsDialog::OnSave)
    .onControl(kxm::EN_CHANGE, KxOffsetsDialog::kStart, &KxOffsetsDialog::OnRefresh)
    .onControl(kxm::EN_CHANGE, KxOffsetsDialog::kEnd, &KxOffsetsDialog::OnRefresh)
    .onControl(kxm::EN_CHANGE, KxOffsetsDialog::kStep, &KxOffsetsDialog::OnRefresh);

KxOffsetsDialog::KxOffsetsDialog(const KxDoubleArray* offsets, kxw::Wnd* parent) : KxDialog(kTemplateId, parent)
{
    // Every offset given stays, equal ones too.
    if (offsets)
        for (const double offset : *offsets)
            m_offsets.InsertAt(m_offsets.GetIndex(offset), offset);
}

KxOffsetsDialog::~KxOffsetsDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

QString KxOffsetsDialog::GetOffsetsText() const
{
    return KxOffsetList::Summary(m_offsets);
}

bool KxOffsetsDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("STEP"), &m_stepText);
    LoadINI(1, kxoffsetsdialog::kSection);
    m_lastStepText = m_stepText;
    KxDialog::OnInitDialog();
    auto list = std::make_unique<KxListCtrl>();
    if (list->Create(unsigned(kList), this, nullptr)) {
        m_pList = std::move(list);
        m_pList->SetTitle(QString::fromUtf8("Nr   |Achsabstand         "), 1.0);
        m_pList->SetSortModus(0, 3, 1);
        m_pList->SetSortModus(1, 3, 1);
        m_pList->SetDisplayStyle(1);
        m_pList->SetListMode(2, 0);
    }
    if (m_offsets.IsEmpty()) {
        m_startText = QStringLiteral("-30.000");
        m_endText = QStringLiteral("30.000");
    }
    m_nInitialised = 0;
    UpdateData(false);
    m_nInitialised = 1;
    FillList();
    m_bStarted = true;
    return false;
}

void KxOffsetsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kStart, m_startText);
    kxw::DDX_Text(dx, kStep, m_stepText);
    kxw::DDX_Text(dx, kEnd, m_endText);
}

// ---- The list -------------------------------------------------------------------------------------------------

void KxOffsetsDialog::FillList()
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    for (std::int64_t i = 0; i < m_offsets.GetSize(); ++i)
        m_pList->InsertItem(int(i), QString::number(i + 1) + QString::asprintf("|%.3f", m_offsets[i]),
                            std::uint64_t(i));
    if (m_offsets.GetSize() > 0) m_pList->SetCurSel(0);
    OnRefresh();
    if (m_bStarted) GotoDlgCtrl(kStart, 0);
}

void KxOffsetsDialog::SelectOffset(double offset)
{
    const std::int64_t index = m_offsets.FindIndex(offset, kxoffsetsdialog::kSelectTolerance);
    if (m_pList && index >= 0 && index < m_pList->GetItemCount()) m_pList->SetCurSel(int(index));
}

void KxOffsetsDialog::OnRefresh()
{
    const bool input = !GetTextOf(kStart).trimmed().isEmpty() || !GetTextOf(kEnd).trimmed().isEmpty();
    if (kxw::Wnd* add = GetDlgItem(kAdd)) add->EnableWindow(input);
    for (const int id : {int(kDelete), int(kDeleteAll), int(kSave)})
        if (kxw::Wnd* button = GetDlgItem(id)) button->EnableWindow(!m_offsets.IsEmpty());
}

// ---- Adding and deleting --------------------------------------------------------------------------------------

bool KxOffsetsDialog::OnAdd()
{
    if (!UpdateData(true)) return false;
    KxOffsetRequest request;
    request.hasStart = !m_startText.trimmed().isEmpty();
    request.hasEnd = !m_endText.trimmed().isEmpty();
    request.start = GetDouble(m_startText);
    request.end = GetDouble(m_endText);
    request.step = GetDouble(m_stepText);
    if (request.step > kxoffsetsdialog::kLeastStep) m_lastStepText = m_stepText;
    m_bAdded = 0;
    for (const double offset : KxOffsetList::Series(request)) {
        if (KxOffsetList::Add(m_offsets, offset) < 0) continue;
        if (!m_bAdded) m_firstAdded = offset;
        m_bAdded = 1;
    }
    if (!m_bAdded) return false;
    m_startText.clear();
    m_endText.clear();
    m_stepText.clear();
    m_nInitialised = 0;
    UpdateData(false);
    m_nInitialised = 1;
    FillList();
    SelectOffset(m_firstAdded);
    return true;
}

void KxOffsetsDialog::OnDelete()
{
    if (!m_pList || m_pList->GetSelectedCount() == 0) return;
    const int current = m_pList->GetCurSel();
    int removed = 0;
    for (int row = m_pList->GetItemCount() - 1; row >= 0; --row) {
        if (!m_pList->IsSelected(row)) continue;
        const auto index = std::int64_t(m_pList->GetKey(row));
        if (index < 0 || index >= m_offsets.GetSize()) continue;
        m_offsets.RemoveAt(index);
        ++removed;
    }
    if (removed == 0) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    FillList();
    if (removed == 1 && current >= 0 && current < m_pList->GetItemCount()) m_pList->SetCurSel(current);
}

void KxOffsetsDialog::OnDeleteAll()
{
    if (m_offsets.IsEmpty()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    m_offsets.RemoveAll();
    FillList();
}

// ---- Files ----------------------------------------------------------------------------------------------------

void KxOffsetsDialog::OnLoad()
{
    KxFileDialog dialog(1, QString(), m_fileName, KxFileDialog::kFileMustExist, kxoffsetsdialog::Filter(), this);
    dialog.m_pTitle = QString::fromUtf8("Abstände laden");
    if (dialog.DoModal() != IDOK) return;
    const QString path = dialog.GetPathName();
    KxStationFileData data;
    if (!KxStationFile::Read(path, data, Feedback())) return;
    m_fileName = path;
    if (data.refused > 0)
        Feedback().Ask(kxoffsetsdialog::kModule, GetHelpID(), kxoffsetsdialog::kWarningPicture, 0,
                       kxoffsetsdialog::RefusedLines(), path, data.refused, data.firstRefusedLine);
    if (!KxStationFile::Merge(data, KxOffsetList::kTolerance, m_offsets, nullptr)) return;
    FillList();
}

void KxOffsetsDialog::OnSave()
{
    if (m_offsets.IsEmpty()) return;
    KxFileDialog dialog(0, QString(), m_fileName.isEmpty() ? QStringLiteral("Abstaende.STO") : m_fileName,
                        KxFileDialog::kOverwritePrompt, kxoffsetsdialog::Filter(), this);
    dialog.m_pTitle = QString::fromUtf8("Abstände sichern");
    // An existing file is written anew or appended to, as the user answers.
    dialog.m_ExistMode = 2;
    if (dialog.DoModal() != IDOK) return;
    m_fileName = dialog.GetPathName();
    const int mode =
        dialog.m_SaveMode == KxFileDialog::kSaveAppend ? KxStationFile::kAppend : KxStationFile::kOverwrite;
    KxStationFile::WriteOffsets(m_fileName, mode, m_offsets, Feedback());
}

// ---- Ending ---------------------------------------------------------------------------------------------------

void KxOffsetsDialog::OnOK()
{
    if (m_offsets.IsEmpty() && OnAdd()) return;
    if (!UpdateData(true)) return;
    if (GetDouble(m_stepText) < kxoffsetsdialog::kRestoredStep) m_stepText = m_lastStepText;
    SaveINI(1);
    EndDialog(IDOK);
}
