/*
 * Lets the user pick the old and the new document, the two colours and the comparison options. The
 * constructor loads the stored settings, OnInitDialog fills the controls from them, the handlers
 * keep m_pOld and m_pNew in step with the selections, and OnOK reads the controls back and saves.
 * Each combo entry carries its document's index in m_documents as item data, and DocOf turns a
 * selection back into a document through it. The new-file list depends on m_pOld, so it is filled
 * again whenever the old document changes, before the retain box and the tooltips are updated.
 */
#include "KxFileCompareDialog.h"

#include "TaveroDoc.h"
#include "files/KxFullName.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QWidget>

namespace KxFileCompareDialogNs
{
const QString kCompareSection = QStringLiteral("FileCompareDialog");
constexpr int kToolTipLength = 79;

// The colour holds red in its lowest byte, then green, then blue: 0x8080FF gives rgb(255, 128,
// 128), a light red.
QString SampleStyle(std::uint32_t color)
{
    return QStringLiteral("background-color: rgb(%1, %2, %3); border: 1px solid black;")
        .arg(color & 0xFF)
        .arg((color >> 8) & 0xFF)
        .arg((color >> 16) & 0xFF);
}
} // namespace KxFileCompareDialogNs

KXW_REGISTER_RESOURCES(KxFileCompareDialog)
{
    using D = KxFileCompareDialog;
    using namespace kxw::tpl;
    // The letters marked with & (O, N, D, I, R, C, M) differ from one another; a control added
    // here needs one that is still free.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Compare Two Files")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(280, 164)
                    .label(D::kOldLabelId, u"&Old file").at(7, 9, 50, 8)
                    .dropList(D::kOldId, Group | TabStop).at(60, 7, 213, 120)
                    .label(D::kNewLabelId, u"&New file").at(7, 27, 50, 8)
                    .dropList(D::kNewId, Group | TabStop).at(60, 25, 213, 120)
                    .button(D::kDeletedId, u"&Deleted lines...", Group | TabStop).at(7, 47, 90, 14)
                    .picture(D::kDeletedSampleId).at(104, 47, 40, 14)
                    .button(D::kInsertedId, u"&Inserted lines...", Group | TabStop).at(7, 65, 90, 14)
                    .picture(D::kInsertedSampleId).at(104, 65, 40, 14)
                    .check(D::kRetainId, u"&Retain syntax coloring", Group | TabStop).at(7, 88, 266, 10)
                    .check(D::kCaseId, u"Compare &case-sensitive", Group | TabStop).at(7, 102, 266, 10)
                    .check(D::kExactId, u"&Mark lines even if they differ only in terms of blanks", Group | TabStop)
                    .at(7, 116, 266, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(169, 142, 50, 14)
                    .button(IDCANCEL, u"Cancel", TabStop).at(223, 142, 50, 14));
}

// A click on a colour sample runs the same handler as the button beside it. The check boxes have
// no entry because their state is read in OnOK.
KXW_MAP(KxFileCompareDialog, KxDialog)
    .onControl(kxm::CBN_SELCHANGE, KxFileCompareDialog::kOldId, &KxFileCompareDialog::OnOldChanged)
    .onControl(kxm::CBN_SELCHANGE, KxFileCompareDialog::kNewId, &KxFileCompareDialog::OnNewChanged)
    .onControl(kxm::BN_CLICKED, KxFileCompareDialog::kDeletedId, &KxFileCompareDialog::OnDeletedColor)
    .onControl(kxm::BN_CLICKED, KxFileCompareDialog::kInsertedId, &KxFileCompareDialog::OnInsertedColor)
    .onControl(kxm::STN_CLICKED, KxFileCompareDialog::kDeletedSampleId, &KxFileCompareDialog::OnDeletedColor)
    .onControl(kxm::STN_CLICKED, KxFileCompareDialog::kInsertedSampleId, &KxFileCompareDialog::OnInsertedColor);

KxFileCompareDialog::KxFileCompareDialog(const QList<TaveroDoc*>& documents, TaveroDoc* oldDoc, TaveroDoc* newDoc,
                                         kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_documents(documents), m_pOld(oldDoc), m_pNew(newDoc)
{
    // Loading here rather than in OnInitDialog makes the getters answer the stored colours and
    // options before the dialog is shown.
    LoadStored();
}

// The retain option is not among these entries, so m_nRetain stays 0 until OnOK reads its box.
void KxFileCompareDialog::LoadStored()
{
    LoadINI(QStringLiteral("DELCOLOR"), &m_nDeletedColor);
    LoadINI(QStringLiteral("INSCOLOR"), &m_nInsertedColor);
    LoadINI(QStringLiteral("CASESENS"), &m_nCaseSensitive);
    LoadINI(QStringLiteral("SHARP"), &m_nExact);
    LoadINI(1, KxFileCompareDialogNs::kCompareSection);
}

QString KxFileCompareDialog::EntryText(const TaveroDoc& doc)
{
    const QString path = doc.GetPathName();
    // The path is used only when it contains the title with " *" removed: the title "a.txt *" is
    // looked for as "a.txt". Otherwise the title is shown as it stands, " *" included.
    if (path.isEmpty() || !path.contains(doc.GetTitle().remove(QStringLiteral(" *"))))
        return doc.GetTitle();
    return KxFullName(path).GetName(32);
}

bool KxFileCompareDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    auto* oldList = GetDlgItemAs<kxw::ComboBox>(kOldId);
    if (!m_pOld && !m_documents.isEmpty())
        m_pOld = m_documents.first();
    QList<TaveroDoc*> order{m_pOld};
    for (TaveroDoc* doc : m_documents)
        if (doc != m_pOld)
            order.append(doc);
    // The old document goes in first, so that entry 0 is the one to select. List positions
    // therefore differ from the indices in m_documents: with A, B, C open and B old, the entries
    // are B, A, C with the item data 1, 0, 2.
    for (TaveroDoc* doc : order) {
        const int index = oldList->AddString(EntryText(*doc));
        oldList->SetItemData(index, static_cast<std::int64_t>(m_documents.indexOf(doc)));
    }
    oldList->SetCurSel(0);
    // Needs m_pOld settled, and sets m_pNew, which UpdateRetain and UpdateToolTips read below.
    FillNewList(-1);
    SetCheckOf(kCaseId, m_nCaseSensitive);
    SetCheckOf(kExactId, m_nExact);
    PaintSamples();
    UpdateRetain();
    UpdateToolTips();
    return true;
}

TaveroDoc* KxFileCompareDialog::DocOf(int comboId) const
{
    const auto* list = GetDlgItemAs<kxw::ComboBox>(comboId);
    const int selected = list ? list->GetCurSel() : -1;
    if (selected < 0)
        return nullptr;
    // An index outside the list, such as the -1 stored for a document that is not in m_documents,
    // gives null.
    return m_documents.value(static_cast<int>(list->GetItemData(selected)));
}

// The new-file list holds every document but the old one; it keeps the new document when it is there, else it
// takes its first entry, or its last one when the entry removed was the last.
void KxFileCompareDialog::FillNewList(int lastRemoved)
{
    auto* newList = GetDlgItemAs<kxw::ComboBox>(kNewId);
    newList->ResetContent();
    int keep = -1;
    for (int i = 0; i < m_documents.size(); ++i) {
        if (m_documents[i] == m_pOld)
            continue;
        const int index = newList->AddString(EntryText(*m_documents[i]));
        newList->SetItemData(index, i);
        if (m_documents[i] == m_pNew)
            keep = index;
    }
    if (keep < 0)
        keep = lastRemoved > 0 && lastRemoved >= newList->GetCount() ? newList->GetCount() - 1 : 0;
    newList->SetCurSel(keep);
    // Read back from the list, so that the member always names the entry shown, also when the
    // former new document is gone from it.
    m_pNew = DocOf(kNewId);
}

void KxFileCompareDialog::OnOldChanged()
{
    TaveroDoc* chosen = DocOf(kOldId);
    // Choosing the same entry again must not go on, because the steps below drop the new document
    // chosen so far.
    if (chosen == m_pOld)
        return;
    // The chosen document's position in the new-file list, counted before m_pOld changes because
    // that list still leaves out the former old document: with A, B, C open and A old, C stands at
    // 1.
    const int removedAt = [this, chosen] {
        int index = 0;
        for (TaveroDoc* doc : m_documents) {
            if (doc == chosen)
                return index;
            if (doc != m_pOld)
                ++index;
        }
        return -1;
    }();
    const bool removedLast = removedAt == GetDlgItemAs<kxw::ComboBox>(kNewId)->GetCount() - 1;
    m_pOld = chosen;
    m_pNew = nullptr;
    FillNewList(removedLast ? removedAt : -1);
    UpdateRetain();
    UpdateToolTips();
}

void KxFileCompareDialog::OnNewChanged()
{
    m_pNew = DocOf(kNewId);
    UpdateRetain();
    UpdateToolTips();
}

void KxFileCompareDialog::UpdateRetain()
{
    // One coloured document of the two is enough to offer the option. Without any, the box is
    // cleared as well as disabled, so OnOK reads 0; choosing a coloured document later enables it
    // again but does not restore the check.
    const bool colored = (m_pOld && m_pOld->GetBase().IsSyntaxColorActivated()) ||
                         (m_pNew && m_pNew->GetBase().IsSyntaxColorActivated());
    if (!colored)
        SetCheckOf(kRetainId, 0);
    if (kxw::Wnd* retain = GetDlgItem(kRetainId))
        retain->EnableWindow(colored);
}

void KxFileCompareDialog::UpdateToolTips()
{
    const auto tip = [this](int labelId, const TaveroDoc* doc) {
        kxw::Wnd* label = GetDlgItem(labelId);
        if (label && label->GetWidget())
            label->GetWidget()->setToolTip(
                doc ? (doc->GetPathName().isEmpty() ? doc->GetTitle() : doc->GetPathName()).left(KxFileCompareDialogNs::kToolTipLength)
                    : QString());
    };
    tip(kOldLabelId, m_pOld);
    tip(kNewLabelId, m_pNew);
}

void KxFileCompareDialog::PaintSamples()
{
    for (const auto& [id, color] : {std::pair{kDeletedSampleId, m_nDeletedColor}, std::pair{kInsertedSampleId, m_nInsertedColor}})
        if (kxw::Wnd* sample = GetDlgItem(id); sample && sample->GetWidget())
            sample->GetWidget()->setStyleSheet(KxFileCompareDialogNs::SampleStyle(color));
}

void KxFileCompareDialog::OnDeletedColor()
{
    // The new colour is in the member at once, but it reaches the settings only through OnOK.
    if (KxWinApp* app = KxWinApp::GetApp(); app && app->QueryColor(&m_nDeletedColor, 0, nullptr, this))
        PaintSamples();
}

void KxFileCompareDialog::OnInsertedColor()
{
    if (KxWinApp* app = KxWinApp::GetApp(); app && app->QueryColor(&m_nInsertedColor, 0, nullptr, this))
        PaintSamples();
}

void KxFileCompareDialog::OnOK()
{
    // The members take the state of the controls before SaveINI, so that the options saved are
    // those on screen. The colours need no reading, as their handlers have already stored them.
    m_pOld = DocOf(kOldId);
    m_pNew = DocOf(kNewId);
    m_nRetain = GetCheckOf(kRetainId);
    m_nCaseSensitive = GetCheckOf(kCaseId);
    m_nExact = GetCheckOf(kExactId);
    SaveINI(1);
    KxDialog::OnOK();
}
