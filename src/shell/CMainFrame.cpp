/*
 * Runs the main window, joining the order document, the central view, the menus, printing and the
 * file dialogs. Menu actions and the view's signals lead to command(), which handles file, print
 * and edit work itself and hands other ids to the view. The document calls back through hooks for
 * dialogs and through observer methods for title, content and modified state. Notes still being
 * typed are stored before the order is saved, printed, replaced or closed. An application-wide
 * event filter fills the menus after the first paint, follows the lock keys and regains the
 * keyboard when dialogs close.
 */
#include "shell/CMainFrame.h"

#include "catalog/CatalogTextFile.h"
#include "platform/Ui.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/TextCodec.h"
#include "shell/COrderView.h"
#include "shell/CommandIds.h"
#include "shell/HoverStatusBar.h"
#include "shell/OldOrderView.h"
#include "shell/OrderInfoPage.h"
#include "shell/OrderPrinting.h"
#include "shell/PrintoutPreview.h"
#include "shell/RecoveryKeeper.h"
#include "shell/SelectPage.h"
#include "shell/SplashDialog.h"
#include "shell/StatusHover.h"
#include "shell/browse/EntryPrinting.h"
#include "shell/search/SearchController.h"
#include "shell/search/SearchResultsPrinting.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusTipEvent>
#include <QTimer>
#include <QWindow>
#include <tuple>

namespace kv::shell {

using platform::qt::toQString;

namespace {

// Converts to the byte form in which the document takes and returns paths; QFile::decodeName() is
// the way back.
std::string pathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

// The order of the steps matters: printing and the view exist before the signals, hooks and
// observer that reach them, and the document is connected only once its callbacks have a view to
// act on.
CMainFrame::CMainFrame(orders::COrderDoc& doc, platform::qt::QtHost* host, QWidget* parent)
    : QMainWindow(parent), m_doc(doc), m_host(host) {
    // Made before m_searchPrinting, which is given a reference to it.
    m_printing = std::make_unique<OrderPrinting>(this);
    m_searchPrinting = std::make_unique<SearchResultsPrinting>(*m_printing, this);
    m_status = new HoverStatusBar(this);
    setStatusBar(m_status);
    setStatusHoverTarget(m_status);

    m_view = new COrderView(doc, this);
    m_view->fileDialogFolder = [this] { return fileDialogFolder(); };
    setCentralWidget(m_view);
    connect(m_view, &COrderView::frameCommand, this, &CMainFrame::command);
    // The lambda reads choosePrinter when the signal arrives, so it may be assigned further down,
    // or replaced later. Without a catalog file the request is dropped.
    connect(m_view, &COrderView::printEntry, this, [this](catalog::EntryPosition entry) {
        if (catalog::CatalogTextFile* file = m_view->catalogFile())
            EntryPrinting::print(m_printing->printer(), *file, {entry}, choosePrinter,
                                 m_view->entryBookmarks());
    });
    connect(m_view, &COrderView::printEntries, this,
            [this](std::vector<catalog::EntryPosition> entries) {
                if (catalog::CatalogTextFile* file = m_view->catalogFile())
                    EntryPrinting::print(m_printing->printer(), *file, std::move(entries),
                                         choosePrinter, m_view->entryBookmarks());
            });
    connect(m_view, &COrderView::previewEntries, this,
            [this](std::vector<catalog::EntryPosition> entries) {
                if (catalog::CatalogTextFile* file = m_view->catalogFile())
                    PrintoutPreview::entries(m_printing->printer(), *file, std::move(entries),
                                             m_view->entryBookmarks(), this);
            });
    choosePrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    buildMenus();
    // "Stat&e:" and "&Edit" share a letter: on the address pages the
    // field has it (the menu is still reached by F10 or Alt and the arrows).
    connect(m_view, &COrderView::stateLetterClaimed, this, [this](bool claimed) {
        m_editMenu->setTitle(claimed ? QStringLiteral("Edit") : QStringLiteral("&Edit"));
    });

    // File names are asked for through this member, by the save hook too, so putting another
    // function here replaces the dialogs in each of those places.
    chooseFile = [this](FileDialog kind) { return defaultChooser(kind); };
    orders::COrderDoc::Hooks hooks;
    hooks.chooseSavePath = [this]() -> std::optional<std::string> {
        const QString path = chooseFile(FileDialog::SaveAs);
        // An empty path means the dialog was cancelled; nullopt passes that on to the document.
        if (path.isEmpty())
            return std::nullopt;
        return pathBytes(path);
    };
    // The dialog lives on the stack, which works because exec() returns only after it has closed;
    // its help requests go to the view meanwhile.
    hooks.showOldOrder = [this](const orders::OldOrderDialog& model) {
        OldOrderView dialog(model, this);
        connect(&dialog, &OldOrderView::helpRequested, m_view, &COrderView::showHelpTopic);
        dialog.exec();
    };
    m_doc.setHooks(std::move(hooks));
    m_doc.setObserver(this);

    setAcceptDrops(true);
    // Installed on the application, not on the window, because the filter must see dialogs hiding
    // and key presses in other windows of the program.
    qApp->installEventFilter(this);
    // The observer hears only of later changes, so the title and the content the document already
    // has are brought in by hand.
    titleChanged(m_doc.title());
    m_view->refreshAfterLoad();
}

// Undoes the constructor's registrations. The document is held by reference and may outlive the
// window, so the observer and the hooks, whose lambdas capture this window, must be cleared.
CMainFrame::~CMainFrame() {
    qApp->removeEventFilter(this);
    delete m_recovery; // a clean exit: the copy goes while the document is still there
    m_recovery = nullptr;
    m_doc.setObserver(nullptr);
    m_doc.setHooks({});
    // The status bar is a child of this window and goes with it, so the hover target must not keep
    // pointing there.
    setStatusHoverTarget(nullptr);
}

// Ties one action to its id: the id is stored as its data, supplies the status prompt and is what
// the trigger sends to command(). The entry in m_actions lets action() find it again.
QAction* CMainFrame::addCommand(QMenu* menu, const QString& text, int id, const QKeySequence& key) {
    QAction* a = menu->addAction(text);
    a->setData(id);
    if (!key.isEmpty())
        a->setShortcut(key);
    const QString prompt = commandPrompt(id);
    if (!prompt.isEmpty())
        a->setStatusTip(prompt);
    connect(a, &QAction::triggered, this, [this, id] { command(id); });
    m_actions.emplace_back(id, a);
    return a;
}

// Fills the menus first, so a lookup works before a menu has been opened. The result is null for
// an id that did not go through addCommand(), such as those of the recent files.
QAction* CMainFrame::action(int id) {
    fillMenus();
    for (const auto& [key, a] : m_actions)
        if (key == id)
            return a;
    return nullptr;
}

void CMainFrame::buildMenus() {
    // The titles now; the entries (and the recent files, which are read from
    // the settings) right after the first paint or when a menu opens first.
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    m_editMenu = menuBar()->addMenu(QStringLiteral("&Edit"));
    m_helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    // Whichever menu opens first fills all three; later calls return at once because of
    // m_menusFilled.
    for (QMenu* menu : {m_fileMenu, m_editMenu, m_helpMenu})
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::fillMenus);
}

void CMainFrame::fillMenus() {
    if (m_menusFilled)
        return;
    // Set before the work, not after it: rebuildRecentFiles(), called further down, returns
    // without listing anything while the flag is false.
    m_menusFilled = true;
    QMenu* file = m_fileMenu;
    addCommand(file, QStringLiteral("&New"), cmd::FileNew, QKeySequence(Qt::CTRL | Qt::Key_N));
    addCommand(file, QStringLiteral("&Open..."), cmd::FileOpen, QKeySequence(Qt::CTRL | Qt::Key_O));
    addCommand(file, QStringLiteral("&Save"), cmd::FileSave, QKeySequence(Qt::CTRL | Qt::Key_S));
    addCommand(file, QStringLiteral("Save &As..."), cmd::FileSaveAs);
    file->addSeparator();
    addCommand(file, QStringLiteral("&Print Order..."), cmd::PrintOrder,
               QKeySequence(Qt::CTRL | Qt::Key_P));
    addCommand(file, QStringLiteral("Print Pre&view"), cmd::PrintPreview);
    QMenu* other = file->addMenu(QStringLiteral("Print O&ther"));
    addCommand(other, QStringLiteral("&Catalog Entry..."), cmd::PrintCatalogEntry);
    addCommand(other, QStringLiteral("&Search Results..."), cmd::PrintSearchResults);
    addCommand(other, QStringLiteral("&Bookmark Set..."), cmd::PrintBookmarkSet);
    other->addSeparator();
    addCommand(other, QStringLiteral("Catalog Entry Pre&view..."), cmd::PreviewCatalogEntry);
    addCommand(other, QStringLiteral("Search Results Previe&w..."), cmd::PreviewSearchResults);
    addCommand(other, QStringLiteral("Bookmark Set Previ&ew..."), cmd::PreviewBookmarkSet);
    // The enabled states depend on the current tab and selection, so they are worked out anew each
    // time the submenu opens.
    connect(other, &QMenu::aboutToShow, this, &CMainFrame::updatePrintOther);
    addCommand(file, QStringLiteral("P&rint Setup..."), cmd::PrintSetup);
    file->addSeparator();
    addCommand(file, QStringLiteral("&Merge Order..."), cmd::MergeOrder);
    addCommand(file, QStringLiteral("&Import Lines..."), cmd::ImportLines);
    m_recentSeparator = file->addSeparator();
    // A fixed number of hidden actions is made once, and rebuildRecentFiles() only relabels and
    // shows them. Their order is the link to the ids: action i sends RecentFile1 + i, which
    // command() turns back into i.
    for (int i = 0; i < platform::qt::QtHost::kRecentFiles; ++i) {
        QAction* a = file->addAction(QString());
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, i] { command(cmd::RecentFile1 + i); });
        m_recentActions << a;
    }
    file->addSeparator();
    addCommand(file, QStringLiteral("E&xit"), cmd::AppExit);
    m_recentMenu = file;
    rebuildRecentFiles();

    QMenu* edit = m_editMenu;
    addCommand(edit, QStringLiteral("&Undo"), cmd::EditUndo, QKeySequence::Undo);
    edit->addSeparator();
    addCommand(edit, QStringLiteral("Cu&t"), cmd::EditCut, QKeySequence::Cut);
    addCommand(edit, QStringLiteral("&Copy"), cmd::EditCopy, QKeySequence::Copy);
    addCommand(edit, QStringLiteral("&Paste"), cmd::EditPaste, QKeySequence::Paste);
    // This loop must stay ahead of the Order and Find entries: it touches whatever the menu holds
    // so far, and those two need shortcuts that work across the window.
    for (QAction* a : edit->actions())
        a->setShortcutContext(Qt::WidgetShortcut); // the focused field handles the keys
    // The button bar's Order and Find for the keyboard. With the Item #
    // field empty they first take the keyboard there (Enter in it then
    // orders); with a number in it they run as the buttons do.
    edit->addSeparator();
    for (auto [text, id, key] : {std::tuple{QStringLiteral("&Order by Item Number"),
                                            cmd::OrderByNumber, QKeySequence(Qt::CTRL | Qt::Key_I)},
                                 std::tuple{QStringLiteral("&Find by Item Number"),
                                            cmd::FindByNumber, QKeySequence(QKeySequence::Find)}}) {
        QAction* a = addCommand(edit, text, id, key);
        // Removes the connection addCommand() made; with it left in place the command would run as
        // well when the trigger should only move the focus.
        QObject::disconnect(a, &QAction::triggered, this, nullptr);
        connect(a, &QAction::triggered, this, [this, id] {
            QLineEdit* field = m_view->itemNumberField();
            // An empty field that already has the focus falls through to command(), so a second
            // press is not swallowed.
            if (field->text().isEmpty() && !field->hasFocus()) {
                field->setFocus(Qt::ShortcutFocusReason);
                return;
            }
            command(id);
        });
    }

    QMenu* help = m_helpMenu;
    addCommand(help, QStringLiteral("&Introduction..."), cmd::HelpIntroduction);
    addCommand(help, QStringLiteral("&Contacting us..."), cmd::HelpContacting);
    help->addSeparator();
    addCommand(help, QStringLiteral("&About Kestrava..."), cmd::AppAbout);
}

// The lookups are used without a null check, which holds because action() fills the menus and
// fillMenus() adds each id named here. The print commands are set first, as the previews copy
// their state.
void CMainFrame::updatePrintOther() {
    action(cmd::PrintCatalogEntry)->setEnabled(m_view->canPrintCatalogEntry());
    action(cmd::PrintBookmarkSet)->setEnabled(m_view->canPrintBookmarkSet());
    action(cmd::PrintSearchResults)->setEnabled(m_view->currentTab() == COrderView::SearchResults);
    // Each preview follows its print command.
    for (auto [print, preview] : {std::pair{cmd::PrintCatalogEntry, cmd::PreviewCatalogEntry},
                                  std::pair{cmd::PrintBookmarkSet, cmd::PreviewBookmarkSet},
                                  std::pair{cmd::PrintSearchResults, cmd::PreviewSearchResults}})
        action(preview)->setEnabled(action(print)->isEnabled());
}

void CMainFrame::rebuildRecentFiles() {
    if (!m_menusFilled)
        return; // filling the menus lists them
    const QStringList files = m_host ? m_host->recentFiles() : QStringList();
    for (int i = 0; i < m_recentActions.size(); ++i) {
        QAction* a = m_recentActions[i];
        if (i < files.size()) {
            // The file name is put in last, so that a "%1" or "%2" inside it is not taken for a
            // place marker. With i = 0 and "A.qlm" the text is "&1 A.qlm".
            a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files[i]).fileName()));
            // The label shows only the file name; the full path travels as the action's data,
            // where command() reads it.
            a->setData(files[i]);
            a->setStatusTip(QStringLiteral("Open this order"));
            a->setVisible(true);
        } else {
            a->setVisible(false);
        }
    }
    m_recentSeparator->setVisible(!files.isEmpty());
}

// Tries the folder of the current order, then that of the first recent file whose folder still
// exists, then the documents folder, and last the home folder.
QString CMainFrame::fileDialogFolder() const {
    if (!m_doc.path().empty())
        return QFileInfo(QFile::decodeName(QByteArray::fromStdString(m_doc.path()))).absolutePath();
    if (m_host)
        for (const QString& file : m_host->recentFiles())
            if (const QFileInfo info(file); info.dir().exists())
                return info.absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Returns an empty string when the dialog is cancelled; the callers take that as a request to do
// nothing.
QString CMainFrame::defaultChooser(FileDialog kind) {
    const QString dir = fileDialogFolder();
    switch (kind) {
    case FileDialog::Open:
        return QFileDialog::getOpenFileName(this, QStringLiteral("Open"), dir,
                                            QStringLiteral("Order Files (*.qlm)"));
    case FileDialog::SaveAs: {
        QFileDialog dialog(this, QStringLiteral("Save As"), dir,
                           QStringLiteral("Order Files (*.qlm)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Completes a name typed without an extension: "SPRING" comes back as "SPRING.qlm". The
        // static getOpenFileName() used for opening has no such setting, hence the dialog object.
        dialog.setDefaultSuffix(QStringLiteral("qlm"));
        dialog.selectFile(toQString(m_doc.title()));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }
    case FileDialog::ImportLines:
        return QFileDialog::getOpenFileName(
            this, QStringLiteral("Import Lines"), dir,
            QStringLiteral("Lists of items (*.csv *.txt *.tsv);;All files (*)"));
    case FileDialog::Merge: {
        QFileDialog dialog(this, QStringLiteral("Merge from"), dir,
                           QStringLiteral("Order files (*.qlm)"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }
    }
    return {};
}

// Asks nothing about unsaved changes: the callers in this class go through saveModified() first.
// Only a file that did open enters the recent list.
bool CMainFrame::openFile(const QString& path) {
    const bool ok = m_doc.openDocument(pathBytes(path));
    if (ok && m_host) {
        m_host->addRecentFile(path);
        rebuildRecentFiles();
    }
    return ok;
}

// The slot is called by name on the widget with the focus, so any field offering "undo", "cut",
// "copy" or "paste" works without its type being known; others are left unchanged.
void CMainFrame::editCommand(const char* slot) {
    if (QWidget* w = QApplication::focusWidget())
        QMetaObject::invokeMethod(w, slot);
}

// The single entry for commands from the menus and from the view's frameCommand signal. The recent
// files are a range of ids and are handled ahead of the switch.
void CMainFrame::command(int id) {
    if (id >= cmd::RecentFile1 && id < cmd::RecentFile1 + platform::qt::QtHost::kRecentFiles) {
        // The command can arrive before any menu was opened, when m_recentActions is still empty
        // and indexing it would go out of bounds.
        fillMenus();
        const QString path = m_recentActions[id - cmd::RecentFile1]->data().toString();
        // An entry is dropped only when opening failed and the file is gone; a file that exists
        // but cannot be read keeps its place. If saveModified() refuses, neither happens.
        if (saveModified() && !openFile(path) && m_host && !QFileInfo::exists(path)) {
            m_host->removeRecentFile(path);
            rebuildRecentFiles();
        }
        return;
    }
    switch (id) {
    case cmd::FileNew:
        storePendingEdits();
        m_doc.fileNew();
        return;
    case cmd::FileOpen: {
        // The question comes before the file dialog, so refusing it leaves the current order open
        // and no file is asked for.
        if (!saveModified())
            return;
        const QString path = chooseFile(FileDialog::Open);
        if (!path.isEmpty())
            openFile(path);
        return;
    }
    case cmd::FileSave:
    case cmd::FileSaveAs: {
        storePendingEdits();
        bool ok = false;
        if (id == cmd::FileSave) {
            ok = m_doc.save();
        } else {
            const QString path = chooseFile(FileDialog::SaveAs);
            if (path.isEmpty())
                return;
            ok = m_doc.saveAs(pathBytes(path));
        }
        // The path is read back from the document because a plain Save may have obtained a new one
        // through the chooseSavePath hook.
        if (ok && m_host && !m_doc.path().empty()) {
            m_host->addRecentFile(QFile::decodeName(QByteArray::fromStdString(m_doc.path())));
            rebuildRecentFiles();
        }
        return;
    }
    case cmd::MergeOrder: {
        const QString path = chooseFile(FileDialog::Merge);
        if (path.isEmpty())
            return;
        storePendingEdits(); // the pages are filled again from the merged order
        m_doc.mergeOrderFile(pathBytes(path));
        return;
    }
    case cmd::ImportLines: {
        const QString path = chooseFile(FileDialog::ImportLines);
        if (path.isEmpty())
            return;
        QFile file(path);
        // A list of item numbers is small; a file far larger is not one.
        constexpr qint64 kLargestList = 16 * 1024 * 1024;
        // The limit is 16 * 1024 * 1024 = 16,777,216 bytes. A file above it gets the same message
        // as one that cannot be opened, and read() below is held to the same limit.
        if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestList) {
            platform::ui().message(orders::openFailedMessage(pathBytes(path)),
                                   platform::Icon::Exclamation);
            return;
        }
        m_view->pasteList(file.read(kLargestList).toStdString());
        return;
    }
    case cmd::PrintOrder:
    case cmd::PrintDirect:
        // Both print commands share this path; only the flag passed to printOrder() tells them
        // apart.
        storePendingEdits();
        m_printing->printOrder(m_doc.order(), id == cmd::PrintDirect);
        return;
    case cmd::PrintPreview:
        storePendingEdits();
        m_printing->preview(m_doc.order());
        return;
    case cmd::PrintSetup:
        m_printing->setup();
        return;
    case cmd::PrintCatalogEntry:
        if (m_view->canPrintCatalogEntry())
            m_view->printCatalogEntry();
        return;
    case cmd::PrintBookmarkSet:
        m_view->printBookmarkSet();
        return;
    case cmd::PrintSearchResults: {
        auto& results = m_view->searches()->session().results();
        m_searchPrinting->print(results.shown(), results);
        return;
    }
    case cmd::PreviewCatalogEntry:
        if (m_view->canPrintCatalogEntry())
            m_view->previewCatalogEntry();
        return;
    case cmd::PreviewBookmarkSet:
        m_view->previewBookmarkSet();
        return;
    case cmd::PreviewSearchResults: {
        auto& results = m_view->searches()->session().results();
        PrintoutPreview::searchResults(m_printing->printer(), results.shown(), results, this);
        return;
    }
    case cmd::AppExit:
        close();
        return;
    case cmd::AppAbout: {
        SplashDialog about(SplashDialog::Mode::About, this);
        about.exec();
        return;
    }
    case cmd::EditUndo:
        editCommand("undo");
        return;
    case cmd::EditCut:
        editCommand("cut");
        return;
    case cmd::EditCopy:
        editCommand("copy");
        return;
    case cmd::EditPaste:
        editCommand("paste");
        return;
    default:
        // Ids not handled above belong to the view.
        m_view->command(id);
    }
}

void CMainFrame::sizeToScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize s = screen ? screen->geometry().size() : QSize(1280, 800);
    // Takes 85% of the screen's width and 70% of its height, but at least 500 by 400: a 1920 x
    // 1080 screen gives 1632 x 756.
    const int w = std::max(500, s.width() * 85 / 100);
    const int h = std::max(400, s.height() * 70 / 100);
    // The view gets that size; the menu and status bars come on top of it.
    const int extra = menuBar()->sizeHint().height() + m_status->sizeHint().height();
    // Resized before moving, because the centring below uses the new width() and height().
    resize(w, h + extra);
    if (screen)
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

// From here on come the calls the document makes on its observer. A merge keeps the order and only
// needs the pages refreshed, while a replacement is passed on to the view as such.
void CMainFrame::orderReplaced(orders::Order&) {
    m_view->orderReplaced();
}

void CMainFrame::orderMerged(orders::Order&) {
    m_view->refreshAfterLoad();
}

void CMainFrame::titleChanged(const std::string& title) {
    setWindowTitle(toQString(title) + QStringLiteral(" - ") + QString::fromLatin1(kAppTitle));
}

void CMainFrame::storePendingEdits() {
    // The notes reach the order when their field loses the focus; a command
    // that saves, prints, replaces or closes the order must not wait for it.
    m_view->orderInfoPage()->storePendingNotes();
}

// False means the caller must stop, since the current order is not to be given up. Pending notes
// are stored first so that they count as changes.
bool CMainFrame::saveModified() {
    storePendingEdits();
    return m_doc.saveModified();
}

// Notes are stored before canClose() so that the document decides with them included. Ignoring the
// event keeps the window open.
void CMainFrame::closeEvent(QCloseEvent* e) {
    storePendingEdits();
    if (m_doc.canClose()) {
        if (m_recovery)
            m_recovery->closed(); // saved, or the changes given up
        e->accept();
    } else {
        e->ignore();
    }
}

// Replaces an earlier keeper, if there is one. The callbacks capture this window, so the keeper
// must not outlive it; the destructor deletes it first.
RecoveryKeeper* CMainFrame::keepRecoveryCopies(const std::string& folder) {
    delete m_recovery;
    m_recovery = new RecoveryKeeper(
        m_doc, folder, [this] { storePendingEdits(); }, [this] { return saveModified(); }, this);
    return m_recovery;
}

void CMainFrame::modifiedChanged(bool modified) {
    // There is no keeper until keepRecoveryCopies() has been called.
    if (m_recovery)
        m_recovery->modifiedChanged(modified);
}

void CMainFrame::takeTheKeyboardBack() {
    // Without a window manager nothing gives the keyboard to the window: not
    // when it first shows (the splash never takes it), not when a dialog
    // that had it closes (the X server hands it to the root window). Where
    // a window manager did it already, this changes nothing.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        // The modal dialog still open, else the window; another window of
        // the program's that has the keyboard keeps it.
        QWidget* modal = QApplication::activeModalWidget();
        // An open modal dialog comes first, since it blocks input to the window behind it.
        QWidget* target = modal && modal->isVisible() ? modal : this;
        const QWidget* active = QApplication::activeWindow();
        if (active == target || (active && active->isVisible() && target == this))
            return;
        // Asked of the window itself: activateWindow() takes the closed
        // dialog, still the focus window for a moment, as the window's own.
        if (QWindow* w = target->windowHandle())
            w->requestActivate();
    });
}

// Show can come more than once, so the focus is placed only the first time, while the keyboard is
// asked for at each one.
bool CMainFrame::event(QEvent* e) {
    if (e->type() == QEvent::Show) {
        // The keyboard starts on the page, not on the button bar, whose
        // first button is New: an Enter or Space left over from the splash
        // or the recovery question must not start a new order.
        if (!m_shownOnce) {
            m_shownOnce = true;
            if (QWidget* page = m_view->selectPage(); page && page->isVisibleTo(this))
                page->setFocus(Qt::OtherFocusReason);
        }
        takeTheKeyboardBack();
    }
    if (e->type() == QEvent::StatusTip) {
        // The tip becomes the bar's normal text, and returning true keeps QMainWindow from also
        // showing it as a temporary message.
        m_status->setNormalText(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* e) {
    // Any URL is welcomed at this stage; dropEvent() then turns away what is not a local file.
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* e) {
    // Only the first of several dropped files is opened, as the window holds one order.
    const QList<QUrl> urls = e->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    e->acceptProposedAction();
    activateWindow();
    // Opened as by File > Open: the question first, then the file.
    if (saveModified())
        openFile(urls.first().toLocalFile());
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* e) {
    // Limited to windows of type Qt::Dialog, so that closing menus and tooltips does not set off a
    // request for the keyboard.
    if (e->type() == QEvent::Hide && watched != this && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->windowType() == Qt::Dialog)
        takeTheKeyboardBack();
    if (e->type() == QEvent::Paint && watched == m_view && !m_menusFilled && !m_fillPosted) {
        // Further paints can arrive before the timer fires; this flag keeps them from posting the
        // fill again. The zero timer lets the current paint finish first.
        m_fillPosted = true;
        QTimer::singleShot(0, this, &CMainFrame::fillMenus);
    }
    // Qt delivers a key press to the QWindow and then to widgets, and this filter sees each
    // delivery. Counting only the window's makes one press toggle an indicator once.
    if (e->type() == QEvent::KeyPress && qobject_cast<QWindow*>(watched)) {
        // Qt does not report lock states, so the indicators follow the lock
        // keys as they are pressed while the program has the keyboard.
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_CapsLock:
            m_caps = !m_caps;
            break;
        case Qt::Key_NumLock:
            m_num = !m_num;
            break;
        case Qt::Key_ScrollLock:
            m_scroll = !m_scroll;
            break;
        default:
            // Other keys leave early, so the indicators are redrawn only after one of the three
            // states has changed.
            return QMainWindow::eventFilter(watched, e);
        }
        m_status->setIndicators(m_caps, m_num, m_scroll);
    }
    return QMainWindow::eventFilter(watched, e);
}

} // namespace kv::shell
