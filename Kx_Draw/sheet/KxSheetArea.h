#pragma once
// KxSheetArea: the paper of a drawing sheet and where it lies - its size in centimetres, the box of its content,
// the horizontal and vertical scales and the transformation to world coordinates (metres), the reference system
// and the sheet's records in a drawing file (start, view, reference system, end), with the overrides of the
// element store's view and reference-system readers. Also the link that lets the viewports of the document follow
// a move of the sheet. A family layer of KxDrawSheet above KxSheetUndo.

#include "sheet/KxSheetUndo.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>

class KxDatum;
class KxFeedback;
class KxFile;
class KxSheetPeepholeLink;

class KxSheetArea : public KxSheetUndo
{
public:
    // ---- Area, scale, georeference and file records ---------------------------------------------------------
    // Sheet size and area, scales and transformation, the reference system and the sheet's metafile records
    // (with the overrides of the store's view and reference-system readers).

    /// The paper size in centimetres; a profile sheet is drawn first when its plan asks for it.
    void GetSize(double* width, double* height);
    void SetSize(double width, double height);
    /// A profile sheet is drawn first when its plan asks for it. 1 with elements, or with countViewports and at
    /// least one viewport; else 0.
    int HasElements(int countViewports);
    /// 1 for a plan frame with frame parameters.
    int HasFrameLayout() const;
    /// The box of the elements (with visibleOnly those on visible layers) and viewports, cached until the store
    /// invalidates it (the cache does not keep the visibleOnly choice). Enlarged on every side: with margin by
    /// (width + height) x 0.02 + 0.5, doubled below 20 boxes, at least 2; without by 0.5 on site plans, profile
    /// plans and cross sections. 0 when there is nothing.
    int GetMinMaxBox(KxRect* box, int margin, bool visibleOnly);
    /// The paper (0, 0, width, height) joined with the visible content, with the margin of the joined box. 1.
    int GetExtents(KxRect* box, int margin);
    /// Horizontal and vertical scale (paper over world); 0 until the sheet is started.
    double GetScale() const;
    double GetHzScale() const;
    double GetVtScale() const;
    /// "1 : h / 1 : v" on profile plans (LS) or cross sections (CS), both scales into scales[0..1] when given;
    /// empty on other sheets, the array then untouched.
    QString FormatScaleLS(double* scales) const;
    QString FormatScaleCS(double* scales) const;
    /// 1 when the content (box into *box) sticks out of the paper by more than 2e-5, or is narrower or lower
    /// than 0.9 of it; 0 without content.
    int ExceedArea(KxRect* box);
    /// Makes the area (plan coordinates) the sheet: a plan frame with frame layout keeps its origin and takes
    /// the area's right and top edges as its size; other sheets move their elements and viewports so that the
    /// area's lower left corner becomes the origin (recorded with recordUndo). With ask the user is asked first
    /// (message 12469): "Nein" keeps the sheet and gives 1, "Abbrechen" 0. 0 when the corner cannot be converted.
    int FitEntireArea(KxRect& area, int ask, int recordUndo, KxFeedback& feedback);
    /// p = (new origin x, y in world coordinates, new width, height, dx, dy): every plan point and viewport
    /// border is referred to the new origin and the sheet takes origin and size; p then describes the inverse
    /// change, so a second call with it undoes the first.
    void TransElements(double p[6]);
    /// New transformation parameters (recorded with recordUndo); the size follows the ratio of new to old scales.
    /// The elements keep their plan coordinates.
    void SetTransParameters(const double params[6], int recordUndo);
    /// After a scale change: every text placed away from its anchor (by more than 1e-7) is replaced by a copy at
    /// the anchor plus that distance times the factors (recorded with recordUndo). The number replaced; 0 while
    /// the sheet is locked.
    std::int64_t ScaleTextPositions(double factorX, double factorY, int recordUndo);

    /// Sets the reference system (made when missing); a definition it rejects leaves the sheet without one.
    /// With record an undo record of the previous and new texts.
    void SetDatum(const QString& definition, const QString& geoid, int record);
    /// The reference system; with create one is made when missing. Choosing a system with ask needs the
    /// reference-system dialogs: without them ask is ignored.
    KxDatum* GetDatum(int create, int ask);
    /// 0 for sheets other than site plans and drawings; 2 with a reference system that can reduce distances;
    /// else 1.
    int CanReduce() const;

    /// Writes the sheet's part of a drawing file: unless withoutStart the start record, the view record (left
    /// out when its fields cannot hold the view) and, when CanReduce gives 2, the reference-system record; the
    /// element records, each viewport's block (counted in *viewportCounter), the source file and the end
    /// record. 0 on the first failed write or a start record that cannot hold the sheet (reported through the
    /// feedback), the changed state then kept; with resetModified the sheet is then unchanged.
    int SaveMetaFile(KxFile* file, const QString& name, std::int64_t* viewportCounter, unsigned withoutStart,
                     int newForms, int resetModified, int shortImageNames, int keepWmsTemporary, KxFeedback& feedback);
    /// The view record: ignored on cross sections; otherwise factors and scroll position, and the view is valid.
    void LoadViewParams(const QString& line) override;
    /// The reference-system record; taken by site plans and free drawings, which both write it.
    void LoadMetaDatum(const QString& line) override;

    /// The document whose viewports follow this sheet's moves (not owned; null for a sheet of no document).
    void SetPeepholeLink(KxSheetPeepholeLink* link) { m_pPeepholeLink = link; }

    /// View state of the last view; the setters leave cross sections alone.
    void SetFactors(double x, double y);
    double GetFactors(double* y) const;
    void SetScrollPos(const QPoint& position);
    QPoint GetScrollPos() const { return m_ptScroll; }
    void SetValidView(int valid);
    int IsValidView() const { return m_bValidView; }

protected:
    KxSheetArea();
    ~KxSheetArea() override;

    // Area, scale, georeference and file records
    /// The element's box in plan coordinates as the element store gives it (a device-fixed symbol 8 units large);
    /// an image without a loaded image by its reference point. 0 for none.
    static int GetElementBox(const tagDRAWDESC* e, KxRect* box);
    /// The margin of a box of that size joined from that many boxes.
    static double AreaMargin(double width, double height, std::int64_t boxes);
    /// Fills the box cache; the number of boxes joined.
    std::int64_t CollectMinMaxBox(bool visibleOnly);
    QString FormatScales(unsigned type, double* scales) const;
    /// The view record, left out (1) when its fields cannot hold the view; 0 on a failed write.
    int WriteMetaView(KxFile* file, const QPoint& scroll, double factorX, double factorY);
    /// The reference-system record; 0 on a failed write.
    int WriteMetaDatum(KxFile* file);
    /// Start, view and reference-system records.
    int WriteMetaHead(KxFile* file, const QString& name, KxFeedback& feedback);
    static void NoteWriteFailure(const KxFile* file, const QString& name, KxFeedback& feedback);
    /// Undo (redo) of a reference-system record: the previous (new) texts; an empty definition means none.
    void SwapDatumRecord(const tagUNDORECORD* record, bool undo);
    /// Undo (redo) of a parameter record: the drawing to world coordinates, the previous (new) parameters, back.
    void SwapTransParamsRecord(const tagUNDORECORD* record, bool undo);
    /// Lets the viewports that show the sheet follow a move of its coordinates by (dx, dy).
    void FollowPeepholes(double dx, double dy) const;

    /// The sheet size in centimetres.
    double m_dWidth = 0.0;
    double m_dHeight = 0.0;

private:
    std::unique_ptr<KxDatum> m_pDatum;
    KxSheetPeepholeLink* m_pPeepholeLink = nullptr;
    int m_bValidView = 0;
    double m_dViewFactorX = 1.0;
    double m_dViewFactorY = 1.0;
    QPoint m_ptScroll;
};
