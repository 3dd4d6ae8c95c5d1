// KxTachyDialog: the sheet base of the total-station formats: its pages, the sample points of the
// test page and the OK protocol.

#include "stdfile/ui/KxTachyDialog.h"

#include "app/ui/KxCoreApp.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"
#include "stdfile/KxTachyFile.h"

namespace
{
/// The registry's description of the type in the group (0 point formats, 6 line formats); empty
/// outside a suite application.
QString TypeDescription(int type, unsigned group)
{
    // Each step may be missing: no application or no registry gives an empty description.
    KxCoreApp* app = KxCoreApp::GetCoreApp();
    KxStdType* registry = app ? app->GetStdType() : nullptr;
    return registry ? registry->GetDescription(registry->GetIndex(unsigned(type), group, 1, 1), group, 1) : QString();
}
} // namespace

KxTachyDialog::KxTachyDialog(KxFile* file, int load, kxw::Wnd* parent)
    : KxPropertySheet(parent)
    , m_page4(this)
    , m_pFile(dynamic_cast<KxStdFile*>(file))
    , m_nLoad(load)
{
    m_pageL.SetAttributePage(&m_page3);
    m_page3.m_nImport = load;
    // Null for a file of another kind, and also for no file at all, which the next test handles.
    auto* tachy = dynamic_cast<KxTachyFile*>(m_pFile);
    if (!m_pFile)
        return;
    const int type = m_pFile->GetType();
    m_page1.m_strFileName = m_pFile->GetFileName();
    // Only a total-station file in line mode is described from the line formats; the test page
    // below always uses the point formats.
    m_page1.SetFormat(type, TypeDescription(type, tachy && tachy->GetLineMode() ? 6 : 0));
    m_page2.SetFormat(type, load ? 0 : 1);
    m_page4.m_strFormat = TypeDescription(type, 0);
}

KxTachyDialog::~KxTachyDialog() = default;

void KxTachyDialog::LoadParameters()
{
}

bool KxTachyDialog::SaveParameters()
{
    return true;
}

std::uint32_t KxTachyDialog::GetSamplePoint(std::int64_t n, char16_t* name, double* x, double* y, double* z,
                                            tag_OBJINFO* info)
{
    KxPointArray* points = GetPointArray();
    // Samples count from 1 and the array from 0: with five points, n = 5 reads index 4, while n =
    // 0 and n = 6 return 0.
    if (m_nLoad || !points || n < 1 || n > points->GetCount())
        return 0;
    std::uint32_t validity = 0;
    if (!points->GetPoint(n - 1, name, &validity, x, y, z, info))
        return 0;
    return validity;
}

KxPointArray* KxTachyDialog::GetPointArray() const
{
    auto* tachy = dynamic_cast<KxTachyFile*>(m_pFile);
    return tachy ? tachy->GetPointArray() : nullptr;
}

void KxTachyDialog::AddFormatPages(bool lines)
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    if (lines)
        AddPage(&m_pageL);
    AddPage(&m_page4);
}

std::uint32_t KxTachyDialog::ReadSampleRecord(KxTachyFile& preview, const QString& path, std::int64_t n,
                                              char16_t* name, double* x, double* y, double* z, tag_OBJINFO* info)
{
    if (!preview.Open(path, 0))
        return 0;
    std::uint32_t validity = 0;
    std::int64_t found = 0;
    // line counts the records read, found those with at least one of the three lowest validity
    // bits. With validities 3, 0 and 4 and n = 2, the loop stops after the third record and
    // returns 4. For n below 1 nothing is read and the result is 0.
    for (std::int64_t line = 1; found < n; ++line) {
        if (preview.ReadRecord(name, &validity, line, x, y, z, info, nullptr) < 0) {
            // Cleared so that an early end does not return the validity of the record before it.
            validity = 0;
            break;
        }
        if (validity & 7)
            ++found;
    }
    preview.Close();
    return validity;
}

bool KxTachyDialog::OnInitDialog()
{
    // Runs before the base initialises the sheet, so that derived sheets can set page values in
    // time.
    LoadParameters();
    const bool result = KxPropertySheet::OnInitDialog();
    ResizeSheet(0);
    ShowButtons(1, 1, 0, 2, 1);
    if (!m_strTitle.isEmpty())
        SetWindowText(m_strTitle);
    return result;
}

void KxTachyDialog::OnOK()
{
    // The page in view may hold input it has not handed over yet; OnKillActive takes it before
    // SaveParameters reads the page members. If either refuses, the sheet stays open.
    kxw::PropertyPage* page = GetActivePage();
    if (page && !page->OnKillActive())
        return;
    if (!SaveParameters())
        return;
    KxPropertySheet::OnOK();
}
