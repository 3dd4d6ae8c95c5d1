#pragma once
// The resources of the main program: string ids, the ids of menu 128, accelerators 128 and tool bar 31320,
// and the commands of the main frame and the application object. Registered by OrtelaRegisterResources().

#include <QList>
#include <QString>

namespace kxortela
{
inline constexpr unsigned kMainResource = 128;     ///< menu, accelerators, frame title, icon
inline constexpr unsigned kToolBarResource = 31320;
inline constexpr unsigned kToolBarCaption = 31321;
inline constexpr unsigned kRegistryKey = 31301;
inline constexpr unsigned kRegistrationReminder = 31309;
inline constexpr unsigned kRecovered = 31305;
inline constexpr unsigned kRecoverProject = 31307;
inline constexpr unsigned kRecoverNewerOriginal = 31308;
inline constexpr unsigned kSessionTexts = 31311;  ///< the column title and line 0 of the session choice
inline constexpr unsigned kVersion = 31350;
inline constexpr unsigned kFullTitle = 31351;
inline constexpr unsigned kOpenTitle = 31370;
inline constexpr unsigned kSaveTitle = 31371;
inline constexpr unsigned kOpenFilter = 31372;
inline constexpr unsigned kSaveFilter = 31373;
inline constexpr unsigned kForeignExtension = 31374; ///< registered by the drawing library, which refuses them too
inline constexpr unsigned kProgramTitle = 57344;

// Commands of the application's table.
inline constexpr unsigned kFileNew = 57600;
inline constexpr unsigned kFileOpen = 57601;
inline constexpr unsigned kFileSave = 57603;
inline constexpr unsigned kFileSaveAs = 57604;
inline constexpr unsigned kPrintSetup = 57606;
inline constexpr unsigned kOpenCollection = 34038;
inline constexpr unsigned kOpenPoints = 34067;
inline constexpr unsigned kOpenLines = 34068;
inline constexpr unsigned kOpenDtm = 34148;
inline constexpr unsigned kOpenAlignments = 34177;
inline constexpr unsigned kOpenProfiles = 34227;
inline constexpr unsigned kOpen3D = 34386;
inline constexpr unsigned kOpenNetwork = 34367;
inline constexpr unsigned kOpenPlanWindow = 31337;
inline constexpr unsigned kListReport = 31322;
inline constexpr unsigned kErrorReport = 31323;
inline constexpr unsigned kSettings = 31324;
inline constexpr unsigned kNews = 31325;
inline constexpr unsigned kRemoteMaintenance = 31326;
inline constexpr unsigned kFeedback = 31327;
inline constexpr unsigned kMousePointer = 31328;
inline constexpr unsigned kPersistency = 31329;
inline constexpr unsigned kFlightRecorder = 31330;
inline constexpr unsigned kTimeFormat = 31332;
inline constexpr unsigned kFormats = 31333;
inline constexpr unsigned kAbout = 57664;
inline constexpr unsigned kSaveAll = 34023;

// Commands of the main frame.
inline constexpr unsigned kProjectWindow = 31334;
inline constexpr unsigned kPlanWindow = 31335;
inline constexpr unsigned kNewPlanWindow = 31336;
inline constexpr unsigned kSwitchWindow = 31338;
inline constexpr unsigned kTaskBar = 10920;
inline constexpr unsigned kToolBarId = 59392;
inline constexpr unsigned kStatusBarId = 59393;
inline constexpr unsigned kExit = 57665;
inline constexpr unsigned kCloseReportView = 1037;

/// The buttons of tool bar 31320 (0: separator).
QList<unsigned> MainToolBarButtons();
/// String `id` of the main program; empty when there is none.
QString Text(unsigned id);
} // namespace kxortela
