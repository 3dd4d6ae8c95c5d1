// KxUniCorDialog: the sheet of the column format editor, its descriptor and its OK checks.

#include "stdfile/ui/KxUniCorDialog.h"

#include "files/KxData.h"
#include "files/KxFileFilter.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxUniCorFile.h"
#include "stdfile/KxUniFormatSample.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"

namespace
{
constexpr unsigned kUniCorNewTitle = 7270, kUniCorEditTitle = 7271, kUniCorNoWriteTest = 7277, kUniCorNoAllFiles = 7279,
                   kUniCorLinesIncomplete = 7283, kUniCorNameExists = 7324;
} // namespace

KXW_REGISTER_RESOURCES(KxUniCorDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kUniCorNewTitle, QStringLiteral("Neues Koordinatenformat"));
    r.AddString(module, kUniCorEditTitle, QStringLiteral("Koordinatenformat bearbeiten"));
    r.AddString(module, kUniCorNoWriteTest, QStringLiteral("Bitte führen Sie noch einen Schreibtest durch."));
    r.AddString(module, kUniCorNoAllFiles,
                QStringLiteral("Der Datei-Filter *.* ist nicht erlaubt.\n\nSpezifizieren Sie bitte den Dateityp durch "
                               "Angabe einer Namenserweiterung, z.B '*.XYZ'."));
    r.AddString(module, kUniCorLinesIncomplete,
                QStringLiteral("Die Methode für die Liniengenerierung wurde noch nicht vollständig festgelegt."));
    r.AddString(module, kUniCorNameExists,
                QStringLiteral("Eine Formatdefinition mit Namen %s gibt es bereits!\n\nBitte ändern Sie die "
                               "Beschreibung des Formates."));
}

KxUniCorDialog::KxUniCorDialog(KxUniCorFile* file, const QString& samplePath, KxData* collection, int flags,
                               kxw::Wnd* parent)
    : KxUniFormatSheet(parent, kSessionId, samplePath, collection, kLineLimit), m_page1(this), m_page2(this),
      m_page3(this), m_pFile(file), m_nFlags(flags)
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    if (HasLinePage()) AddPage(&m_page3);
    LoadFormat(KxUniCorFormat::DefaultDescriptor());
    GuessSeparator();
    m_page2.LoadSample();
    m_bDefinitionLoaded = 0;
    m_bWriteTestDone = 0;
}

KxUniCorDialog::~KxUniCorDialog() = default;

QString KxUniCorDialog::EditFormat(KxUniCorFile* file, const QString& samplePath, KxData* collection, int flags,
                                   const QString* descriptor, const QPoint* position)
{
    KxUniCorDialog sheet(file, samplePath, collection, flags, nullptr);
    if (descriptor) sheet.LoadFormat(*descriptor);
    sheet.SetPosition(position);
    return sheet.DoModal() == IDOK ? sheet.BuildFormat() : QString();
}

void KxUniCorDialog::LoadFormat(const QString& descriptor)
{
    m_format.Load(descriptor, HasLinePage());
    m_page1.ChooseSeparator(m_format.separator);
    m_page2.LoadModes();
    if (!IsWindow()) m_bDefinitionLoaded = 1;
}

QString KxUniCorDialog::BuildFormat() const
{
    return m_format.Build(HasLinePage(), GetLineCodeColumn());
}

QString KxUniCorDialog::GetLineCodeColumn() const
{
    const int method = m_format.lineMethod;
    if (method >= 1 && method <= 3) return m_format.lineCodeColumn;
    if (method == 4 || method == 5) return m_page2.GetCodeColumn();
    return QString();
}

void KxUniCorDialog::GuessSeparator()
{
    const QString separator = ProposedSeparator(m_format.fixedColumns);
    if (separator.isEmpty()) return;
    m_format.separator = separator;
    m_format.eachSeparator = 1;
    m_page1.ChooseSeparator(separator);
}

QString KxUniCorDialog::WriteTest()
{
    if (!m_pFile) return QString();
    const QString sample = m_page2.GetSampleLine();
    const int mode = m_page2.GetMode();
    if (!m_pFile->SetFormat(BuildFormat(), &sample, m_page2.GetLineNumber(), 1, mode)) return QString();
    m_bWriteTestDone = 1;
    return KxUniFormatSample::WriteBack(*m_pFile, sample, mode, false);
}

bool KxUniCorDialog::OnInitDialog()
{
    m_page1.m_bReadOnlyDescription = m_bDefinitionLoaded;
    const bool result = InitSheet(kUniCorNewTitle, kUniCorEditTitle);
    if (m_nFlags == 2) SetActivePage(&m_page3);
    return result;
}

void KxUniCorDialog::OnOK()
{
    kxw::PropertyPage* page = GetActivePage();
    if (page && !page->OnKillActive()) return;
    if (m_nFlags == 2)
        m_bWriteTestDone = 1;
    else if (!m_bWriteTestDone && m_page1.m_nForWriting)
        return Refuse(&m_page2, 1050, 0, kUniCorNoWriteTest);
    if (HasLinePage() && (m_format.lineMethod == 0 || GetLineCodeColumn().trimmed().isEmpty()))
        return Refuse(&m_page3, 1050, 0, kUniCorLinesIncomplete);
    const QString descriptor = BuildFormat();
    if (KxFileFilter(StrPart(descriptor, 4, KxUniCorFormat::kField)).IsAllFilter())
        return Refuse(&m_page1, 1085, 1, kUniCorNoAllFiles);
    const QString name = StrPart(descriptor, 0, KxUniCorFormat::kField);
    if (!m_bDefinitionLoaded && NameInUserScope(QStringLiteral("UserCorFile"), name)) return Refuse(&m_page1, 1085, 0, kUniCorNameExists, name);
    const QString sample = m_page2.GetSampleLine();
    if (!m_pFile || !m_pFile->SetFormat(descriptor, &sample, m_page2.GetLineNumber(), 1, m_page2.GetMode())) return;
    if (m_format.lineMethod == 3) m_pFile->SetLineCodes(m_page3.m_lineCodes);
    EndDialog(IDOK);
}
