// KxCoorProjectFile: the project parameters of the project file (reference system, properties, view state, presentation
// records, zoom, overview, back scenes) and their reader.

#include "coorbase/KxCoorProjectFile.h"

#include "api/KxDtm.h"
#include "api/KxProfiles.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorObjTypes.h"
#include "coorbase/KxCoorSubModels.h"
#include "coorbase/KxObjectTypePro.h"
#include "drawing/KxDrawBase.h"
#include "files/KxFile.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"
#include "utilities/KxTime.h"

#include <algorithm>

namespace
{
/// The date of the project file: four-digit year, German month abbreviation, day, hour and minute.
const QString kProjectDateFormat = QStringLiteral("%4Y-%3B-%2d, %2H:%2M");
} // namespace

// Each line goes to the file before it is added to the text, so after a failed write the text
// holds just the lines written so far, and those lines stay in the file.
int KxCoorProjectFile::SaveViewParameters(KxFile* file, QString* text)
{
    if (text) text->clear();
    for (const QString& line : ProjectParameterLines()) {
        if (file && !file->Write(line, 0)) return 0;
        if (text) *text += line;
    }
    return 1;
}

// Values that are unset leave out their line, while PRECISION=, VIEW= and ATTRIBUTES= are written
// in every case. The method cannot be const because it also brings the attribute flags to their
// current length.
QStringList KxCoorProjectFile::ProjectParameterLines()
{
    QStringList lines;
    QString geoid;
    // GetDefinition also fills geoid, which is written only beneath a datum. ApplyParameterLine
    // knows neither key, so these two lines never enter the stored parameters.
    const QString datum = m_state.datum ? m_state.datum->GetDefinition(geoid) : QString();
    if (!datum.isEmpty()) {
        lines << QStringLiteral("DATUM=") + datum;
        if (!geoid.isEmpty()) lines << QStringLiteral("GEOID=") + geoid;
    }
    if (!m_state.alias.isEmpty()) lines << QStringLiteral("ALIAS=") + m_state.alias;
    // A time of -9e19 or less counts as no date; for the two temperatures below, exactly 1e100
    // means not set.
    if (m_state.time > -9e19) {
        KxTime time;
        time.SetTime(m_state.time, 0);
        lines << QStringLiteral("DATE=") + time.Format(kProjectDateFormat);
    }
    if (!m_state.username.isEmpty()) lines << QStringLiteral("USERNAME=") + m_state.username;
    if (m_state.airTemperature != 1e100)
        lines << QStringLiteral("AIRTEMPERATURE=") + FormatDouble(m_state.airTemperature, 1);
    if (m_state.concTemperature != 1e100)
        lines << QStringLiteral("CONCTEMPERATURE=") + FormatDouble(m_state.concTemperature, 1);
    lines << QStringLiteral("PRECISION=") + QString::number(m_state.precision);
    lines << QStringLiteral("VIEW=") + m_calls.viewParameters();
    // The flags follow the attribute count of the settings: added attributes start as shown,
    // surplus flags are dropped, and a negative setting counts as zero.
    m_state.attrShow.resize(static_cast<std::size_t>(std::max(0, m_state.app->GetSetting(KxCoreServices::kMaxAtt))),
                            true);
    QString attributes;
    for (const bool shown : m_state.attrShow)
        attributes += shown ? QLatin1Char('1') : QLatin1Char('0');
    // Five attributes with the second hidden, form 2 and gaps 0 give "ATTRIBUTES=10111|2|0".
    lines << QStringLiteral("ATTRIBUTES=%1|%2|%3").arg(attributes).arg(m_state.attrForm).arg(m_state.attrCloseGaps);
    if (m_state.zoomSet) lines << QStringLiteral("ZOOM=") + GetZoomParameters();
    if (m_state.fixedOverview) lines << QStringLiteral("OVER=1|");
    lines += m_state.dtmViewLines;
    // While the points are protected, the type table cannot supply their layer records, so the
    // records read from the file go back unchanged instead of being lost.
    if (m_bProtected[0]) {
        lines += m_LayerLines;
    } else {
        KxUIntArray used;
        const std::int64_t entries = m_parts.objTypes.GetObjTypeCount(&used, 1, nullptr);
        for (std::int64_t i = 0; i < entries; ++i) {
            // Types with a zero count or an empty code get no record.
            if (used.GetAt(i) > 0 && !m_parts.objTypes.GetObjTypeCode(i).isEmpty())
                lines << m_parts.objTypes.GetObjType(i)->GetLayerRecord();
        }
    }
    lines += m_AxisLines;
    if (const KxProfiles* profiles = m_parts.subModels.GetProfiles(0)) {
        std::uint32_t colour = 0;
        int stations = 0;
        int mode = 0;
        profiles->GetViewParameters(&colour, &stations, &mode);
        // The colour is written as a signed number: 4294967295 becomes -1, and the reader's cast
        // to unsigned turns -1 back into 4294967295.
        lines << QStringLiteral("PROFILES=%1|%2|%3").arg(static_cast<std::int32_t>(colour)).arg(stations).arg(mode);
    } else {
        lines += m_ProfileLines;
    }
    if (!m_state.backScenes.empty()) {
        QStringList groups;
        for (const auto& scene : m_state.backScenes) {
            std::uint32_t colour = 0;
            int visible = 0;
            int images = 0;
            scene->GetViewParameters(&colour, &visible, &images, nullptr);
            groups << QStringLiteral("%1|%2|%3|%4")
                          .arg(scene->GetNumber())
                          .arg(visible)
                          .arg(static_cast<std::int32_t>(colour))
                          .arg(images);
        }
        // All scenes share one flat line with four fields each: number, visible, colour, images.
        // Scenes 2 and 5 may give "BACKSCENES=2|1|255|0|5|0|0|1"; the reader relies on this step
        // of four.
        lines << QStringLiteral("BACKSCENES=") + groups.join(QLatin1Char('|'));
    } else if (m_bProtected[8] && !m_strBackSceneLine.isEmpty()) {
        // The line as read is kept only for protected back scenes; when the kind is not protected
        // and no scene is left, the record disappears from the file.
        lines << m_strBackSceneLine;
    }
    return lines;
}

// Nothing is reset here: the parameter text and the kept line lists only grow, so they must be
// empty before a load or their entries double.
int KxCoorProjectFile::LoadViewParameters(KxFile& file)
{
    QString line;
    for (std::uint64_t number = 1; file.Read(line, number, 0) >= 0; ++number) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('!'))) continue;
        // Lines with other keys, such as DATA=, are passed over without an error.
        if (ApplyParameterLine(line)) m_state.params += line;
    }
    return 1;
}

bool KxCoorProjectFile::ApplyParameterLine(const QString& line)
{
    // Only the first equals sign splits the line, so "ALIAS=A=B" yields the value "A=B". Keys are
    // compared exactly, including case.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) return false;
    const QString key = line.left(equals + 1);
    const QString value = line.mid(equals + 1);
    if (key == QStringLiteral("VIEW=")) {
        m_calls.setViewParameters(value);
    } else if (key == QStringLiteral("ATTRIBUTES=")) {
        ApplyAttributes(value);
    } else if (key == QStringLiteral("ZOOM=")) {
        SetInitZoom(value);
    } else if (key == QStringLiteral("OVER=")) {
        m_state.fixedOverview = static_cast<int>(GetInt(StrPart(value, 0, u'|')));
    } else if (key == QStringLiteral("PRECISION=")) {
        m_state.precision = static_cast<int>(GetInt(value));
    } else if (key == QStringLiteral("DTMCONTOURVIEW=") || key == QStringLiteral("DTMGRADIENTVIEW=") ||
               key == QStringLiteral("DTMSLOPEVIEW=") || key == QStringLiteral("DTMLINEVIEW=")) {
        // The line is stored even without a terrain model, since the model may be made later; an
        // existing one gets the setting at once, under the key without its equals sign.
        m_state.dtmViewLines << line;
        if (KxDtm* dtm = m_parts.subModels.GetDtm(0)) dtm->SetViewParams(line.left(equals), value);
    } else if (key == QStringLiteral("LAYER=")) {
        const std::int64_t entry = m_parts.objTypes.GetObjTypeIndex(StrPart(value, 0, u'|'));
        // A record of a type the table does not know is refused before it is stored, so it reaches
        // neither the parameter text nor the kept layer lines.
        if (entry < 0) return false;
        m_parts.objTypes.GetObjType(entry)->ReadLayerRecord(value);
        m_LayerLines << line;
    } else if (key == QStringLiteral("AXIS=")) {
        m_AxisLines << line;
    } else if (key == QStringLiteral("PROFILES=")) {
        m_ProfileLines << line;
        if (KxProfiles* profiles = m_parts.subModels.GetProfiles(1))
            profiles->SetViewParameters(static_cast<std::uint32_t>(GetInt(StrPart(value, 0, u'|'))),
                                        static_cast<int>(GetInt(StrPart(value, 1, u'|'))),
                                        static_cast<int>(GetInt(StrPart(value, 2, u'|'))));
    } else if (key == QStringLiteral("ALIAS=")) {
        m_calls.setNameAlias(value);
    } else if (key == QStringLiteral("DATE=")) {
        KxTime time;
        // The field order must match kProjectDateFormat: year, month, day, hour, minute.
        time.SetTime(value, QStringLiteral("ymdHM"));
        m_state.time = time.GetTime(0);
    } else if (key == QStringLiteral("USERNAME=")) {
        m_state.username = value;
    } else if (key == QStringLiteral("AIRTEMPERATURE=")) {
        m_state.airTemperature = GetDouble(value);
    } else if (key == QStringLiteral("CONCTEMPERATURE=")) {
        m_state.concTemperature = GetDouble(value);
    } else if (key == QStringLiteral("BACKSCENES=")) {
        m_strBackSceneLine = line;
        // This reaches only scenes that are already loaded.
        SetBackSceneParameters(value);
    } else {
        return false;
    }
    return true;
}

void KxCoorProjectFile::ApplyAttributes(const QString& value)
{
    const auto maxAtt = static_cast<std::size_t>(std::max(0, m_state.app->GetSetting(KxCoreServices::kMaxAtt)));
    m_state.attrShow.resize(maxAtt, true);
    const QString shown = StrPart(value, 0, u'|');
    // The older number covers eight bits, at most 255 and thus three digits, so a longer field
    // must be a string of flags.
    if (shown.size() > 3) {
        // Surplus characters are ignored, and attributes beyond the end of the string keep their
        // flag.
        for (std::size_t i = 0; i < maxAtt && i < static_cast<std::size_t>(shown.size()); ++i)
            m_state.attrShow[i] = shown.at(static_cast<qsizetype>(i)) == QLatin1Char('1');
    } else {
        // The older form: bits 0 to 7 of a number show attributes 1 to 8.
        const std::int64_t bits = GetInt(shown);
        // The number 5 has bits 0 and 2 set: attributes 1 and 3 are shown, 2 and 4 to 8 hidden,
        // and from the ninth on they stay as they were.
        for (std::size_t i = 0; i < 8 && i < maxAtt; ++i)
            m_state.attrShow[i] = (bits >> i) & 1;
    }
    m_state.attrForm = static_cast<int>(GetInt(StrPart(value, 1, u'|')));
    m_state.attrCloseGaps = static_cast<int>(GetInt(StrPart(value, 2, u'|')));
}

QString KxCoorProjectFile::GetZoomParameters() const
{
    // The first two values are rounded to three decimals, the next two to ten. SetInitZoom reads
    // the six fields by position, so their order must stay the same in both.
    return QString::asprintf("%.3f|%.3f|%.10f|%.10f|%d|%d|", m_state.zoom[0], m_state.zoom[1], m_state.zoom[2],
                             m_state.zoom[3], m_state.scroll.x(), m_state.scroll.y());
}

void KxCoorProjectFile::SetInitZoom(const QString& zoom)
{
    if (zoom.isEmpty()) {
        // The old zoom values remain in place, but with the flag cleared no ZOOM= line is written.
        m_state.zoomSet = 0;
        return;
    }
    for (int i = 0; i < 4; ++i)
        m_state.zoom[static_cast<std::size_t>(i)] = GetDouble(StrPart(zoom, i, u'|'));
    m_state.scroll =
        QPoint(static_cast<int>(GetInt(StrPart(zoom, 4, u'|'))), static_cast<int>(GetInt(StrPart(zoom, 5, u'|'))));
    m_state.zoomSet = 1;
}

void KxCoorProjectFile::SetBackSceneParameters(const QString& scenes)
{
    for (int group = 0;; ++group) {
        const QString number = StrPart(scenes, group * 4, u'|');
        // The first empty number ends the loop, which has no other exit.
        if (number.isEmpty()) return;
        const std::int64_t wanted = GetInt(number);
        for (const auto& scene : m_state.backScenes) {
            if (scene->GetNumber() != wanted) continue;
            // The setter takes the colour first, though the file has visible before it; hence
            // field 2 is read ahead of field 1. For the second group these are fields 6 and 5.
            scene->SetViewParameters(static_cast<std::uint32_t>(GetInt(StrPart(scenes, group * 4 + 2, u'|'))),
                                     static_cast<int>(GetInt(StrPart(scenes, group * 4 + 1, u'|'))),
                                     static_cast<int>(GetInt(StrPart(scenes, group * 4 + 3, u'|'))), 0);
        }
    }
}
