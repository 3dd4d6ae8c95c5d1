// The sources of Kx_Dtm that register resources: one KXW_RESOURCE_SOURCE(name) for each computation source and one
// KXW_UI_RESOURCE_SOURCE(name) for each source of a ui/ folder that defines KXW_REGISTER_RESOURCES(name), in folder
// order. KxDtmRegisterComputationResources() runs the first, KxDtmRegisterResources() all; a test compares the list
// with the sources, so that a source missing here or under the wrong mark fails the tests (and an entry without its
// source fails the link).
// No include guard: the includer defines both marks before each inclusion.

KXW_RESOURCE_SOURCE(KxDtmSlopeTexts)
KXW_RESOURCE_SOURCE(KxDtmExchangeImport)
KXW_RESOURCE_SOURCE(KxDtmDxfExport)
KXW_RESOURCE_SOURCE(KxDtmDxfImport)
KXW_RESOURCE_SOURCE(KxDtmLandXmlModel)
KXW_RESOURCE_SOURCE(KxDtmReb58Model)
KXW_RESOURCE_SOURCE(KxDtmLegend)
KXW_RESOURCE_SOURCE(KxDtmPolygonAreaList)
KXW_RESOURCE_SOURCE(KxDtmTp3Model)
KXW_RESOURCE_SOURCE(KxDtmLandXmlSourceData)
KXW_UI_RESOURCE_SOURCE(KxDtmLegendDialog)
KXW_UI_RESOURCE_SOURCE(KxDxfGridDialog)
KXW_UI_RESOURCE_SOURCE(KxHeightDiffDialog)
KXW_UI_RESOURCE_SOURCE(KxNewGridDialog)
KXW_UI_RESOURCE_SOURCE(KxPointHeightDialog)
KXW_UI_RESOURCE_SOURCE(KxReportSlopeDialog)
KXW_UI_RESOURCE_SOURCE(KxViewContourDialog)
KXW_UI_RESOURCE_SOURCE(KxViewGradientDialog)
KXW_UI_RESOURCE_SOURCE(KxViewLineDialog)
KXW_UI_RESOURCE_SOURCE(KxViewSlopeDialog)
KXW_UI_RESOURCE_SOURCE(KxContourLineDialog)
KXW_UI_RESOURCE_SOURCE(KxLineInfoDialog)
KXW_UI_RESOURCE_SOURCE(KxListDtmDialog)
KXW_UI_RESOURCE_SOURCE(KxDtmLoadOkstraDialog)
KXW_UI_RESOURCE_SOURCE(KxDtmSaveOkstraDialog)
KXW_UI_RESOURCE_SOURCE(KxDtmSaveTP3Dialog)
KXW_UI_RESOURCE_SOURCE(KxDtmSave58Dialog)
