/*
 * Writes a recovery copy of a modified order at intervals and offers copies left by earlier runs.
 * The timer runs while the document is modified, and each tick goes through refresh(), which
 * either writes or removes the copy. Saving, closing and destruction all remove it. At start,
 * offerLeftBehind() asks about each copy found and uses refresh() again to protect a restored
 * order before the old copy is discarded.
 */
#include "shell/RecoveryKeeper.h"

#include "orders/COrderDoc.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace kv::shell {

// Shows just the file name: "/home/orders/may.ord" becomes "may.ord". The path holds bytes in the
// file system's encoding, hence decodeName.
QString recoveryQuestion(const std::string& orderPath, int64_t savedAt) {
    const QString name =
        orderPath.empty()
            ? QStringLiteral("Untitled")
            : QFileInfo(QFile::decodeName(QByteArray::fromStdString(orderPath))).fileName();
    const QString when =
        QLocale::system().toString(QDateTime::fromSecsSinceEpoch(savedAt), QLocale::ShortFormat);
    // Both values go into one arg() call, so a file name that itself contains "%2" is left as it
    // is.
    return QStringLiteral("Kestrava did not close properly. A recovery copy of the order \"%1\" "
                          "with its unsaved changes was kept at %2.\n\n"
                          "Restore it, discard it, or decide later (the copy is kept and offered "
                          "again at the next start)?")
        .arg(name, when);
}

RecoveryKeeper::RecoveryKeeper(orders::COrderDoc& doc, const std::string& folder,
                               std::function<void()> storePending,
                               std::function<bool()> saveModified, QObject* parent)
    : QObject(parent), m_doc(doc), m_copy(folder), m_storePending(std::move(storePending)),
      m_saveModified(std::move(saveModified)), m_timer(new QTimer(this)) {
    askRestore = &RecoveryKeeper::defaultAsk;
    m_timer->setInterval(kDefaultInterval);
    connect(m_timer, &QTimer::timeout, this, &RecoveryKeeper::refresh);
    // A document that is already modified may send no further change, so the timer has to start
    // here.
    if (m_doc.isModified())
        m_timer->start();
}

RecoveryKeeper::~RecoveryKeeper() {
    m_copy.remove();
}

void RecoveryKeeper::setInterval(int ms) {
    m_timer->setInterval(ms);
}

void RecoveryKeeper::modifiedChanged(bool modified) {
    if (modified) {
        // Starting a running timer would begin its interval again, and frequent notifications
        // could then put off the copy indefinitely.
        if (!m_timer->isActive())
            m_timer->start();
    } else {
        // Saved, or replaced by a new or opened order: nothing left to recover.
        m_timer->stop();
        m_copy.remove();
    }
}

void RecoveryKeeper::closed() {
    // The order may still count as modified after the user declined to save, so a later tick would
    // write the copy again.
    m_timer->stop();
    m_copy.remove();
}

void RecoveryKeeper::refresh() {
    // Comes before the modified test, because an edit still waiting in a field can be the order's
    // first change.
    if (m_storePending)
        m_storePending();
    if (!m_doc.isModified()) {
        m_copy.remove();
        return;
    }
    // A failed write keeps the previous copy; the next tick tries again.
    m_copy.write(m_doc.order(), m_doc.context(), m_doc.path(), QDateTime::currentSecsSinceEpoch());
}

void RecoveryKeeper::offerLeftBehind() {
    for (const orders::RecoveryCopy::Found& found : m_copy.leftBehind()) {
        switch (askRestore(recoveryQuestion(found.orderPath, found.savedAt))) {
        case Choice::Restore:
            // This break leaves the switch, not the loop, so the remaining copies are still
            // offered.
            if (m_saveModified && !m_saveModified())
                break; // the changed order stays; the copy waits for next time
            // If restoring fails, the copy is not discarded and stays on disk.
            if (m_doc.restoreCopy(found.copyPath, found.orderPath)) {
                // Our own copy first, then the old one goes.
                refresh();
                orders::RecoveryCopy::discard(found);
            }
            break;
        case Choice::Discard:
            orders::RecoveryCopy::discard(found);
            break;
        case Choice::Later:
            break;
        }
    }
}

RecoveryKeeper::Choice RecoveryKeeper::defaultAsk(const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Calvex Kestrava"), text,
                    QMessageBox::NoButton, QApplication::activeWindow());
    // Plain text keeps characters such as "<" in a file name from being read as markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton* restore = box.addButton(QStringLiteral("&Restore"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
    QPushButton* later = box.addButton(QStringLiteral("Decide &Later"), QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    // Escape or closing the box counts as Later, so a copy is discarded only by pressing Discard.
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == restore)
        return Choice::Restore;
    if (box.clickedButton() == discard)
        return Choice::Discard;
    return Choice::Later;
}

} // namespace kv::shell
