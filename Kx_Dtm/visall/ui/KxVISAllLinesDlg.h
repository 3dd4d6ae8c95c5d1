#pragma once
// KxVISAllLinesDlg (dialog 18552), "Linien-Einstellungen": the object types of the project's polylines that the
// export to VIS-All sends (KxVISAllSelectionDlg), and whether closed polylines go out as areas ("AREAS" of section
// "VISAllLINESDialog"); at OK with areas the code of every closed polyline of a selected type, once per polyline.

#include "visall/ui/KxVISAllSelectionDlg.h"

class KxVISAllLinesDlg : public KxVISAllSelectionDlg
{
public:
    static constexpr unsigned kTemplateId = 18552;
    enum : int
    {
        kAreas = 18553,
    };

    KxVISAllLinesDlg(kxw::Wnd* parent, KxProject& project);

    void SetSelection(const QStringList& selection, int areas);
    void LoadSettings();
    int GetAreas() const { return m_areas; }
    /// The area codes made at OK (none without areas).
    const QStringList& GetAreaCodes() const { return m_areaCodes; }
    bool HasAreaCodes() const { return m_hasAreaCodes; }
    /// The polylines of the selected types and, with areas, the closed ones among them.
    std::int64_t CountSelected(std::int64_t* areas) const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

protected:
    void TakeOK() override;

private:
    int m_areas = 0;
    QStringList m_areaCodes;
    bool m_hasAreaCodes = false;
};
