#pragma once

namespace kv::catalog {

class HelpDialogModel;
class CatalogNotesDialogModel;

// Shows the two help dialogs over their models. The GUI installs one that
// runs each as a modal dialog and returns when the user closes it; until one
// is installed (the CLI, tests) nothing is shown.
class HelpPresenter {
public:
    virtual ~HelpPresenter() = default;
    virtual void runHelp(HelpDialogModel& model) = 0;
    virtual void runCatalogNotes(CatalogNotesDialogModel& model) = 0;
};

HelpPresenter& helpPresenter();
// Installs the presenter (not owned; nullptr brings back the silent one).
void setHelpPresenter(HelpPresenter* presenter);

} // namespace kv::catalog
