/*
 * Keeps one process-wide presenter and falls back to a do-nothing one, so callers need no null
 * check.
 */
#include "catalog/HelpPresenter.h"

namespace kv::catalog {

namespace {

class SilentPresenter : public HelpPresenter {
public:
    void runHelp(HelpDialogModel&) override {}
    void runCatalogNotes(CatalogNotesDialogModel&) override {}
};

SilentPresenter g_silent;
HelpPresenter* g_presenter = nullptr;

} // namespace

HelpPresenter& helpPresenter() { return g_presenter ? *g_presenter : g_silent; }

// Clear the pointer before the installed presenter is destroyed.
void setHelpPresenter(HelpPresenter* presenter) { g_presenter = presenter; }

} // namespace kv::catalog
