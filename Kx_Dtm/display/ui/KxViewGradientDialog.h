#pragma once
// KxViewGradientDialog (template 18214), "DGM-Höhenstufen": the colour-gradient display of a terrain model. The
// embedded sheet KxViewGradientSheet holds the pages "Automatisch" (a step of interval / density factor coloured by
// the ramp from the complement of the base colour to the base colour; "Höhenstufen dichter" / "weiter" double or
// halve the density factor) and "Individuell" (a class list edited in the preview column: Ctrl+click inserts a
// level, Ctrl+Shift+click removes one, a click chooses a band's colour, the wheel zooms or, with Ctrl, moves a
// level, the middle button scrolls, the right button opens the context menu; the buttons load and save ".CLG"
// schemes, put a colour ramp in, reset, clip to the model's range or clear). "&Mit Schummerung" adds hill shading.
//
// Settings (user scope 1): section "KxViewGradient" with DTMGRADIENTVIEW (the stored settings text, default
// "1.0|16776960") and FILENAME, loaded by the constructor and saved with the position when the window goes; what an
// earlier version stored under "DtmGradientDialog" is taken over once. Messages go to the feedback it is given.

#include "display/KxGradientClassList.h"
#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxPaintClickFilter;
class KxViewGradientSheet;
class QPainter;

class KxViewGradientDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18214;
    static constexpr unsigned kAutomaticTemplateId = 18220;
    static constexpr unsigned kIndividualTemplateId = 18227;
    static constexpr int kSheetPlace = 18215;
    static constexpr int kPreview = 18216;
    static constexpr int kMaxLabel = 18218;
    static constexpr int kMinLabel = 18219;
    static constexpr int kShading = 18246;
    // Context menu of the preview.
    static constexpr int kMenuColor = 18238;
    static constexpr int kMenuRemove = 18239;
    static constexpr int kMenuInsert = 18240;
    static constexpr int kMenuChangeLevel = 18241;
    static constexpr int kMenuResetScale = 18242;
    /// Pixels within which a click hits a level.
    static constexpr int kHitTolerance = 2;

    /// The model's lowest and highest elevation of its visible points, the density factor; feedback (null: the
    /// program's).
    KxViewGradientDialog(double lowest, double highest, double density, kxw::Wnd* parent,
                         KxFeedback* feedback = nullptr);
    ~KxViewGradientDialog() override;

    /// The model's settings: interval (0 or less: the stored settings), base colour, mode (0 automatic, 1
    /// individual), the class list without its top entry (null: none) and the shading mode (2 hill shading).
    void SetGradientData(double interval, std::uint32_t base, int mode, const std::vector<std::int32_t>* colors,
                         const std::vector<double>* levels, int shadingMode);
    /// The choice: interval, base colour (the top entry's colour on the individual page), mode, the class list
    /// without its top entry and the shading mode (2 with hill shading, else 0); each output may be null.
    void GetGradientData(double* interval, std::uint32_t* base, int* mode, std::vector<std::int32_t>* colors,
                         std::vector<double>* levels, int* shadingMode) const;
    double DensityFactor() const { return m_classes.densityFactor; }

    KxGradientClassList& Classes() { return m_classes; }
    const KxGradientClassList& Classes() const { return m_classes; }
    KxViewGradientSheet* Sheet() const { return m_pSheet.get(); }
    const QString& FileName() const { return m_fileName; }
    KxFeedback& Feedback() const { return m_feedback; }

    // ---- the preview ------------------------------------------------------------------------------------------
    QRect ColumnRect() const { return m_columnRect; }
    double Scale() const { return m_scale; }
    double PixelsPerMetre() const { return m_pixelsPerMetre; }
    int ScrollOffset() const { return m_scrollOffset; }
    bool Zoomed() const { return m_zoomed; }
    /// The elevation shown at a row of the client area.
    double ElevationAt(int row) const;
    /// The row of an elevation on the individual page.
    int RowOf(double v) const;
    /// The derived values, the scale that fits the range, no scroll; redraws.
    void UpdateScale();
    /// The entries the preview draws and how: the class list or the automatic bands.
    std::vector<KxGradientClassList::Entry> PreviewEntries() const;

    // ---- the mouse in the preview (client coordinates) ---------------------------------------------------------
    void PreviewLeftButton(QPoint at, bool ctrl, bool shift);
    void PreviewMiddleButton(QPoint at);
    void PreviewMiddleMove(QPoint at);
    /// steps > 0 forward, < 0 backward.
    void PreviewWheel(QPoint at, int steps, bool ctrl);
    void PreviewContextMenu(QPoint at);

    // ---- the operations of the pages ---------------------------------------------------------------------------
    void LoadScheme();
    void SaveScheme();
    void EditRamp();
    void ResetClasses();
    void ClipToModel();
    void ClearClasses();
    /// The automatic page's interval typed (its absolute value, at least 0.001, when above the range's 1e-5).
    bool SetInterval(double value);
    void Denser();
    void Wider();
    /// A page became active (0 automatic, 1 individual).
    void PageActivated(int page);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

protected:
    void OnDestroy() override;

private:
    class MouseFilter;

    void Paint(QPainter& painter) const;
    void PaintEntries(QPainter& painter) const;
    void ChooseClassColor(int i);
    bool ChooseColor(std::uint32_t& color);
    bool AskLevel(QPoint at, double start, double& value);
    bool IsIndividual() const { return m_classes.activePage == 1; }

    KxGradientClassList m_classes;
    KxFeedback& m_feedback;
    int m_shading = 0;
    QString m_settingsText = QStringLiteral("1.0|16776960");
    QString m_fileName;
    QRect m_previewRect;
    QRect m_columnRect;
    double m_pixelsPerMetre = 1.0;
    double m_scale = 1.0;
    int m_scrollOffset = 0;
    bool m_zoomed = false;
    int m_middleRow = 0;
    std::unique_ptr<KxViewGradientSheet> m_pSheet;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;
    std::unique_ptr<MouseFilter> m_pMouse;
};
