// Fixture of the resource list check: a registering source named other than its file.
KXW_REGISTER_RESOURCES(KxBaz)
{
}
