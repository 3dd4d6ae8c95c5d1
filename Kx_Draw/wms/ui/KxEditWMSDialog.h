#pragma once
// KxEditWMSDialog: "Web Map Service", the modeless task on a drawing sheet that puts a map image of a web map
// service on the sheet as a map-service element (type 6), or changes such an element. The user types the server
// address and connects, checks layers, picks one of the offered coordinate systems, chooses the extent by a
// rectangle on the sheet, the whole plan or numbers, the ground pixel size and the opacity, asks for the image,
// sees it in the view and takes it over with one undo step.
//
// The conversation itself lives in wms/ (KxWmsCapabilities, KxWmsLayerTree, KxWmsMapRequest over KxWmsHttp), the
// element's placement and reopening in sheet/KxWmsBackground. A password the user wants kept goes to the
// credential store on "Übernehmen", never into the element or a file.
//
// Life: made by the plan view (KxWmsTaskLink) with or without an element; an edited element is reconnected at
// once. Images of refused or abandoned requests are deleted with the dialog; only the taken-over one stays.
//
// UI thread only (the requests block in a local event loop).

#include "engine/ui/KxDrawDialog.h"
#include "wms/KxWmsAddress.h"
#include "wms/KxWmsCapabilities.h"
#include "wms/KxWmsLayerTree.h"
#include "wms/KxWmsMapRequest.h"

#include <QString>
#include <memory>
#include <vector>

class KxEditBox;
class KxListCtrl;
class KxPaintClickFilter;
class KxSliderCtrl;
class KxWmsHttp;
class QPainter;

class KxEditWMSDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12170;
    static constexpr int kServer = 12170;
    static constexpr int kConnect = 12171;
    static constexpr int kLayerList = 11905;
    static constexpr int kPlanButton = 12194;
    static constexpr int kEastMin = 12186;
    static constexpr int kEastMax = 12187;
    static constexpr int kNorthMin = 12188;
    static constexpr int kNorthMax = 12189;
    static constexpr int kCrsBox = 12176;
    static constexpr int kBoxEastMin = 12190;
    static constexpr int kBoxEastMax = 12191;
    static constexpr int kBoxNorthMin = 12192;
    static constexpr int kBoxNorthMax = 12193;
    static constexpr int kCoverPlace = 12179;
    static constexpr int kPixelSize = 12181;
    static constexpr int kUpdateMap = 12183;
    static constexpr int kSlider = 12083;
    static constexpr int kOpacity = 12084;
    static constexpr int kLayerBar = 10510;
    /// The coverage pictures: no box, a box that covers the extent, one that does not.
    static constexpr unsigned kCoverUnknown = 1080;
    static constexpr unsigned kCoverYes = 12170;
    static constexpr unsigned kCoverNo = 1095;

    /// The task on the sheet shown by `view`, for a new background (element null) or the element; `http` answers
    /// the requests (null: Qt's network access). The window is made at once.
    KxEditWMSDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* element, KxWmsHttp* http = nullptr);
    ~KxEditWMSDialog() override;

    // ---- State for the host and for tests -----------------------------------------------------------------

    const KxWmsMapRequest::Extent& GetExtent() const { return m_extent; }
    /// The element made by the last successful request (null before), owned by the dialog until "Übernehmen".
    const tagDRAWDESC* GetWorkingElement() const { return m_pWorking; }
    unsigned GetCoverPicture() const { return m_nCoverPicture; }
    int IsCovered() const { return m_bCovered; }
    int GetOpacity() const { return m_nOpacity; }
    /// 1 while both rubber-band corners are set (the rectangle is drawn).
    int HasExtentRectangle() const;
    const KxWmsCapabilities::Credentials& GetCredentials() const { return m_credentials; }

    // ---- Commands ---------------------------------------------------------------------------------------------

    /// Splits the address field into protocol, host, port, path and extra parameters.
    void ParseServerUrl();
    /// "&Verbinden": reads the capabilities and lists the layers and the offered systems.
    void OnConnect();
    /// "&Aktualisieren": the checks (first that the extent and the pixel size are numbers), the GetMap request and
    /// the new working element.
    void OnUpdateMap();
    /// Raises the pixel size to the least the service's size limits allow for the extent.
    void CheckResolution();
    /// "&Plan": the extent becomes the whole plan.
    void OnPlanExtent();
    /// An extent field changed: the extent from the fields; the rectangle only on a sheet with north up.
    void OnExtentChanged();
    /// The selection of the system box: the current system and its box.
    void OnSelectCrs();
    /// The offers for the checked layers into the system box, the preselection and the shared scale limits.
    void BuildCrsList();
    /// Selects the offer of that name and axis flag, else the first with a box that covers; 1 when selected.
    int SelectCrs(const QString* name, const int* axisXY);
    /// The current system's box (read again from the reference layer with `reread`), the coverage and its
    /// picture.
    void UpdateCrsBox(int reread);
    /// Message 1031 of the layer list.
    std::intptr_t OnLayerCheckChanged();
    /// The slider moved / the opacity field changed: each updates the other and the working element.
    void OnHScroll();
    void OnOpacityChanged();
    /// The pixel size field changed.
    void OnResolutionChanged();

    // ---- Overrides -------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    int GetMinMaxBox(KxRect* box) override;
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    tagDRAWDESC* GetPreviewElement() override { return m_pWorking; }

private:
    void InitBandsOfTemplate();
    void ReopenElement();
    /// The extent into the four fields ("%7.1f") and its consequences (coverage, pixel size).
    void ShowExtent();
    void ClearLayers();
    /// The four extent fields and the pixel size hold numbers; else the data exchange's message, the focus on the
    /// first that does not, and false.
    bool RequestFieldsAreNumbers();
    std::vector<int> CheckedRows() const;
    /// The size of the image for the current pixel size; false when the user did not let it be adapted.
    bool ImageSizeFits(int* width, int* height);
    /// Makes the element of a downloaded image; false (the file deleted) when the picture does not load.
    bool TakeImage(const QString& text, int width, int height);
    /// Frees the working element with its image file.
    void DropWorking();
    void SetOpacity(int percent, bool fromSlider);
    void PaintCoverage(QPainter& painter);
    void Tell(unsigned textId);
    KxWmsHttp& Http();

    tagDRAWDESC* m_pEdited = nullptr;
    tagDRAWDESC* m_pWorking = nullptr;
    /// The key of the picture this dialog downloaded for the working element; -1 while it has none.
    int m_nImage = -1;
    /// The GetMap address of the working element's picture.
    QString m_strRequest;
    KxWmsHttp* m_pHttp = nullptr;
    std::unique_ptr<KxWmsHttp> m_pOwnHttp;
    std::unique_ptr<KxEditBox> m_pServerBox;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxSliderCtrl> m_pSlider;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;

    QString m_strServer;
    KxWmsAddress m_address;
    KxWmsCapabilities::Credentials m_credentials;
    bool m_bConnected = false;
    QString m_strVersion;
    QString m_strCrsKey;
    int m_nMaxWidth = KxWmsCapabilities::kDefaultMaxSize;
    int m_nMaxHeight = KxWmsCapabilities::kDefaultMaxSize;
    KxWmsLayerTree m_tree;
    std::vector<KxWmsLayerTree::Crs> m_offers;
    KxWmsLayerTree::Crs m_current;
    int m_nCommonMin = -1;
    int m_nCommonMax = -1;

    QString m_strPixelSize = QStringLiteral("20.0");
    KxWmsMapRequest::Extent m_extent;
    QString m_strExtent[4];
    KxPoint m_corner1;
    KxPoint m_corner2;
    int m_nClicks = 0;
    int m_bCovered = 0;
    unsigned m_nCoverPicture = kCoverUnknown;
    int m_nOpacity = 100;
    bool m_bOpacityGuard = false;
    bool m_bExtentGuard = false;

    int m_nWidth = 0;
    int m_nHeight = 0;
    QString m_strColWidths = QStringLiteral("520|130|380|");
    double m_dFactor = 1.0;
    QString m_strHistory;
};
