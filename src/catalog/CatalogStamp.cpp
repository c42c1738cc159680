// Placeholder so the module has a source until the catalog readers land.
namespace kv::catalog {
int catalogModuleVersion() { return 1; }
} // namespace kv::catalog
