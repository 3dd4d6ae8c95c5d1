// KxSelPointDialog: the list of object types in use and their selection.

#include "ptselect/ui/KxSelPointDialog.h"

#include "coorbase/KxCoorBase.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"
#include "ptselect/KxPointSelCriteria.h"
#include "utilities/KxArrays.h"

#include <QPainter>

namespace kxselpointdialog
{
// Names both the settings section and the section handed to the list's data file exchange in
// FillList.
const QString kSection = QStringLiteral("SelPointDlg");
const QString kTitles = QStringLiteral("Objektart |Beschreibung         |Layername            ");
/// The pictures of a hidden and a shown type, side by side, and their size (pixels).
constexpr int kPicture = 16;

// Draws the strip that FillList indexes: picture 0 on the left is hidden, picture 1 on the right
// is shown. The strip is 32 by 16 pixels.
QImage VisibilityPictures()
{
    QImage strip(2 * kPicture, kPicture, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setPen(Qt::darkGray);
    // An outline drawn with a one pixel pen covers one pixel more than the given width. The size
    // of 9 here therefore fills pixels 3 to 12, just as the size of 10 does in fillRect below, and
    // both squares look equally large.
    painter.drawRect(3, 3, kPicture - 7, kPicture - 7);
    painter.fillRect(kPicture + 3, 3, kPicture - 6, kPicture - 6, Qt::darkGreen);
    return strip;
}

/// The data file's value column that stands for the row's check state.
constexpr unsigned kCheckColumn = 100;
} // namespace kxselpointdialog

KXW_REGISTER_RESOURCES(KxSelPointDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxSelPointDialog::kTemplateId, kxselpointdialog::kTitles);
    r.AddDialog(module, kxsellist::Template(KxSelPointDialog::kTemplateId, QStringLiteral("Auswahl nach Objektart")));
}

KxSelPointDialog::KxSelPointDialog(KxCoorBase& project, kxw::Wnd* parent)
    : KxSelListDialog(kTemplateId, kxselpointdialog::kSection, project, parent)
{}

void KxSelPointDialog::LoadSettings()
{
    LoadINI(QStringLiteral("EXCFILE"), &m_exchangeFile);
}

// Sets up titles, sorting, file exchange and pictures before the rows go in. Column 0, the type
// code, is the key of the data file, so saved ticks are matched by code and not by row position.
void KxSelPointDialog::FillList(KxListCtrl& list)
{
    list.SetTitle(kxselpointdialog::kTitles, m_dFactor);
    for (int column = 0; column < list.GetColumnCount(); ++column)
        list.SetSortModus(column, 2, 1);
    KxUIntArray keys;
    keys.Add(0);
    KxUIntArray values;
    values.Add(kxselpointdialog::kCheckColumn);
    list.EnableExchange(keys, values, kxselpointdialog::kSection, &m_exchangeFile, KxListCore::ExchangeFile);
    const bool pictures = m_project.GetViewLayerVisible() != 0;
    if (pictures) {
        // The list receives a pointer to the strip, which is held in a member so that it stays
        // valid after this method returns.
        m_visibility = kxselpointdialog::VisibilityPictures();
        list.SetImageSize(kxselpointdialog::kPicture, kxselpointdialog::kPicture);
        list.SetImageList(&m_visibility, 0, 0xFFFFFF);
    }
    const QString separator(QChar(list.GetSeparator()));
    int row = 0;
    for (const KxPointSelCriteria::TypeRow& type : KxPointSelCriteria::TypeRows(m_project)) {
        // The joined parts must keep the order of the columns in kTitles: code, description, layer
        // name.
        const QString text = QStringList{type.code, type.description, type.layer}.join(separator);
        // The type's entry number travels as the item's key, so Apply can identify a ticked type
        // even after sorting has moved its row. Picture index -1 stands for no picture, used when
        // the view does not show layer visibility.
        list.InsertItem(row++, text, std::uint64_t(type.entry), 0, pictures ? (type.visible ? 1 : 0) : -1);
    }
    list.Sort(0, 1);
}

// Turns the keys set in FillList back into entry numbers; the casts to unsigned and back keep the
// value. With no tick the vector is empty and is still passed on.
int KxSelPointDialog::Apply(int select)
{
    std::vector<std::int64_t> entries;
    for (const std::uint64_t key : GetTickedKeys())
        entries.push_back(std::int64_t(key));
    return KxPointSelCriteria::SelectByObjTypes(m_project, entries, select);
}
