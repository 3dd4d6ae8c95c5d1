// KxDxfLoadPage1: the layer rows of the DXF coordinate file and the factor of its coordinates.

#include "stdfile/ui/KxDxfLoadPage1.h"

#include "dxf/KxDxfLayer.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxDxfFile.h"
#include "stdfile/ui/KxDxfLayerList.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <cmath>

namespace
{
// Shows the layers of the scanned file as list rows and writes the user's choices back into the
// file's layer entries. OnInitDialog creates the list, FillLayerList adds one row per layer and
// RecallCodes then lays the remembered codes over them. ApplyLayers goes the other way: it reads
// the controls, updates the entries, asks about missing ticks or codes and finally stores the
// codes for the next time. Each row carries its layer's index as key, which ties the two
// directions together.
const QString kDxfLoadPage1Module = QStringLiteral("DxfFile");
constexpr unsigned kDxfLoadPage1TitlesText = 6003;
constexpr unsigned kDxfLoadPage1PromptsText = 6004;
constexpr unsigned kDxfLoadPage1NoLayerText = 6010;
constexpr unsigned kDxfLoadPage1NoCodeText = 6011;
constexpr unsigned kDxfLoadPage1Help = 6001;
/// The list data file that remembers the codes of the layers.
const QString kDxfLoadPage1CodesName = QStringLiteral("DxfLoadDialog-1");
} // namespace

KXW_REGISTER_RESOURCES(KxDxfLoadPage1)
{
    using P = KxDxfLoadPage1;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(P::kTemplateId, u"Allgemein / Layer")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(280, 130)
                                                     .label(6003, u"DXF-Datei")
                                                     .at(7, 9, 60, 8)
                                                     .edit(P::kFileId, u"", kxw::Opt{kxw::ws::EsReadOnly, 0})
                                                     .at(70, 7, 203, 12)
                                                     .label(6005, u"&Faktor für die DXF-Koordinaten")
                                                     .at(7, 25, 120, 8)
                                                     .edit(P::kFactorId, u"")
                                                     .at(130, 23, 60, 12)
                                                     .placeholder(P::kListId, kxw::Kind::ListView)
                                                     .at(7, 40, 266, 83));
}

// The file is held by reference and must outlive the page. Without object types, ApplyLayers gives
// a ticked row with a blank code an empty code.
KxDxfLoadPage1::KxDxfLoadPage1(KxDxfFile& file, KxObjectTypes* types)
    : KxPropertyPage(kTemplateId), m_file(file), m_types(types)
{
}

KxDxfLoadPage1::~KxDxfLoadPage1() = default;

bool KxDxfLoadPage1::OnInitDialog()
{
    // Set before the base class call at the end, so that the first data exchange shows this name
    // and not the stored one.
    m_fileName = m_file.GetFileName();
    const int file = AddResizingBand(0);
    AddResizingCtrl(file, kFileId, 1);
    const int factor = AddResizingBand(0);
    AddResizingCtrl(factor, kFactorId, 0);
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kListId, 2);
    m_list = std::make_unique<KxDxfLayerList>();
    if (m_list->Create(unsigned(kListId), this, nullptr)) {
        m_list->SetTitle(kDxfLoadPage1TitlesText, 1.0);
        m_list->SetListMode(3, 0);
        // One value per column, in the order in which FillLayerList joins the fields. The counts
        // and the start number (columns 3, 4 and 6) share a mode of their own.
        const unsigned sorts[] = {2, 2, 2, 3, 3, 1, 3};
        for (int column = 0; column < 7; ++column)
            m_list->SetSortModus(column, sorts[column], 1);
        // Only the code, with 32 characters, and the start number, as long as a point name may be,
        // have a length; the other five columns are not edited.
        const int lengths[] = {0, 0, 0, 0, 0, 32, KxPointArray::GetNameMaxLen()};
        m_list->EnableEdit(kDxfLoadPage1PromptsText, lengths, 2, 1, 0);
        m_list->AllowSelMenu(1, nullptr);
        m_list->ShowTooltips(nullptr, 1);
        SetResizingCtrl(list, kListId, m_list.get());
        // The rows must exist before RecallCodes, which matches the remembered codes against them.
        FillLayerList();
        RecallCodes();
    } else {
        // Without a list the page still opens; ApplyLayers then counts no ticked row and refuses.
        m_list.reset();
    }
    return KxPropertyPage::OnInitDialog();
}

void KxDxfLoadPage1::FillLayerList()
{
    for (int i = 0; i < m_file.GetLayerCount(); ++i) {
        KxDxfLayer& layer = *m_file.GetLayer(i);
        // The order of the fields must agree with the column constants of KxDxfLayerList: name 0,
        // code 5, start number 6.
        const QString row = QStringList{layer.GetName(),
                                        layer.IsVisible() ? QStringLiteral("x") : QString(),
                                        KxDxfLayer::GetKindName(layer.GetKind()),
                                        QString::number(layer.GetEntityCount()),
                                        QString::number(layer.GetPointCount()),
                                        layer.GetCode(m_types),
                                        layer.GetStartNumber()}
                                .join(u'|');
        // The key is the layer's index in the file, and visible layers start ticked. Layer 4 keeps
        // key 4 wherever sorting puts its row.
        m_list->InsertItem(m_list->GetItemCount(), row, std::uint64_t(i), layer.IsVisible() ? 1 : 0);
    }
    m_list->Sort(0, 1);
}

QString KxDxfLoadPage1::CodesFile()
{
    KxFolders* folders = KxServices::Get().GetFolders();
    // The folder is put directly before the name, with no separator added. Without a folder
    // service the bare file name remains.
    return (folders ? folders->GetUsrFolder(1) : QString()) + kDxfLoadPage1CodesName + QStringLiteral(".LDX");
}

void KxDxfLoadPage1::RecallCodes()
{
    // The codes are remembered by layer name and kind.
    KxUIntArray keys;
    // Column 2 is the kind. A layer of the same name but another kind does not get the remembered
    // code.
    keys.Add(KxDxfLayerList::kNameColumn);
    keys.Add(2);
    KxUIntArray values;
    values.Add(KxDxfLayerList::kCodeColumn);
    m_list->EnableExchange(keys, values, kDxfLoadPage1CodesName, nullptr, KxListCore::ExchangeFile);
    const QString file = CodesFile();
    // On first use there is no file, and the rows keep the codes that FillLayerList gave them.
    if (KxFileAPI::IsExisting(file))
        m_list->ImportList(file);
}

void KxDxfLoadPage1::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kFileId, m_fileName);
    // The text is rebuilt from the factor in force, so a rejected entry disappears the next time
    // the page is shown its values; 1.0 appears as 1.000.
    if (!dx.m_bSaveAndValidate)
        m_factorText = QString::number(m_factor, 'f', 3);
    kxw::DDX_Text(dx, kFactorId, m_factorText);
    if (!dx.m_bSaveAndValidate)
        return;
    // A factor of 0 or nothing keeps the one before.
    bool ok = false;
    // Text that is not a number is ignored like 0. The test uses the absolute value, so -1 is
    // accepted.
    const double factor = m_factorText.trimmed().toDouble(&ok);
    if (ok && std::fabs(factor) > 1e-8)
        m_factor = factor;
}

bool KxDxfLoadPage1::ApplyLayers()
{
    // Without a window the factor stays as it is. An emptied field is filled again with the factor
    // still in force.
    if (IsWindow()) {
        UpdateData(true);
        if (m_factorText.trimmed().isEmpty())
            UpdateData(false);
    }
    int ticked = 0;
    int withoutCode = 0;
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row) {
        // The rows are sorted by name, so the layer is found by the row's key and not by its
        // position.
        KxDxfLayer& layer = *m_file.GetLayer(static_cast<int>(m_list->GetKey(row)));
        layer.SetStartNumber(m_list->GetItemText(row, KxDxfLayerList::kStartColumn));
        const QString code = m_list->GetItemText(row, KxDxfLayerList::kCodeColumn);
        if (!m_list->GetCheck(row)) {
            // An unticked row keeps its code as typed, even a blank one; the object types are not
            // asked.
            layer.SetSelected(false);
            layer.SetCode(code);
            continue;
        }
        ++ticked;
        layer.SetSelected(true);
        if (code.trimmed().isEmpty()) {
            // Counted even if the object types supply a code. With five ticked rows, two of them
            // blank, the question below gets 5 and 2.
            ++withoutCode;
            layer.SetCode(m_types ? m_types->GetCodeOfDxfLayer(layer.GetName()) : QString());
        } else {
            layer.SetCode(code);
        }
    }
    KxFeedback& feedback = KxFeedback::Default();
    if (ticked == 0) {
        feedback.Ask(kDxfLoadPage1Module, kDxfLoadPage1Help, 1050, 0, kDxfLoadPage1NoLayerText);
        return false;
    }
    // The layer entries are already written when this returns false; the next call writes all of
    // them again from the rows.
    if (withoutCode > 0 &&
        feedback.Ask(kDxfLoadPage1Module, kDxfLoadPage1Help, 1075, 0, kDxfLoadPage1NoCodeText, ticked, withoutCode) != 1)
        return false;
    // Exported only after both checks. The list still holds the blank codes, so a code supplied by
    // the object types is not remembered as the user's.
    if (m_list)
        m_list->ExportList(CodesFile());
    return true;
}
