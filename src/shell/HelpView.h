#pragma once

#include "catalog/HelpPresenter.h"

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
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
        // The catalog icon beside the list for the text shown; none when empty.
        std::function<int()> icon = {};
    };
    explicit HelpView(Source source, QWidget* parent = nullptr);

    QComboBox* topics() const { return m_topics; }
    QPlainTextEdit* textView() const { return m_text; }
    // The icon shown (null without one) and its number (0 without one).
    QLabel* iconView() const { return m_icon; }
    int iconShown() const { return m_iconShown; }

private:
    void showText();

    Source m_source;
    QComboBox* m_topics;
    QPlainTextEdit* m_text;
    QLabel* m_icon = nullptr;
    int m_iconShown = 0;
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
