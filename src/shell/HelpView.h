#pragma once

#include "catalog/HelpPresenter.h"

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QPlainTextEdit;

namespace kv::shell {

// The "Help" and "Catalog Notes" dialogs: a drop-down of titles above the
// chosen text, read-only, and OK. Either model is reached through three
// calls, so one view serves both.
class HelpView : public QDialog {
    Q_OBJECT
public:
    struct Source {
        const char* caption;
        const std::vector<std::string>* titles;
        uint32_t selected;
        std::function<void(uint32_t)> select;
        std::function<const std::string&()> text;
    };
    explicit HelpView(Source source, QWidget* parent = nullptr);

    QComboBox* topics() const { return m_topics; }
    QPlainTextEdit* textView() const { return m_text; }

private:
    void showText();

    Source m_source;
    QComboBox* m_topics;
    QPlainTextEdit* m_text;
};

// Runs both help dialogs modally over the main window.
class QtHelpPresenter : public catalog::HelpPresenter {
public:
    explicit QtHelpPresenter(QWidget* parent) : m_parent(parent) {}
    void runHelp(catalog::HelpDialogModel& model) override;
    void runCatalogNotes(catalog::CatalogNotesDialogModel& model) override;

private:
    QWidget* m_parent;
};

} // namespace kv::shell
