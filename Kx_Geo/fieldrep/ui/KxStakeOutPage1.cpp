/*
 * Edits the run record that the sheet owns: the chosen file with its raw type, the options and the
 * addition constant. A file choice ends in SetFile, which stores path and type, refreshes the
 * dependent controls and marks the addition as due for detection. OnAddConst then reads the file
 * once through DetectAddition and lets the user change the result in KxStakeOutCoordDialog.
 * Handlers that only switch controls read the controls directly, because a click does not by
 * itself move values into the run.
 */
#include "fieldrep/ui/KxStakeOutPage1.h"

#include "fieldrep/KxFieldReaders.h"
#include "fieldrep/KxFieldRepTexts.h"
#include "fieldrep/ui/KxFieldFileChoice.h"
#include "fieldrep/ui/KxStakeOutCoordDialog.h"
#include "rawfile/KxRawFile.h"
#include "rawfile/KxRawType.h"

#include "api/KxProject.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxPropertySheet.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace kxstakeoutpage1
{
constexpr int kNominal = 19, kFileButton = 15, kFile = 16, kTypeLabel = 17, kType = 18, kHeights = 20,
              kColumnsLabel = 21, kColumns = 22, kAddition = 26, kSection = 27;
// Item 19 gives control 21019; the message map below repeats these sums as plain numbers, so both
// must change together.
int Id(int item)
{
    return 21000 + item;
}
} // namespace kxstakeoutpage1

KXW_REGISTER_RESOURCES(KxStakeOutPage1)
{
    using namespace kxstakeoutpage1;
    using kxw::tpl::Hidden;
    // The file field is read-only, so the user cannot enter a path without a raw type. The type
    // label and the two column controls start hidden and are shown once the type calls for them.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(21010, u"Datei")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(262, 130)
                    .button(Id(kFileButton), u"&Messdatei...").at(7, 8, 60, 14)
                    .edit(Id(kFile), QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(72, 9, 182, 12)
                    .label(Id(kTypeLabel), u"Gewählter Typ", Hidden).at(7, 28, 60, 10)
                    .label(Id(kType), QString()).at(72, 28, 182, 10)
                    .label(-1, u"&TPL-Abschnitt").at(7, 44, 60, 10)
                    .combo(Id(kSection), kxw::tpl::Style(kxw::ws::CbsDropDownList)).at(72, 42, 90, 60)
                    .check(Id(kHeights), u"&Ausgabe der Höhendifferenzen").at(7, 62, 150, 12)
                    .check(Id(kNominal), u"&Soll-Koordinaten vom Projekt").at(7, 78, 150, 12)
                    .button(Id(kAddition), u"Add.&konst.").at(170, 77, 60, 14)
                    .label(Id(kColumnsLabel), QString(), Hidden).at(7, 98, 80, 10)
                    .edit(Id(kColumns), QString(), Hidden).at(92, 96, 60, 12));
}

KXW_MAP(KxStakeOutPage1, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, 21015, &KxStakeOutPage1::OnRawFile)
    .onControl(kxm::BN_CLICKED, 21019, &KxStakeOutPage1::OnNominal)
    .onControl(kxm::BN_CLICKED, 21026, &KxStakeOutPage1::OnAddConst)
    .onControl(kxm::CBN_SELCHANGE, 21027, &KxStakeOutPage1::OnTplSection);

KxStakeOutPage1::KxStakeOutPage1(KxStakeOutRun* run, KxProject* project)
    : KxPropertyPage(21010), m_run(run), m_project(project)
{
}

bool KxStakeOutPage1::OnInitDialog()
{
    using kxstakeoutpage1::Id;
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(Id(kxstakeoutpage1::kSection)))) {
        // The section names come from one text split at "|". The list ends at the first empty part
        // or after nine names, and the position in the list becomes m_run->section.
        const QStringList parts = kxfieldrep::Text(21028).split(u'|');
        for (int i = 0; i < parts.size() && i < 9 && !parts[i].isEmpty(); ++i)
            combo->AddString(parts[i]);
    }
    // The point-name columns of a chosen Zeiss type before the exchange shows them.
    ShowNameColumns();
    KxPropertyPage::OnInitDialog();
    if (kxw::Wnd* nominal = GetDlgItem(Id(kxstakeoutpage1::kNominal)))
        nominal->EnableWindow(m_project && m_project->GetPointCount() > 0);
    if (kxw::Wnd* label = GetDlgItem(Id(kxstakeoutpage1::kTypeLabel)))
        label->ShowWindow(m_run->type ? kxm::SW_SHOW : kxm::SW_HIDE);
    // Must follow the base class call, since it reads the tick from the check box and not from the
    // run.
    UpdateAddConst();
    return true;
}

// The raw type itself is not exchanged, only its description; m_run->type changes in SetFile.
void KxStakeOutPage1::DoDataExchange(kxw::DataExchange& dx)
{
    using kxstakeoutpage1::Id;
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, Id(kxstakeoutpage1::kFile), m_run->file);
    kxw::DDX_Text(dx, Id(kxstakeoutpage1::kType), m_strTypeText);
    kxw::DDX_Check(dx, Id(kxstakeoutpage1::kNominal), m_run->nominal);
    kxw::DDX_Check(dx, Id(kxstakeoutpage1::kHeights), m_run->heights);
    kxw::DDX_Text(dx, Id(kxstakeoutpage1::kColumnsLabel), m_strNameColsLabel);
    kxw::DDX_Text(dx, Id(kxstakeoutpage1::kColumns), m_strNameCols);
    kxw::DDX_CBIndex(dx, Id(kxstakeoutpage1::kSection), m_run->section);
}

void KxStakeOutPage1::UpdateAddConst()
{
    // A click on the nominal check box arrives before m_run->nominal is updated, so the control is
    // asked for its state.
    if (kxw::Wnd* button = GetDlgItem(kxstakeoutpage1::Id(kxstakeoutpage1::kAddition)))
        button->EnableWindow(GetCheckOf(kxstakeoutpage1::Id(kxstakeoutpage1::kNominal)) && m_run->type != 0);
}

void KxStakeOutPage1::OnTplSection()
{
    const int section = GetIndexOf(kxstakeoutpage1::Id(kxstakeoutpage1::kSection));
    if (KxPropertySheet* sheet = GetSheet())
        sheet->SetWindowText(kxfieldrep::TextPart(21000, section));
}

// For types other than 8 and 9 the controls are only hidden and the texts stay as they were. The
// texts set here reach the screen with the next exchange, so callers run this before it.
void KxStakeOutPage1::ShowNameColumns()
{
    using kxstakeoutpage1::Id;
    const bool zeiss = m_run->type == 8 || m_run->type == 9;
    if (zeiss) {
        m_strNameColsLabel = kxfieldrep::Text(21024);
        m_strNameCols = m_run->type == 9 ? m_strNameColsM5 : m_strNameColsRec;
    }
    for (int item : {kxstakeoutpage1::kColumnsLabel, kxstakeoutpage1::kColumns})
        if (kxw::Wnd* control = GetDlgItem(Id(item)))
            control->ShowWindow(zeiss ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxStakeOutPage1::SetFile(const QString& path, unsigned type)
{
    const KxRawType types;
    m_run->type = type;
    m_run->file = path;
    m_strTypeText = types.GetDescription(types.GetIndex(type));
    // An addition found for the previous file does not hold for the new one, so the next click on
    // the button detects again.
    m_bDetect = 1;
    // Without a window the values simply wait in the members until OnInitDialog shows them.
    if (!IsWindow())
        return;
    // Fetches the ticks and the section the user has set, so that the later UpdateData(false) does
    // not reset them. It also copies the old path from the file field into the run, which is why
    // path and type are assigned again afterwards.
    UpdateData(true);
    m_run->type = type;
    m_run->file = path;
    if (kxw::Wnd* label = GetDlgItem(kxstakeoutpage1::Id(kxstakeoutpage1::kTypeLabel)))
        label->ShowWindow(kxm::SW_SHOW);
    ShowNameColumns();
    UpdateData(false);
    UpdateAddConst();
}

void KxStakeOutPage1::OnRawFile()
{
    if (!UpdateData(true))
        return;
    // The choice works on copies, so a cancelled choice leaves the run unchanged.
    QString path = m_run->file;
    unsigned type = m_run->type;
    if (KxFieldFileChoice::Choose(this, KxRawType(), 21010, 21025, path, type))
        SetFile(path, type);
}

bool KxStakeOutPage1::DetectAddition()
{
    KxDialogFeedback feedback;
    // The reader needs the name columns to find the point names that are matched with the
    // project's points.
    std::unique_ptr<KxRawFile> reader = KxFieldReaders::CreateRawFile(m_run->file, m_run->type, feedback, m_strNameCols);
    KxPointArray* points = m_project ? m_project->GetPointArray() : nullptr;
    if (!reader || !points || !reader->Open(m_run->file, 1))
        return false;
    const KxStakeOutAddition addition = KxStakeOutReport::DetectAddition(*reader, *points);
    // The qualified name calls the Close of KxFile itself, bypassing any override in the reader's
    // class.
    reader->KxFile::Close(1);
    // No shared point means no mean to work with: the user is told, the run keeps its addition and
    // detection stays due.
    if (addition.count == 0) {
        NothingDone(kxfieldrep::StakeOutModule());
        return false;
    }
    m_dRecE = addition.recordedE;
    m_dRecN = addition.recordedN;
    m_run->addE = addition.addE;
    m_run->addN = addition.addN;
    return true;
}

void KxStakeOutPage1::OnAddConst()
{
    // When detection fails the dialog does not open. When it succeeds the run already holds the
    // detected addition, even if the dialog is then cancelled.
    if (m_bDetect && !DetectAddition())
        return;
    KxStakeOutCoordDialog dialog(m_dRecE, m_dRecN, m_run->addE, m_run->addN, this);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetAddition(m_run->addE, m_run->addN);
    // Cleared only after OK. Later clicks then show the accepted addition beside the recorded
    // means kept from the detection, while a cancelled dialog leads to a new detection.
    m_bDetect = 0;
}
