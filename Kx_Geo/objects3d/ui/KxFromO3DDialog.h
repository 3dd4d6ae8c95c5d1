#pragma once
// KxFromO3DDialog: "Erzeugen von Objekt" (template 24840), the sub-dialog behind "Von &Objekt..." of the editing
// dialogs of lines, planes, circles and cylinders. The user picks a stored object of a kind the new one may be made
// from (in the list, or by a click near it in the view); the dialog shows the origin and axis the new object takes,
// and where it makes sense a length or radius; the origin and the end may be shifted along the source's axis. OK
// (refused with 24842 for a negative length) confirms, and the requesting dialog - its owner - reads the texts
// back when the end message 1045 reaches it. It stores nothing itself. Without a suitable object it says so
// (24843) and closes.
//
// UI thread only.

#include "api/KxGeoO3DPrecision.h"
#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <memory>

class KxFeedback;
class KxObject3D;
class KxObjects3DFacade;

class KxFromO3DDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24840,
        kChoice = 24841,
        kEast = 24842,
        kNorth = 24843,
        kHeight = 24844,
        kBearing = 24845,
        kZenith = 24846,
        kOriginShiftLabel = 24849,
        kOriginShift = 24850,
        kEndShiftLabel = 24852,
        kEndShift = 24853,
        kEndEastLabel = 24854,
        kEndEast = 24855,
        kEndNorthLabel = 24856,
        kEndNorth = 24857,
        kEndHeightLabel = 24858,
        kEndHeight = 24859,
        kSizeLabel = 24860,
        kSize = 24861,
    };

    /// For the requesting dialog (the owner) in the view: the objects of the project a new object of the target
    /// kind (1 line, 2 plane, 3 circle, 4 cylinder) may come from; helpId the requesting dialog's template.
    KxFromO3DDialog(kxw::Wnd* view, kxw::Wnd* owner, KxCoorBase* base, int target, unsigned helpId,
                    KxFeedback& feedback);
    ~KxFromO3DDialog() override;

    /// East, north, height, bearing and zenith texts into the array; 0 (nothing written) unless confirmed.
    int GetBaseTexts(QString texts[5]) const;
    /// The size text into text; the size code (0 none, 2 a length, 3 a radius).
    int GetSizeText(QString& text) const;

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// The choice 24841 confirmed: its object becomes the source.
    void OnChoice();
    /// A shift changed: origin, end and size follow.
    void OnShiftChanged();

    KXW_DECLARE_MAP();

private:
    void FillChoice();
    void TakeSource(int item);
    /// Shows the controls the source offers and its values, then the shifts.
    void ShowValues();
    void ShowShifts();
    void PutText(unsigned id, const QString& text);
    QString Format(double value, int quantity) const;

    KxObjects3DFacade* m_pObjects = nullptr;
    std::unique_ptr<KxObject3D> m_source;
    QString m_texts[5];
    int m_nChoice = 0;
    int m_nTarget = 0;
    int m_bConfirmed = 0;
    QString m_strSize;
    QString m_strEnd[3];
    QString m_strOriginShift;
    QString m_strEndShift;
    double m_dSize = 1e100;
    int m_nSizeCode = 0;
    int m_bWriting = 0;
    KxO3DPrecision m_precision;
    KxFeedback& m_feedback;
};
