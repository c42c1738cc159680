#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace kv::catalog {
class MultipleEntriesDialog;
}

namespace kv::shell {

// "Multiple Entries For Item": the titles of the entries an item appears in,
// over catalog::MultipleEntriesDialog. A double click or Return on a title
// displays it; the dialog closes when the model says it is closed.
class MultipleEntriesView : public QDialog {
    Q_OBJECT
public:
    explicit MultipleEntriesView(catalog::MultipleEntriesDialog& model, QWidget* parent = nullptr);

    // Runs the dialog modally until the model is closed (a choice or Cancel).
    static void run(QWidget* parent, catalog::MultipleEntriesDialog& model);

    QListWidget* list() const { return m_list; }
    QPushButton* displayButton() const { return m_display; }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeIfDone();

    catalog::MultipleEntriesDialog& m_model;
    QListWidget* m_list;
    QPushButton* m_display;
};

} // namespace kv::shell
