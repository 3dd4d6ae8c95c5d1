#include "KxCoreRegisterResources.h"

#include "KxBaseRegisterResources.h"
#include "KxCoreRegisterComputationResources.h"
#include "platform/KxResourceRegistry.h"

#define KXW_RESOURCE_SOURCE(name)
#define KXW_UI_RESOURCE_SOURCE(name) void name##RegisterResources(kxw::ResourceRegistry& r);
#include "KxCoreResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE
// The dialogs of the computations' decisions (points/ui/KxPointDecisionDialogs.cpp).
void KxCoreInstallDecisionDialogs();
// The code selection of the object-type table (objects/ui/KxSelectCodeDialog.cpp).
void KxCoreInstallObjectTypeDecisionDialogs();
// The object-type choice of a line and of a point (objects/ui/KxLineInfosDialog.cpp, KxPointInfosDialog.cpp).
void KxCoreInstallLineInfosDialog();
void KxCoreInstallPointInfosDialog();
// The drawing fonts' assignment and choice (objects/ui/KxSelFontDialog.cpp).
void KxCoreInstallDrawFontDecisionDialogs();
// The attribute exchange between a point list and the points (objects/ui/KxAttrExchangeDialog.cpp).
void KxCoreInstallAttrExchangeDialog();
// The assignment of named values to attribute slots (objects/ui/KxAssignAttributesDialog.cpp).
void KxCoreInstallAssignAttributesDialog();
// The layer dialogs: a new drawing layer, a layer's properties (objects/ui/KxLayerNewDialog.cpp).
void KxCoreInstallLayerDecisionDialogs();
// The object-type dialogs: one type, the whole table (objects/ui/KxObjectTypeDlgSingle.cpp, KxObjectTypeDlgTable.cpp).
void KxCoreInstallObjectTypeEditDialog();
void KxCoreInstallObjectTypeTableDialog();
// The report writer's windows (app/ui/KxReportWindows.cpp).
void KxCoreInstallReportWindows();
// The layer management and the choice of layers (objects/ui/KxLayerDialog.cpp, KxLayerSelDialog.cpp).
void KxCoreInstallLayerTableDialog();
void KxCoreInstallLayerSelectDialog();
// The old layout's line coding and the point renaming table (objects/ui/KxOldInfoDialog.cpp, KxRenameDialog.cpp).
void KxCoreInstallOldInfoDialog();
void KxCoreInstallRenameDialog();
// The column assignment of the REB data types 001 and 030 (reb/ui/KxRebColumnsDialog.cpp).
void KxCoreInstallRebColumnsDialogs();
// The items of the WSV point file (reb/ui/KxDa80FileDialog.cpp).
void KxCoreInstallDa80FileDialog();
// The import sheet of EDBS files (edbs/ui/KxEdbsFileDialog.cpp).
void KxCoreInstallEdbsFileDialog();
// The element assignment of Verm.esn files (vermesn/ui/KxVermesnDialog.cpp).
void KxCoreInstallVermesnDialog();
// The layout of ProVI files (provi/ui/KxProviFileDialog.cpp).
void KxCoreInstallProviFileDialog();
// The load settings of B files and the conversion of DESY files (sonar/ui/KxSonarLoadDialog.cpp,
// KxDesyLoadDialog.cpp).
void KxCoreInstallSonarLoadDialog();
void KxCoreInstallDesyLoadDialog();
// The load and save choices of LandXML coordinate files (stdfile/ui/KxLandXMLLoadDlg.cpp, KxLandXMLSaveDlg.cpp).
void KxCoreInstallLandXMLLoadDialog();
void KxCoreInstallLandXMLSaveDialog();
// The load dialog and the save sheet of DXF coordinate files (stdfile/ui/KxDxfLoadDialog.cpp, KxDxfSaveSheet.cpp).
void KxCoreInstallDxfLoadDialog();
void KxCoreInstallDxfSaveSheet();
// The position status of a Verm/Pro save (vermpro/ui/KxVermproFileDialog.cpp).
void KxCoreInstallVermproFileDialog();
// The sheet and the validity question of the Access tables (access/ui/KxAccessDialog.cpp, KxAccessValidDialog.cpp).
void KxCoreInstallAccessDialog();
void KxCoreInstallAccessValidDialog();
// The option sheet of the JobXML coordinate file (stdfile/ui/KxJobXMLDialog.cpp).
void KxCoreInstallJobXMLDialog();
// The import wizard of NAS coordinate files (nas/ui/KxNASFileLoadDlg.cpp).
void KxCoreInstallNASFileLoadDialog();

// The options of a KML export (kml/ui/KxKMLSaveDialog.cpp).
void KxCoreInstallKMLSaveDialog();
// The column ranges of MAS80 files (mas/ui/KxMasFileDialog.cpp).
void KxCoreInstallMasFileDialog();
// The entries of Naumann point files (naumann/ui/KxNaumannDialog.cpp).
void KxCoreInstallNaumannDialog();
// The options of the KOO and KSD files (koo/ui/KxKooDialog.cpp).
void KxCoreInstallKooDialog();
// The option sheet of the MAXML coordinate file (stdfile/ui/KxMaXMLDialog.cpp).
void KxCoreInstallMaXMLDialog();
// The load and save dialogs of OKSTRA files with their mapping sheet (okstra/ui/KxOkstraLoadDialog.cpp,
// KxOkstraSaveDialog.cpp).
void KxCoreInstallOkstraLoadDialog();
void KxCoreInstallOkstraSaveDialog();

void KxCoreRegisterResources()
{
    static bool registered = false;
    if (registered) return;
    registered = true;
    KxBaseRegisterResources();
    KxCoreRegisterComputationResources();
    kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
#define KXW_RESOURCE_SOURCE(name)
#define KXW_UI_RESOURCE_SOURCE(name) name##RegisterResources(registry);
#include "KxCoreResourceList.h"
#undef KXW_UI_RESOURCE_SOURCE
#undef KXW_RESOURCE_SOURCE
    KxCoreInstallDecisionDialogs();
    KxCoreInstallObjectTypeDecisionDialogs();
    KxCoreInstallLineInfosDialog();
    KxCoreInstallPointInfosDialog();
    KxCoreInstallDrawFontDecisionDialogs();
    KxCoreInstallAttrExchangeDialog();
    KxCoreInstallAssignAttributesDialog();
    KxCoreInstallReportWindows();
    KxCoreInstallLayerDecisionDialogs();
    KxCoreInstallLayerTableDialog();
    KxCoreInstallLayerSelectDialog();
    KxCoreInstallOldInfoDialog();
    KxCoreInstallRenameDialog();
    KxCoreInstallObjectTypeEditDialog();
    KxCoreInstallObjectTypeTableDialog();
    KxCoreInstallRebColumnsDialogs();
    KxCoreInstallDa80FileDialog();
    KxCoreInstallEdbsFileDialog();
    KxCoreInstallVermesnDialog();
    KxCoreInstallVermproFileDialog();
    KxCoreInstallProviFileDialog();
    KxCoreInstallSonarLoadDialog();
    KxCoreInstallDesyLoadDialog();
    KxCoreInstallAccessDialog();
    KxCoreInstallAccessValidDialog();
    KxCoreInstallJobXMLDialog();
    KxCoreInstallMasFileDialog();
    KxCoreInstallNaumannDialog();
    KxCoreInstallKooDialog();
    KxCoreInstallMaXMLDialog();
    KxCoreInstallLandXMLLoadDialog();
    KxCoreInstallLandXMLSaveDialog();
    KxCoreInstallNASFileLoadDialog();
    KxCoreInstallKMLSaveDialog();
    KxCoreInstallDxfLoadDialog();
    KxCoreInstallDxfSaveSheet();
    KxCoreInstallOkstraLoadDialog();
    KxCoreInstallOkstraSaveDialog();
}
