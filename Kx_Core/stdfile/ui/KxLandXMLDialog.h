#pragma once
// KxLandXMLDialog: the base of the LandXML load and save dialogs ("LandXML laden", "LandXML speichern"): the
// file's name, the choices points, lines (plan features) and areas (parcels), and the rules that enable them.
// Both dialogs keep their choices in the settings section "LandXMLDialog", so that what was confirmed on export
// is the default of the next import, and the reverse.
//
// The rules: lines and areas only for a file with lines (not the points-only type 46); on import the count
// beside a choice shows only while it is chosen, and lines or areas chosen force the points on and lock their
// box, as lines need their points; OK only while something is chosen (points, for the points-only type).
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <cstdint>

class KxLandXMLDialog : public KxDialog
{
public:
    static constexpr int kFileLabelId = 7410;
    static constexpr int kFileId = 7411;
    static constexpr int kPointsId = 7413;
    static constexpr int kPointCountId = 7414;
    static constexpr int kLinesId = 7415;
    static constexpr int kLineCountId = 7416;
    static constexpr int kAreasId = 7417;
    static constexpr int kAreaCountId = 7418;
    /// The file type without lines and areas.
    static constexpr int kPointsOnlyType = 46;

    /// The settings section of both dialogs.
    static QString Section();

    /// The dialog `templateId` for the file `path` of type `type`, opened for import (`import` 1) or export.
    KxLandXMLDialog(unsigned templateId, int type, int import, QString path);
    ~KxLandXMLDialog() override;

    /// The counts of points, plan features and parcels the pre-scan found.
    void SetCounts(std::int64_t points, std::int64_t features, std::int64_t parcels);
    void GetOptions(int* points, int* lines, int* areas) const;
    /// False for the points-only type.
    bool LinesPossible() const { return m_type != kPointsOnlyType; }

    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Takes the choices, keeps the size, saves the settings and ends with OK.
    void OnOK() override;

    KXW_DECLARE_MAP();

protected:
    /// Points, lines and areas all chosen, then registered for loading under POINTS, LINES and PARCELS.
    void RegisterChoices();
    /// Enables the controls by the rules of the class comment.
    void UpdateControls();
    void OnCheckOption();

    int m_points = 1;
    int m_lines = 1;
    int m_areas = 1;
    std::int64_t m_counts[3] = {};
    /// The dialog's size in pixels (0 until known).
    long m_width = 0;
    long m_height = 0;
    int m_type;
    int m_import;
    QString m_path;
};
