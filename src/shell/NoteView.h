#pragma once

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace kv::orders {
class NoteDialog;
}

namespace kv::shell {

// "Notes for Item": a view over orders::NoteDialog. Line ends are shown as
// the editor keeps them and stored as CR LF, as the order files hold them.
class NoteView : public QDialog {
    Q_OBJECT
public:
    NoteView(orders::NoteDialog& model, std::function<void(int)> showHelp,
             QWidget* parent = nullptr);
    QPlainTextEdit* editor() const { return m_edit; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* deleteButton() const { return m_delete; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    orders::NoteDialog& m_model;
    QPlainTextEdit* m_edit;
    QPushButton* m_ok;
    QPushButton* m_delete;
};

} // namespace kv::shell
