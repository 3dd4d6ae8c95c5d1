// The sources of Kx_Geo that register resources: one KXW_RESOURCE_SOURCE(name) for each computation source and one
// KXW_UI_RESOURCE_SOURCE(name) for each source of a ui/ folder that defines KXW_REGISTER_RESOURCES(name), in folder
// order. KxGeoRegisterComputationResources() runs the first, KxGeoRegisterResources() all; a test compares the list
// with the sources, so that a source missing here or under the wrong mark fails the tests (and an entry without its
// source fails the link).
// No include guard: the includer defines both marks before each inclusion.

KXW_RESOURCE_SOURCE(KxDatumTransTexts)
KXW_RESOURCE_SOURCE(KxRefSysTexts)
KXW_RESOURCE_SOURCE(KxObsTexts)
KXW_RESOURCE_SOURCE(KxObsAnalysisTexts)
KXW_RESOURCE_SOURCE(KxRawTexts)
KXW_RESOURCE_SOURCE(KxPtCalcTexts)
KXW_UI_RESOURCE_SOURCE(KxAddPointDialog)
KXW_UI_RESOURCE_SOURCE(KxAltitudeDialog)
KXW_UI_RESOURCE_SOURCE(KxCtrlDialog)
KXW_UI_RESOURCE_SOURCE(KxCut2DistDialog)
KXW_UI_RESOURCE_SOURCE(KxCut3DistDialog)
KXW_UI_RESOURCE_SOURCE(KxPolar1Dialog)
KXW_UI_RESOURCE_SOURCE(KxResectionDialog)
KXW_UI_RESOURCE_SOURCE(KxSectionDialog)
KXW_UI_RESOURCE_SOURCE(KxTolRuleDialog)
KXW_UI_RESOURCE_SOURCE(KxTolTravBDialog)
KXW_UI_RESOURCE_SOURCE(KxTolTravHDialog)
KXW_UI_RESOURCE_SOURCE(KxTrans1dDialog)
KXW_UI_RESOURCE_SOURCE(KxTrans2DhDialog)
KXW_UI_RESOURCE_SOURCE(KxTrans2dDialog)
KXW_UI_RESOURCE_SOURCE(KxTrans3DhDialog)
KXW_UI_RESOURCE_SOURCE(KxTrans3dDialog)
KXW_UI_RESOURCE_SOURCE(KxTransAffineDialog)
