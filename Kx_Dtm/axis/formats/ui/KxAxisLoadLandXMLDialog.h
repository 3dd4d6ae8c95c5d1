#pragma once
// KxAxisLoadLandXMLDialog (dialog 18060): the choice of the alignments and gradients of a LandXML file, one row per
// entry "alignment|gradient" (columns "Achsname" and "Gradientenname"), below the read-only file field. Mode 0
// ("Achsen laden von LandXML") has check boxes, every row checked at the start; checking a row unchecks the other
// rows of its alignment, so that at most one gradient per alignment is checked (the rule runs once for row 0 when
// the dialog opens). Mode 1 ("Gradiente laden von LandXML") chooses one row, the first one of the given alignment
// preselected. OK hands the checked rows (mode 0) or the selected row (mode 1) over as entries. Resizable (least
// 180 x 110 dialog units); its size is kept under "WIDTH" and "HEIGHT" in section "AxisLoadLandXMLDialog". The
// dialog answers the KxAxisLandXmlDecision of the alignment reader (installed with the library's resources).
// UI thread.

#include "axis/formats/ui/KxAxisFileListDialog.h"

#include <QString>
#include <QStringList>

class KxAxisLandXmlDecision;

class KxAxisLoadLandXMLDialog : public KxAxisFileListDialog
{
public:
    static constexpr unsigned kTemplateId = 18060;
    /// The list's column titles.
    static constexpr unsigned kTitles = 18061;

    KxAxisLoadLandXMLDialog(const QString& path, int mode, kxw::Wnd* parent = nullptr);
    ~KxAxisLoadLandXMLDialog() override;

    /// The rows, before the dialog is shown.
    void SetEntries(const QStringList& entries) { m_entries = entries; }
    /// The alignment whose row is preselected in mode 1 (trimmed).
    void SetAxisName(const QString& name) { m_axisName = name.trimmed(); }
    /// The chosen entries (after OK).
    const QStringList& GetChosen() const { return m_chosen; }
    void OnOK() override;
    /// A row's check changed: a checked row unchecks the other rows of its alignment.
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// Unchecks every other checked row whose alignment is that of the row.
    void UncheckOthers(int row);

    /// Shows the dialog for the decision; true with its answer when the user confirmed.
    static bool Decide(KxAxisLandXmlDecision& decision);

    KXW_DECLARE_MAP();

protected:
    QString Title() const override;
    bool FillList() override;

private:
    /// The row as its entry: first column, "|", second column.
    QString EntryOf(int row);

    int m_mode;
    QString m_axisName;
    QStringList m_entries;
    QStringList m_chosen;
};
