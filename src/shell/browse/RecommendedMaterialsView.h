#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kv::orders {
class Order;
class RecommendedMaterialsDialog;
} // namespace kv::orders
namespace kv::itemdb {
struct RecommendedMaterials;
} // namespace kv::itemdb

namespace kv::shell {

class GridList;

// "Add From Recommended Materials List": the rows of a group's items with
// the quantity on order and the new one, over orders::RecommendedMaterialsDialog.
// Keys in the list: arrows move the current row, Space toggles its
// selection, Return (or F2) changes its new quantity.
class RecommendedMaterialsView : public QDialog {
    Q_OBJECT
public:
    explicit RecommendedMaterialsView(orders::RecommendedMaterialsDialog& model,
                                      QWidget* parent = nullptr);

    // Runs the dialog modally on `order`; without an order it says so instead.
    static void run(QWidget* parent, orders::Order* order,
                    const itemdb::RecommendedMaterials& materials);

    GridList* list() const { return m_list; }
    int currentRow() const { return m_current; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* selectAllButton() const { return m_selectAll; }
    QPushButton* deselectAllButton() const { return m_deselectAll; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void click(int row, int x);
    void editQuantity(int row);
    void setCurrent(int row);

    orders::RecommendedMaterialsDialog& m_model;
    GridList* m_list;
    QPushButton* m_add;
    QPushButton* m_selectAll;
    QPushButton* m_deselectAll;
    int m_current = 0;
};

// The "Quantity" dialog of one row: "&New quantity: " and OK, Cancel, Help.
// OK keeps it open while the model refuses the number.
class RowQuantityView : public QDialog {
    Q_OBJECT
public:
    RowQuantityView(orders::RecommendedMaterialsDialog& model, size_t row, QWidget* parent);
    QLineEdit* field() const { return m_field; }

private:
    QLineEdit* m_field;
};

} // namespace kv::shell
