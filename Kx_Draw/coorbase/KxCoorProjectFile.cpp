// KxCoorProjectFile: loading and saving the project file with its data files.
//
// A save never changes a file in place: every data file and then the project file are written beside their
// targets under temporary names and flushed; only when all are complete are they renamed over the old files, the
// project file last. The old file of each target is kept under a second name until the renames are through, so
// that a failing rename puts back every file renamed before it. A failure or cancel at any step leaves the old
// files as they were, the project modified and the lock held.

#include "coorbase/KxCoorProjectFile.h"

#include "api/KxAxes.h"
#include "api/KxDatum.h"
#include "api/KxDtm.h"
#include "api/KxGeo.h"
#include "api/KxNet.h"
#include "api/KxObjects3D.h"
#include "api/KxProfiles.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxArchiveDialogLink.h"
#include "coorbase/KxCoorBaseTexts.h"
#include "coorbase/KxCoorDisplay.h"
#include "coorbase/KxCoorDocLink.h"
#include "coorbase/KxCoorLineFiles.h"
#include "coorbase/KxCoorLineTable.h"
#include "coorbase/KxCoorProjectTexts.h"
#include "coorbase/KxCoorProjectUndo.h"
#include "coorbase/KxCoorSubModels.h"
#include "coorbase/KxCoorTaskTexts.h"
#include "coorbase/KxProjectFileOps.h"
#include "files/KxFileAPI.h"
#include "files/KxFullName.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace
{
/// The extension letters of the data kinds, in kind order.
constexpr char16_t kProjectKindLetters[KxCoorProjectFile::kDataKinds] = {u'L', u'G', u'N', u'7', u'8',
                                                                         u'A', u'6', u'O', u'X'};
/// The core setting of the project file's encoding (ENCODING).
constexpr unsigned kProjectEncodingSetting = 37;
/// The core setting that keeps the view out of the project file (SAVEVIEW).
constexpr unsigned kProjectSaveViewSetting = 44;
/// The data kinds kept by their facades: the terrain model and the observations.
constexpr int kProjectDtmKind = 1;
constexpr int kProjectObsKind = 3;
/// The data kind of the network, kept by its facade.
constexpr int kProjectNetKind = 2;
/// The GNSS baselines (".8") and the geodetic part's kind of data that answers for them.
constexpr int kProjectGpsKind = 4;
constexpr int kProjectGpsData = 3;
constexpr unsigned kProjectGpsViewItem = 16;
/// The format code of the terrain model's native file and the file type of the observation file.
constexpr int kProjectDtmFormat = 1000;
constexpr int kProjectObsFileType = 3;
/// The data kind of the alignments and the code of their native file.
constexpr int kProjectAxesKind = 5;
constexpr int kProjectAxesCode = 2000;
/// The data kind of the profiles and pavement books, the code of their native file and its overwrite mode.
constexpr int kProjectProfileKind = 6;
constexpr int kProjectProfileCode = 2;
constexpr int kProjectProfileOverwrite = 4;
/// The 3D objects ("DATA=O"), written afresh (open mode 4).
constexpr int kProjectObjectsKind = 7;
constexpr int kProjectObjectsOverwrite = 4;
/// Suffixes of the files of a save in progress: the new content, and the old file kept for a roll-back.
const QString kProjectTempSuffix = QStringLiteral(".kxnew~");
const QString kProjectOldSuffix = QStringLiteral(".kxold~");

int ProjectKindOfExtension(const QString& extension)
{
    if (extension.size() != 1) return -1;
    const QChar letter = extension.at(0).toUpper();
    for (int kind = 0; kind < KxCoorProjectFile::kDataKinds; ++kind) {
        if (letter == QChar(kProjectKindLetters[kind])) return kind;
    }
    return -1;
}

/// The path with the extension replaced.
QString ProjectPathWithExtension(const QString& path, const QString& extension)
{
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + extension;
}

/// The file a save writes for the path: the path itself, or the file a symbolic link points to.
QString ProjectSaveTarget(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
}
} // namespace

KxCoorProjectFile::KxCoorProjectFile(KxProject* project, State state, Parts parts, Calls calls)
    : m_project(project), m_state(state), m_parts(parts), m_calls(std::move(calls))
{}

KxProjectFileOps& KxCoorProjectFile::FileOps() const
{
    return m_pFileOps ? *m_pFileOps : KxProjectFileOps::System();
}

// ---- Loading ----------------------------------------------------------------------------------------------

int KxCoorProjectFile::LoadDatabase(const QString& path, int report, KxFeedback& feedback)
{
    m_bHasData.fill(0);
    m_bProtected.fill(0);
    m_strDataPath.fill(QString());
    m_state.dtmViewLines.clear();
    m_AxisLines.clear();
    m_ProfileLines.clear();
    m_LayerLines.clear();
    m_strBackSceneLine.clear();
    const QString full = QFileInfo(path).absoluteFilePath();
    m_strProjectPath = full;
    LockCPFile(0, QString(), feedback);
    if (!LockCPFile(1, full, feedback)) return 0;
    ReportLeftoverTemps(full, feedback);
    QString datum;
    QString geoid;
    if (!ReadProjectLines(full, &datum, &geoid, feedback)) return 0;
    if (!datum.isEmpty()) ApplyDatum(datum, geoid, full, feedback);
    DropMissingKinds(feedback);
    if (std::none_of(m_bHasData.begin(), m_bHasData.end(), [](int has) { return has != 0; }))
        feedback.Ask(kxcoorbase::kModule, kxcoorproject::kHelp, kxcoorproject::kPicture, 0,
                     kxcoorproject::Text(kxcoorproject::kNoData), KxFullName(full).GetName(60));
    if (!m_calls.clearUndo(feedback)) return 0;
    feedback.Progress(kxcoorproject::Text(kxcoorproject::kLoadProgress));
    m_calls.lockView(1);
    kxw::Trace(QStringLiteral("CoorBase.LoadDatabase %s: Start"), full);
    QStringList failed;
    if (!LoadKinds(failed, feedback)) return 0;
    const int formerPrecision = m_state.app->GetPrecision();
    m_calls.loadViewParameters(m_File);
    m_calls.updateParameters(1);
    // The arcs of the polylines were cached under the application's former precision; the project's decides now.
    if (m_state.app->GetPrecision() != formerPrecision) m_parts.lineTable.UpdateAllLines(nullptr, nullptr, 0.0, 100.0);
    m_calls.lockView(0);
    kxw::Trace(QStringLiteral("CoorBase.LoadDatabase: Continue=%d"), 1);
    m_parts.undo.SetModified(0, nullptr, 0);
    feedback.EndProgress();
    if (!failed.isEmpty())
        feedback.Ask(kxcoorbase::kModule, kxcoorproject::kHelp, kxcoorproject::kPicture, 0,
                     kxcoorproject::Text(kxcoorproject::kFailedFiles), failed.join(QLatin1Char(',')));
    if (report && m_state.reports && m_state.reports->LoadTemplate(QStringLiteral("Project.Open"), 1) == 1) {
        m_state.reports->SetListValue(QStringLiteral("$NAME"), full);
        for (int kind = 0; kind < kDataKinds; ++kind)
            m_state.reports->SetListValue(QStringLiteral("$NAME%1").arg(kind + 1),
                                          m_bHasData[static_cast<std::size_t>(kind)] ? m_strDataPath[kind] : QString());
        m_state.reports->SetListValue(QStringLiteral("$TITLE"), m_state.alias);
        KxTime time;
        if (m_state.time > 0.0) time.SetTime(m_state.time, 0);
        m_state.reports->SetListValue(QStringLiteral("$DATE"), m_state.time > 0.0 ? time.FormatDate() : QString());
        m_state.reports->SetListValue(QStringLiteral("$TIME"), m_state.time > 0.0 ? time.FormatTime() : QString());
        m_state.reports->OutputList(1);
    }
    return 1;
}

bool KxCoorProjectFile::ReadProjectLines(const QString& path, QString* datum, QString* geoid, KxFeedback& feedback)
{
    m_state.params.clear();
    QString line;
    bool any = false;
    for (std::uint64_t number = 1; m_File.Read(line, number, 0) >= 0; ++number) {
        any = true;
        if (line.startsWith(QLatin1Char('!'))) continue;
        if (line.startsWith(QStringLiteral("DATA="))) {
            const QString extension = line.mid(5).trimmed();
            const int kind = ProjectKindOfExtension(extension);
            if (kind < 0) {
                feedback.Ask(kxcoorbase::kModule, kxcoorproject::kHelp, kxcoorproject::kPicture, 0,
                             kxcoorproject::Text(kxcoorproject::kBadExtension), line,
                             static_cast<std::int64_t>(number));
                continue;
            }
            m_bHasData[static_cast<std::size_t>(kind)] = 1;
            m_strDataPath[static_cast<std::size_t>(kind)] = ProjectPathWithExtension(path, extension);
        } else if (line.startsWith(QStringLiteral("DATUM="))) {
            *datum = line.mid(6);
            m_state.params += line;
        } else if (line.startsWith(QStringLiteral("GEOID="))) {
            *geoid = line.mid(6);
            m_state.params += line;
        }
    }
    return any || m_File.GetSize() == 0;
}

void KxCoorProjectFile::ApplyDatum(const QString& datum, const QString& geoid, const QString& path,
                                   KxFeedback& feedback)
{
    if (!m_state.datum) m_state.datum = std::make_unique<KxDatum>(m_project);
    if (m_state.datum->SetDefinition(datum, geoid)) return;
    feedback.Ask(kxcoorbase::kModule, kxcoorproject::kHelp, kxcoorproject::kDatumPicture, 1,
                 kxcoorproject::Text(kxcoorproject::kBadDatum), path);
    m_state.datum.reset();
}

void KxCoorProjectFile::DropMissingKinds(KxFeedback& feedback)
{
    QString missing;
    for (std::size_t kind = 0; kind < m_bHasData.size(); ++kind) {
        if (!m_bHasData[kind] || KxFileAPI::SizeOf(m_strDataPath[kind]) >= 0.5) continue;
        missing += QStringLiteral("- ") + KxFullName(m_strDataPath[kind]).GetName(48) + QLatin1Char('\n');
        m_bHasData[kind] = 0;
        m_strDataPath[kind].clear();
    }
    if (!missing.isEmpty())
        feedback.Ask(kxcoorbase::kModule, kxcoorproject::kHelp, kxcoorproject::kPicture, 0,
                     kxcoorproject::Text(kxcoorproject::kMissingFiles), missing);
}

bool KxCoorProjectFile::LoadKinds(QStringList& failed, KxFeedback& feedback)
{
    for (int kind = 0; kind < kDataKinds; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        if (!m_bHasData[k]) continue;
        if (!feedback.Progress(kxcoorproject::Text(kxcoorproject::KindText(kind)) + QStringLiteral("..."))) {
            m_calls.lockView(0);
            kxw::Trace(QStringLiteral("CoorBase.LoadDatabase: Continue=%d"), 0);
            feedback.EndProgress();
            return false;
        }
        const int loaded = m_calls.loadDataKind(kind, m_strDataPath[k], feedback);
        // A kind not loaded (no loader here, failed, or partly loaded) keeps its file and DATA= line.
        if (loaded != 1) m_bProtected[k] = 1;
        if (loaded == 0) failed.append(QLatin1Char('\n') + m_strDataPath[k]);
        m_calls.lockView(1);
    }
    return true;
}

void KxCoorProjectFile::ReportLeftoverTemps(const QString& path, KxFeedback& feedback)
{
    const QFileInfo info(path);
    // The temporary files of a save, and those of the file writers beside them (".<name>.XXXXXX").
    const QString base = info.completeBaseName() + QStringLiteral(".*");
    const QStringList leftovers = QDir(info.path())
                                      .entryList({base + kProjectTempSuffix, base + kProjectOldSuffix,
                                                  QLatin1Char('.') + base + kProjectTempSuffix + QStringLiteral(".*")},
                                                 QDir::Files | QDir::Hidden);
    for (const QString& name : leftovers) {
        const QString text = QStringLiteral("Übrig gebliebene Datei eines abgebrochenen Speicherns: %1").arg(name);
        feedback.Note(kxcoorbase::kModule, text);
        kxw::Trace(QStringLiteral("CoorBase.LoadDatabase: leftover %s"), name);
    }
}

int KxCoorProjectFile::LoadDataKind(int kind, const QString& path, KxFeedback& feedback)
{
    // The project's own points and lines: file type 6, with the progress, which marks the project file's loader.
    if (kind == 0) return m_parts.lineFiles.LoadLineFile(path, 6, &feedback, feedback) ? 1 : 0;
    if (kind == 8) return m_parts.subModels.LoadBackScene(path, feedback) ? 1 : 0;
    if (kind == kProjectDtmKind) {
        KxDtm* dtm = m_parts.subModels.GetDtm(1);
        if (!dtm) return -1;
        if (dtm->LoadFile(path, kProjectDtmFormat, feedback) != 1) return 0;
        // The model just read is what its file holds.
        dtm->SetModified(0);
        return 1;
    }
    if (kind == kProjectNetKind) {
        KxNet* net = m_parts.subModels.GetNet(1);
        if (!net) return -1;
        // The network finds its points by name.
        if (!m_calls.needUniquePointNames(feedback)) return 0;
        return net->LoadFile(path, feedback);
    }
    if (kind == kProjectObsKind) {
        KxGeo* geo = m_parts.subModels.GetGeo(1);
        if (!geo) return -1;
        if (geo->LoadObsFile(path, feedback) != 1) return 0;
        geo->SetModified(0);
        return 1;
    }
    if (kind == kProjectGpsKind) {
        KxGeo* geo = m_parts.subModels.GetGeo(1);
        if (!geo) return -1;
        // Opening keeps the project's display of the observations, which the interactive load of baselines switches
        // on.
        const int shown = m_parts.display.GetShowOfItem(kProjectGpsViewItem);
        const int loaded = geo->LoadGpsFile(path, feedback);
        m_parts.display.SetShowOfItem(kProjectGpsViewItem, shown);
        if (loaded != 1) return loaded < 0 ? -1 : 0;
        geo->SetModified(0);
        return 1;
    }
    if (kind == kProjectAxesKind) {
        KxAxes* axes = m_parts.subModels.GetAxes(1);
        if (!axes) return -1;
        return axes->LoadFile(path, kProjectAxesCode, nullptr, feedback) == 1 ? 1 : 0;
    }
    if (kind == kProjectProfileKind) {
        KxProfiles* profiles = m_parts.subModels.GetProfiles(1);
        if (!profiles) return -1;
        return profiles->LoadFile(path, kProjectProfileCode, feedback) == 1 ? 1 : 0;
    }
    if (kind == kProjectObjectsKind) {
        KxObjects3D* objects = m_parts.subModels.GetObjects3D(1);
        if (!objects) return -1;
        const int loaded = objects->LoadFile(path, feedback);
        if (loaded != 1) return loaded;
        // The objects just read are what their file holds.
        objects->SetModified(0);
        return 1;
    }
    return -1;
}

int KxCoorProjectFile::SaveDataKind(int kind, const QString& path, KxFeedback& feedback)
{
    if (kind == 0) return m_parts.lineFiles.SaveLineFile(path, 6, 4, 0, 0, 0, 0, &feedback, feedback) == 1 ? 1 : 0;
    if (kind == 8) return m_parts.subModels.SaveBackScene(path, &feedback, m_bArchiveSave) ? 1 : 0;
    if (kind == kProjectDtmKind) {
        KxDtm* dtm = m_parts.subModels.GetDtm(0);
        return dtm ? dtm->SaveFile(path, feedback) : -1;
    }
    if (kind == kProjectNetKind) {
        KxNet* net = m_parts.subModels.GetNet(0);
        return net ? net->SaveFile(path, feedback) : -1;
    }
    if (kind == kProjectObsKind) {
        KxGeo* geo = m_parts.subModels.GetGeo(0);
        return geo ? geo->SaveObs(path, kProjectObsFileType, feedback) : -1;
    }
    if (kind == kProjectGpsKind) {
        KxGeo* geo = m_parts.subModels.GetGeo(0);
        return geo ? geo->SaveGpsFile(path, 0, feedback) : -1;
    }
    if (kind == kProjectAxesKind) {
        KxAxes* axes = m_parts.subModels.GetAxes(0);
        return axes ? axes->SaveFile(path, kProjectAxesCode, 0, feedback) : -1;
    }
    if (kind == kProjectProfileKind) {
        KxProfiles* profiles = m_parts.subModels.GetProfiles(0);
        return profiles ? profiles->SaveFile(path, kProjectProfileCode, kProjectProfileOverwrite, feedback) : -1;
    }
    if (kind == kProjectObjectsKind) {
        KxObjects3D* objects = m_parts.subModels.GetObjects3D(0);
        return objects ? objects->SaveFile(path, kProjectObjectsOverwrite, feedback) : -1;
    }
    return -1;
}

int KxCoorProjectFile::HasDataOfKind(int kind)
{
    if (kind == 0) return m_state.points && m_state.points->GetCount() > 0 ? 1 : 0;
    if (kind == 8) return m_state.backScenes.empty() ? 0 : 1;
    if (kind == kProjectDtmKind) {
        const KxDtm* dtm = m_parts.subModels.GetDtm(0);
        return dtm ? dtm->IsValid() : -1;
    }
    if (kind == kProjectNetKind) {
        const KxNet* net = m_parts.subModels.GetNet(0);
        return net ? net->IsValid() : -1;
    }
    if (kind == kProjectObsKind) {
        const KxGeo* geo = m_parts.subModels.GetGeo(0);
        return geo ? geo->HasData(2) : -1;
    }
    if (kind == kProjectGpsKind) {
        const KxGeo* geo = m_parts.subModels.GetGeo(0);
        return geo ? geo->HasData(kProjectGpsData) : -1;
    }
    if (kind == kProjectAxesKind) {
        const KxAxes* axes = m_parts.subModels.GetAxes(0);
        return axes ? (axes->IsEmpty() ? 0 : 1) : -1;
    }
    if (kind == kProjectProfileKind) {
        const KxProfiles* profiles = m_parts.subModels.GetProfiles(0);
        return profiles ? (profiles->IsEmpty() ? 0 : 1) : -1;
    }
    if (kind == kProjectObjectsKind) {
        const KxObjects3D* objects = m_parts.subModels.GetObjects3D(0);
        return objects ? (objects->IsEmpty() ? 0 : 1) : -1;
    }
    return -1;
}

void KxCoorProjectFile::KeepUnchangedKinds(std::array<int, kDataKinds>& has, KxFeedback& feedback)
{
    // The alignments' and the 3D objects' modified state is that of their undo records: a file they left unchanged
    // keeps its bytes (its comment header keeps the time it was written).
    for (const int kind : {kProjectDtmKind, kProjectObsKind, kProjectAxesKind, kProjectObjectsKind}) {
        const auto k = static_cast<std::size_t>(kind);
        if (!m_bHasData[k] || m_bProtected[k]) continue;
        const KxCoorFacade* facade =
            kind == kProjectDtmKind    ? static_cast<const KxCoorFacade*>(m_parts.subModels.GetDtm(0))
            : kind == kProjectObsKind  ? static_cast<const KxCoorFacade*>(m_parts.subModels.GetGeo(0))
            : kind == kProjectAxesKind ? static_cast<const KxCoorFacade*>(m_parts.subModels.GetAxes(0))
                                       : static_cast<const KxCoorFacade*>(m_parts.subModels.GetObjects3D(0));
        if (!facade) continue;
        if (has[k] == 1 && facade->GetModified() != 1) has[k] = 2;
        if (kind != kProjectDtmKind || has[k] != 0) continue;
        // A model that is no valid triangulation cannot be written: its file stays, and the user learns so.
        has[k] = 2;
        feedback.Note(kxcoorbase::kModule, kxcoortasks::Text(29801).arg(KxFullName(m_strDataPath[k]).GetName(48)));
    }
}

std::array<int, KxCoorProjectFile::kDataKinds> KxCoorProjectFile::FacadeModifiedStates()
{
    std::array<int, kDataKinds> modified{};
    if (const KxDtm* dtm = m_parts.subModels.GetDtm(0)) modified[kProjectDtmKind] = dtm->GetModified();
    if (const KxGeo* geo = m_parts.subModels.GetGeo(0)) modified[kProjectObsKind] = geo->GetModified();
    if (const KxNet* net = m_parts.subModels.GetNet(0)) modified[kProjectNetKind] = net->GetModified();
    return modified;
}

void KxCoorProjectFile::NameFacadeFiles(const std::array<int, kDataKinds>& has)
{
    // A part written by the save last wrote its temporary file: its own saves go to the project's data file.
    if (KxDtm* dtm = m_parts.subModels.GetDtm(0); dtm && has[kProjectDtmKind] == 1)
        dtm->SetFileName(m_strDataPath[kProjectDtmKind]);
    if (KxGeo* geo = m_parts.subModels.GetGeo(0); geo && has[kProjectObsKind] == 1)
        geo->SetFileName(m_strDataPath[kProjectObsKind]);
}

void KxCoorProjectFile::SetFacadeModified(const std::array<int, kDataKinds>& kinds, int modified)
{
    if (KxDtm* dtm = m_parts.subModels.GetDtm(0); dtm && kinds[kProjectDtmKind]) dtm->SetModified(modified);
    if (KxGeo* geo = m_parts.subModels.GetGeo(0); geo && kinds[kProjectObsKind]) geo->SetModified(modified);
    if (KxNet* net = m_parts.subModels.GetNet(0); net && kinds[kProjectNetKind]) net->SetModified(modified);
}

// ---- Saving -----------------------------------------------------------------------------------------------

int KxCoorProjectFile::SaveDatabase(const QString& path, const QString& headerName, int notify, int archive,
                                    KxFeedback& feedback)
{
    if (archive) return SaveArchive(path, notify, feedback);
    QString target = QFileInfo(path).suffix().compare(QStringLiteral("KX"), Qt::CaseInsensitive) == 0
                         ? path
                         : ProjectPathWithExtension(path, QStringLiteral("KX"));
    target = ProjectSaveTarget(target);
    if (!ClearReadOnly(target, feedback)) return 0;
    std::array<int, kDataKinds> has{};
    std::array<int, kDataKinds> saved{};
    // The facades mark themselves saved when they wrote their file; a save that failed later, or a copy that
    // leaves the project's state alone, must not let their changes count as saved.
    const std::array<int, kDataKinds> modified = FacadeModifiedStates();
    if (!WriteProjectFiles(target, headerName, notify && m_state.notify, has, saved, feedback)) {
        SetFacadeModified(modified, 1);
        NameFacadeFiles(has);
        return 0;
    }
    if (!notify) SetFacadeModified(modified, 1);
    for (int kind = 0; kind < kDataKinds; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        if (!has[k] && m_bHasData[k] &&
            !FileOps().Remove(ProjectPathWithExtension(target, QChar(kProjectKindLetters[k]))))
            kxw::Trace(QStringLiteral("CoorBase.SaveDatabase: old data file kept"));
    }
    if (headerName.isEmpty()) {
        for (int kind = 0; kind < kDataKinds; ++kind) {
            const auto k = static_cast<std::size_t>(kind);
            m_bHasData[k] = saved[k];
            m_strDataPath[k] = saved[k] ? ProjectPathWithExtension(target, QChar(kProjectKindLetters[k])) : QString();
            m_bProtected[k] = m_bProtected[k] && saved[k];
        }
        m_calls.saveViewParameters(nullptr, &m_state.params);
        m_strProjectPath = target;
        LockCPFile(0, QString(), feedback);
        LockCPFile(1, target, feedback);
    }
    NameFacadeFiles(has);
    if (notify) {
        m_parts.undo.SetModified(0, nullptr, 0);
        SetFacadeModified(saved, 0);
        m_state.backSceneModified = 0;
    }
    return 1;
}

bool KxCoorProjectFile::WriteProjectFiles(const QString& target, const QString& headerName, int ask,
                                          std::array<int, kDataKinds>& has, std::array<int, kDataKinds>& saved,
                                          KxFeedback& feedback)
{
    if (m_bSaving) return false;
    m_bSaving = 1;
    m_state.namedSave = headerName.isEmpty() ? 0 : 1;
    for (int kind = 0; kind < kDataKinds; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        const int data = (m_bProtected[k] && m_bHasData[k]) ? -1 : m_calls.hasDataOfKind(kind);
        // -1: the kind's file is kept as it is (protected, or no part here to save it).
        has[k] = data < 0 ? (m_bHasData[k] ? 2 : 0) : data;
    }
    // Unchanged back scenes keep their file, unless the project goes elsewhere (autosave copy, save as, archive).
    const QString scenes = ProjectPathWithExtension(target, QStringLiteral("X"));
    if (has[8] == 1 && !m_state.backSceneModified && m_bHasData[8] &&
        QFileInfo(m_strDataPath[8]).absoluteFilePath() == QFileInfo(scenes).absoluteFilePath()) {
        has[8] = 2;
    }
    KeepUnchangedKinds(has, feedback);
    std::vector<SaveFile> files;
    bool done = AcceptTargets(target, has, ask, feedback);
    if (done) {
        const int readPrecision = m_state.precision;
        m_calls.updateParameters(0);
        // A project is never written with fewer decimals than it was read with.
        m_state.precision = std::max(m_state.precision, readPrecision);
        done = WriteSaveFiles(target, headerName, has, files, saved, feedback) && CommitSaveFiles(files);
    }
    feedback.EndProgress();
    m_bSaving = 0;
    m_state.namedSave = 0;
    return done;
}

int KxCoorProjectFile::SaveArchive(const QString& path, int notify, KxFeedback& feedback)
{
    const QString archivePath = ProjectPathWithExtension(path, QStringLiteral("KXZ"));
    const QString folder = KxFileAPI::CreateTempDir();
    if (folder.isEmpty()) return 0;
    const QString project = QDir(folder).filePath(QFileInfo(archivePath).completeBaseName() + QStringLiteral(".KX"));
    std::array<int, kDataKinds> has{};
    std::array<int, kDataKinds> saved{};
    // ProVI learns which parts of its project changed.
    if (m_state.fromProVI && m_state.doc) {
        QString list;
        unsigned bits = 0;
        m_calls.wasModified(list, &bits);
        m_state.doc->SetProVISaved(bits);
    }
    m_bArchiveSave = 1;
    const std::array<int, kDataKinds> modified = FacadeModifiedStates();
    bool done = WriteProjectFiles(project, QString(), notify && m_state.notify, has, saved, feedback);
    m_bArchiveSave = 0;
    if (done) {
        std::vector<QString> files{project};
        for (int kind = 0; kind < kDataKinds; ++kind) {
            if (saved[static_cast<std::size_t>(kind)])
                files.push_back(ProjectPathWithExtension(project, QChar(kProjectKindLetters[kind])));
        }
        // The hand-over dialog may add data collections; a project handed over by ProVI is packed as it is.
        KxArchiveDialogLink* link = KxArchiveDialogLink::Get();
        if (link && !m_state.fromProVI && link->RunSaveArchive(archivePath, folder, files) != 1) done = false;
        if (done) done = CreateArchive(archivePath, folder, files, m_state.backScenes, feedback) == 1;
    }
    QDir(folder).removeRecursively();
    // Only a project from ProVI counts as saved by its archive.
    if (!done || !notify || !m_state.fromProVI) SetFacadeModified(modified, 1);
    NameFacadeFiles(has);
    if (!done) return 0;
    if (notify && m_state.fromProVI) {
        m_parts.undo.SetModified(0, nullptr, 0);
        SetFacadeModified(saved, 0);
        m_state.backSceneModified = 0;
    }
    return 1;
}

bool KxCoorProjectFile::AcceptTargets(const QString& path, const std::array<int, kDataKinds>& has, int notify,
                                      KxFeedback& feedback)
{
    const bool projectExists = QFileInfo::exists(path);
    QString existing;
    QString foreign;
    QStringList clear;
    for (int kind = 0; kind < kDataKinds; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        if (has[k] != 1) continue;
        const QString file = ProjectPathWithExtension(path, QChar(kProjectKindLetters[k]));
        const bool exists = KxFileAPI::SizeOf(file) >= 0.5;
        if (KxFileAPI::IsReadOnly(file) || (exists && !projectExists))
            existing += QFileInfo(file).fileName() + QLatin1Char('\n');
        else if (exists && !m_bHasData[k])
            foreign += QFileInfo(file).fileName() + QLatin1Char('\n');
        if (KxFileAPI::IsReadOnly(file)) clear.append(file);
    }
    if (!existing.isEmpty() && notify &&
        feedback.Ask(kxcoorbase::kModule, kxcoorproject::kHelp, kxcoorproject::kPicture, 0,
                     kxcoorproject::Text(kxcoorproject::kFilesExist), existing) != 1)
        return false;
    if (!foreign.isEmpty() && m_state.notify &&
        feedback.Ask(kxcoorbase::kModule, kxcoorproject::kHelp, kxcoorproject::kPicture, 0,
                     kxcoorproject::Text(kxcoorproject::kForeignFiles), foreign) != 1)
        return false;
    // A rename replaces a read-only file as well: what the user refused above must have ended the save.
    for (const QString& file : clear)
        KxFileAPI::SetReadOnly(file, 0, 0, feedback);
    return true;
}

bool KxCoorProjectFile::WriteSaveFiles(const QString& path, const QString& headerName,
                                       const std::array<int, kDataKinds>& has, std::vector<SaveFile>& files,
                                       std::array<int, kDataKinds>& saved, KxFeedback& feedback)
{
    if (!feedback.Progress(kxcoorproject::Text(kxcoorproject::kSaveProgress))) return false;
    for (int kind = 0; kind < kDataKinds; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        if (!has[k]) continue;
        const QString target = ProjectPathWithExtension(path, QChar(kProjectKindLetters[k]));
        const QString source = m_strDataPath[k];
        if (has[k] == 2 && QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath()) {
            saved[k] = 1;
            continue;
        }
        if (!feedback.Progress(kxcoorproject::Text(kxcoorproject::KindText(kind)) + QStringLiteral("..."))) {
            RemoveTemps(files);
            return false;
        }
        SaveFile file{target + kProjectTempSuffix, target};
        files.push_back(file);
        bool written = false;
        if (has[k] == 2) {
            // A kept file goes with a project saved elsewhere.
            QFile old(source);
            written = old.open(QIODevice::ReadOnly) && WriteFileBytes(file.temp, old.readAll());
        } else if (m_calls.saveDataKind(kind, file.temp, feedback) == 1) {
            const int fd = FileOps().OpenForRead(file.temp);
            const bool flushed = fd >= 0 && FileOps().Flush(fd);
            written = fd >= 0 && FileOps().Close(fd) && flushed;
        }
        if (!written) {
            kxw::Trace(QStringLiteral("CoorBase.SaveDatabase: %s not written"), target);
            feedback.Note(kxcoorbase::kModule, kxcoortasks::Text(29802).arg(KxFullName(target).GetName(48)));
            RemoveTemps(files);
            return false;
        }
        saved[k] = 1;
    }
    QStringList lines = ProjectHeader(path, headerName, saved);
    lines += ProjectParameterLines();
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    SaveFile project{path + kProjectTempSuffix, path};
    files.push_back(project);
    const int encoding = m_state.app->GetSetting(kProjectEncodingSetting);
    if (!WriteFileBytes(project.temp, EncodeProjectText(text, encoding))) {
        RemoveTemps(files);
        return false;
    }
    return true;
}

bool KxCoorProjectFile::WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    KxProjectFileOps& ops = FileOps();
    const int fd = ops.OpenForWrite(path);
    if (fd < 0) return false;
    const bool written = ops.Write(fd, bytes) && ops.Flush(fd);
    return ops.Close(fd) && written;
}

bool KxCoorProjectFile::CommitSaveFiles(std::vector<SaveFile>& files)
{
    KxProjectFileOps& ops = FileOps();
    std::vector<bool> hadOld(files.size(), false);
    bool ok = true;
    std::size_t renamed = 0;
    for (; renamed < files.size(); ++renamed) {
        const SaveFile& file = files[renamed];
        hadOld[renamed] = QFileInfo::exists(file.target);
        if (hadOld[renamed]) {
            QFile::setPermissions(file.temp, QFile::permissions(file.target));
            const QString backup = file.target + kProjectOldSuffix;
            ok = ops.Remove(backup) && ops.Link(file.target, backup);
        }
        ok = ok && ops.Rename(file.temp, file.target);
        if (!ok) break;
    }
    const QString folder = QFileInfo(files.back().target).absolutePath();
    ok = ok && ops.SyncFolder(folder);
    if (!ok) {
        // Puts back every file renamed so far; the one that failed still has its old file in place.
        for (std::size_t i = 0; i < renamed; ++i) {
            const bool restored = hadOld[i] ? ops.Rename(files[i].target + kProjectOldSuffix, files[i].target)
                                            : ops.Remove(files[i].target);
            if (!restored) kxw::Trace(QStringLiteral("CoorBase.SaveDatabase: %s not restored"), files[i].target);
        }
        RemoveTemps(files);
        ops.SyncFolder(folder);
        return false;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (hadOld[i]) ops.Remove(files[i].target + kProjectOldSuffix);
    }
    return true;
}

void KxCoorProjectFile::RemoveTemps(const std::vector<SaveFile>& files)
{
    for (const SaveFile& file : files) {
        FileOps().Remove(file.temp);
        FileOps().Remove(file.target + kProjectOldSuffix);
    }
}

QStringList KxCoorProjectFile::ProjectHeader(const QString& path, const QString& headerName,
                                             const std::array<int, kDataKinds>& saved) const
{
    QStringList lines;
    if (!headerName.isEmpty()) {
        lines << QStringLiteral("NAME=") + headerName;
    } else {
        const QString dashes = QStringLiteral("!") + QString(85, QLatin1Char('-'));
        lines << dashes << kxcoorproject::Text(kxcoorproject::kHeaderLine1)
              << kxcoorproject::Text(kxcoorproject::kHeaderLine2)
                     .replace(QStringLiteral("%s"), QFileInfo(path).completeBaseName())
              << dashes;
    }
    for (int kind = 0; kind < kDataKinds; ++kind) {
        if (saved[static_cast<std::size_t>(kind)]) lines << QStringLiteral("DATA=") + QChar(kProjectKindLetters[kind]);
    }
    return lines;
}

QByteArray KxCoorProjectFile::EncodeProjectText(const QString& text, int encoding)
{
    switch (encoding) {
    case 1:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case 2:
        return QByteArray("\xFF\xFE") + EncodeCodePage(text, kCodePageUtf16LE);
    case 3:
        return QByteArray("\xFE\xFF") + EncodeCodePage(text, kCodePageUtf16BE);
    case 4:
        return EncodeCodePage(text, kCodePageDos);
    default:
        return EncodeCodePage(text, kAnsiCodePage);
    }
}

// ---- Rewriting the parameters ---------------------------------------------------------------------------

int KxCoorProjectFile::SaveAttributes(const QString& path, KxFeedback& feedback)
{
    if (m_state.app->GetSetting(kProjectSaveViewSetting) == 1 ||
        QFileInfo(path).suffix().compare(QStringLiteral("KX"), Qt::CaseInsensitive) != 0)
        return 0;
    if (!LockCPFile(1, path, feedback)) return 0;
    static const QStringList kParameterKeys{
        "DATUM",        "GEOID",       "ALIAS",      "DATE", "USERNAME", "AIRTEMPERATURE", "CONCTEMPERATURE",
        "PRECISION",    "VIEW",        "ATTRIBUTES", "ZOOM", "OVER",     "DTMCONTOURVIEW", "DTMGRADIENTVIEW",
        "DTMSLOPEVIEW", "DTMLINEVIEW", "LAYER",      "AXIS", "PROFILES", "BACKSCENES"};
    QStringList lines;
    QString line;
    // Whole keys: "VIEWER=" or "LAYERNOTE=" are no parameters of this program and stay.
    for (std::uint64_t number = 1; m_File.Read(line, number, 0) >= 0; ++number) {
        if (std::none_of(kParameterKeys.begin(), kParameterKeys.end(), [&line](const QString& key) {
                return line.startsWith(key) && line.mid(key.size(), 1) == QStringLiteral("=");
            }))
            lines << line;
    }
    const int encoding = std::max(0, m_File.GetDetectedEncoding());
    lines += ProjectParameterLines();
    const QString target = ProjectSaveTarget(path);
    std::vector<SaveFile> files{{target + kProjectTempSuffix, target}};
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    bool done = WriteFileBytes(files[0].temp, EncodeProjectText(text, encoding));
    if (!done) RemoveTemps(files);
    done = done && CommitSaveFiles(files);
    LockCPFile(0, QString(), feedback);
    LockCPFile(1, path, feedback);
    return done ? 1 : 0;
}
