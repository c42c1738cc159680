#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kv::orders {
class Order;
}

namespace kv::shell {

class ColumnHeaderBar;
class OrderLinesGrid;

// The Items on Order page: the quick-add group, the two legends, the column
// header bar and the order lines grid, which grows with the page.
class ItemsOnOrderPage : public QWidget {
    Q_OBJECT
public:
    explicit ItemsOnOrderPage(QWidget* parent = nullptr);

    QLineEdit* itemField() const { return m_item; }
    QLineEdit* quantityField() const { return m_quantity; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* pasteListButton() const { return m_pasteList; }
    ColumnHeaderBar* header() const { return m_header; }
    OrderLinesGrid* grid() const { return m_grid; }

    // Follows a new current order (after New, Open or Merge).
    void attach(orders::Order* order);
    void focusItemField();
    // A new or opened order starts the quick add over: no item, quantity 1.
    void clearQuickAdd();

signals:
    // Add (also the Enter key): the view runs the quick add.
    void quickAddRequested();
    // "Paste List...": the clipboard's list, previewed before it is added.
    void pasteListRequested();

private:
    QLineEdit* m_item;
    QLineEdit* m_quantity;
    QPushButton* m_add;
    QPushButton* m_pasteList;
    ColumnHeaderBar* m_header;
    OrderLinesGrid* m_grid;
};

} // namespace kv::shell
