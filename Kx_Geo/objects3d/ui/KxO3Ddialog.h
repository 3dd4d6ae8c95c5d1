#pragma once
// KxO3Ddialog: the base of the dialogs that enter or edit one 3D object by its parameters. It holds what every
// object has - name, origin (m), bearing and zenith angle of the main axis (gon, in the user's angle unit on
// screen) and the axes display mode - as texts of the controls 24570 to 24576, and a private copy of the object
// being edited, which the preview draws and which reaches the project's container only on OK, as one undo step.
//
// Clicks in the view fill the field that has the focus: the origin from the nearest point within three pick
// tolerances (else the clicked place, the height from a valid terrain model), the bearing from the origin to the
// click. The kinds say what follows a picked position and what they check before storing.
//
// "Von &Objekt..." (24577) opens the from-object sub-dialog for the kind; while it is open, OK and Cancel only beep,
// and clicks and drawing go to it; when it ends, the kind takes its texts (TakeFromObject).
//
// Opened from the overview the dialog is a child: the overview becomes its owner (SetOwner), OK stores nothing
// and the overview reads the edited copy (GetObject3D) when the end message 1045 arrives.
//
// Messages go to the feedback handed in (the program's by default) with the module "O3Ddlgs". UI thread only.

#include "api/KxGeoO3DPrecision.h"
#include "api/KxGeoObject3D.h"
#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxFeedback;
class KxFromO3DDialog;
class KxObjects3DFacade;

class KxO3Ddialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kName = 24570,
        kEast = 24571,
        kNorth = 24572,
        kHeight = 24573,
        kBearing = 24574,
        kZenith = 24575,
        kShow = 24576,
        kFromObject = 24577,
    };
    /// The message module of the 3D-object dialogs.
    static QString Module();
    /// The project's container of 3D objects, made when the project has none yet; null without a project or
    /// when the geodetic library's container is not installed.
    static KxObjects3DFacade* GetObjects3D(KxProject* project);

    /// The dialog on its template; the object (a private copy) is set by the kind.
    KxO3Ddialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* base);
    ~KxO3Ddialog() override;

    /// The object being edited (still the dialog's).
    const KxObject3D* GetObject3D() const { return m_object.get(); }
    /// Makes the window the receiver of the end message: the dialog is a child that stores nothing itself.
    void SetOwner(kxw::Wnd* owner) { SetOwnerWnd(owner); }
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }

    /// The open from-object sub-dialog, null when none.
    KxFromO3DDialog* GetFromObjectDialog() const { return m_pFromObject.get(); }

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnCancel() override;
    int CatchPoint(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// "Von &Objekt...": the sub-dialog for the edited kind, when none is open and the project has 3D objects.
    void OnFromObject();
    /// Message 1045 of the sub-dialog: its texts taken when confirmed, then it is retired.
    kxw::LRESULT OnFromObjectEnded();

    KXW_DECLARE_MAP();

protected:
    /// The kind takes the confirmed texts of the sub-dialog (east, north, height, bearing, zenith; the members
    /// and controls are set already) and its size text with the code (0 none, 2 a length, 3 a radius).
    virtual void TakeFromObject(const QString& size, int code);
    /// 1 when OK and Cancel may end the dialog; else (a sub-dialog is open) a beep and its focus.
    int MayEnd();
    /// A picked position (m; validity bits of the point store, 4 a height) for the field with the focus; 1 when
    /// it was used. The base fills the origin (then OriginPicked) or the bearing (then BearingPicked).
    virtual int UsePosition(double x, double y, double z, std::uint32_t validity);
    /// After the origin took a picked position: the preview; the focus stays.
    virtual void OriginPicked() { UpdatePreview(); }
    /// After the bearing took a picked position: the preview; the focus stays.
    virtual void BearingPicked() { UpdatePreview(); }
    /// The kind's own values from the texts into the copy.
    virtual void ApplyOwnParameters() {}
    /// The texts into the copy and one repaint of the preview; nothing before the dialog is initialised.
    void UpdatePreview();

    /// The texts of a picked position: east and north always, the height only with validity bit 4.
    static void SetPositionTexts(double x, double y, double z, std::uint32_t validity, QString& east, QString& north,
                                 QString& height);
    /// A new object's base texts from its settings: the defaults (the name string unnamed, origin 1000, 1000,
    /// 100, bearing and zenith 100) registered as NAME, X0, Y0, Z0, HZ and VT for the section loaded next.
    void LoadBaseSettings(unsigned unnamed);
    /// The start of a new object's definition text from the base texts as typed or loaded: the kind, name,
    /// origin, bearing, zenith and display mode 0, each followed by "|".
    QString BaseDefinition(int type) const;
    void ShowBaseParameters(const KxObject3D& object);
    void ApplyBaseParameters(KxObject3D& object);
    /// The terrain model's height at (x, y) into z when the project has a valid model; 0 and z untouched else.
    int GetDtmElevation(double x, double y, double* z) const;
    /// The display modes offered: the first count parts of string 24570; the stored mode selected.
    void FillShowModes(int count);
    /// Writes the texts of the members into the controls without running a change handler.
    void ShowTexts();
    /// Writes the text into one control without running a change handler (nothing when it holds it already).
    void PutText(unsigned id, const QString& text);
    /// The number in the decimals of the precision class (0 plan, 1 height, 2 distance, 3 angle).
    QString Format(double value, int quantity) const;
    /// The angle (gon) as the user's angle text in the decimals of the angle class.
    QString FormatAngle(double gon) const;
    /// The number of a text typed in the dialog.
    static double Number(const QString& text);
    /// An angle text of the user's unit in gon.
    static double Angle(const QString& text);
    /// A message of the dialog (module "O3Ddlgs", its template as help id, flags 0).
    void Tell(unsigned picture, unsigned textId);
    /// Name check of OK: 0 with the model's message and the focus on the name.
    int CheckName();
    /// The commit of OK: a top-level task hands the copy to the container as one undo step (saving the settings
    /// when asked), a child keeps it for its owner; then the end.
    void Store(bool saveSettings);
    /// 1 when the dialog runs as the project view's task (its owner is its parent).
    int IsTopLevel() const;
    /// 1 while change handlers may run: after the kind's OnInitDialog, and not while the dialog writes texts.
    int IsReady() const { return m_nReady; }
    /// The kind's OnInitDialog ends with it: from now on changes are handled.
    void SetReady() { m_nReady = 1; }

    KxObjects3DFacade* m_pObjects = nullptr;
    std::unique_ptr<KxObject3D> m_object;
    QString m_strName;
    QString m_strEast;
    QString m_strNorth;
    QString m_strHeight;
    QString m_strBearing;
    QString m_strZenith;
    int m_nShow = 0;
    KxO3DPrecision m_precision;
    KxFeedback* m_pFeedback = nullptr;

private:
    int m_nReady = 0;
    std::unique_ptr<KxFromO3DDialog> m_pFromObject;
    /// The ended sub-dialog, deleted outside its own end message.
    std::unique_ptr<KxFromO3DDialog> m_pRetiredFromObject;
};
