#pragma once

#include "orders/LineList.h"

#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace kv::orders {
class ItemDialogHost;
class Order;
} // namespace kv::orders

namespace kv::shell {

class LineListModel;

// "Paste List": a list of item numbers and quantities, from the clipboard
// or a file, previewed row by row as it will be added (description,
// packages, prices, a discount offer, added-up lines) beside the rows that
// cannot be, and added in one step. The list stays editable; the preview
// follows it.
class PasteListDialog : public QDialog {
    Q_OBJECT
public:
    // `host` (not owned) asks the delivery date of live material.
    PasteListDialog(orders::Order& order, orders::ItemDialogHost& host, const std::string& text,
                    QWidget* parent = nullptr);
    ~PasteListDialog() override;

    QPlainTextEdit* listField() const { return m_text; }
    QTableView* previewTable() const { return m_table; }
    QCheckBox* addUpBox() const { return m_addUp; }
    QCheckBox* discountBox() const { return m_discounts; }
    QPushButton* addButton() const { return m_add; }
    QLabel* summaryLabel() const { return m_summary; }
    const orders::LineListPreview& preview() const { return m_preview; }

    // Reads the list field again (the field does it by itself shortly after
    // each change).
    void refresh();

private:
    void addLines();

    orders::Order& m_order;
    orders::ItemDialogHost& m_host;
    orders::LineListPreview m_preview;
    QPlainTextEdit* m_text;
    QTableView* m_table;
    LineListModel* m_model;
    QLabel* m_summary;
    QCheckBox* m_addUp;
    QCheckBox* m_discounts;
    QPushButton* m_add;
    QTimer* m_delay;
};

} // namespace kv::shell
