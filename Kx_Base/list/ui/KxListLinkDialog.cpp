// KxListLinkDialog: the link dialog of the list's hyperlink commands.

#include "list/ui/KxListLinkDialog.h"

#include "files/KxFileAPI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxModalLoop.h"
#include "platform/KxResourceRegistry.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

using namespace kxw;
using namespace kxw::tpl;

// Control 2880 has the same number as the dialog template; the two are looked up in different
// places. The ids must agree with the constants below, through which the code reaches the
// controls.
KXW_REGISTER_RESOURCES(KxListLinkDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(2880, u"Hyperlink").font(u"Microsoft Sans Serif", 8)
                    .radio(2880, u"Link zu einer &Datei", Group | TabStop).edit(2863).button(2862, u"Datei...")
                    .check(2881, u"&Relativen Pfad für Hyperlink verwenden").label(2888, u"Hyperlink Basis")
                    .edit(2882, u"", Style(ws::EsReadOnly))
                    .radio(2883, u"Link zu einer &Internetseite").label(-1, u"&Adresse").edit(2884).button(2885, u"Web...")
                    .radio(2886, u"Link zu einer &Mailadresse").label(-1, u"&Empfänger").edit(2887)
                    .defButton(IDOK, u"OK"));
}

namespace
{
constexpr int kFileRadio = 2880;
constexpr int kFileName = 2863;
constexpr int kFileButton = 2862;
constexpr int kRelative = 2881;
constexpr int kBaseLabel = 2888;
constexpr int kBase = 2882;
constexpr int kWebRadio = 2883;
constexpr int kUrl = 2884;
constexpr int kWebButton = 2885;
constexpr int kMailRadio = 2886;
constexpr int kRecipient = 2887;
// FillFromLink cuts this prefix off by its length of 7, so the two must be changed together.
const QString kMailtoListLinkDialog = QStringLiteral("mailto:");

bool IsRelativePath(const QString& name)
{
    // Qt counts an empty path as relative. The first test excludes it, so that an empty link does
    // not switch the relative option on.
    return !name.isEmpty() && QDir::isRelativePath(QDir::fromNativeSeparators(name));
}
} // namespace

// oldLink decides the mode: null means a new link, while a pointer to an empty string still means
// editing. The text is copied, so the caller's string need not outlive the call.
KxListLinkDialog::KxListLinkDialog(Wnd* list, const QString& baseFolder, const QString* oldLink)
    : KxDialog(kTemplateId, nullptr), m_pList(list), m_bEditForm(oldLink != nullptr),
      m_strOldLink(oldLink ? *oldLink : QString()), m_strBase(baseFolder)
{
}

QString KxListLinkDialog::ResultLink(int kind, const QString& fileName, const QString& url, const QString& recipient)
{
    switch (kind) {
    case Web: return url;
    // A recipient that IsHyperlink rejects gives an empty link instead of a bare "mailto:".
    case Mail: return KxFileAPI::IsHyperlink(recipient) ? kMailtoListLinkDialog + recipient : QString();
    default: return fileName;
    }
}

// Converts in both directions by way of the absolute path, so a name already in the wanted form
// keeps its meaning. With folder "/data/docs", "a.txt" becomes "/data/docs/a.txt", and
// "/data/other/b.txt" becomes "../other/b.txt" when relative is set. An empty name or folder
// returns the name unchanged.
QString KxListLinkDialog::ApplyRelative(const QString& name, const QString& folder, bool relative)
{
    if (name.isEmpty() || folder.isEmpty())
        return name;
    const QDir base(folder);
    const QString absolute = QDir::cleanPath(base.absoluteFilePath(QDir::fromNativeSeparators(name)));
    return relative ? base.relativeFilePath(absolute) : absolute;
}

void KxListLinkDialog::FillFromLink(const QString& link)
{
    if (link.contains(kMailtoListLinkDialog)) {
        m_nKind = Mail;
        m_strRecipient = link.mid(7);
    } else if (link.contains(QLatin1String("http")) || link.contains(QLatin1String("www."))) {
        m_nKind = Web;
        m_strUrl = link;
    } else {
        m_nKind = File;
        m_strFileName = link;
        m_bRelative = IsRelativePath(link) ? 1 : 0;
    }
}

bool KxListLinkDialog::OnInitDialog()
{
    // When editing, the option is not loaded, because for a file it follows from the form of the
    // old link.
    if (!m_bEditForm)
        LoadINI(QStringLiteral("RELATIVE"), &m_bRelative);
    LoadINI(QStringLiteral("FILENAME"), &m_strFileName);
    LoadINI(QStringLiteral("URL"), &m_strUrl);
    LoadINI(QStringLiteral("SELECTED"), &m_nKind);
    LoadINI(QStringLiteral("RECIPIENT"), &m_strRecipient);
    LoadINI(1, QStringLiteral("ListLinkDialog"));
    // Comes after loading, so that the old link takes precedence over the stored kind and field.
    if (m_bEditForm)
        FillFromLink(m_strOldLink);
    // The stored kind could be any number, and an unknown one would leave all three radio buttons
    // unchecked.
    if (m_nKind < File || m_nKind > Mail)
        m_nKind = File;
    if (m_strBase.isEmpty() && IsRelativePath(m_strFileName)) {
        // Without a base folder a relative name is made absolute in the program's current folder.
        m_strFileName = ApplyRelative(m_strFileName, QDir::currentPath(), false);
        m_bRelative = 0;
    }
    // Filling the fields announces each change; reading the dialog then would take the fields not yet
    // written as emptied.
    m_bReading = 1;
    KxDialog::OnInitDialog();
    m_bReading = 0;
    if (m_pList)
        SetTopLeft(10, 2, m_pList);
    // Has to follow the reset of m_bReading, since UpdateControls returns at once while the flag
    // is set.
    UpdateControls();
    return true;
}

void KxListLinkDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    // The three radio buttons have other controls between them: exchanged one by one.
    const int radios[3] = {kFileRadio, kWebRadio, kMailRadio};
    // kind is also the index into radios, so the array must keep the order File, Web, Mail. If no
    // button is checked while reading, m_nKind keeps its value.
    for (int kind = File; kind <= Mail; ++kind) {
        if (!dx.m_bSaveAndValidate)
            CheckDlgButton(radios[kind], m_nKind == kind ? 1 : 0);
        else if (IsDlgButtonChecked(radios[kind]))
            m_nKind = kind;
    }
    DDX_Text(dx, kFileName, m_strFileName);
    DDX_Check(dx, kRelative, m_bRelative);
    DDX_Text(dx, kBase, m_strBase);
    DDX_Text(dx, kUrl, m_strUrl);
    DDX_Text(dx, kRecipient, m_strRecipient);
}

void KxListLinkDialog::UpdateControls()
{
    if (m_bReading)
        return;
    // Blocks a nested call, should the data exchange itself announce a change.
    m_bReading = 1;
    UpdateData(true);
    m_bReading = 0;
    const int kind = m_nKind;
    const bool hasBase = !m_strBase.isEmpty();
    const auto enable = [this](int id, bool on) {
        if (Ctrl* ctrl = GetDlgItem(id))
            ctrl->EnableWindow(on);
    };
    enable(kFileName, kind == File);
    enable(kFileButton, kind == File);
    // Relative paths need a base folder, so these three controls are off without one, even for a
    // file link.
    enable(kRelative, kind == File && hasBase);
    enable(kBaseLabel, kind == File && hasBase);
    enable(kBase, kind == File && hasBase);
    enable(kUrl, kind == Web);
    enable(kWebButton, kind == Web);
    enable(kRecipient, kind == Mail);
    // OK depends on the link as it stands now, which is why typing in a field also ends up here.
    enable(IDOK, KxFileAPI::IsHyperlink(GetLink()) != 0);
}

// Writes the members to the controls and overwrites what was typed. Callers therefore run
// UpdateData(true) first, change a member and then call this.
void KxListLinkDialog::Show()
{
    m_bReading = 1;
    UpdateData(false);
    m_bReading = 0;
    UpdateControls();
}

void KxListLinkDialog::OnKind()
{
    UpdateControls();
}

void KxListLinkDialog::OnKindClicked(unsigned id)
{
    const int radios[3] = {kFileRadio, kWebRadio, kMailRadio};
    // Sets all three buttons by hand so that exactly one is checked before UpdateControls reads
    // the kind back from them.
    for (int kind = File; kind <= Mail; ++kind)
        CheckDlgButton(radios[kind], unsigned(radios[kind]) == id ? 1 : 0);
    UpdateControls();
}

void KxListLinkDialog::OnFile()
{
    UpdateData(true);
    FileDialogRecord record;
    record.kind = FileDialogRecord::Kind::Open;
    record.caption = GetWindowText();
    // The file dialog starts from an absolute name, resolved against the base folder or, without
    // one, the current folder.
    record.fileName = ApplyRelative(m_strFileName, m_strBase.isEmpty() ? QDir::currentPath() : m_strBase, false);
    record.filter = QStringLiteral("Alle (*)");
    const bool chosen = ModalLoop::FileDialog(record, [&record] {
        record.fileName = QFileDialog::getOpenFileName(nullptr, record.caption, record.fileName, record.filter);
        return !record.fileName.isEmpty();
    });
    if (!chosen || record.fileName.isEmpty())
        return;
    // The chosen name is stored in the form the check box asks for: with base "/data",
    // "/data/docs/a.txt" becomes "docs/a.txt". Without a base folder it stays as chosen.
    m_strFileName = ApplyRelative(record.fileName, m_strBase, m_bRelative && !m_strBase.isEmpty());
    Show();
    GotoDlgCtrl(GetDlgItem(IDOK));
}

void KxListLinkDialog::OnRelative()
{
    // Fetches the new state of the check box along with the name; the conversion below then goes
    // whichever way the box now says.
    UpdateData(true);
    m_strFileName = ApplyRelative(m_strFileName, m_strBase, m_bRelative != 0);
    Show();
}

void KxListLinkDialog::OnWeb()
{
    UpdateData(true);
    const bool web = m_strUrl.contains(QLatin1String("www.")) || m_strUrl.contains(QLatin1String("http:"))
                     || m_strUrl.contains(QLatin1String("https:"));
    // The default page opens when the field is empty or does not hold a web address. The dialog's
    // own fields are not changed by this.
    const QString page = KxFileAPI::IsHyperlink(m_strUrl) && web ? m_strUrl : QString::fromUtf16(kDefaultWebPage);
    KxFileAPI::ExecuteHyperlink(page, 0, KxFeedback::Default());
}

void KxListLinkDialog::OnOK()
{
    // Repeats the condition that enables the OK button, so that an unusable link is neither saved
    // nor returned even if this is reached another way.
    if (!UpdateData(true) || !KxFileAPI::IsHyperlink(GetLink()))
        return;
    // Follows UpdateData, so the values stored are those just accepted.
    SaveINI(1);
    EndDialog(IDOK);
}

// The radio buttons share one handler, which tells them apart by id. The text fields report each
// change, because it can make the link valid or invalid and so switch OK on or off.
KXW_MAP(KxListLinkDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, kFileRadio, &KxListLinkDialog::OnKindClicked)
    .onControl(kxm::BN_CLICKED, kWebRadio, &KxListLinkDialog::OnKindClicked)
    .onControl(kxm::BN_CLICKED, kMailRadio, &KxListLinkDialog::OnKindClicked)
    .onControl(kxm::EN_CHANGE, kFileName, &KxListLinkDialog::OnKind)
    .onControl(kxm::EN_CHANGE, kUrl, &KxListLinkDialog::OnKind)
    .onControl(kxm::EN_CHANGE, kRecipient, &KxListLinkDialog::OnKind)
    .onControl(kxm::BN_CLICKED, kFileButton, &KxListLinkDialog::OnFile)
    .onControl(kxm::BN_CLICKED, kRelative, &KxListLinkDialog::OnRelative)
    .onControl(kxm::BN_CLICKED, kWebButton, &KxListLinkDialog::OnWeb);
