#pragma once
// KxDtmReb58Model: the terrain model loaded from and saved into an REB file - the point records of a point file
// type (data type 045 with one or two points a line, or 030), the 058 triangle records and the 049 line records
// of one horizon (the records: KxDtmReb58File; the point records: the coordinate file of the point file type).
//
// Loading: the file's points go into a point store of their own, of which the corners of the horizon's triangles
// are the model points; coinciding corners are moved apart by 1 mm, the triangle sides are checked for crossings,
// all model points are triangulated, the triangles' sides forced into the net and what the triangles do not cover
// hidden; the 049 lines mark breaklines on the lines that join their points. Only when all that succeeded are the
// points merged into the project's store by position (the file's other points too) and the net taken into the
// model: a refused, cancelled or failed load leaves the project's points and the model as they were.
// Saving writes the points in name order, each visible triangle once, from the line of its two lowest point
// numbers, and the outer-border, hole and breakline chains; with two model points of one name every point is
// written under its model point number. UI thread only.

#include "model/KxDtmNativeFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class KxDtmBase;
class KxFeedback;
class KxPointArray;
class KxStdFile;
class KxStdType;

class KxDtmReb58Model
{
public:
    /// "Das DGM kann nicht geladen werden. ... mindestens 3 Punkte ... eindeutige Namen ..."
    static constexpr unsigned kTooFewOrAmbiguous = 16164;
    /// "Das DGM kann nicht geladen werden. ... Einige Dreieckspunkte wurden nicht gefunden. ..."
    static constexpr unsigned kCornersMissing = 16165;
    /// "Der Dreieckspunkt %s wurde nicht gefunden."
    static constexpr unsigned kCornerNotFound = 16166;
    /// "In Zeile %Id der DA58-Datei wurde ein ungültiges Dreieck %s - %s - %s gefunden." (Weiter / Abbrechen)
    static constexpr unsigned kInvalidTriangle = 16168;
    /// "Da die Punktnamen nicht eindeutig sind, werden die Punktnummern ... aus dem DGM-Index abgeleitet."
    static constexpr unsigned kNumbersForNames = 16169;
    /// "Durch Rundung der Koordinaten auf Millimeter kann es vorkommen, ..."
    static constexpr unsigned kRoundingWarning = 16170;
    /// "Horizont wählen" and "Horizonte": caption and list title of the horizon choice.
    static constexpr unsigned kHorizonCaption = 16173;
    static constexpr unsigned kHorizonListTitle = 16174;
    /// "Die Dreiecksseiten %s - %s und %s - %s schneiden sich im Punkt x=%.4f y=%.4f."
    static constexpr unsigned kSidesCross = 16175;
    /// "Prüfe Dreiecksseiten auf Schnitte..."
    static constexpr unsigned kCheckingSides = 16176;
    /// The question whether to go on with crossing sides (Weiter / Abbrechen), with the number of sides involved.
    static constexpr unsigned kGoOnWithCrossings = 16177;
    /// "Ein Dreieck verweist auf den Punkt %s. ..."
    static constexpr unsigned kTrianglePointMissing = 16188;
    /// "Eine Linie verweist auf den Punkt %s. ..."
    static constexpr unsigned kLinePointNotFound = 16189;
    /// "Das DGM %s enthält alphanumerische Punktnamen. ..." and "Das DGM %s enthält Punktnamen mit mehr als
    /// sieben Zeichen. ..."
    static constexpr unsigned kAlphaNames = 16133;
    static constexpr unsigned kLongNames = 16134;
    /// The notes of a load that ends early: a horizon without triangles ("%1" the horizon), points the project does
    /// not take, points not stored, points not triangulated.
    static constexpr unsigned kHorizonEmpty = 16190;
    static constexpr unsigned kPointsNotTaken = 16191;
    static constexpr unsigned kPointsNotStored = 16671;
    static constexpr unsigned kPointsNotTriangulated = 16672;

    /// The file codes and their point file types.
    static constexpr int kCode045Single = 1001;
    static constexpr int kCode045Double = 1002;
    static constexpr int kCode030 = 1003;
    /// The point file type of a file code (29, 30, 31); 0 for another code.
    static int PointFileType(int code);

    /// Makes the coordinate file of a point file type for a path; null when the type has no file class.
    using PointFileMaker = std::function<std::unique_ptr<KxStdFile>(const QString& path, int fileType)>;
    /// The coordinate files of the registry of file types (KxStdType::CreateStdFile; null: none are made).
    static PointFileMaker RegistryPointFiles(KxStdType* registry, KxFeedback& feedback);

    /// Builds `model` from one horizon of the REB file: the points through the coordinate file of fileType, the
    /// horizon asked for when the file has several. 0 when built, or when refused with message 16164 (fewer than
    /// 3 points or two points of one name); -2 on every other failure or a cancel. Only a built model changes the
    /// model and the project's store.
    static int LoadDataType58(KxDtmBase& model, const QString& path, int fileType, KxStdType* registry,
                              KxFeedback& feedback);
    static int LoadDataType58(KxDtmBase& model, const QString& path, int fileType, const PointFileMaker& makePointFile,
                              KxFeedback& feedback);
    /// The horizon of the file's triangles to load: the only one, or the one chosen (caption 16173) when there
    /// are several. A corner of the horizon's triangles that names none of the points is written to the error
    /// file (16188). -1 when the choice was cancelled or the file holds no triangle record.
    static int ChooseHorizon58(const QStringList& lines, const std::vector<KxDtmFilePoint>& points,
                               KxFeedback& feedback);
    /// Builds `model` from the triangles and lines of `horizon` in `lines` over `points`. 0 when built or refused
    /// with message 16164 (model unchanged); -2 on every other failure or a cancel (model and store unchanged).
    static int Load(KxDtmBase& model, const std::vector<KxDtmFilePoint>& points, const QStringList& lines,
                    int horizon, KxFeedback& feedback);

    /// Writes the model as an REB file (see the class comment). code: only traced; fileType: the point file type
    /// 29, 30 or 31; horizon: 0 to 99; layout of the 049 records: 0 none, 1 connected lines, 2 single lines;
    /// what: ones digit 0 everything (the lines when the layout is not 0), else bits 1 points, 2 triangles, 4
    /// lines (any layout but 2 as connected lines); tens digit t >= 1 leaves out the points whose user slot t - 1
    /// holds 0 or more. Progress from start over range (percent). 0 when written (message 16170 shown), -1 on
    /// failure or a stop.
    static int SaveDataType58(KxDtmBase& model, const QString& path, int code, int fileType, int horizon, int layout,
                              int what, KxStdType* registry, KxFeedback& feedback, double start, double range);
    static int SaveDataType58(KxDtmBase& model, const QString& path, int code, int fileType, int horizon, int layout,
                              int what, const PointFileMaker& makePointFile, KxFeedback& feedback, double start,
                              double range);
    /// The 058 records of the visible triangles and, with a 049 layout of 1 or 2, the 049 records of the chains.
    /// 0, or -1 when the model has 2 or fewer points or no lines or the progress was stopped.
    static int Save(KxDtmBase& model, int horizon, int layout, QStringList& records, KxFeedback& feedback);

    /// The check of the point names before an REB file is written (module "Dtm"): names longer than 7
    /// characters refuse it (message 16134 with the project's name, false); names that are not all digits are
    /// only warned about (message 16133, true).
    static bool CheckNamesForSave(KxPointArray& points, const QString& projectName, KxFeedback& feedback);
};
