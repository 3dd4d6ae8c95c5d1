// KxTachyPage4: the test page with one sample record in the project's and in the format's form.

#include "stdfile/ui/KxTachyPage4.h"

#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxTachyFile.h"
#include "stdfile/ui/KxTachyDialog.h"

#include <QStringList>
#include <limits>

using namespace kxw;
using namespace kxw::tpl;

// Shows one sample point in two columns, the project's values and the fields made by the format's
// preview file, so that settings of the other pages can be tried out. Point and preview file come
// from the sheet; labels, constants, words and use flags are read from its pages 2 and 3 at each
// call. ShowSample fills m_texts and ShowTexts copies it to the controls. Each activation starts
// again at point 1 with both columns, while a new index refreshes just one of them.
KXW_REGISTER_RESOURCES(KxTachyPage4)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(5700, u"Test").font(u"Microsoft Sans Serif", 8).size(236, 150)
                    .label(5624, u"Format").at(7, 7, 222, 10)
                    // The sample record in two columns: the project's values on the left, the format's beside them.
                    .label(5701, u"").at(7, 24, 108, 10).label(5643, u"").at(121, 24, 108, 10)
                    .label(5702, u"").at(7, 38, 108, 10).label(5645, u"").at(121, 38, 108, 10)
                    .label(5703, u"").at(7, 52, 108, 10).label(5646, u"").at(121, 52, 108, 10)
                    .label(5704, u"").at(7, 66, 108, 10).label(5647, u"").at(121, 66, 108, 10)
                    .label(5662, u"").at(7, 80, 108, 10).label(5663, u"").at(121, 80, 108, 10)
                    .label(5705, u"").at(7, 94, 108, 30).label(5706, u"").at(121, 94, 108, 30)
                    .edit(5707).at(7, 130, 50, 12).spin(5708).at(57, 130, 10, 12));
}

namespace
{
constexpr int kProject = 0;
constexpr int kFormat = 1;
constexpr int kAttributes = 8;

double ConstantOf(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}
} // namespace

KxTachyPage4::KxTachyPage4(KxTachyDialog* sheet)
    : KxPropertyPage(kTemplateId)
    , m_pSheet(sheet)
{
}

KxTachyPage4::~KxTachyPage4() = default;

bool KxTachyPage4::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    if (auto* spin = dynamic_cast<SpinCtrl*>(GetDlgItem(kSpinId))) {
        // The number of points is not known here, so the upper end stays open and ShowSample turns
        // down an index that has no point.
        spin->SetRange(1, std::numeric_limits<int>::max());
        spin->SetPos(1);
    }
    return result;
}

bool KxTachyPage4::OnSetActive()
{
    const bool result = KxPropertyPage::OnSetActive();
    // Set before ClearColumns, because ShowTexts writes the index into the edit. If point 1 cannot
    // be had, the cleared columns stay empty rather than showing values made with older settings.
    m_nIndex = 1;
    ClearColumns();
    ShowSample(m_nIndex, true, true);
    return result;
}

void KxTachyPage4::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, kFormatId, m_strFormat);
}

void KxTachyPage4::ClearColumns()
{
    for (auto& column : m_texts)
        for (QString& text : column)
            text.clear();
    ShowTexts();
}

void KxTachyPage4::ShowTexts()
{
    // Writing the index edit raises EN_CHANGE; the flag tells OnIndexChange that the page itself
    // made the change.
    m_bShowing = true;
    for (int field = 0; field < 6; ++field) {
        SetTextOf(kProjectIds[field], m_texts[kProject][field]);
        SetTextOf(kFormatIds[field], m_texts[kFormat][field]);
    }
    SetTextOf(kIndexId, QString::number(m_nIndex));
    m_bShowing = false;
}

// Returns true only when a point was found and shown. If there is none it beeps, and index and
// columns keep their former values; without a sheet or a requested column it returns silently.
bool KxTachyPage4::ShowSample(std::int64_t n, bool project, bool format)
{
    if (!m_pSheet || !(project || format))
        return false;
    char16_t name[KxStdFile::kNameLength + 1] = {};
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    // An index below 1 does not reach the sheet and is treated like a point that was not found.
    const std::uint32_t validity = n >= 1 ? m_pSheet->GetSamplePoint(n, name, &x, &y, &z, &info) : 0;
    if (validity == 0) {
        Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
        return false;
    }
    m_nIndex = n;
    // Takes the full fixed length, padding included. The format receives the name in that form;
    // only the project column trims it.
    const QString pointName = QString::fromUtf16(name, KxStdFile::kNameLength);
    const QString code = KxObjectTypes::CodeFromObjInfo(info);
    if (project) {
        m_texts[kProject][0] = pointName.trimmed();
        m_texts[kProject][1] = KxStdFile::FormatX(x, validity, 0, u'.', 0);
        m_texts[kProject][2] = KxStdFile::FormatY(y, validity, 0, u'.', 0);
        m_texts[kProject][3] = KxStdFile::FormatZ(z, validity, 0, u'.', 0);
        m_texts[kProject][4] = code;
        m_texts[kProject][5] = info.attributes;
    }
    // Null when the sheet has no preview file or one of another class; the format column then
    // keeps its former texts.
    auto* preview = dynamic_cast<KxTachyFile*>(m_pSheet->GetPreviewFile());
    if (format && preview) {
        const KxTachyPage2& coordinates = m_pSheet->m_page2;
        const KxTachyPage3& attributes = m_pSheet->m_page3;
        QString text;
        m_texts[kFormat][0] = preview->GetRecordInfo(text, 0, coordinates.m_strNumberLabel, pointName, 16);
        // The constant is subtracted, the direction used for export: an easting of 3500100.0 with
        // the constant 3500000.0 is passed on as 100.0.
        m_texts[kFormat][1] = preview->GetRecordInfo(text, 1, coordinates.m_strEastLabel,
                                                     x - ConstantOf(coordinates.m_strConstantX), 3);
        m_texts[kFormat][2] = preview->GetRecordInfo(text, 2, coordinates.m_strNorthLabel,
                                                     y - ConstantOf(coordinates.m_strConstantY), 3);
        // Without the height bit the field stays empty, so a missing height does not appear as a
        // value of 0.
        m_texts[kFormat][3] = (validity & KxStdFile::kValidHeight)
            ? preview->GetRecordInfo(text, 3, coordinates.m_strHeightLabel, z - ConstantOf(coordinates.m_strConstantZ), 3)
            : QString();
        m_texts[kFormat][4] = attributes.m_nUse[0] ? preview->GetRecordInfo(text, 4, attributes.m_strWord[0], code, 0)
                                                   : QString();
        QStringList parts;
        // Row 0 is the code, handled above as field 4. Row 1 becomes field 5 with attribute index
        // 0, row 8 field 12 with index 7. Unused rows add no part, so no empty places appear
        // between the commas.
        for (int k = 1; k <= kAttributes; ++k) {
            if (attributes.m_nUse[k])
                parts << preview->GetRecordInfo(text, 4 + k, attributes.m_strWord[k],
                                                KxObjectTypes::GetValueOfAtt(info, k - 1), 0);
        }
        m_texts[kFormat][5] = parts.join(QStringLiteral(", "));
    }
    ShowTexts();
    return true;
}

void KxTachyPage4::OnIndexChange()
{
    if (m_bShowing || !m_pSheet)
        return;
    bool ok = false;
    const std::int64_t n = GetTextOf(kIndexId).trimmed().toLongLong(&ok);
    // Half-typed input is ignored without a beep: an empty text, a text that is no number, a value
    // below 1 or the index already shown.
    if (!ok || n < 1 || n == m_nIndex)
        return;
    // When reading, only the format column follows the index, when writing only the project
    // column. The other keeps its last texts until the page is activated again.
    const bool reading = m_pSheet->GetLoad() != 0;
    ShowSample(n, !reading, reading);
}

KXW_MAP(KxTachyPage4, KxPropertyPage)
    .onControl(kxm::EN_CHANGE, KxTachyPage4::kIndexId, &KxTachyPage4::OnIndexChange);
