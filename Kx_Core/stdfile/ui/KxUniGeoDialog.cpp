// KxUniGeoDialog: the sheet of the geographic format editor, its descriptor and its OK checks.

#include "stdfile/ui/KxUniGeoDialog.h"

#include "files/KxData.h"
#include "files/KxFileFilter.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxUniCorFormat.h"
#include "stdfile/KxUniFormatSample.h"
#include "stdfile/KxUniGeoFile.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"

namespace
{
// Owns the format being edited and the two pages that work on it. EditFormat builds the sheet with
// the default format and a guessed separator, lays a given descriptor over that, runs the dialog
// and returns the resulting descriptor, or an empty string if it was not confirmed. LoadFormat is
// the one way to replace the format, since it also brings both pages into step. OnOK first
// collects the active page's input, then checks the whole format and lets the file accept it
// before closing.
constexpr unsigned kUniGeoNewTitle = 7287, kUniGeoEditTitle = 7288, kUniGeoBlankSeparator = 7289,
                   kUniGeoNoWriteTest = 7277, kUniGeoNoAllFiles = 7279, kUniGeoNameExists = 7324;
} // namespace

KXW_REGISTER_RESOURCES(KxUniGeoDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kUniGeoNewTitle, QStringLiteral("Neues Format (XYZ / LBh)"));
    r.AddString(module, kUniGeoEditTitle, QStringLiteral("Format bearbeiten (XYZ / LBh)"));
    r.AddString(module, kUniGeoBlankSeparator,
                QStringLiteral("Das Leerzeichen als Trennzeichen kann nicht mit einigen Winkelformaten kombiniert "
                               "werden (leider)."));
}

KxUniGeoDialog::KxUniGeoDialog(KxUniGeoFile* file, const QString& samplePath, KxData* collection, kxw::Wnd* parent)
    : KxUniFormatSheet(parent, kSessionId, samplePath, collection, 0), m_page1(this), m_page2(this), m_pFile(file)
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    // The defaults come first: GuessSeparator asks the format for fixed columns and then
    // overwrites its separator.
    LoadFormat(KxUniGeoFormat::DefaultDescriptor());
    GuessSeparator();
    m_page2.LoadSample();
    // LoadFormat has just set this flag, but the defaults are no existing definition. Without the
    // reset every new format would open as an edited one.
    m_bDefinitionLoaded = 0;
}

KxUniGeoDialog::~KxUniGeoDialog() = default;

QString KxUniGeoDialog::EditFormat(KxUniGeoFile* file, const QString& samplePath, KxData* collection,
                                   const QString* descriptor, const QPoint* position)
{
    KxUniGeoDialog sheet(file, samplePath, collection, nullptr);
    // Loaded after construction, so the descriptor's own separator wins over the guessed one, and
    // the flag for a loaded definition is set again.
    if (descriptor) sheet.LoadFormat(*descriptor);
    sheet.SetPosition(position);
    return sheet.DoModal() == IDOK ? sheet.BuildFormat() : QString();
}

void KxUniGeoDialog::LoadFormat(const QString& descriptor)
{
    m_format.Load(descriptor);
    m_page1.ChooseSeparator(m_format.separator);
    m_page2.LoadModes();
    // Only loads before the window exists count. OnFixedChange reloads the defaults in the open
    // sheet, and that must not turn a new format into an edited one and skip the name check.
    if (!IsWindow()) m_bDefinitionLoaded = 1;
}

QString KxUniGeoDialog::BuildFormat() const
{
    return m_format.Build();
}

void KxUniGeoDialog::GuessSeparator()
{
    const QString separator = ProposedSeparator(m_format.fixedColumns);
    // Without a proposal the default format's separator stays.
    if (separator.isEmpty()) return;
    m_format.separator = separator;
    m_format.eachSeparator = 1;
    // The page needs the same separator, because its OnKillActive builds the format's string from
    // the page's choice.
    m_page1.ChooseSeparator(separator);
}

QString KxUniGeoDialog::WriteTest()
{
    if (!m_pFile) return QString();
    const QString sample = m_page2.GetSampleLine();
    const int mode = m_page2.GetMode();
    // A format that the file refuses gives an empty result and does not count as a write test.
    if (!m_pFile->SetFormat(BuildFormat(), &sample, 1, mode)) return QString();
    m_bWriteTestDone = 1;
    return KxUniFormatSample::WriteBack(*m_pFile, sample, mode, m_format.type == KxUniGeoFormat::kGeographic);
}

bool KxUniGeoDialog::OnInitDialog()
{
    // Set before InitSheet, as the first page reads it in its own OnInitDialog to lock the
    // description.
    m_page1.m_bReadOnlyDescription = m_bDefinitionLoaded;
    const bool result = InitSheet(kUniGeoNewTitle, kUniGeoEditTitle);
    return result;
}

void KxUniGeoDialog::OnOK()
{
    kxw::PropertyPage* page = GetActivePage();
    // Brings the active page's input into m_format, which all checks below read; a page that
    // refuses keeps the sheet open.
    if (page && !page->OnKillActive()) return;
    // With angle format 3 or 7, a free geographic format is refused if a blank occurs anywhere in
    // the separator: " " and "; " fail, ";" passes.
    const bool blankNotAllowed = m_format.angleFormat == 3 || m_format.angleFormat == 7;
    if (!m_format.fixedColumns && m_format.type == KxUniGeoFormat::kGeographic && blankNotAllowed &&
        m_format.separator.contains(u' '))
        return Refuse(&m_page1, 1085, 1, kUniGeoBlankSeparator);
    if (!m_bWriteTestDone) return Refuse(&m_page2, 1050, 0, kUniGeoNoWriteTest);
    const QString descriptor = BuildFormat();
    // Field 4 of the descriptor is taken as the filter, and field 0 below as the name.
    if (KxFileFilter(StrPart(descriptor, 4, KxUniCorFormat::kField)).IsAllFilter())
        return Refuse(&m_page1, 1085, 1, kUniGeoNoAllFiles);
    const QString name = StrPart(descriptor, 0, KxUniCorFormat::kField);
    // An edited definition may find its own name in the user scope, so only new ones are checked.
    if (!m_bDefinitionLoaded && NameInUserScope(QStringLiteral("UserGeoFile"), name)) return Refuse(&m_page1, 1085, 0, kUniGeoNameExists, name);
    const QString sample = m_page2.GetSampleLine();
    // The file must take the final descriptor, as it may have changed since the write test.
    // Without a file, or when it refuses, the sheet stays open.
    if (!m_pFile || !m_pFile->SetFormat(descriptor, &sample, 1, m_page2.GetMode())) return;
    EndDialog(IDOK);
}
