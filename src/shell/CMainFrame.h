#pragma once

#include "orders/COrderDoc.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPrinter;

namespace kv::platform::qt {
class QtHost;
}

namespace kv::shell {

class COrderView;
class HoverStatusBar;
class OrderPrinting;
class RecoveryKeeper;
class SearchResultsPrinting;

// The main window: menus, the main view and the status bar. It carries out
// the document commands through COrderDoc (New, Open, Save, Save As, the
// recent files, Merge Order, Exit), keeps the title, and opens order files
// dropped onto it.
class CMainFrame : public QMainWindow, public orders::DocumentObserver {
    Q_OBJECT
public:
    static constexpr const char* kAppTitle = "Calvex Kestrava";

    // `host` (not owned, may be null) keeps the recent-files list.
    CMainFrame(orders::COrderDoc& doc, platform::qt::QtHost* host, QWidget* parent = nullptr);
    ~CMainFrame() override;

    COrderView* view() const { return m_view; }
    HoverStatusBar* hoverStatusBar() const { return m_status; }
    SearchResultsPrinting& searchPrinting() { return *m_searchPrinting; }
    // The menu entry of a command id (fills the menus if they are not yet).
    QAction* action(int id);

    // Runs a command id from a menu, the button bar or a test.
    void command(int id);
    // Open as File > Open does after the file was chosen.
    bool openFile(const QString& path);
    // Sizes the frame so the view is 85% x 70% of the screen (at least
    // 500 x 400).
    void sizeToScreen();

    // Keeps a recovery copy of the order in `folder` from now on (the window
    // program does; tests choose a folder of their own).
    RecoveryKeeper* keepRecoveryCopies(const std::string& folder);
    RecoveryKeeper* recovery() const { return m_recovery; }

    // The file dialogs; tests replace them. Each returns the chosen path or
    // an empty string for Cancel.
    enum class FileDialog { Open, SaveAs, Merge, ImportLines };
    std::function<QString(FileDialog)> chooseFile;
    // Where those dialogs open: the open order's folder, else the folder of
    // the newest recent file that is still there, else the user's documents
    // (or home) folder, never the folder the program was started from.
    QString fileDialogFolder() const;
    // The print dialog before a catalog entry prints; tests replace it.
    std::function<bool(QPrinter&)> choosePrinter;

    // DocumentObserver
    void orderReplaced(orders::Order& order) override;
    void orderMerged(orders::Order& order) override;
    void titleChanged(const std::string& title) override;
    void modifiedChanged(bool modified) override;

protected:
    void closeEvent(QCloseEvent*) override;
    bool event(QEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dropEvent(QDropEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Activates the window (or the modal dialog still open) when nothing
    // of the program's is active any more.
    void takeTheKeyboardBack();
    void buildMenus();
    void fillMenus();
    QAction* addCommand(QMenu* menu, const QString& text, int id,
                        const QKeySequence& key = QKeySequence());
    void rebuildRecentFiles();
    QString defaultChooser(FileDialog kind);
    void updatePrintOther();
    void editCommand(const char* slot);
    // Edits that wait for the focus to leave their field, stored now.
    void storePendingEdits();
    // The save question, after the pending edits were stored.
    bool saveModified();

    orders::COrderDoc& m_doc;
    platform::qt::QtHost* m_host;
    COrderView* m_view;
    HoverStatusBar* m_status;
    std::unique_ptr<OrderPrinting> m_printing;
    RecoveryKeeper* m_recovery = nullptr;
    std::unique_ptr<SearchResultsPrinting> m_searchPrinting;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    bool m_menusFilled = false;
    bool m_shownOnce = false;
    bool m_fillPosted = false;
    QMenu* m_recentMenu = nullptr;
    QList<QAction*> m_recentActions;
    QAction* m_recentSeparator = nullptr;
    std::vector<std::pair<int, QAction*>> m_actions;
    bool m_caps = false;
    bool m_num = false;
    bool m_scroll = false;
};

} // namespace kv::shell
