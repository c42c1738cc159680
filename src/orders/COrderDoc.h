#pragma once

#include "orders/FileOps.h"
#include "orders/Order.h"
#include "orders/OrderFile.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kv::orders {

class OldOrderDialog;

// What the document tells the main view.
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    // New or Open replaced the order: subscribe to the new one and refresh.
    virtual void orderReplaced(Order& /*order*/) {}
    // Merge changed the order in place: refresh every page.
    virtual void orderMerged(Order& /*order*/) {}
    virtual void modifiedChanged(bool /*modified*/) {}
    virtual void titleChanged(const std::string& /*title*/) {}
};

// The order document: owns exactly one Order, publishes it as the current
// order, keeps the modified flag, the file and the title, and carries out
// New, Open, Save, Save As, Close and Merge with their messages.
//
// Saving goes through saveFileSafely: the previous file survives any
// failure, and a failed save keeps the order modified.
class COrderDoc : public ModifiedLink {
public:
    // The document template's resource strings.
    static constexpr const char* kDocumentType = "Order Document";
    static constexpr const char* kFileFilter = "Order Files (*.qlm)";
    static constexpr const char* kExtension = ".qlm";
    static constexpr const char* kUntitled = "Untitled";
    static constexpr const char* kDamaged =
        "File is damaged or is from a newer version of Kestrava";
    static constexpr const char* kBadSignature =
        "The file you are attempting to load does not appear to be a properly formatted \".QLM\" "
        "(order) file.";
    static constexpr const char* kOpenFailed = "Failed to open document.";
    static constexpr const char* kSaveFailed = "Failed to save document.";
    static constexpr const char* kMergeWrongVersion =
        "You can only merge order files that were created with this version of the program";

    // How the document reaches what it does not own. Both hooks may be empty.
    struct Hooks {
        // The Save As dialog; none when the user cancels.
        std::function<std::optional<std::string>()> chooseSavePath;
        // Shows the Old Order dialog (modal) after an older file was opened.
        std::function<void(const OldOrderDialog&)> showOldOrder;
    };

    // Starts with a new, empty, untitled order made current. `ops` (not
    // owned) defaults to the POSIX calls.
    explicit COrderDoc(OrderFileContext context = {}, FileOps* ops = nullptr);
    ~COrderDoc() override;
    COrderDoc(const COrderDoc&) = delete;
    COrderDoc& operator=(const COrderDoc&) = delete;

    Order& order() { return *m_order; }
    const Order& order() const { return *m_order; }
    OrderFileContext& context() { return m_context; }
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // Not owned; null for none.
    void setObserver(DocumentObserver* observer) { m_observer = observer; }

    // --- the modified flag and the title ---
    bool isModified() const { return m_modified; }
    void setModified() override;
    void clearModified();
    // The file's name without its folder, or "Untitled".
    std::string title() const;
    // Empty while untitled.
    const std::string& path() const { return m_path; }
    // The version code of the file the order was opened from (an older one
    // was re-priced on opening); 0 for a new order.
    int openedVersion() const { return m_openedVersion; }

    // --- commands ---
    // "Save changes to %1?" when modified: Yes saves (false if that fails),
    // No goes on, Cancel stops. True when the command may go on.
    bool saveModified();
    // File > New after saveModified: a new, empty, untitled order.
    bool fileNew();
    // Replaces the order by a new empty one, no question asked.
    void newDocument();
    // Loads a file (the question was asked before the file was chosen).
    // A file that cannot be read leaves the order as it is; any other
    // failure shows its message and leaves a new, empty, untitled order.
    bool openDocument(const std::string& path);
    // Loads a recovery copy as the order of `orderPath` (empty: untitled)
    // with its changes still unsaved. On failure as openDocument.
    bool restoreCopy(const std::string& copyPath, const std::string& orderPath);
    // Save: to the document's file, or through Save As while untitled.
    bool save();
    bool saveAs(const std::string& path);
    // Close or Exit: true when the document may go.
    bool canClose() { return saveModified(); }
    // File > Merge Order after the file was chosen.
    bool mergeOrderFile(const std::string& path);
    // Where and why the file of the last failed open or merge is damaged
    // (for a command line to print; the window shows only kDamaged).
    const ReadProblem& lastProblem() const { return m_problem; }

private:
    // An order file read whole; none (the damaged message shown, the reason
    // kept) for a file larger than any order file.
    std::optional<common::WholeFile> readFile(const std::string& path);
    void replaceOrder(std::unique_ptr<Order> order);
    void setPath(const std::string& path);

    OrderFileContext m_context;
    FileOps* m_ops;
    Hooks m_hooks;
    DocumentObserver* m_observer = nullptr;
    std::unique_ptr<Order> m_order;
    std::string m_path;
    bool m_modified = false;
    int m_openedVersion = 0;
    ReadProblem m_problem;
};

// "Failed to save document." and, on a line of its own, the reason the
// failing call gave (errno).
std::string saveFailedMessage(int error);

// "Unable to open file " and the path: the message for a file that cannot
// be read.
std::string openFailedMessage(const std::string& path);

} // namespace kv::orders
