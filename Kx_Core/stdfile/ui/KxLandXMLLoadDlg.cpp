// KxLandXMLLoadDlg: the load choice of a LandXML document, its template and the answer to the file's decision.

#include "stdfile/ui/KxLandXMLLoadDlg.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxPropertySheet.h"
#include "framework/ui/KxSizeBand.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxLandXMLLoadDecision.h"

#include <QWidget>

#include <algorithm>

using namespace kxw;
using namespace kxw::tpl;

// The numbers after at are dialog units: left, top, width and height. Each count field has the id
// of its check box plus one, and both AddBands and OnInitDialog compute ids from that spacing, so
// new ids must keep it.
KXW_REGISTER_RESOURCES(KxLandXMLLoadDlg)
{
    using D = KxLandXMLLoadDlg;
    Dlg d(D::kTemplateId, u"LandXML laden");
    d.font(u"Microsoft Sans Serif", 8).size(250, 300).style(ws::ThickFrame);
    d.label(D::kFileLabelId, u"XML-Datei").at(7, 9, 40, 8);
    d.edit(D::kFileId, u"", Style(ws::EsReadOnly)).at(50, 7, 193, 12);
    // This label only reserves the rectangle for the embedded sheet; CreateSheet puts the sheet
    // there and hides the label.
    d.label(D::kSheetId, u"Sheet").at(7, 24, 236, 194);
    d.check(D::kPointsId, u"&Punkte").at(7, 226, 150, 10);
    d.edit(D::kPointCountId, u"", Style(ws::EsReadOnly)).at(180, 225, 63, 12);
    d.check(D::kLinesId, u"&Linien").at(7, 242, 150, 10);
    d.edit(D::kLineCountId, u"", Style(ws::EsReadOnly)).at(180, 241, 63, 12);
    d.check(D::kAreasId, u"&Flächen").at(7, 258, 150, 10);
    d.edit(D::kAreaCountId, u"", Style(ws::EsReadOnly)).at(180, 257, 63, 12);
    d.defButton(IDOK, u"OK").at(139, 279, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(193, 279, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

namespace
{
/// The smallest size of the dialog (dialog units).
constexpr int kLandXmlLoadMinWidth = 250;
constexpr int kLandXmlLoadMinHeight = 300;
} // namespace

// The header rows and the keys are copied out of the scan, so the pages are later filled from the
// dialog's own members.
KxLandXMLLoadDlg::KxLandXMLLoadDlg(const KxLandXMLLoadDecision& decision, KxObjectTypes* types)
    : KxLandXMLDialog(kTemplateId, decision.GetType(), 1, decision.GetPath()), m_types(types),
      m_headerNames(decision.GetScan().headerNames), m_headerValues(decision.GetScan().headerValues),
      m_keys(decision.GetScan().keys)
{
    const KxLandXMLScan& scan = decision.GetScan();
    SetCounts(scan.points, scan.planFeatures, scan.parcels);
}

KxLandXMLLoadDlg::~KxLandXMLLoadDlg() = default;

void KxLandXMLLoadDlg::LoadSettings()
{
    // Sets the three choices to their defaults first, so that the stored values can replace them
    // below.
    RegisterChoices();
    LoadINI(QStringLiteral("ATTRIBUTE"), &m_attributeText);
    LoadINI(QStringLiteral("LMETHOD"), &m_method);
    LoadINI(QStringLiteral("LEQUAL"), &m_equal);
    LoadINI(QStringLiteral("LDIVIDE"), &m_divide);
    LoadINI(QStringLiteral("LINEINFO"), &m_lineInfo);
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    // The calls with a key name only register a variable; this one loads the registered variables
    // from the section. Whatever uses a loaded value, such as the attribute list below, has to
    // come after it.
    LoadINI(2, Section());
    m_attributes.SetStoredList(m_attributeText);
    m_attributes.FillList(m_keys, 0);
}

// The link method is not part of the answer: on OK it goes to the object types instead. The
// assignments must have been read from the attribute page before this call, by OnOK or by the
// batch branch of Decide.
void KxLandXMLLoadDlg::TakeAnswer(KxLandXMLLoadDecision& decision) const
{
    decision.points = m_points != 0;
    decision.lines = m_lines != 0;
    decision.areas = m_areas != 0;
    decision.assignments = m_assignments;
    decision.linkAttribute = m_lineInfo;
}

// Both ways end in TakeAnswer. In batch use the dialog object exists without a window and
// LoadSettings is called directly; otherwise OnInitDialog loads the settings and OnOK collects the
// pages. After a cancel TakeAnswer is not reached, so the decision's answer fields are not written
// here.
bool KxLandXMLLoadDlg::Decide(KxLandXMLLoadDecision& decision)
{
    KxLandXMLLoadDlg dialog(decision, KxCoreServices::Get().GetObjectTypes());
    if (!decision.IsInteractive()) {
        dialog.LoadSettings();
        // The attribute page unshown reads its rows from the stored list.
        dialog.m_attributes.ReadList(dialog.m_assignments);
        dialog.TakeAnswer(decision);
        return true;
    }
    if (dialog.DoModal() != IDOK)
        return false;
    dialog.TakeAnswer(decision);
    return true;
}

bool KxLandXMLLoadDlg::OnInitDialog()
{
    // The current size is taken before LoadSettings, so that it stands as the default for WIDTH
    // and HEIGHT.
    const QSize initial = GetDialogSizeForSave();
    m_width = initial.width();
    m_height = initial.height();
    LoadSettings();
    AddBands();
    KxDialog::OnInitDialog();
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(MapDialogRect(QRect(0, 0, kLandXmlLoadMinWidth, kLandXmlLoadMinHeight)).size());
    SetTextOf(kFileId, m_path);
    CreateSheet();
    // A stored size below the minimum is raised to it. If the minimum width comes to 500 pixels, a
    // stored 420 opens at 500, while a stored 640 stays 640.
    SetSize(std::max<int>(m_width, xPixel(kLandXmlLoadMinWidth)), std::max<int>(m_height, yPixel(kLandXmlLoadMinHeight)));
    // The count fields lie two ids apart: k = 0, 1, 2 gives 7414, 7416 and 7418, for points, plan
    // features and parcels in the order of SetCounts.
    for (int k = 0; k < 3; ++k)
        SetTextOf(kPointCountId + 2 * k, QString::number(m_counts[k]));
    UpdateData(false);
    UpdateControls();
    GotoDlgCtrl(KxLandXMLLoadDlgPage1::kListId, 0);
    // By the Windows dialog convention, false says that the focus has already been placed, here on
    // the header list.
    return false;
}

// The bands are the rows of the dialog from top to bottom. Only the sheet's band stretches, so
// extra height goes to the sheet while the rows of boxes and buttons keep theirs.
void KxLandXMLLoadDlg::AddBands()
{
    using B = KxSizeBand;
    const int file = AddResizingBand(B::Fixed);
    AddResizingCtrl(file, kFileLabelId, B::Fixed);
    AddResizingCtrl(file, kFileId, B::Stretching);
    m_sheetBand = AddResizingBand(B::Stretching);
    AddResizingCtrl(m_sheetBand, kSheetId, B::Stretching);
    for (const int id : {kPointsId, kLinesId, kAreasId}) {
        const int band = AddResizingBand(B::Fixed);
        AddResizingCtrl(band, id, B::Stretching);
        // The count field beside the box, for example 7414 beside 7413.
        AddResizingCtrl(band, id + 1, B::Fixed);
    }
    const int buttons = AddResizingBand(B::Fixed);
    AddResizingCtrl(buttons, IDOK, B::Fixed);
    AddResizingCtrl(buttons, IDCANCEL, B::Fixed);
}

void KxLandXMLLoadDlg::CreateSheet()
{
    m_page1.SetRows(m_headerNames, m_headerValues);
    // The sheet is given pointers to pages that are members of this dialog. Since m_sheet is
    // declared after them, it is destroyed first and does not outlive its pages.
    m_sheet = std::make_unique<KxPropertySheet>(this);
    m_sheet->AddPage(&m_page1);
    m_sheet->AddPage(&m_attributes);
    if (LinesPossible()) {
        PrepareLinePage();
        m_sheet->AddPage(&m_linePage);
    }
    // If the sheet cannot be created, the placeholder stays visible and keeps its place in the
    // band.
    if (!KxPropertySheet::CreateEmbeddedSheet(this, m_sheet.get(), ws::Child | ws::Visible, 0))
        return;
    KxPropertySheet::PositionEmbeddedSheet(this, m_sheet.get(), unsigned(kSheetId));
    if (Wnd* placeholder = GetDlgItem(kSheetId))
        placeholder->ShowWindow(kxm::SW_HIDE);
    // The sheet takes the placeholder's place in its band.
    SetResizingCtrl(m_sheetBand, kSheetId, m_sheet.get());
}

void KxLandXMLLoadDlg::PrepareLinePage()
{
    // The page shows the object types' current choice, not the stored one.
    if (m_types)
        m_linePage.m_nMethod =
            m_types->GetLinkMethod(&m_linePage.m_nDivide, &m_linePage.m_nEqual, &m_linePage.m_lineCodes);
    else
        m_linePage.m_nMethod = m_method;
    m_linePage.m_strWordHeader.clear();
    m_linePage.m_strConditionHeader.clear();
    m_linePage.m_lineAttributes.clear();
    // The name is the second part of a key: "A|B|C" offers "B", and a key without a bar offers an
    // empty name. Keys that differ elsewhere but share this part each add an entry.
    for (const QString& key : m_keys)
        m_linePage.m_lineAttributes.push_back(key.section(u'|', 1, 1));
    const auto& offered = m_linePage.m_lineAttributes;
    // The stored attribute stays when the document offers it or offers none at all; otherwise the
    // first offered one is taken. With B and C offered, a stored X becomes B; with nothing
    // offered, X is kept.
    m_linePage.m_strLineAttribute =
        std::find(offered.begin(), offered.end(), m_lineInfo) != offered.end() || offered.empty() ? m_lineInfo
                                                                                                   : offered.front();
}

// The checks that can refuse come first, so a refused OK leaves the stored values and the object
// types as they were.
void KxLandXMLLoadDlg::OnOK()
{
    if (!m_attributes.CheckAttributeIndexes())
        return;
    if (LinesPossible()) {
        // A line page that was never opened has no controls to read and still holds what
        // PrepareLinePage gave it. An opened one hands over its input through OnKillActive, which
        // may refuse.
        if (m_linePage.IsInitialised() && !m_linePage.OnKillActive())
            return;
        m_lineInfo = m_linePage.m_strLineAttribute;
    }
    // One list is read in two forms: the set of assignments for the decision, and the text that is
    // saved under ATTRIBUTE.
    m_attributes.ReadList(m_assignments);
    m_attributeText = m_attributes.GetStoredList();
    if (LinesPossible()) {
        m_method = m_linePage.m_nMethod;
        m_equal = m_linePage.m_nEqual;
        m_divide = m_linePage.m_nDivide;
        // Each flag goes back in the place from which the page showed it.
        if (m_types)
            m_types->SetLinkMethod(m_method, m_divide, m_equal, &m_linePage.m_lineCodes);
    }
    // The base saves the settings and closes the dialog, so every registered variable must have
    // its final value by now.
    KxLandXMLDialog::OnOK();
}

void KxCoreInstallLandXMLLoadDialog()
{
    KxDecisionDialogs::Install<KxLandXMLLoadDecision>(&KxLandXMLLoadDlg::Decide);
}
