#pragma once
// KxNivFieldbookRowsDialog: dialog 22138 "Messwerte", the plain row editor of a levelling line's sights: one row per
// sight, "R" back sight, "V" fore sight, "Z" side shot: kind, name ("0" for a change point), distance (m), reading
// (m) and, for a two-scale reading, the reading of the second scale; "P" a profile point: kind, axis, station (m),
// reading (m), offset (m). Rows without a reading are dropped; a row that cannot be read is refused with its number
// (22139) and the dialog stays open. OK hands back a new line when the sights changed.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QList>
#include <QString>
#include <memory>

class KxNivLine;
struct NIVSIGHT;

class KxNivFieldbookRowsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 22138;
    static constexpr int kRowsId = 22139;

    /// Edits the sights of `working` (not owned).
    KxNivFieldbookRowsDialog(KxNivLine& working, kxw::Wnd* parent);

    /// Edits `working` in this dialog as a sight editor of the field book (KxNivEditDialog::SightEditor): `changed`
    /// receives the new line after OK.
    static int Edit(kxw::Wnd* parent, int type, KxNivLine& working, std::unique_ptr<KxNivLine>& changed, int dateFormat,
                    int timeFormat);
    /// The line that replaces the working line after OK; null when the sights did not change.
    std::unique_ptr<KxNivLine> TakeLine() { return std::move(m_changed); }

    /// The rows of the line's sights.
    static QString RowsOf(const KxNivLine& line);
    /// The sights of the rows; 0 when all were read, else the number (from 1) of the first row that cannot be read.
    static int ReadRows(const QString& rows, QList<NIVSIGHT>& sights);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    KxNivLine& m_working;
    std::unique_ptr<KxNivLine> m_changed;
    QString m_rows;
};
