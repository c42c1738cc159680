/*
 * Declares a dialog that shows a model's values in child widgets, gives access to those widgets
 * and hands the edits back to the model.
 */
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace kv::orders {
class DeliveryDateDialog;
}

namespace kv::shell {

// "Delivery Date for Live Material": a view over orders::DeliveryDateDialog.
class DeliveryDateView : public QDialog {
    Q_OBJECT
public:
    DeliveryDateView(orders::DeliveryDateDialog& model, std::function<void(int)> showHelp,
                     QWidget* parent = nullptr);

    QRadioButton* shipButton() const { return m_ship; }
    QRadioButton* holdButton() const { return m_hold; }
    QRadioButton* dateButton() const { return m_date; }
    QLineEdit* monthField() const { return m_month; }
    QLineEdit* dayField() const { return m_day; }
    QLineEdit* yearField() const { return m_year; }
    QCheckBox* useForLater() const { return m_later; }

private:
    // Enables or disables the three date fields together, as the model says.
    void syncEnabled();
    void onOk();

    // Held by reference, so the model must outlive the dialog.
    orders::DeliveryDateDialog& m_model;
    QRadioButton* m_ship;
    QRadioButton* m_hold;
    QRadioButton* m_date;
    QLineEdit* m_month;
    QLineEdit* m_day;
    QLineEdit* m_year;
    QCheckBox* m_later;
};

} // namespace kv::shell
