#pragma once
// KxLoadImagesDialog: "Georeferenzierte Bilder", the modeless task that puts the georeferenced images of a folder
// into a drawing sheet in one go. The images of the chosen folder are listed (KxGeoImageFolder) with size, position
// and whether they touch the sheet, those touching it checked; their footprints are drawn over the sheet, checked
// ones hatched. Ctrl+click on a footprint toggles the first one hit, a click makes it the current row. OK loads the
// checked images as fixed image elements in one undo step, with the chosen colours, transparency and opacity.
//
// Settings section "LoadImagesDialog" (RECENTFILE, RECOLOR, INDIVCOLOR1, INDIVCOLOR2, TRANSPARENT, OPACITY, FACTOR)
// and "KxLoadImagesDialog" (FOLDER, FACTOR, COLWIDTHS, WIDTH, HEIGHT), written on OK. The dialog can be made larger
// than its template: the folder field widens, the list widens and heightens.
//
// UI thread only.

#include "elements/KxGeoImageFolder.h"
#include "engine/ui/KxDrawDialog.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxFeedback;
class KxListCtrl;
class KxPaintClickFilter;
class KxSliderCtrl;
class QPainter;

class KxLoadImagesDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12065;
    static constexpr unsigned kTaskId = 33209;
    static constexpr int kFolderField = 12065;
    static constexpr int kFolderButton = 12071;
    static constexpr int kList = 11905;
    static constexpr int kColorMode = 12075;
    static constexpr int kColorBar = 12076;
    static constexpr int kColor1Button = 12077;
    static constexpr int kColor2Button = 12078;
    static constexpr int kTransparent = 12082;
    static constexpr int kSlider = 12083;
    static constexpr int kOpacity = 12084;
    static constexpr int kLayerBar = 10510;
    /// The context command that checks exactly the images inside the sheet.
    static constexpr unsigned kSelectInsideCommand = 12069;
    static constexpr unsigned kColorTimer = 1;
    static constexpr unsigned kColorTimerMs = 100;

    KxLoadImagesDialog(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);
    ~KxLoadImagesDialog() override;

    /// The task as the view starts it under its command (the folder choice opens once it shows); null without a
    /// sheet.
    static std::unique_ptr<KxLoadImagesDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    /// The folder choice that the task posts itself when it opens is not shown (the caller scans itself).
    void SkipFolderChoiceAtStart() { m_bAskAtStart = false; }

    // ---- State for the host and for tests -------------------------------------------------------------------

    const std::vector<KxGeoImageFolder::Candidate>& Candidates() const { return m_scan.candidates; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    const QString& GetFolder() const { return m_strFolder; }
    int IsRowChecked(int row) const;
    void SetRowChecked(int row, bool checked);
    int GetOpacity() const { return static_cast<int>(m_nOpacity); }

    // ---- Steps ----------------------------------------------------------------------------------------------

    /// "&Bilddateien aus...": the folder choice, then ScanFolder.
    void OnSelectFolder();
    /// Lists the georeferenced images of the folder in place of the earlier ones (progress and cancel through
    /// the feedback; a closing note counts the files that could not be used).
    void ScanFolder(const QString& folder);
    /// Checks exactly the rows of images that touch the sheet.
    void OnSelectInside();
    void OnColorMode();
    void OnColor1();
    void OnColor2();
    void OnTransparent();
    void OnOpacityEdit();
    void OnHScroll();
    void OnTimer(unsigned id);
    void OnListChanged();
    /// A list click: the right button opens the row menu (the images inside the sheet, the list's selection
    /// commands); others make the current row the hot place.
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnFieldFocus();
    void OnAskAtStart();
    /// A click into the colour bar: in mode "Farbverlauf" its left fifth chooses colour 1, its right fifth colour 2.
    void OnLButtonDown(kxw::WPARAM keys, kxw::LPARAM point);

    // ---- Overrides ------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    int GetHotPlace(double* x, double* y) override;
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxFeedback& Feedback() const { return m_feedback; }
    void FillList();
    /// The folder row and the list grow with the window, the rows below move down with it.
    void AddBands();
    void ShowRowMenu();
    void ShowColorButtons();
    void SetColorsFromLayer();
    void ChooseColor(int which);
    void PaintColorBar(QPainter& painter);
    /// The first candidate (list order) whose footprint rectangle holds the plan point; -1 when none.
    int CandidateAt(double x, double y) const;
    /// The file name at the footprint's upper left corner, turned with the image, in green.
    void DrawLabel(kxw::DC* dc, const KxGeoImageFolder::Candidate& c, const double view[5], const QPoint& origin);
    void DrawFootprint(kxw::DC* dc, const KxGeoImageFolder::Candidate& c, const double view[5], const QPoint& origin,
                       std::uint32_t colour, bool hatched);

    KxFeedback& m_feedback;
    KxGeoImageFolder::Scan m_scan;
    QString m_strFolder;
    QString m_strColWidths;
    int m_nWidth = 0; ///< client size kept in the settings (0: the template's)
    int m_nHeight = 0;
    double m_dFactor = 1.5;
    int m_nColorMode = 0;
    std::uint32_t m_indivColor1 = 0x000000u;
    std::uint32_t m_indivColor2 = 0xFFFFFFu;
    std::uint32_t m_color1 = 0x000000u;
    std::uint32_t m_color2 = 0xFFFFFFu;
    std::uint32_t m_lastLayerColor = 0;
    int m_bTransparent = 0;
    unsigned m_nOpacity = 100;
    bool m_bWriting = false;
    bool m_bAskAtStart = true;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxSliderCtrl> m_pSlider;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;
};
