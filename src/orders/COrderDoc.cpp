/*
 * Keeps one order together with its file path and modified flag, and tells the observer when any
 * of these change. Opening reads the file into a separate order and swaps it in through
 * replaceOrder, which also publishes it as the current order; merging works on the order in place.
 * Saving writes the whole order and only then clears the flag and takes over the path. Except when
 * the save question is cancelled or no save path is obtained, failures are shown to the user here,
 * and callers get just a bool.
 */
#include "orders/COrderDoc.h"

#include "orders/CurrentOrder.h"
#include "orders/OldOrderDialog.h"
#include "orders/PosixFileOps.h"
#include "orders/SafeSave.h"
#include "platform/Ui.h"

#include <cerrno>
#include <cstring>

namespace kv::orders {

std::string openFailedMessage(const std::string& path) {
    return "Unable to open file \"" + path + "\".";
}

// Takes an errno value; saveAs also passes EFBIG itself for an order that is too large, where no
// system call has failed.
std::string saveFailedMessage(int error) {
    return std::string(COrderDoc::kSaveFailed) + "\n" + std::strerror(error) + ".";
}

COrderDoc::COrderDoc(OrderFileContext context, FileOps* ops)
    : m_context(context), m_ops(ops ? ops : &PosixFileOps::instance()) {
    replaceOrder(std::make_unique<Order>());
}

COrderDoc::~COrderDoc() {
    // Another document may have published its own order since; then the current order is left
    // alone.
    if (currentOrder() == m_order.get())
        setCurrentOrder(nullptr);
}

void COrderDoc::setModified() {
    // The observer hears only real changes of the flag, however often an edit reports itself.
    if (m_modified)
        return;
    m_modified = true;
    if (m_observer)
        m_observer->modifiedChanged(true);
}

void COrderDoc::clearModified() {
    if (!m_modified)
        return;
    m_modified = false;
    if (m_observer)
        m_observer->modifiedChanged(false);
}

std::string COrderDoc::title() const {
    if (m_path.empty())
        return kUntitled;
    // "/a/b/x.ord" gives "x.ord"; a path without a slash is shown whole.
    const size_t slash = m_path.find_last_of('/');
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

void COrderDoc::setPath(const std::string& path) {
    m_path = path;
    if (m_observer)
        m_observer->titleChanged(title());
}

void COrderDoc::replaceOrder(std::unique_ptr<Order> order) {
    // Publish the new order, and tell the views, before the old one goes:
    // a view may still unsubscribe from it, and nothing is left pointing at
    // freed memory.
    order->setModifiedLink(this);
    std::unique_ptr<Order> old = std::move(m_order);
    m_order = std::move(order);
    setCurrentOrder(m_order.get());
    if (m_observer)
        m_observer->orderReplaced(*m_order);
}

// True means the caller may go on, not that the order was saved: after No the flag is still set.
// Yes gives the result of save(), so a failed save or a file choice the user backs out of stops
// the caller just as Cancel does.
bool COrderDoc::saveModified() {
    if (!m_modified)
        return true;
    switch (platform::ui().askSaveChanges(title())) {
    case platform::SaveAnswer::Yes:
        return save();
    case platform::SaveAnswer::No:
        return true;
    case platform::SaveAnswer::Cancel:
        break;
    }
    return false;
}

bool COrderDoc::fileNew() {
    if (!saveModified())
        return false;
    newDocument();
    return true;
}

// Drops the present order without asking; fileNew is the way in that asks first.
void COrderDoc::newDocument() {
    replaceOrder(std::make_unique<Order>());
    m_openedVersion = 0;
    clearModified();
    setPath({});
}

// Nothing comes back only for a file that is too large, which has then been reported already.
// Other failures return a file that tests false, and the caller words its own message.
std::optional<common::WholeFile> COrderDoc::readFile(const std::string& path) {
    // Cleared first, so that a problem from an earlier file is not taken for one of this file.
    m_problem = {};
    common::WholeFile file = readOrderFile(path);
    if (file.status != common::WholeFile::Status::TooLarge)
        return file;
    // Larger than any order file: nothing of it is read.
    m_problem = {0, "larger than the largest order file (" + std::to_string(kMaxFileBytes) +
                        " bytes)"};
    platform::ui().message(kDamaged, platform::Icon::Exclamation);
    return std::nullopt;
}

// Does not ask about unsaved changes. A file that cannot be opened leaves the present order, path
// and flag as they were; one that is too large, has a bad signature or is damaged leaves an empty,
// untitled order instead.
bool COrderDoc::openDocument(const std::string& path) {
    const auto read = readFile(path);
    if (!read) {
        newDocument();
        return false;
    }
    const common::WholeFile& file = *read;
    if (!file) {
        platform::ui().message(openFailedMessage(path), platform::Icon::Exclamation);
        return false;
    }
    // Read apart from m_order, so a file that fails halfway never becomes the document's order.
    auto order = std::make_unique<Order>();
    const LoadResult result = OrderFile::read(file.bytes, *order, m_context);
    if (!result) {
        if (result.status == ReadStatus::BadSignature) {
            platform::ui().message(kBadSignature, platform::Icon::Exclamation);
            platform::ui().message(kOpenFailed, platform::Icon::Exclamation);
        } else {
            m_problem = result.problem;
            platform::ui().message(kDamaged, platform::Icon::Exclamation);
        }
        newDocument();
        return false;
    }
    // A bookmark warning does not stop the opening; the order is still taken over.
    if (result.bookmarkWarning != bookmarks::ReadBookmarkSets::Warning::None)
        platform::ui().message(bookmarks::ReadBookmarkSets{{}, result.bookmarkWarning}.warningText(false),
                               platform::Icon::Exclamation);
    replaceOrder(std::move(order));
    m_openedVersion = result.versionCode;
    if (result.olderVersion()) {
        // Runs after replaceOrder because it works on the document's own order, and before the
        // item indexes are rebuilt so that they match what it leaves behind.
        reconcileOldOrder(*m_order, m_hooks.showOldOrder);
        m_order->rebuildItemIndexes();
    }
    // Comes after the reconciling, so a modified mark set during it does not outlast the opening.
    clearModified();
    setPath(path);
    return true;
}

// Takes the contents from the copy but the name from the order, so the next save goes to
// orderPath. The flag has to be set last, since openDocument clears it; the restored contents then
// count as unsaved.
bool COrderDoc::restoreCopy(const std::string& copyPath, const std::string& orderPath) {
    if (!openDocument(copyPath))
        return false;
    setPath(orderPath);
    setModified();
    return true;
}

bool COrderDoc::save() {
    if (!m_path.empty())
        return saveAs(m_path);
    // Without a hook, or when it returns no path, nothing is written and the order stays modified.
    if (!m_hooks.chooseSavePath)
        return false;
    auto path = m_hooks.chooseSavePath();
    return path && saveAs(*path);
}

bool COrderDoc::saveAs(const std::string& path) {
    const std::vector<uint8_t> bytes = OrderFile::write(*m_order, m_context);
    // The same limit that readFile reports on, checked before the file on disk is touched.
    if (bytes.size() > kMaxFileBytes) {
        // It could not be opened again.
        platform::ui().message(saveFailedMessage(EFBIG), platform::Icon::Exclamation);
        return false;
    }
    if (const SaveResult saved =
            saveFileSafely(path, bytes, *m_ops, m_order->info().holdsCardNumber());
        !saved) {
        platform::ui().message(saveFailedMessage(saved.error), platform::Icon::Exclamation);
        return false;
    }
    // Reached only after a successful write; on failure the old path and the modified flag both
    // remain, so the user can try again.
    clearModified();
    setPath(path);
    return true;
}

bool COrderDoc::mergeOrderFile(const std::string& path) {
    const auto read = readFile(path);
    if (!read)
        return false;
    const common::WholeFile& file = *read;
    if (!file) {
        platform::ui().message("Unable to open file", platform::Icon::Information);
        return false;
    }
    // Merges into the live order, so path, title and opened version stay those of the document,
    // and the observer gets orderMerged instead of orderReplaced.
    const MergeResult result = OrderFile::merge(file.bytes, *m_order, m_context);
    switch (result.status) {
    case ReadStatus::Ok:
        if (result.bookmarkWarning != bookmarks::ReadBookmarkSets::Warning::None)
            platform::ui().message(
                bookmarks::ReadBookmarkSets{{}, result.bookmarkWarning}.warningText(true),
                platform::Icon::Exclamation);
        if (m_observer)
            m_observer->orderMerged(*m_order);
        return true;
    case ReadStatus::WrongVersion:
        platform::ui().message(kMergeWrongVersion, platform::Icon::Information);
        return false;
    case ReadStatus::Refused:
        platform::ui().message(result.lines.message(), platform::Icon::Information);
        return false;
    // Both share the damaged message below and keep the problem's details; a wrong version or a
    // refusal leaves m_problem empty, as readFile set it.
    case ReadStatus::BadSignature:
    case ReadStatus::Damaged:
        m_problem = result.problem;
        break;
    }
    platform::ui().message(kDamaged, platform::Icon::Exclamation);
    return false;
}

} // namespace kv::orders
