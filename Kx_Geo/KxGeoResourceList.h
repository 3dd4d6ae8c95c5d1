// The sources of Kx_Geo that register resources: one KXW_RESOURCE_SOURCE(name) for each source that defines
// KXW_REGISTER_RESOURCES(name), in folder order. KxGeoRegisterResources() runs them; a test compares the list with
// the sources, so that a source missing here fails the tests (and an entry without its source fails the link).
// No include guard: the includer defines KXW_RESOURCE_SOURCE before each inclusion.

KXW_RESOURCE_SOURCE(KxDatumTransTexts)
KXW_RESOURCE_SOURCE(KxRefSysTexts)
