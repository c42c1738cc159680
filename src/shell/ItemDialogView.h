#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv::orders {
class ItemDialog;
}

namespace kv::shell {

// The item dialog: a view over orders::ItemDialog. Every button forwards to
// the model and closes the dialog when the model says so.
class ItemDialogView : public QDialog {
    Q_OBJECT
public:
    ItemDialogView(orders::ItemDialog& model, std::function<void(int)> showHelp,
                   QWidget* parent = nullptr);

    QLineEdit* quantityField() const { return m_quantity; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* noteButton() const { return m_note; }
    QPushButton* dateButton() const { return m_date; }
    QPushButton* browseButton() const { return m_browse; }
    QComboBox* pageList() const { return m_pages; }

private:
    void refreshButtons();
    void takeFields();
    void finish(bool closes);

    orders::ItemDialog& m_model;
    QLineEdit* m_quantity;
    QComboBox* m_pages;
    QPushButton* m_ok;
    QPushButton* m_delete;
    QPushButton* m_note;
    QPushButton* m_date;
    QPushButton* m_browse;
};

} // namespace kv::shell
