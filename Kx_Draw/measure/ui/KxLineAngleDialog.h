#pragma once
// KxLineAngleDialog: the task "Winkel in Polylinie" that dimensions the angles at the vertices of a polyline of a
// drawing sheet (KxLineAngles): one list row per inner vertex with a check box; every ticked vertex gets an arc
// between its legs, the angle as a text inside it and the leg lines it needs. OK writes them as one undo step.
// Settings: section "LineAngleDialog" (TYPE, RADIUS, UNIT, DECIMAL, TEXTSIZE, TRANSPAR, PLANCOR), saved on OK and
// on Cancel. UI thread only.

#include "engine/ui/KxDrawDialog.h"
#include "measure/KxLineAngles.h"

#include <QString>
#include <memory>
#include <vector>

class KxListCtrl;

class KxLineAngleDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12290;
    static constexpr unsigned kTaskId = 33188;
    enum Control : unsigned
    {
        kList = 12214,
        kRadiusField = 12294,
        kTextField = 12200,
        kDecimalsField = 12201,
        kDecimalsSpin = 12202,
        kUnitBox = 12204,
        kKindBox = 12292,
        kTransparentCheck = 12329,
        kLayerBar = 10510,
    };

    /// The task on the polyline (the view's focus element); null for another element or when the window cannot
    /// be made.
    static std::unique_ptr<KxDrawDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line);

    KxLineAngleDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line);
    ~KxLineAngleDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    KXW_DECLARE_MAP();
    /// The picked text's height, font, slant, stretch, transparency and rounding (keys 100-105), a picked line's
    /// line type (15).
    void TakeImportedValue(int key, const KxImportedProperties& source) override;

    /// Reads the fields and boxes into the options; false when a number cannot be read.
    bool ReadOptions();
    /// The elements of every ticked row (the caller's).
    std::vector<tagDRAWDESC*> BuildTicked() const;

    KxListCtrl* GetList() const { return m_pList.get(); }
    const KxLineAngles::Options& GetOptions() const { return m_options; }
    std::int64_t GetCurrentRow() const { return m_nCurrentRow; }

private:
    /// The stored line type by its name, when there is one of that name.
    void ApplyStoredLineType();
    /// The resizing bands: the list stretches both ways, the inputs below it in width.
    void AddBands();
    /// Window size, the list's column factor, pen and line type, then the settings.
    void SaveWindowState();
    void FillBoxes();
    void FillList();
    /// The text size, decimals and transparency in their controls, then the preview.
    void ShowFields();
    void OnFieldChanged();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);

    tagDRAWDESC* m_pLine = nullptr;
    std::unique_ptr<KxLineAngles> m_pAngles;
    std::unique_ptr<KxListCtrl> m_pList;
    KxLineAngles::Options m_options;
    QString m_strRadius = QStringLiteral("10");
    QString m_strText = QStringLiteral("2.0");
    int m_nDecimals = 4;
    int m_nKind = 0;
    int m_nUnit = 0;
    int m_bTransparent = 0;
    double m_dFactor = 1.2;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::int64_t m_nCurrentRow = 0;
    bool m_bReady = false;
};
