#pragma once

#include "orders/RecoveryCopy.h"

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QTimer;

namespace kv::orders {
class COrderDoc;
}

namespace kv::shell {

// Keeps the recovery copy of the window's order: written while the order
// has unsaved changes (never more than one interval old), removed when it is
// saved, replaced, closed without saving and on a clean exit. At start it
// offers the copies that a crashed program left behind.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultInterval = 30000; // ms: a copy is at most a minute old

    enum class Choice { Restore, Discard, Later };

    // `storePending` stores edits still waiting in their fields;
    // `saveModified` asks the save question before a restore replaces a
    // changed order (true: go on).
    RecoveryKeeper(orders::COrderDoc& doc, const std::string& folder,
                   std::function<void()> storePending, std::function<bool()> saveModified,
                   QObject* parent = nullptr);
    // A clean exit leaves no copy behind.
    ~RecoveryKeeper() override;

    void setInterval(int ms);
    const orders::RecoveryCopy& copy() const { return m_copy; }

    // The document's modified flag changed.
    void modifiedChanged(bool modified);
    // The window closed (the user answered the save question).
    void closed();
    // Writes the copy now while the order has unsaved changes, else removes it.
    void refresh();
    // Offers each copy left behind, newest first.
    void offerLeftBehind();

    // The question; tests replace it. Gets the text shown.
    std::function<Choice(const QString& text)> askRestore;

private:
    static Choice defaultAsk(const QString& text);

    orders::COrderDoc& m_doc;
    orders::RecoveryCopy m_copy;
    std::function<void()> m_storePending;
    std::function<bool()> m_saveModified;
    QTimer* m_timer;
};

// The question's text for a copy of `orderPath` (empty: untitled) kept at
// `savedAt` (seconds since 1970).
QString recoveryQuestion(const std::string& orderPath, int64_t savedAt);

} // namespace kv::shell
