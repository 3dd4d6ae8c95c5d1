#include "KxRecordExecuteDialog.h"

#include "KxRecordData.h"
#include "KxRecordExecuteEvent.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxServices.h"

KXW_REGISTER_RESOURCES(KxRecordExecuteDialog)
{
    using D = KxRecordExecuteDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Run Secondary Macro")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(220, 96)
                    .button(D::kFromFileId, u"&From file...")
                    .at(6, 6, 60, 14)
                    .edit(D::kPathId, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly))
                    .at(70, 7, 144, 12)
                    .radio(D::kNumberId, u"&Number", kxw::tpl::Group | kxw::tpl::TabStop)
                    .at(6, 28, 80, 12)
                    .radio(D::kUntilEndId, u"&Until end of file")
                    .at(6, 44, 100, 12)
                    .radio(D::kUntilTopId, u"Until &top of file")
                    .at(6, 60, 100, 12)
                    .edit(D::kCountId, QString(), kxw::tpl::Group | kxw::tpl::TabStop)
                    .at(90, 28, 40, 12)
                    .defButton(IDOK, u"OK")
                    .at(110, 78, 50, 14)
                    .button(IDCANCEL, u"Cancel")
                    .at(164, 78, 50, 14));
}

namespace KxRecordExecuteDialogNs
{
const QString kRecorderSection = QStringLiteral("MacroRecorder");
const QString kLoadTitle = QStringLiteral("Load Macro");

template <class T> void LoadValue(const QString& key, T* value)
{
    if (KxPersistence* persist = KxServices::Get().GetPersist())
        persist->LoadKey(1, kRecorderSection, key, value);
}

template <class T> void SaveValue(const QString& key, T value)
{
    if (KxPersistence* persist = KxServices::Get().GetPersist())
        persist->SaveKey(1, kRecorderSection, key, &value);
}
} // namespace KxRecordExecuteDialogNs
using namespace KxRecordExecuteDialogNs;

KxRecordExecuteDialog::KxRecordExecuteDialog(const KxRecordExecuteEvent& step, kxw::Wnd* parent, bool newStep)
    : KxDialog(kTemplateId, parent), m_bNew(newStep)
{
    if (newStep)
        return;
    m_Path = step.GetPath();
    m_Mode = step.GetMode();
    m_Count = step.GetCount();
}

void KxRecordExecuteDialog::Apply(KxRecordExecuteEvent& step) const
{
    step.SetPath(m_Path);
    step.SetMode(m_Mode);
    step.SetCount(m_Count);
}

bool KxRecordExecuteDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    if (m_bNew) {
        KxFolders* folders = KxServices::Get().GetFolders();
        m_Path = (folders ? folders->GetDatFolder(1) : QString()) + QStringLiteral("Test.CER");
        LoadValue(QStringLiteral("FILENAME"), &m_Path);
        LoadValue(QStringLiteral("EXEC"), &m_Mode);
        LoadValue(QStringLiteral("COUNT"), &m_Count);
    }
    ShowValues();
    return true;
}

void KxRecordExecuteDialog::ShowValues()
{
    SetTextOf(kPathId, m_Path);
    SetCheckOf(kNumberId, m_Mode == 0 ? 1 : 0);
    SetCheckOf(kUntilEndId, m_Mode == 1 ? 1 : 0);
    SetCheckOf(kUntilTopId, m_Mode == 2 ? 1 : 0);
    SetTextOf(kCountId, QString::number(m_Count));
    OnMode();
}

void KxRecordExecuteDialog::TakeValues()
{
    m_Path = GetTextOf(kPathId);
    m_Mode = GetCheckOf(kUntilEndId) ? 1 : GetCheckOf(kUntilTopId) ? 2 : 0;
    m_Count = GetIntOf(kCountId);
}

void KxRecordExecuteDialog::OnMode()
{
    if (kxw::Wnd* count = GetDlgItem(kCountId))
        count->EnableWindow(GetCheckOf(kNumberId) != 0);
}

void KxRecordExecuteDialog::OnFromFile()
{
    const QString path = KxRecordData::ChooseFile(true, GetTextOf(kPathId), kLoadTitle);
    if (!path.isEmpty())
        SetTextOf(kPathId, path);
}

void KxRecordExecuteDialog::OnOK()
{
    TakeValues();
    if (m_bNew) {
        SaveValue(QStringLiteral("FILENAME"), m_Path);
        SaveValue(QStringLiteral("EXEC"), m_Mode);
        SaveValue(QStringLiteral("COUNT"), m_Count);
    }
    KxDialog::OnOK();
}

KXW_MAP(KxRecordExecuteDialog, KxDialog)
    .onCommand(kFromFileId, &KxRecordExecuteDialog::OnFromFile)
    .onControl(kxm::BN_CLICKED, kNumberId, &KxRecordExecuteDialog::OnMode)
    .onControl(kxm::BN_CLICKED, kUntilEndId, &KxRecordExecuteDialog::OnMode)
    .onControl(kxm::BN_CLICKED, kUntilTopId, &KxRecordExecuteDialog::OnMode);
