#pragma once
// KxDtmLandXmlModel: a surface of a LandXML file read into the terrain model, and the model written as one
// LandXML surface (the document itself: KxDtmLandXmlFile).
//
// Reading lists the file's surfaces, lets the user choose one when there are several (KxDtmChoiceDecision), puts
// points of the same plan position (within 1 mm) together, splits grid faces into the triangles (1, 2, 3) and
// (2, 3, 4), builds the model through KxDtmExchangeImport from the faces and the breaklines their "b" bits name,
// and then builds the surface's source breaklines and boundaries into it (KxDtmLandXmlSourceData). A failed read
// leaves the project's model and store as they were.
// Writing writes every model point and the visible triangles with the breakline bits of their sides, and every
// breakline side as a source breakline, through a temporary file. UI thread only.

#include <QString>

class KxDtmBase;
class KxFeedback;

class KxDtmLandXmlModel
{
public:
    /// "XML-Fehler in Datei %s : %s."
    static constexpr unsigned kXmlError = 16196;
    /// "Die XML Datei %s enthält kein DGM."
    static constexpr unsigned kNoSurface = 16199;
    /// The choice of the surface: caption "DGM auswählen", list title and info text.
    static constexpr unsigned kChooseCaption = 16192;
    static constexpr unsigned kChooseListTitle = 16193;
    static constexpr unsigned kChooseInfoText = 16194;
    /// The distance (m) within which file points and source line points are one.
    static constexpr double kSamePoint = 0.001;

    /// Reads a surface into the model, the user choosing among several (rows "name|type|points"): 0 when read;
    /// -2 on every failure, on a cancelled choice or when no surface was chosen.
    static int Load(KxDtmBase& model, const QString& path, KxFeedback& feedback);
    /// The decimals that hold a model position: the model rounds its points to 0.1 mm.
    static constexpr int kModelDecimals = 4;

    /// Writes the model as the surface `name` with `decimals` decimals, at least `kModelDecimals`: fewer would move
    /// the corners of thin triangles across their sides, and the file's faces would overlap and be lost on
    /// reading. 0; -1 when the file cannot be written (the old file stays).
    static int Save(KxDtmBase& model, const QString& path, const QString& name, int decimals, KxFeedback& feedback);
};
