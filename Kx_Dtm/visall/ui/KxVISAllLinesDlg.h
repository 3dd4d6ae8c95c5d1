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
        kBottomAnchor = 18586,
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

    void DoDataExchange(kxw::DataExchange& dx) override;

protected:
    void LoadMoreSettings() override;
    void AddLowerBands() override;
    void TakeOK() override;

private:
    /// 1 when a closed polyline of the code counts as an area: its code selected, its object type counted.
    int IsCountedArea(const QString& code) const;

    int m_areas = 0;
    QStringList m_areaCodes;
    bool m_hasAreaCodes = false;
};
