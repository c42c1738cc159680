#pragma once

#include "orders/OrderInfoHost.h"

#include <QWidget>
#include <functional>
#include <vector>

class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace kv::shell {

class MessageBand;
class SubTabHost;

// The Order Info page: its sub-tab bar, the message band and the five
// sub-pages (Ship To, Bill To, Credit Card, Order Notes, Tax Rate), each a
// view over its page model in orders::OrderInfoHost. Every keystroke and
// radio button click is stored at once and rebuilds the band; the notes are
// stored when their field loses the focus.
class OrderInfoPage : public QWidget {
    Q_OBJECT
public:
    explicit OrderInfoPage(QWidget* parent = nullptr);
    ~OrderInfoPage() override;

    SubTabHost* host() const { return m_host; }
    MessageBand* band() const { return m_band; }
    orders::OrderInfoHost& model() { return m_model; }
    // The field of control `index` on sub-page `page` (null for the notes).
    QLineEdit* field(int page, int index) const;
    QPlainTextEdit* notesField() const { return m_notes; }
    QRadioButton* cardButton(int type) const { return m_card[type]; }
    QRadioButton* taxButton(int mode) const { return m_tax[mode]; }
    QPushButton* copyButton(int page) const; // Ship To's "&Bill To", Bill To's "Ship &To"

    // Fills every sub-page from the current order.
    void loadFromOrder();
    // Stores a pending edit of the notes (before saving or printing).
    void storePendingNotes();
    void rebuildBand();
    // An address page's State label is in view (see stateLetterClaimed).
    bool claimsStateLetter() const { return m_stateClaimed; }

    // The "Copy from" file dialog; tests replace it. Empty for Cancel.
    std::function<QString()> chooseCopyFrom;
    // Where that dialog opens (empty: the dialog's own choice).
    std::function<QString()> dialogFolder;

signals:
    void helpRequested(int topic);
    // An address page's "Stat&e:" came into view or went: while it shows,
    // Alt+E is its field's, and the Edit menu's title gives the letter up.
    void stateLetterClaimed(bool claimed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Bound {
        int page;
        int control;
        QLineEdit* edit;
    };
    void addAddressRows(QGridLayout* g, int& r, int page, int street1, QWidget* parent);
    void finishAddressPage(int page, QVBoxLayout* v, QGridLayout* g, const QString& copyLabel,
                           QWidget* parent);
    QWidget* buildShipTo();
    QWidget* buildBillTo();
    QWidget* buildCreditCard();
    QWidget* buildNotes();
    QWidget* buildTax();
    QLineEdit* bind(int page, int control, int maxChars, QWidget* parent);
    void showControls(int page);
    void syncRadios();
    void anotherOrder(int page);

    orders::OrderInfoHost m_model;
    SubTabHost* m_host;
    MessageBand* m_band;
    std::vector<Bound> m_bound;
    QPlainTextEdit* m_notes = nullptr;
    QRadioButton* m_card[3] = {};
    QRadioButton* m_tax[2] = {};
    QPushButton* m_copy[2] = {};
    QPushButton* m_another[2] = {};
    QLabel* m_stateLabel[2] = {};
    bool m_stateClaimed = false;
    bool m_loading = false;
};

} // namespace kv::shell
