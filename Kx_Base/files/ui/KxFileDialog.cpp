// KxFileDialog: initialisation, OK with its name checks, type and encoding boxes, folder moves.
// The favourite and last-folder boxes are in KxFileDialogFolders.cpp.

#include "files/ui/KxFileDialog.h"

#include "files/KxFileAPI.h"
#include "files/KxFileDlgNames.h"
#include "files/KxFileFilter.h"
#include "files/KxFileName.h"
#include "files/KxFolders.h"
#include "files/KxFullName.h"
#include "framework/ui/KxCommandIcons.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxSelComboBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxBeep.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

using namespace kxw;
using namespace kxw::tpl;

// Runs the file dialog for opening, saving and choosing a folder, around the file list m_List.
// ShowFolder moves the list, and ShowListFolder then copies its folder into m_Folder and the
// folder box. The name box and the list update each other, with m_bInNameChange blocking the echo.
// OK first treats the typed text as a possible move to another folder or mask, then turns it into
// m_Folder, m_Name and m_Selection, asks its questions about existing or protected files, and
// closes. Any step that fails leaves the dialog open, and the caller reads the result from
// m_Selection through GetPathName and GetNextPathName.
KXW_REGISTER_RESOURCES(KxFileDialog)
{
    // The list placeholder 1154 is replaced by m_List in OnInitDialog. The encoding row begins at
    // 190 in a dialog 195 units high, so it does not fit as it stands: ShowEncodingRow either
    // grows the window for it or hides it.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(1130, u"Öffne Datei").font(u"Microsoft Sans Serif", 8).size(320, 195)
                    .label(1143, u"&Suchen in:").at(4, 6, 40, 8).dropList(1144, TabStop).at(46, 4, 200, 120)
                    .button(1146, u"..").at(250, 4, 20, 13).button(1147, u"+").at(272, 4, 20, 13)
                    .button(1148, u"?").at(294, 4, 20, 13)
                    .label(1149, u"&Favoriten:").at(4, 22, 40, 8).dropList(1150, TabStop).at(46, 20, 246, 120)
                    .button(1152, u"*").at(294, 20, 20, 13)
                    .label(1164, u"&Letzte:").at(4, 38, 40, 8).dropList(1165, TabStop).at(46, 36, 268, 120)
                    .placeholder(1154, Kind::ListBox).at(4, 54, 312, 98)
                    .label(1155, u"Datei&name:").at(4, 160, 40, 8).edit(1156).at(46, 158, 170, 13)
                    .button(1157, u"View").at(220, 158, 34, 13).defButton(IDOK, u"Ö&ffnen").at(260, 158, 56, 14)
                    .label(1159, u"Datei&typ:").at(4, 176, 40, 8).dropList(1160, TabStop).at(46, 174, 170, 100)
                    .button(1158, u"Edit").at(220, 174, 34, 13).button(IDCANCEL, u"Abbrechen").at(260, 174, 56, 14)
                    .label(1162, u"&Kodierung:").at(4, 192, 40, 8).dropList(1161, TabStop).at(46, 190, 170, 100));
    // These text ids are separate from the control ids, although the numbers overlap: 1143 is the
    // label of the folder box as a control and the caption of the OK button as a text.
    const QString m = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(m, 1130, QStringLiteral("Öffne Datei"));
    r.AddString(m, 1131, QStringLiteral("Speichern unter"));
    r.AddString(m, 1132, QStringLiteral("Alle Dateien (*.*)"));
    r.AddString(m, 1133, QStringLiteral("Ungültiger Dateiname. Bitte neue Eingabe"));
    // In the question texts the parts after the first "|" are the buttons. Their order matters,
    // because the code asks for them by position through IsButton: in 1135 the second button
    // appends, in 1140 the second lifts the write protection.
    r.AddString(m, 1134,
                QStringLiteral("Die Datei %s existiert schon. Darf sie überschrieben werden?|&Ja|&Nein|&Abbrechen"));
    r.AddString(m, 1135, QStringLiteral("Die Datei %s existiert schon.|&Überschreiben|&Daten anhängen|&Abbrechen"));
    r.AddString(m, 1136, QStringLiteral("Die Datei %s existiert schon.|&Überschreiben|&Abbrechen"));
    r.AddString(m, 1137, QStringLiteral("Die Datei %s existiert schon. Geben Sie bitte eine neue Datei an."));
    r.AddString(m, 1138, QStringLiteral("Die Datei %s existiert noch nicht. Neue Datei anlegen?|&Ja|&Nein"));
    r.AddString(m, 1139, QStringLiteral("Die Datei %s existiert nicht. Wählen Sie eine Datei aus der Liste"));
    r.AddString(m, 1140,
                QStringLiteral("Die Datei %s ist schreibgeschützt. |&Andere Datei|Auf&heben|A&bbrechen"));
    r.AddString(m, 1141, QStringLiteral("Die Datei %s konnte nicht korrekt auf Schreibschutz getestet werden "
                                        "(gibt es einen Fremdzugriff?).|&Andere Datei|&Unwichtig"));
    r.AddString(m, 1142, QStringLiteral("&Speichern in"));
    r.AddString(m, 1143, QStringLiteral("&Öffnen"));
    r.AddString(m, 1144, QStringLiteral("&Speichern"));
    // The position of a name is its encoding code, since the row of box 1161 is used directly as
    // m_Encoding. The last name is added to the box only while the selected files differ.
    r.AddString(m, 1148, QStringLiteral("ANSI|UTF-8|UTF-16 LE|UTF-16 BE|DOS|Gemischt"));
    r.AddString(m, 1149, QStringLiteral("Bitte wählen..."));
    r.AddString(m, 1151, QStringLiteral("Ordnerwechsel"));
    r.AddString(m, 1152, QStringLiteral("Datei-Filter"));
    r.AddString(m, 1153, QStringLiteral("Anzeige / Eingabe der Datei"));
    r.AddString(m, 1154, QStringLiteral("Datei ansehen (F3)"));
    r.AddString(m, 1155, QStringLiteral("Datei bearbeiten (F4)"));
    KxCommandIcons::Register(r, m, {{1134, "edit-find"}, {1135, "accessories-text-editor"}});
}

namespace
{
const QString kModuleFileDialog = QStringLiteral("FileDlg");
constexpr unsigned kHelpIdFileDialog = KxFileDialog::kTemplateId;
// The height in dialog units by which the window grows when the encoding row is shown.
constexpr int kEncodingExtraDlu = 15;

QString TextFileDialog(unsigned id)
{
    return kxframework::Text(id, QString());
}

bool Tracing()
{
    KxWinApp* app = KxWinApp::Current();
    return app && IsKxWinApp() && app->GetTraceMode();
}

void Trace(const QString& format, const QString& argument)
{
    if (Tracing())
        KxWinApp::Current()->Trace(format, argument);
}

// Null when no application object exists. Both callers check for it and do without the shared
// current folder.
KxFolders* Folders()
{
    KxWinApp* app = KxWinApp::Current();
    return app ? app->GetFolders() : nullptr;
}

QString WithSeparatorFileDialog(const QString& folder)
{
    // An empty folder stays empty. Adding the separator would turn "no folder" into the root "/".
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString FolderPart(const QString& path)
{
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    // The separator stays on the folder: "/a/b.txt" gives "/a/", and a bare "b.txt" gives an empty
    // string. The last part is cut off even if it is a folder, so a folder path must end with "/"
    // to survive whole.
    return cut < 0 ? QString() : path.left(cut + 1);
}

QString FilePart(const QString& path)
{
    // Without a separator lastIndexOf gives -1, so mid starts at 0 and the whole text is the name.
    // A path ending with "/" gives an empty name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

/// Answer of a QueryBox: 1 first button, -2.. the others, 2 closed.
bool IsButton(std::int64_t answer, int button)
{
    // The second button answers -2, while a closed box answers 2. Comparing with the plain button
    // number would take closing the box for the second button.
    return button == 1 ? answer == 1 : answer == -button;
}
} // namespace

// Type box 1160 is bound twice: a finished pick goes to OnFilterChanged, a mere change of row to
// OnFilterKeyed. Double click and item change of the list share OnListNotify, which tells them
// apart by the code.
KXW_MAP(KxFileDialog, KxDialog)
    .onCommand(1146, &KxFileDialog::OnUpDir)
    .onCommand(1142, &KxFileDialog::OnUpTop)
    .onCommand(1147, &KxFileDialog::OnMkDir)
    .onCommand(1152, &KxFileDialog::OnFavAdd)
    .onControl(kxm::CBN_SELENDOK, 1144, &KxFileDialog::OnFolderBox)
    .onControl(kxm::CBN_SELENDOK, 1160, &KxFileDialog::OnFilterChanged)
    .onControl(kxm::CBN_SELCHANGE, 1160, &KxFileDialog::OnFilterKeyed)
    .onControl(kxm::CBN_SELENDOK, 1161, &KxFileDialog::OnEncodingChanged)
    .on(kxm::SelComboChosen, &KxFileDialog::OnComboSelected)
    .on(kxm::ComboOpened, &KxFileDialog::OnComboDropDown)
    .on(kxm::ComboClosed, &KxFileDialog::OnComboClosed)
    .onControl(kxm::EN_CHANGE, 1156, &KxFileDialog::OnNameChange)
    .onNotify(1154, kxm::NM_DBLCLK, &KxFileDialog::OnListNotify)
    .onNotify(1154, kxm::LVN_ITEMCHANGED, &KxFileDialog::OnListNotify)
    .onUpdateUI(IDOK, &KxFileDialog::OnUpdateOK)
    .onUpdateUI(1146, &KxFileDialog::OnUpdateUp)
    .onUpdateUI(1161, &KxFileDialog::OnUpdateEncoding);

// Stores the arguments and touches no control. Members such as m_pTitle or m_nFilterIndex can
// still be set until DoModal, as ChooseTyped does.
KxFileDialog::KxFileDialog(int open, const QString& defExt, const QString& fileName, unsigned flags,
                           const QString& filter, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_InitName(fileName), m_bOpen(open), m_pDefExt(defExt), m_Flags(flags),
      m_pFilter(filter)
{
}

// Wraps the dialog for a fixed list of types, each a description and a pattern. path and row are
// input and output, and both stay as they were when the user cancels or no path results.
bool KxFileDialog::ChooseTyped(bool save, const QString& title, const QList<QPair<QString, QString>>& types,
                               QString& path, int& row)
{
    QString filter;
    for (const QPair<QString, QString>& type : types)
        filter += type.first + u'|' + type.second + u'|';
    KxFileDialog dialog(save ? 0 : 1, QString(), path, save ? kOverwritePrompt : kFileMustExist, filter, nullptr);
    dialog.m_pTitle = title;
    dialog.m_bAllFiles = 0;
    // row counts from 0, m_nFilterIndex from 1: with three types row 2 becomes 3, and a row of 7
    // is first limited to 2. The inner max keeps the upper limit at 0 for an empty list, as
    // std::clamp must not get an upper limit below the lower one.
    dialog.m_nFilterIndex = std::clamp(row, 0, std::max(0, int(types.size()) - 1)) + 1;
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty()) return false;
    path = dialog.GetPathName();
    // Without a filter of the user's own the index counts the rows from 1.
    row = std::clamp(dialog.m_nFilterIndex - 1, 0, std::max(0, int(types.size()) - 1));
    return true;
}

// Puts back the current folder that ShowStartFolder remembered, after OK as well as after cancel.
// m_StartFolder is still empty if the dialog was never initialised, and then nothing is restored.
KxFileDialog::~KxFileDialog()
{
    KxFolders* folders = Folders();
    if (!folders || m_StartFolder.isEmpty())
        return;
    folders->SetCurrentDir(m_StartFolder, 0);
    folders->SetCurrentDir(m_StartFolder, 1);
}

// Gives the first selected path, or an empty string without a selection. A positive maxLength
// shorter than the path gives a shortened form, which is meant for display and not for opening the
// file.
QString KxFileDialog::GetPathName(int maxLength) const
{
    const QString path = KxFileDlgNames::SplitSelection(m_Selection).value(0);
    if (maxLength <= 0 || maxLength >= path.size())
        return path;
    return KxFullName(path).GetName(maxLength);
}

QString KxFileDialog::GetNextPathName(unsigned& position, int skipFolders) const
{
    // position is the caller's own cursor and is passed by reference, so the dialog keeps no state
    // of the walk through the selection.
    return KxFileDlgNames::NextPathName(m_Selection, m_nSelected, position, skipFolders);
}

// ---- initialisation ----------------------------------------------------------------------------------

void KxFileDialog::LoadSettings()
{
    // The defaults come first, so that a value with no stored setting keeps them. The calls with a
    // name and a variable list what belongs to the settings, and the call with the section name
    // closes the list. SaveSettings names no variables itself and relies on this list.
    m_nWidth = xPixel(320);
    m_nHeight = yPixel(195);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    // Choosing a folder has a section of its own and keeps just the window size there. The list
    // style is fixed at 2, and favourites and last folders are left out.
    if (m_bFolderMode) {
        m_nListStyle = 2;
        LoadINI(1, QStringLiteral("FolderDlg"));
        return;
    }
    // Read before the application's favourites key, which goes into the same variable: a value
    // stored under that key takes the place of this one.
    if (m_pPersist)
        m_pPersist->LoadKey(1, QStringLiteral("FileDlg"), QStringLiteral("FAVORTELA"), &m_Favorites);
    LoadINI(QStringLiteral("LISTSTYLE"), &m_nListStyle);
    LoadINI(QStringLiteral("LISTSORT"), &m_nListSort);
    for (int i = 0; i < 4; ++i)
        LoadINI(QStringLiteral("LISTCOL%1").arg(i + 1), &m_nListCol[i]);
    if (KxWinApp* app = KxWinApp::Current()) {
        const QString favKey = app->GetFavouritesKey();
        const QString lastKey = app->GetLastFoldersKey();
        if (!favKey.isEmpty())
            LoadINI(favKey, &m_Favorites);
        if (!lastKey.isEmpty())
            LoadINI(lastKey, &m_Last);
    }
    LoadINI(1, QStringLiteral("FileDlg"));
}

void KxFileDialog::SaveSettings()
{
    // Client sizes, as SetSize takes them: the frame does not add up from opening to opening.
    const QRect client = GetClientRect();
    m_nWidth = client.width();
    // The part grown by GrowForRow is left out, because the next opening adds it again. With 30
    // extra pixels a client height of 400 is stored as 370. Stored as 400, the window would become
    // 30 pixels taller each time.
    m_nHeight = client.height() - m_nExtraHeight;
    m_nListStyle = m_List.GetListStyle();
    // A column the list does not have is stored as 0. A 0 for the first column makes OnInitDialog
    // leave the widths alone.
    for (int i = 0; i < 4; ++i)
        m_nListCol[i] = m_List.GetColumnCount() > i ? m_List.GetColumnWidth(i) : 0;
    // The favourites may have changed while the dialog was open, so they are fetched back before
    // saving.
    if (!m_bFolderMode)
        m_Favorites = GetFavorites();
    SaveINI(1);
}

void KxFileDialog::AddBands()
{
    // One entry for each row of the dialog, from top to bottom. The list's row alone has kind 2,
    // and in each row the wide control has mode 2 while labels and buttons have 0. A control added
    // to the template needs an entry here to take part in resizing.
    const struct
    {
        int kind;
        std::vector<std::pair<unsigned, int>> ctrls;
    } bands[] = {
        {0, {{1143, 0}, {1144, 2}, {1146, 0}, {1147, 0}, {1148, 0}}},
        {0, {{1149, 0}, {1150, 2}, {1152, 0}}},
        {0, {{1164, 0}, {1165, 2}}},
        {2, {{1154, 2}}},
        {0, {{1155, 0}, {1156, 2}, {1157, 0}, {IDOK, 0}}},
        {0, {{1159, 0}, {1160, 2}, {1158, 0}, {IDCANCEL, 0}}},
        {0, {{1162, 0}, {1161, 2}}},
    };
    for (const auto& band : bands) {
        const int index = AddResizingBand(band.kind);
        for (const auto& [id, mode] : band.ctrls)
            AddResizingCtrl(index, id, mode);
    }
}

bool KxFileDialog::OnInitDialog()
{
    // The settings come first, because the window size, the column widths and the folder boxes
    // below are built from them. The list replaces its placeholder before AddBands registers id
    // 1154.
    LoadSettings();
    ReplaceControl(1154, &m_List);
    AddBands();
    KxDialog::OnInitDialog();
    // The mode overrules the caller's flags: opening demands an existing file, saving gives up
    // multiple selection and goes through the write test of TestReadOnly.
    if (m_bOpen) {
        m_Flags |= kFileMustExist;
    } else {
        m_Flags &= ~kAllowMultiSelect;
        m_Flags |= kNoReadOnlyReturn;
    }
    if (!m_pDefExt.isEmpty() && Tracing())
        KxWinApp::Current()->Trace(QStringLiteral("FileDlg.OnInitDialog: DefExt currently not supported"));
    // Must run before the start name is settled, since it sets the m_TypePattern that stands in
    // for a missing name.
    BuildTypeBox();
    // A file to open that is missing or has size 0 is not kept as the start name. Its folder is
    // still used, unless a folder has been given already, and the type pattern becomes the name.
    // When saving, a name that does not exist yet is kept.
    if (m_InitName.isEmpty() || (m_bOpen && KxFileAPI::SizeOf(m_InitName) < 0.5)) {
        if (!m_InitName.isEmpty() && m_pInitialDir.isEmpty() && m_Folder.isEmpty())
            m_pInitialDir = FolderPart(m_InitName);
        m_InitName = m_TypePattern;
    }
    SetSize(m_nWidth, m_nHeight);
    SetWindowText(!m_pTitle.isEmpty() ? m_pTitle : TextFileDialog(m_bOpen ? 1130 : 1131));
    if (!m_bOpen)
        SetTextOf(1143, 1142u);
    SetTextOf(IDOK, m_bOpen ? 1143u : 1144u);
    // Set before the start folder is shown, so that the first listing is already filtered.
    m_List.SetFileFilter(m_TypePattern, 0);
    for (int i = 0; i < 4 && m_nListCol[0] != 0; ++i) {
        if (m_List.GetColumnCount() > i)
            m_List.SetColumnWidth(i, m_nListCol[i]);
    }
    ShowStartFolder();
    // Covers folders the list shows later. For the start folder ShowFolder has already called
    // ShowListFolder.
    m_List.SetFolderShownHandler([this] { ShowListFolder(); });
    m_List.SetListStyle(m_nListStyle);
    if (!m_bFolderMode) {
        CreateFolderBoxes();
        SetFavorites(m_Favorites);
        SetLast(m_Last);
    }
    ShowButtonPictures();
    ShowEncodingRow();
    // Opening starts in the list, saving in the name box. The method returns false because the
    // focus has been placed here.
    GotoDlgCtrl(m_bOpen ? 1154 : 1156, 0);
    return false;
}

void KxFileDialog::ShowButtonPictures()
{
    // 1134 and 1135 are icon ids here, registered with the resources, and not the questions that
    // have the same numbers as texts.
    KxCommandIcons::PutOnButton(GetDlgItem(1157), 1134, TextFileDialog(1154));
    KxCommandIcons::PutOnButton(GetDlgItem(1158), 1135, TextFileDialog(1155));
    // Pairs of control id and text id for the tooltips.
    const std::pair<int, unsigned> tips[] = {{1144, 1151}, {1160, 1152}, {1156, 1153}};
    for (const auto& [id, tip] : tips)
        if (kxw::Wnd* control = GetDlgItem(id))
            control->GetWidget()->setToolTip(TextFileDialog(tip));
}

void KxFileDialog::GrowForRow(int dlu)
{
    // The growth is added up in m_nExtraHeight so that SaveSettings can take it off again.
    const int extra = yPixel(dlu);
    m_nExtraHeight += extra;
    // The bands share the height without the grown part: the rows stay where the template has them, the last
    // one stands in the grown part.
    m_sizeBands.m_nBandHeightReserve += extra;
    // Starts from the current client size, not from m_nHeight. The reserve has to be raised before
    // this resize, so that the layout already counts with it.
    const QRect client = GetClientRect();
    SetSize(client.width(), client.height() + extra);
}

void KxFileDialog::BuildTypeBox()
{
    // The user filter is a counted UTF-16 buffer. Its length is passed along, so zero characters
    // inside it do not end the text.
    QString user;
    if (m_pUserFilter && m_nUserFilter > 0)
        user = QString::fromUtf16(m_pUserFilter, m_nUserFilter);
    m_pTypes = std::make_unique<KxFileTypeList>(m_pFilter, user, m_bAllFiles, TextFileDialog(1132));
    auto* box = GetDlgItemAs<ComboBox>(1160);
    if (!box)
        return;
    for (const QString& description : m_pTypes->Descriptions())
        box->AddString(description);
    // m_nFilterIndex is the caller's numbering and row the position in the box. RowOfIndex and, in
    // OnFilterChanged, IndexOfRow translate between them.
    const int row = m_pTypes->RowOfIndex(m_nFilterIndex);
    box->SetCurSel(row);
    m_TypePattern = m_pTypes->Pattern(row);
}

void KxFileDialog::ShowStartFolder()
{
    KxFolders* folders = Folders();
    // Remembered for the destructor, which restores it. Without a folder object the process's
    // working directory serves instead.
    m_StartFolder = folders ? folders->GetCurrentDir(0, 1) : WithSeparatorFileDialog(QDir::currentPath());
    // Names without a folder are completed in the active document's folder, where the user works.
    const KxWinApp* app = KxWinApp::Current();
    const QString documentFolder = app ? app->GetDocumentFolder() : QString();
    // A document folder that no longer exists is passed over in favour of the current folder.
    QString start = documentFolder.isEmpty() || !QFileInfo(documentFolder).isDir() ? m_StartFolder : documentFolder;
    // Each part is resolved against the folder reached so far: a relative one is appended, an
    // absolute one replaces it. From "/home/u/" an initial folder "/data" leads to "/data/", and a
    // buffer name "b.txt" then to "/data/b.txt". The separator is added to the initial folder
    // because FolderPart would otherwise cut "/data" down to "/".
    for (const QString& part : {m_InitName, FolderPart(m_pInitialDir.isEmpty() ? QString() : WithSeparatorFileDialog(m_pInitialDir)),
                                m_pFileBuffer ? QString::fromUtf16(m_pFileBuffer) : QString()}) {
        if (!part.isEmpty())
            start = QDir(FolderPart(start)).filePath(part);
    }
    m_Folder = FolderPart(start);
    m_Name = FilePart(start);
    ShowFolder(m_Folder, m_Name);
    // If the list found the file, its own spelling of the name is taken over.
    if (!m_bFolderMode && m_List.IsFocusFile())
        m_Name = m_List.GetFocusName();
    if (!m_bOpen)
        AdaptExtension();
    // In folder mode the name box shows the folder that OK chooses.
    SetTextOf(1156, m_bFolderMode ? m_Folder : m_Name);
}

void KxFileDialog::ShowEncodingRow()
{
    // A negative m_Encoding means that the caller wants no encoding choice. The row is hidden and
    // the window keeps its height.
    if (m_Encoding < 0) {
        for (int id : {1161, 1162}) {
            if (Ctrl* ctrl = GetDlgItem(id))
                ctrl->ShowWindow(kxm::SW_HIDE);
        }
        return;
    }
    GrowForRow(kEncodingExtraDlu);
    auto* box = GetDlgItemAs<ComboBox>(1161);
    if (!box)
        return;
    FillEncodingBox(*box, KxEncDos);
    int encoding = m_Encoding;
    // When opening, the encoding found in the focused file takes the place of the caller's.
    if (m_bOpen && m_List.IsFocusFile()) {
        encoding = EncodingOfFile(m_List.GetFolderName(1) + m_List.GetFocusName());
        m_FileEncoding = encoding;
    }
    // Codes outside 0 to 4 fall back to row 0. m_Encoding is read back from the box, so that it
    // names what the user sees.
    box->SetCurSel(encoding >= 0 && encoding <= 4 ? encoding : 0);
    m_Encoding = box->GetCurSel();
    if (m_bFixEncoding)
        box->EnableWindow(false);
}

void KxFileDialog::FillEncodingBox(ComboBox& box, int lastCode)
{
    // The number of rows tells whether the box already has the wanted content: with a lastCode of
    // 4 it has five rows. Refilling empties the box and loses its row, so callers set the
    // selection afterwards.
    if (box.GetCount() == lastCode + 1)
        return;
    box.ResetContent();
    const QStringList names = TextFileDialog(1148).split(QLatin1Char('|'));
    for (int i = 0; i <= lastCode && i < names.size(); ++i)
        box.AddString(names.at(i));
}

void KxFileDialog::OnUpdateEncoding(CmdUI*)
{
    // While the user picks files, the box names their encoding ("Gemischt" when they differ).
    auto* box = GetDlgItemAs<ComboBox>(1161);
    // The box follows the files just while the focus is in the list. Otherwise this update would
    // overwrite an encoding that the user is choosing in the box itself.
    const QWidget* list = m_List.GetWidget();
    const QWidget* focus = list ? list->window()->focusWidget() : nullptr;
    if (!m_bOpen || m_bFixEncoding || !box || !box->IsWindowVisible() || !focus ||
        (focus != list && !list->isAncestorOf(focus)))
        return;
    QStringList selection = m_List.GetSelPaths(0);
    // The focused file goes last, as an empty string when the focus is not on a file.
    // EncodingOfSelection relies on that place, and a move of the focus alone also counts as a
    // change this way.
    selection.append(m_List.IsFocusFile() ? m_List.GetFolderName(1) + m_List.GetFocusName() : QString());
    // Detecting an encoding looks at the files, so it is repeated only when selection or focus has
    // changed and not at each update.
    if (selection != m_EncodingSelection) {
        m_EncodingSelection = selection;
        m_SelectionEncoding = EncodingOfSelection(selection);
    }
    if (m_SelectionEncoding < 0)
        return;
    FillEncodingBox(*box, m_SelectionEncoding == KxEncMixed ? KxEncMixed : KxEncDos);
    box->SetCurSel(m_SelectionEncoding);
    m_Encoding = m_SelectionEncoding;
    // While the selection is mixed, m_FileEncoding keeps the last encoding that a single code
    // could name.
    if (m_SelectionEncoding != KxEncMixed)
        m_FileEncoding = m_SelectionEncoding;
}

// The last entry is the focused file, the ones before it are the selection. Codes 1, 1 and 4 in
// the selection give KxEncMixed at the third file. If the selection agrees, the focused file
// decides, and without one the common code does. -1 means that there was no file to look at.
int KxFileDialog::EncodingOfSelection(const QStringList& selectionAndFocus) const
{
    const QString focused = selectionAndFocus.last();
    int common = -1;
    for (qsizetype i = 0; i + 1 < selectionAndFocus.size(); ++i) {
        const int encoding = EncodingOfFile(selectionAndFocus.at(i));
        if (common >= 0 && encoding != common)
            return KxEncMixed;
        common = encoding;
    }
    const int encoding = focused.isEmpty() ? common : EncodingOfFile(focused);
    // Codes above KxEncDos have no row of their own for a single file and are shown as ANSI.
    return encoding > KxEncDos ? KxEncAnsi : encoding;
}

int KxFileDialog::EncodingOfFile(const QString& path) const
{
    return m_bDetectUtf8 ? GetTextFileEncoding(path) : GetFileEncoding(path);
}

// ---- folders -----------------------------------------------------------------------------------------

void KxFileDialog::ShowFolder(const QString& folder, const QString& select)
{
    // If the list does not take the folder, m_Folder and the folder box keep their values.
    if (m_List.SetFolder(folder, select))
        ShowListFolder();
}

void KxFileDialog::ShowListFolder()
{
    // GetFolderName(1) ends with the separator, as names are appended to it directly throughout
    // this class.
    m_Folder = m_List.GetFolderName(1);
    auto* box = GetDlgItemAs<ComboBox>(1144);
    if (!box)
        return;
    box->ResetContent();
    QString path = m_List.GetFolderName(0);
    // Fills the box with the folder and its parents: "/a/b" gives "/a/b", "/a" and "/". The root
    // is its own parent, and that ends the loop. Row 0 is thus the folder shown.
    while (!path.isEmpty()) {
        box->AddString(path);
        const QString parent = QFileInfo(path).absolutePath();
        path = parent == path ? QString() : parent;
    }
    box->SetCurSel(0);
}

QString KxFileDialog::ComposeWithFolder(const QString& name) const
{
    // An absolute name stands for itself, a relative one starts at the list's folder: "../x.txt"
    // in "/a/b/" gives "/a/x.txt". cleanPath also removes a separator at the end, which
    // GetFileNames has to restore in folder mode.
    return QDir::cleanPath(QDir(m_List.GetFolderName(1)).filePath(name));
}

int KxFileDialog::AccessFolder(int newTest)
{
    // The answer is kept for the folder last tested, because OnUpdateOK asks at each update of the
    // button. A nonzero newTest forces a fresh look at the disk.
    if (newTest || m_Folder != m_TestedFolder) {
        m_TestedFolder = m_Folder;
        m_bTestedAccess = KxFileAPI::IsDirectory(m_Folder);
    }
    return m_bTestedAccess;
}

void KxFileDialog::OnFolderBox()
{
    auto* box = GetDlgItemAs<ComboBox>(1144);
    if (box && box->GetCurSel() >= 0)
        ShowFolder(box->GetLBText(box->GetCurSel()));
}

void KxFileDialog::OnUpDir()
{
    m_List.GotoUpFolder(0);
    // The list has already moved. Showing its folder and focus once more brings m_Folder and the
    // folder box into line.
    ShowFolder(m_List.GetFolderName(1), m_List.GetFocusName());
}

void KxFileDialog::OnUpTop()
{
    m_List.GotoUpFolder(1);
    ShowFolder(m_List.GetFolderName(1));
}

void KxFileDialog::OnMkDir()
{
    // The new folder's name is taken from the name box. Masks such as "*.txt" are refused like
    // invalid names.
    const QString name = GetTextOf(1156).trimmed();
    if (!KxFileName(name, 0).IsValid() || KxFileName(name).IsMask()) {
        QueryBox(kModuleFileDialog, kHelpIdFileDialog, 1090, 1, 1133u);
        return;
    }
    const QString folder = m_List.GetFolderName(1) + name;
    if (KxFileAPI::CreateFolder(folder, 1, KxFeedback::Default()))
        ShowFolder(folder);
}

void KxFileDialog::OnUpdateUp(CmdUI* ui)
{
    ui->Enable(m_List.CanGotoUpFolder() != 0);
}

void KxFileDialog::OnUpdateOK(CmdUI* ui)
{
    bool on = AccessFolder(0) != 0;
    // A name is required just for saving. When opening, the selection in the list can stand in for
    // it, and in folder mode the folder itself is the result.
    if (on && !m_bOpen && !m_bFolderMode)
        on = !GetTextOf(1156).trimmed().isEmpty();
    ui->Enable(on);
}

// ---- name box and list -------------------------------------------------------------------------------

void KxFileDialog::OnNameChange()
{
    // Selecting in the list notifies OnListNotify, which writes to the name box, which ends up
    // here again. The flag breaks this circle in both directions.
    if (m_bInNameChange)
        return;
    const QString text = GetTextOf(1156);
    // Code that sets the box assigns m_Name first, so its own change is recognised here and
    // ignored. A difference in case alone does not count as a change.
    if (text.compare(m_Name, Qt::CaseInsensitive) == 0)
        return;
    m_Name = text;
    m_bInNameChange = 1;
    // Up to three characters go to the list as the start of a search. Longer text goes to
    // SelectTypedFile, which acts when it names an existing file.
    if (text.size() <= 3 && KxFileName(text, 0).IsValid())
        m_List.SelectListItem(text);
    else
        SelectTypedFile(text);
    m_bInNameChange = 0;
}

void KxFileDialog::SelectTypedFile(const QString& text)
{
    // A name or path typed in full selects its file in the list, in the file's own folder, so that OK takes it.
    QString name;
    int quoted = 0;
    // Works for opening files alone. ParseName must come before the mask test, because it fills
    // name.
    if (!m_bOpen || m_bFolderMode || !KxFileDlgNames::ParseName(text, &name, &quoted) || KxFileName(name).IsMask())
        return;
    const QString path = ComposeWithFolder(name);
    if (!QFileInfo(path).isFile())
        return;
    // With the list in "/home/" a typed "/tmp/a.txt" moves it to "/tmp/" and leaves "a.txt" in the
    // box.
    if (!KxFileAPI::IsEqualDir(FolderPart(path), m_List.GetFolderName(1))) {
        // The list moves to the file's folder; the name box keeps the name that the folder now completes.
        ShowFolder(FolderPart(path), FilePart(path));
        m_Name = FilePart(path);
        SetTextOf(1156, m_Name);
    }
    // CollectOpenNames refuses an empty selection, so a typed file has to be selected here for OK
    // to accept it.
    m_List.SelectNames({FilePart(path)});
}

void KxFileDialog::OnListNotify(NMHDR* hdr, LRESULT*)
{
    if (m_bInNameChange)
        return;
    const QString focused = m_List.GetFocusName();
    if (hdr->code == kxm::NM_DBLCLK) {
        if (focused.isEmpty())
            return;
        // A double click on a folder enters it. On a file it first puts the name into the box,
        // because OnOK starts from the text there.
        if (!m_List.IsFocusFile()) {
            ShowFolder(m_List.GetFolderName(1) + focused);
            return;
        }
        m_Name = focused;
        SetTextOf(1156, m_Name);
        OnOK();
        return;
    }
    // Stops OnNameChange from taking the text set below, such as "3 Dateien", for a typed name.
    m_bInNameChange = 1;
    if (m_bFolderMode) {
        SetTextOf(1156, m_List.GetFolderName(1));
    } else if (m_bOpen && (m_Flags & kAllowMultiSelect) && m_List.CountSelFileItems() > 1) {
        // The box shows a count and m_Name stays as it was. On OK CollectOpenNames takes the paths
        // from the list and not from this text.
        m_nSelected = m_List.CountSelFileItems();
        SetTextOf(1156, QStringLiteral("%1 Dateien").arg(m_nSelected));
    } else if (m_List.IsFocusFile()) {
        m_Name = focused;
        SetTextOf(1156, m_Name);
    }
    m_bInNameChange = 0;
}

// ---- type and encoding -------------------------------------------------------------------------------

void KxFileDialog::OnFilterChanged()
{
    auto* box = GetDlgItemAs<ComboBox>(1160);
    if (!box || box->GetCurSel() < 0)
        return;
    const int row = box->GetCurSel();
    m_nFilterIndex = m_pTypes->IndexOfRow(row);
    m_TypePattern = m_pTypes->Pattern(row);
    // When opening, the new pattern replaces the name in the box. It is written after ShowFolder,
    // because notifications of the list can write to the box as well.
    if (m_bOpen) {
        m_List.SetFileFilter(m_TypePattern, 0);
        m_Name = m_TypePattern;
        ShowFolder(m_Folder);
        SetTextOf(1156, m_Name);
        return;
    }
    // When saving, the typed name is kept and just its extension follows the type. It is read
    // before the list is filled again, which could change the box.
    m_Name = GetTextOf(1156);
    m_List.SetFileFilter(m_TypePattern, 0);
    ShowFolder(m_Folder);
    AdaptExtension();
    SetTextOf(1156, m_Name);
    GotoDlgCtrl(1156, 0);
    Trace(QStringLiteral("FileDlg.OnFilterChanged: m_Name=%s"), m_Name);
}

void KxFileDialog::OnFilterKeyed()
{
    // An arrow key on the closed list changes the row without ending a pick; after a pick the row is taken already.
    auto* box = GetDlgItemAs<ComboBox>(1160);
    // The row is translated to the caller's numbering first, since m_nFilterIndex is kept in it.
    if (!box || box->GetCurSel() < 0 || m_pTypes->IndexOfRow(box->GetCurSel()) == m_nFilterIndex) return;
    OnFilterChanged();
}

void KxFileDialog::AdaptExtension()
{
    // A pattern without a definite extension leaves the name as it is.
    if (KxFileFilter(m_TypePattern).GetExtension().isEmpty())
        return;
    m_List.SetFileFilter(m_TypePattern, 1);
    // Changes m_Name alone. Both callers write it to the name box afterwards.
    m_Name = KxFileDlgNames::ReplaceExtension(m_Name, m_TypePattern);
    m_List.SelectNames({m_Name});
    Trace(QStringLiteral("FileDlg.AdaptExtension: m_Name=%s"), m_Name);
}

void KxFileDialog::OnEncodingChanged()
{
    // m_FileEncoding is not touched, so the encoding found in the file stays known beside the one
    // the user chose.
    if (auto* box = GetDlgItemAs<ComboBox>(1161))
        m_Encoding = box->GetCurSel();
}

// ---- OK ----------------------------------------------------------------------------------------------

int KxFileDialog::RedisplayList()
{
    // Decides whether OK meant "go there" and not "take this": 1 means the list has moved or been
    // filtered and the dialog stays open, 0 lets OnOK go on. Quoted text is taken literally and is
    // not treated as a move.
    QString text = GetTextOf(1156).trimmed();
    if (text.startsWith(QLatin1Char('"')) || text.isEmpty())
        return 0;
    if (QFileInfo(ComposeWithFolder(text)).isFile())
        return 0;
    if (QFileInfo(ComposeWithFolder(text)).isDir()) {
        if (m_bFolderMode)
            return 0;
        text = WithSeparatorFileDialog(text) + m_TypePattern;
    }
    const QString composed = ComposeWithFolder(text);
    const QString file = FilePart(composed);
    QString folder = FolderPart(composed);
    const bool mask = KxFileName(file).IsMask();
    // Comes into play when the type pattern is empty: the text is then just "sub/", which
    // ComposeWithFolder reduces to the path of the folder itself.
    const bool intoFolder = QFileInfo(composed).isDir();
    bool redisplay = false;
    if (mask) {
        // A typed mask becomes the current filter, independent of the rows of the type box.
        m_TypePattern = file;
        m_List.SetFileFilter(m_TypePattern, 0);
        redisplay = true;
    } else {
        m_Name = file;
    }
    if (intoFolder)
        folder = WithSeparatorFileDialog(composed);
    // A different folder that exists is shown first, even if a plain file name follows it.
    if (QFileInfo(folder).isDir() && !KxFileAPI::IsEqualDir(folder, m_Folder))
        redisplay = true;
    if (!redisplay)
        return 0;
    m_Folder = folder;
    ShowFolder(m_Folder);
    // A file name typed with a folder ("sub/plan") stays in the name box for the next OK.
    if (mask || intoFolder)
        m_Name = m_TypePattern;
    SetTextOf(1156, m_Name);
    return 1;
}

int KxFileDialog::GetFileNames()
{
    QString name;
    int quoted = 0;
    m_Folder = m_List.GetFolderName(1);
    if (!KxFileDlgNames::ParseName(GetTextOf(1156), &name, &quoted))
        return 0;
    m_Name = name;
    const QString fullPath = ComposeWithFolder(name);
    if (m_bFolderMode) {
        // A folder typed or shown with its separator is the folder itself, not its parent.
        const QString folderPath = IsDirSeparator(name.back()) ? WithSeparatorFileDialog(fullPath) : fullPath;
        // For "/a/b/" the folder becomes "/a/b/" and the name stays empty. Without the restored
        // separator it would be "/a/" with the name "b".
        m_Folder = FolderPart(folderPath);
        m_Name = FilePart(folderPath);
        return KxFileAPI::IsDirectory(m_Folder);
    }
    const int collected = m_bOpen ? CollectOpenNames(fullPath) : CollectSaveNames(fullPath, name, quoted);
    // The folder is tested after the names are collected, because CollectSaveNames can move
    // m_Folder to a folder typed with the name.
    return collected && KxFileAPI::IsDirectory(m_Folder);
}

int KxFileDialog::CollectOpenNames(const QString& fullPath)
{
    // The list's selection decides what is opened. Without a selected file OK has no effect.
    const int selected = m_List.CountSelFileItems();
    if (selected == 0)
        return 0;
    if (selected > 1 && (m_Flags & kAllowMultiSelect)) {
        const QStringList paths = m_List.GetSelPaths(m_bFilesOnly ? 0 : 1);
        m_Selection = KxFileDlgNames::JoinSelection(paths) + QChar(0);
        // Counted from the paths and not taken from selected, which counts files alone, while
        // GetSelPaths is asked differently depending on m_bFilesOnly.
        m_nSelected = int(paths.size());
        return 1;
    }
    // Several files are selected where one is allowed. The selection is reduced to the file named
    // in the box, with a beep, and the user has to confirm again.
    if (selected > 1) {
        m_List.SelectNames({FilePart(fullPath)});
        kxw::Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
        return 0;
    }
    m_Selection = KxFileDlgNames::JoinSelection({fullPath});
    m_nSelected = 1;
    return 1;
}

int KxFileDialog::CollectSaveNames(const QString& fullPath, const QString& name, int quoted)
{
    if (m_List.GetSelPaths(1).size() > 1)
        return 0;
    // Just the last part of the path is checked, before an extension is added to it.
    if (!KxFileName(FilePart(fullPath), 0).IsValid() || KxFileName(FilePart(fullPath)).IsMask()) {
        QueryBox(kModuleFileDialog, kHelpIdFileDialog, 1090, 1, 1133u);
        return 0;
    }
    QString target = fullPath;
    // A quoted name is used exactly as typed. Any other is completed from the type pattern first,
    // and folder and name are then taken from the completed path.
    if (!quoted)
        target = ComposeWithFolder(KxFileDlgNames::CompleteSaveName(name, m_TypePattern));
    m_Folder = FolderPart(target);
    m_Name = FilePart(target);
    m_Selection = KxFileDlgNames::JoinSelection({target});
    m_nSelected = 1;
    return 1;
}

int KxFileDialog::CheckFilesExist()
{
    // Stops at the first missing file and names it. The dialog stays open with the selection
    // unchanged.
    for (const QString& path : KxFileDlgNames::SplitSelection(m_Selection)) {
        if (!QFileInfo::exists(path)) {
            QueryBox(kModuleFileDialog, kHelpIdFileDialog, 1090, 0, 1139u, path);
            return 0;
        }
    }
    return 1;
}

int KxFileDialog::CheckFileSave()
{
    const QString path = GetPathName();
    // A missing file and one of size 0 are treated alike: there is no content to overwrite, so a
    // question comes only with kCreatePrompt.
    if (KxFileAPI::SizeOf(path) < 0.5) {
        if (!(m_Flags & kCreatePrompt)) {
            m_SaveMode = kSaveOverwrite;
            return 1;
        }
        if (!IsButton(QueryBox(kModuleFileDialog, kHelpIdFileDialog, 1075, 0, 1138u, m_Name), 1))
            return 0;
        m_SaveMode = kSaveOverwrite;
        return 1;
    }
    std::int64_t answer = 0;
    // m_ExistMode chooses the question: 0 asks just with kOverwritePrompt, 1 and 2 also offer to
    // append, 3 offers to overwrite or cancel, and other values refuse an existing file outright.
    // m_SaveMode tells the caller what was agreed.
    switch (m_ExistMode) {
    case 0:
        if (!(m_Flags & kOverwritePrompt))
            return 1;
        answer = QueryBox(kModuleFileDialog, kHelpIdFileDialog, 1075, 0, 1134u, m_Name);
        break;
    case 1:
    case 2:
        answer = QueryBox(kModuleFileDialog, kHelpIdFileDialog, 1075, 0, 1135u, m_Name);
        if (IsButton(answer, 2)) {
            m_SaveMode = kSaveAppend;
            return 1;
        }
        break;
    case 3:
        answer = QueryBox(kModuleFileDialog, kHelpIdFileDialog, 1075, 0, 1136u, m_Name);
        break;
    default:
        QueryBox(kModuleFileDialog, kHelpIdFileDialog, 1075, 0, 1137u, m_Name);
        return 0;
    }
    // The other buttons and a closed box all lead back to the dialog. For modes 1 and 2 the append
    // button has already been dealt with above.
    if (!IsButton(answer, 1))
        return 0;
    m_SaveMode = kSaveOverwrite;
    return 1;
}

int KxFileDialog::TestReadOnly()
{
    // When saving, OnInitDialog has set this flag, so the test takes place. When opening, it
    // depends on the caller.
    if (!(m_Flags & kNoReadOnlyReturn))
        return 1;
    const QString path = GetPathName();
    const int result = KxFileDlgNames::TestFile(path, (m_Flags & kNoTestFileCreate) ? 1 : 0);
    if (result == 1) {
        const std::int64_t answer = QueryBox(kModuleFileDialog, kHelpIdFileDialog, 1090, 1, 1140u, path);
        // Continues just when the user chose to lift the write protection and that succeeded.
        // Otherwise the dialog stays open for another file.
        return IsButton(answer, 2) && KxFileAPI::SetReadOnly(path, 0, 0, KxFeedback::Default()) ? 1 : 0;
    }
    // A negative result means the test itself failed. The second button lets the user go on
    // regardless.
    if (result < 0)
        return IsButton(QueryBox(kModuleFileDialog, kHelpIdFileDialog, 1090, 1, 1141u, path), 2) ? 1 : 0;
    return 1;
}

void KxFileDialog::OnOK()
{
    // Comes first, so that masks and folder names never reach the file checks below.
    if (RedisplayList())
        return;
    if (!GetFileNames())
        return;
    if (!m_bFolderMode) {
        // The questions about existence come before the write test, so a user who declines to
        // overwrite is not asked about write protection too.
        if (m_bOpen ? !CheckFilesExist() : !CheckFileSave())
            return;
        if (!TestReadOnly())
            return;
        // The caller's buffer is filled just when the text and its closing zero leave room to
        // spare: 10 characters need a buffer of at least 12. Otherwise it stays untouched, and the
        // result is available through GetPathName and GetNextPathName.
        if (m_pFileBuffer && m_Selection.size() + 1 < m_nFileBuffer) {
            std::copy(m_Selection.utf16(), m_Selection.utf16() + m_Selection.size(), m_pFileBuffer);
            m_pFileBuffer[m_Selection.size()] = 0;
        }
        GetLatest();
    }
    SaveSettings();
    EndDialog(IDOK);
}

void KxFileDialog::OnCancel()
{
    // Size, columns and favourites are kept after a cancel too. They are read from the controls,
    // so this comes before the base class ends the dialog.
    SaveSettings();
    KxDialog::OnCancel();
}
