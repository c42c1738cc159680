#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kv::bookmarks {
class BookmarkDialog;
class BookmarkSetDialog;
} // namespace kv::bookmarks

namespace kv::shell {

// The bookmark dialog over bookmarks::BookmarkDialog: the set to place the
// bookmark in (with its colour) and the note. OK stores it through the model.
class BookmarkDialogView : public QDialog {
    Q_OBJECT
public:
    explicit BookmarkDialogView(bookmarks::BookmarkDialog& model, QWidget* parent = nullptr);
    QComboBox* sets() const { return m_sets; }
    QLabel* colourView() const { return m_colour; }
    QPlainTextEdit* note() const { return m_note; }
    QPushButton* okButton() const { return m_ok; }

private:
    void showColour();

    bookmarks::BookmarkDialog& m_model;
    QComboBox* m_sets;
    QLabel* m_colour;
    QPlainTextEdit* m_note;
    QPushButton* m_ok;
};

// The set dialog over bookmarks::BookmarkSetDialog: name and colour. OK keeps
// the dialog open, the focus in the name, while the model refuses the name.
class BookmarkSetDialogView : public QDialog {
    Q_OBJECT
public:
    explicit BookmarkSetDialogView(bookmarks::BookmarkSetDialog& model, QWidget* parent = nullptr);
    QLineEdit* name() const { return m_name; }
    QComboBox* colours() const { return m_colours; }
    QLabel* colourView() const { return m_colour; }
    QPushButton* okButton() const { return m_ok; }

private:
    bookmarks::BookmarkSetDialog& m_model;
    QLineEdit* m_name;
    QComboBox* m_colours;
    QLabel* m_colour;
    QPushButton* m_ok;
};

} // namespace kv::shell
