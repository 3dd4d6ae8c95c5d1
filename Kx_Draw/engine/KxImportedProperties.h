#pragma once
// KxImportedProperties: what a drawing task can take over from an element the user picked - its layer, colour and
// weight source and the properties of its kind (symbol, text, polyline, area, image, slope hatching), read from the
// element record, and the rows "name, value" (with the key a task takes a ticked row by) that the take-over
// dialog lists for it.
//
// Angles are degrees counter-clockwise in 0 <= a < 360, referred to the world: the stored rotation minus the plan
// direction of north (0 in plan mode). Sizes and heights are millimetres on the plan (stored centimetres x 10).
// Caller kinds: the element kinds 1 to 7 of the calling task, or 100 to 103 for the dimension tasks.

#include <QString>
#include <cstdint>
#include <vector>

class KxLayer;
class KxLineType;
class KxPattern;
class KxSymbol;
struct tagDRAWDESC;

class KxImportedProperties
{
public:
    /// One row of the property list: its name, the key a task takes it by and the value as shown.
    struct Row
    {
        QString name;
        int key = 0;
        QString value;
    };

    /// The keys of a polyline's rows: its line type and line type factor.
    static constexpr int kLineTypeKey = 15;
    static constexpr int kLineFactorKey = 17;

    /// Reads the element for a task of `callerKind`; `planAngle` is the plan direction of north (degrees).
    static KxImportedProperties Read(const tagDRAWDESC* element, double planAngle, int callerKind);
    /// The rows of the picked kind (texts for a dimension task: the dimension rows); `imageScale` is the
    /// image's scale as the task shows it. None for web-map images and unknown kinds.
    std::vector<Row> Rows(int callerKind, double imageScale) const;
    /// The kind of the picked element as text ("Bemaßung (...)" for a dimension task).
    static QString KindText(int kind, int callerKind);
    /// 1 when the list of properties applies: the same kind, a text for a dimension task, or the dimension
    /// tasks' own pairs (101 polylines, 102 symbols, 103 areas).
    static int ListApplies(int kind, int callerKind);
    /// 1 when colour and weight can be taken: neither the picked nor the calling kind is an image.
    static int PenApplies(int kind, int callerKind);
    /// Digits after the last "," or "." (other characters skipped); 0 without separator.
    static int CountDecimals(const QString& text);
    static bool IsDimensionTask(int callerKind) { return callerKind >= 100 && callerKind <= 103; }

    int m_nSrcKind = -1;
    KxLayer* m_pSrcLayer = nullptr;
    /// 1 colour by layer, 2 individual colour.
    int m_nSrcColor = -1;
    std::uint32_t m_crSrc = 0xFF0000;
    /// 1 by layer, 2 to 11 the weights 0 to 9.
    int m_nSrcWeight = -1;
    int m_bSrcWeightApplies = 1;
    KxSymbol* m_pSrcSymbol = nullptr;
    double m_dSrcSymbolAngle = 0.0;
    double m_dSrcSymbolSize = 0.0;
    double m_dSrcTextAngle = 0.0;
    double m_dSrcTextHeight = 0.0;
    int m_nSrcAnchor = 0;
    int m_nSrcTextExtra = 0;
    int m_nSrcFont = -2;
    double m_dSrcSlant = 0.0;
    double m_dSrcStretch = 0.0;
    /// 0 transparent, 1 fill colour, 2 background colour.
    int m_nSrcTextBack = 0;
    std::uint32_t m_crSrcTextBack = 0xFFFFFF;
    int m_bSrcLeader = 0;
    int m_bSrcTransparent = 0;
    int m_nSrcDecimals = 3;
    KxLineType* m_pSrcLineType = nullptr;
    double m_dSrcLineFactor = 0.0;
    int m_bSrcGaps = 0;
    KxPattern* m_pSrcPattern = nullptr;
    KxLineType* m_pSrcAreaLineType = nullptr;
    double m_dSrcAreaLineFactor = 0.0;
    double m_dSrcPatternFactor = 0.0;
    double m_dSrcPatternAngle = 0.0;
    int m_bSrcLongestSide = 0;
    int m_bSrcBorder = 0;
    double m_dSrcImageAngle = 0.0;
    double m_dSrcImageScale = 0.0;
    int m_bSrcKeepImage = 0;
    /// 0 original colours, 1 gradient, 2 by layer.
    int m_nSrcImageColor = 0;
    std::uint32_t m_crSrcImageFrom = 0;
    std::uint32_t m_crSrcImageTo = 0xFFFFFF;
    KxLineType* m_pSrcSlopeLineType = nullptr;
    int m_bSrcSlopeEdges = 0;
    double m_dSrcSlopeLineFactor = 0.0;
    QString m_strSrcRatio;
    /// Negative: dynamic spacing.
    double m_dSrcHatchSpacing = 0.0;

private:
    void ReadText(const tagDRAWDESC* e, double planAngle, int callerKind);
    void ReadArea(const tagDRAWDESC* e);
    void ReadImage(const tagDRAWDESC* e, double planAngle);
    void ReadSlope(const tagDRAWDESC* e);
};
