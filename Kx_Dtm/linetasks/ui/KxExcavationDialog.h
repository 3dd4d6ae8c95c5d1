#pragma once
// KxExcavationDialog: the task "Baugrube" - the floor ring of a pit below the terrain, collected point by point (only
// points with height) with a cut slope per point, the live preview of the slopes and their daylight line, and on OK
// the slope construction run, which builds the pit into a new project "Baugrube" with its own terrain model. The
// deposit ("Deponie", KxDepositDialog) and the terrace ("Terrasse", KxDepositExDialog) are the same task on their own
// templates with a fill slope, or a cut and a fill slope, per point.
//
// Settings in the task's section (scope 2): WIDTH, HEIGHT, VISIBLE, the slope key(s) (the default slope texts),
// DTMVISIBLE and OBJTYPE (the object type of the new points as text); INSERT, TOL and INTERSECPTS are the line base's.

#include "linetasks/ui/KxDtmLineDialog.h"

#include <QString>

class KxExcavationDialog : public KxDtmLineDialog
{
public:
    static constexpr unsigned kTemplateId = 16280;
    /// The status text place beside the progress bar.
    static constexpr int kStatus = 11508;
    static constexpr int kStartNameLabel = 16246;

    /// What tells the pit, the deposit and the terrace apart.
    struct Kind
    {
        unsigned templateId;
        int mode;
        unsigned listTitleId;
        unsigned columnTitlesId;
        const char* section;
        const char* firstKey;    ///< key of the default slope text of column 1
        const char* secondKey;   ///< key of column 2 (terrace), or null
        const char* firstSlope;  ///< default text of column 1
        const char* secondSlope; ///< default text of column 2, or null
    };

    /// The pit task over the terrain model of the project.
    KxExcavationDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);

    /// The base's exchange and check box 16275 (only in the visible model area).
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    /// The base's OK, the object type kept as text, then the slope construction run; the task ends once it built.
    void OnOK() override;
    /// A point without height is refused with a warning beep; otherwise the base's catch.
    int CatchPoint(std::int64_t index) override;
    using KxDtmLineDialog::CatchPoint;

    /// The default slope texts of the new rows (row 0's slopes after a run).
    const QString& GetDefaultSlope(int column) const { return column == 2 ? m_strDefault2 : m_strDefault1; }

protected:
    /// The task of the kind; the window is created here.
    KxExcavationDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm, const Kind& kind);

private:
    void LoadSettings();
    void AddBands();
    void CreatePointList();

    Kind m_Kind;
    int m_bVisible = 1;
    /// OBJTYPE: the object type of the new points as text.
    QString m_strObjType;
};
