#pragma once
// KxEditImageDialog: "Bild", the modeless task that places a raster image file on a drawing sheet as an image
// element, or edits an image element. The user chooses the file, places it by its upper-left corner, a rotation and
// a pixel size (typed or set with the mouse), may take the placement from the image's georeference (world file or
// GeoTIFF tags, KxImagePlacement) and hold it fixed, chooses the colours (the image's own, a gradient between two
// colours, a gradient from the layer colour), the transparency of white pixels and the opacity, and may write the
// current placement as a world file beside the image. OK puts the new or changed element into the sheet as one undo
// step; an unchanged element is not written.
//
// Clicks by the focused field: the point fields place the corner, the pixel-size field sizes the image by the
// distance from the corner, the rotation field turns it; with no field focused a press places the corner and a drag
// stretches the top edge to the pointer. Clicks change nothing while the position is held fixed.
//
// The image the dialog loads is registered with the application; the dialog removes it again unless OK handed the
// element to the sheet.
//
// Settings section "EditImageDialog" (RECENTFILE, RECENTFILTER, SIZE, ANGLE, RECOLOR, INDIVCOLOR1, INDIVCOLOR2,
// TRANSPARENT, OPACITY), written on OK.
//
// UI thread only.

#include "elements/KxImagePlacement.h"
#include "engine/ui/KxDrawDialog.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxFeedback;
class KxImage;
class KxPaintClickFilter;
class KxSliderCtrl;
class QPainter;

class KxEditImageDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12070;
    static constexpr unsigned kTaskId = 33058;
    static constexpr int kFileButton = 12071;
    static constexpr int kFileField = 12072;
    static constexpr int kWorldUnit = 12073;
    static constexpr int kPlanUnit = 12074;
    static constexpr int kColorMode = 12075;
    static constexpr int kColorBar = 12076;
    static constexpr int kColor1Button = 12077;
    static constexpr int kColor2Button = 12078;
    static constexpr int kUseGeoRef = 12079;
    static constexpr int kFixPosition = 12080;
    static constexpr int kSaveButton = 12081;
    static constexpr int kTransparent = 12082;
    static constexpr int kSlider = 12083;
    static constexpr int kOpacity = 12084;
    static constexpr int kPixelSize = 11904;
    static constexpr int kRotation = 11906;
    static constexpr int kLayerBar = 10510;
    /// The timer that follows the layer colour in mode "Von Layer", and its period.
    static constexpr unsigned kColorTimer = 1;
    static constexpr unsigned kColorTimerMs = 100;
    /// Colour modes of box 12075.
    enum ColorMode : int
    {
        kOriginalColors = 0,
        kGradient = 1,
        kLayerGradient = 2,
    };

    /// The task on the sheet shown by `view`: a new image with its corner at (x, y) (element null) or the image
    /// element. The window is made at once.
    KxEditImageDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y, tagDRAWDESC* element,
                      KxFeedback& feedback);
    ~KxEditImageDialog() override;

    /// The task as the view starts it under its command; null without a sheet or for an element that is no image.
    static std::unique_ptr<KxEditImageDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y,
                                                    tagDRAWDESC* element, KxFeedback& feedback);

    // ---- State for the host and for tests -------------------------------------------------------------------

    const tagDRAWDESC* GetWorkingElement() const { return m_pWorking; }
    const tagDRAWDESC* GetEditedElement() const { return m_pEdited; }
    const KxImagePose& GetPose() const { return m_pose; }
    const QString& GetImageFile() const { return m_strFile; }
    int GetRegisteredKey() const { return m_nKey; }
    int GetOpacity() const { return static_cast<int>(m_nOpacity); }
    int GetColorMode() const { return m_nColorMode; }
    std::uint32_t GetColor1() const { return m_color1; }
    std::uint32_t GetColor2() const { return m_color2; }
    int GetClickMode() const { return m_nDragMode; }

    // ---- Steps ------------------------------------------------------------------------------------------------

    /// "&Bilddatei...": the file dialog, then LoadImageFile.
    void OnImageFile();
    /// Loads the picture (a wait text while it loads), registers it, takes its georeference (an unusable world
    /// file is reported) and places it; a georeferenced image off the sheet is reported once. False when the
    /// picture cannot be loaded: the dialog stays as it was.
    bool LoadImageFile(const QString& path, int filterIndex = -1);
    /// "&Verwende Georeferenzierung": the georeferenced or the manual placement.
    void OnUseGeoRef();
    /// "&Bildposition festhalten": the placement fields read-only or editable.
    void OnFixPosition();
    /// "&Speichern...": the file dialog with the proposed world file name, then SavePosition.
    void OnSavePosition();
    /// Writes the current placement as world file `file` (asks before the image's existing world file is
    /// replaced); 1 written.
    int SavePosition(const QString& file);
    void OnTransparent();
    void OnColorMode();
    void OnColor1();
    void OnColor2();
    void OnPlacementChanged();
    void OnPlanCoords();
    void OnOpacityChanged();
    void OnHScroll();
    void OnTimer(unsigned id);
    void OnFieldFocus();
    /// A click into the colour bar: in mode "Farbverlauf" its left fifth chooses colour 1, its right fifth colour 2.
    void OnLButtonDown(kxw::WPARAM keys, kxw::LPARAM point);
    /// The colour bar in `area`: the gradient of colour 1 to colour 2 in 20 bands, or (own colours) a hue ramp.
    static void PaintGradientBar(QPainter& painter, const QRect& area, int mode, std::uint32_t colour1,
                                 std::uint32_t colour2);

    // ---- Overrides ------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    /// The pointer shows what a press places: the position, the pixel size or the rotation; otherwise the view's.
    int ShowCursor(double x, double y, double tolerance) override;
    int GetMinMaxBox(KxRect* box) override;
    int GetHotPlace(double* x, double* y) override;
    void TakeImportedValue(int key, const KxImportedProperties& source) override;
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    tagDRAWDESC* GetPreviewElement() override { return m_pWorking; }

private:
    KxFeedback& Feedback() const { return m_feedback; }
    /// The registered image of the working element (null when none).
    KxImage* Image() const;
    int ImageWidth() const;
    int ImageHeight() const;
    /// Writes the placement into the point, pixel-size and rotation fields (change handling suppressed).
    void ShowPose(const KxImagePose& pose);
    /// The placement as the fields give it.
    KxImagePose PoseOfFields();
    /// The working element from the dialog's values; with `final` also colours, pen, opacity, layer and path.
    bool BuildElement(bool final);
    /// The image's pixels recoloured for the colour mode.
    void ApplyColors();
    void SetColorsFromLayer();
    bool GeoRefPose(KxImagePose* pose);
    bool InsideSheet() const;
    void WarnOutside();
    void SetReadOnly(int id, bool readOnly);
    void EnableCtrl(int id, bool enable);
    void ShowColorButtons();
    void PaintColorBar(QPainter& painter);
    void ChooseColor(int which);
    void ReleaseRegisteredImage();

    KxFeedback& m_feedback;
    tagDRAWDESC* m_pEdited = nullptr;
    tagDRAWDESC* m_pWorking = nullptr;
    int m_nKey = -1;
    QString m_strFile;
    QString m_strRecentFile;
    int m_nRecentFilter = 1;
    double m_dSize = 1.0;
    double m_dAngle = 0.0;
    int m_nColorMode = kOriginalColors;
    std::uint32_t m_indivColor1 = 0x000000u;
    std::uint32_t m_indivColor2 = 0xFFFFFFu;
    int m_bTransparent = 0;
    unsigned m_nOpacity = 100;
    KxImagePose m_pose;
    KxImagePose m_manual;
    KxImagePose m_geoRef;
    int m_bUseGeoRef = 0;
    int m_bFixed = 0;
    int m_bFixedAtStart = 0;
    std::uint32_t m_color1 = 0x000000u;
    std::uint32_t m_color2 = 0xFFFFFFu;
    std::uint32_t m_lastLayerColor = 0;
    int m_bWarnedOutside = 0;
    int m_bPressed = 0;
    double m_dPointerX = 0.0;
    double m_dPointerY = 0.0;
    bool m_bWriting = false;
    std::unique_ptr<KxSliderCtrl> m_pSlider;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;
};
