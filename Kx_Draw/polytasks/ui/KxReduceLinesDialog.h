#pragma once
// KxReduceLinesDialog: the project task "Linien ausdünnen". It lists the project lines without arcs (name, code,
// meaning, vertex and arc count, first point, 2D and 3D length) with the active line's row checked; OK thins the
// checked lines with the lateral tolerance (Douglas-Peucker over the plan positions, KxReduceLines) and, with
// "&Ausgedünnte Punkte löschen", deletes the dropped points nothing uses any more after one question. The whole
// change is one undo group; a message tells how many points left how many lines. The preview shows the checked
// lines dotted in the active colour and the current one solid. Settings: section "ReduceLinesDialog".
//
// UI thread only.

#include "polytasks/ui/KxLineSetDialog.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxReduceLinesDialog : public KxLineSetDialog
{
public:
    static constexpr unsigned kTemplateId = 11580;
    static constexpr int kToleranceId = 11533;
    static constexpr int kToleranceLabelId = 11564;
    static constexpr int kDeleteId = 11546;

    KxReduceLinesDialog(kxw::Wnd* parent, KxCoorBase* project);

    void DoDataExchange(kxw::DataExchange& dx) override;

protected:
    void RegisterKeys() override;
    void SetUpList() override;
    void FillRows() override;
    int Commit() override;

private:
    /// The row texts of a listed line.
    QStringList Fields(KxCoorLine& line) const;

    QString m_strTolerance = QStringLiteral("0.05");
    int m_bDeletePoints = 1;
};
