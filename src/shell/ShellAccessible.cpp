/*
 * Describes widgets that paint their own tabs, buttons and cells to assistive tools through Qt's
 * accessibility interfaces. Once installed, shellFactory is called by Qt with a class name and
 * wraps the widget in a plain QAccessibleWidget or in a subclass of PaintedParts. Such a subclass
 * answers by part index and reads the widget at the moment of the question. A Part holds only its
 * owner and that index and passes questions back to the owner, so no text, position or state is
 * copied that could go stale. Grids build on this with a table interface whose cells are parts
 * numbered row by row.
 */
#include "shell/ShellAccessible.h"

#include "shell/ColumnHeaderBar.h"
#include "shell/GridList.h"
#include "shell/MessageBand.h"
#include "shell/PictureButtonBar.h"
#include "shell/SelectPage.h"
#include "shell/SummaryLine.h"
#include "shell/TabStrip.h"
#include "shell/browse/CatalogTree.h"
#include "shell/browse/EntryDisplay.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <vector>

namespace kv::shell {

namespace {

// A widget that paints its parts (tabs, zones, cells) itself; each part is
// a child interface, made on first use and kept until the widget goes.
class PaintedParts : public QAccessibleWidget {
public:
    PaintedParts(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
    // widget() is protected in QAccessibleWidget, so Part, which is no subclass, reaches the
    // widget through this.
    QWidget* host() const { return widget(); }
    // The parts have no QObject of their own, so Qt does not drop them along with the widget. They
    // also hold a plain pointer to this owner and must not outlive it. An id of 0 marks a part
    // that was never asked for.
    ~PaintedParts() override {
        for (QAccessible::Id id : m_ids)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    // Subclasses describe their parts by index, from 0 to partCount() - 1. The count is read
    // afresh on each use and may change while parts exist.
    virtual int partCount() const = 0;
    virtual QAccessible::Role partRole(int index) const = 0;
    virtual QString partText(int index, QAccessible::Text t) const = 0;
    virtual QRect partRect(int index) const = 0; // widget coordinates
    virtual void addPartState(int, QAccessible::State&) const {}
    virtual bool pressable(int) const { return true; }
    virtual void pressPart(int) {}

    int childCount() const override { return partCount(); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    // Qt passes screen coordinates, while partRect works in the widget's, so the point is mapped
    // once before the search. If parts overlap, the lowest index wins. An empty rectangle contains
    // no point, so a part that is out of view is never hit.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < partCount(); ++i)
            if (partRect(i).contains(at))
                return child(i);
        return nullptr;
    }

private:
    QAccessibleInterface* makePart(int index) const;
    // Registry ids by part index, 0 where no part has been made yet. It is mutable because the
    // const child() fills it on demand.
    mutable std::vector<QAccessible::Id> m_ids;
};

// One painted part, known only by its index. The owner creates it, outlives it and answers for it.
class Part : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Part(const PaintedParts* owner, int index) : m_owner(owner), m_index(index) {}

    int index() const { return m_index; }
    // A part stays registered when the widget later has fewer parts, so the index is checked again
    // here. If a grid of 3 columns shrinks from 10 rows to 4, the count falls from 30 to 12 and
    // the cells 12 to 29 become invalid.
    bool isValid() const override { return m_owner->isValid() && m_index < m_owner->partCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_owner->window(); }
    // The interface wants a non-const pointer, but the owner hands itself over from const methods,
    // hence the cast.
    QAccessibleInterface* parent() const override {
        return const_cast<PaintedParts*>(m_owner);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return isValid() ? m_owner->partText(m_index, t) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        // partRect gives widget coordinates and Qt expects screen coordinates. Only the corner
        // needs mapping, as the size stays the same.
        const QRect r = m_owner->partRect(m_index);
        return {m_owner->host()->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return m_owner->partRole(m_index); }
    // The general flags are set first and the owner adds its own last, so addPartState can
    // override what is set here. An invalid part reports nothing but that it is invalid.
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        if (!m_owner->host()->isVisible())
            s.invisible = s.offscreen = true;
        m_owner->addPartState(m_index, s);
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // A part that cannot be pressed offers no action interface at all. The static_cast
        // matters: the result travels as void*, and the action base lies at another address than
        // the Part itself.
        if (t == QAccessible::ActionInterface && isValid() && m_owner->pressable(m_index))
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid())
            const_cast<PaintedParts*>(m_owner)->pressPart(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    const PaintedParts* m_owner;
    int m_index;
};

// Returns the same interface for an index each time, so a client can compare and keep it. The
// registry owns the object and the vector keeps its id. An index outside the current count gives
// null even if a part was once made for it.
QAccessibleInterface* PaintedParts::child(int index) const {
    if (index < 0 || index >= partCount())
        return nullptr;
    if (m_ids.size() <= static_cast<size_t>(index))
        m_ids.resize(static_cast<size_t>(index) + 1, 0);
    // This reference points into m_ids, so makePart must not call child() or resize the vector in
    // another way before the id is assigned.
    QAccessible::Id& id = m_ids[static_cast<size_t>(index)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(makePart(index));
    return QAccessible::accessibleInterface(id);
}

// Parts of two widgets can share an index, so the parent is compared too. Anything that is not a
// Part of this owner gives -1.
int PaintedParts::indexOfChild(const QAccessibleInterface* child) const {
    const auto* part = dynamic_cast<const Part*>(child);
    return part && part->parent() == this ? part->index() : -1;
}

// A zone strip's parts: the keyboard's zone is the focused one, and a press
// does what a click on the zone does.
template <class Strip> class ZoneParts : public PaintedParts {
public:
    ZoneParts(Strip* s, QAccessible::Role role) : PaintedParts(s, role) {}
    // The constructor accepts only a Strip, which is what makes this static_cast valid.
    Strip* strip() const { return static_cast<Strip*>(widget()); }

    void addPartState(int i, QAccessible::State& s) const override {
        // Without the check for keyboard focus, the strip would report a focused part while the
        // user types elsewhere.
        s.focused = strip()->hasFocus() && i == strip()->focusZone();
    }
    void pressPart(int i) override { strip()->pressZone(i); }
};

// The main and sub-tab strips: one page tab per label, then the help button.
class TabStripAccessible : public ZoneParts<TabStrip> {
public:
    explicit TabStripAccessible(TabStrip* s) : ZoneParts(s, QAccessible::PageTabList) {}

    // The help button takes the index after the last tab. With 5 tabs there are 6 parts: 0 to 4
    // are the tabs and 5 is the button. The methods below tell them apart by comparing with
    // count().
    int partCount() const override { return strip()->count() + 1; }
    QAccessible::Role partRole(int i) const override {
        return i < strip()->count() ? QAccessible::PageTab : QAccessible::Button;
    }
    QString partText(int i, QAccessible::Text t) const override {
        const bool help = i == strip()->count();
        if (t == QAccessible::Name)
            return help ? QStringLiteral("Help") : strip()->label(i);
        if (t == QAccessible::Description)
            return help ? QStringLiteral("Display help for \"%1\"").arg(strip()->label(strip()->current()))
                        : strip()->prompt(i);
        return {};
    }
    QRect partRect(int i) const override {
        return i < strip()->count() ? strip()->tabRect(i) : strip()->helpRect();
    }
    void addPartState(int i, QAccessible::State& s) const override {
        // The help button is not a page tab, so it must not count as selectable or selected.
        if (i == strip()->count())
            return;
        s.selectable = true;
        s.selected = i == strip()->current();
        ZoneParts::addPartState(i, s);
    }
};

class ButtonBarAccessible : public ZoneParts<PictureButtonBar> {
public:
    explicit ButtonBarAccessible(PictureButtonBar* b) : ZoneParts(b, QAccessible::ToolBar) {}

    int partCount() const override { return strip()->zoneCount(); }
    QAccessible::Role partRole(int) const override { return QAccessible::Button; }
    // The name is the zone's name and the description its hover text; other kinds of text are
    // empty.
    QString partText(int i, QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return strip()->zoneName(i);
        return t == QAccessible::Description ? strip()->zone(i).hover : QString();
    }
    QRect partRect(int i) const override { return strip()->zoneRect(i); }
};

class SelectPageAccessible : public ZoneParts<SelectPage> {
public:
    explicit SelectPageAccessible(SelectPage* p) : ZoneParts(p, QAccessible::Grouping) {}

    // The number of zones is fixed, so zoneName, zoneHover and zoneRect get indexes 0 to 5 from
    // child().
    int partCount() const override { return 6; }
    QAccessible::Role partRole(int) const override { return QAccessible::Button; }
    QString partText(int i, QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return SelectPage::zoneName(i);
        return t == QAccessible::Description ? SelectPage::zoneHover(i) : QString();
    }
    QRect partRect(int i) const override { return strip()->zoneRect(i); }
};

class HeaderBarAccessible : public ZoneParts<ColumnHeaderBar> {
public:
    explicit HeaderBarAccessible(ColumnHeaderBar* b) : ZoneParts(b, QAccessible::ToolBar) {}

    int partCount() const override { return strip()->namedColumnCount(); }
    QAccessible::Role partRole(int) const override { return QAccessible::ColumnHeader; }
    QString partText(int i, QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return {};
        // The sort code is the column number counted from 1, negative for descending. Code 3 marks
        // index 2 as ascending and -3 marks it as descending. Code 0 matches no column, since i +
        // 1 is at least 1.
        const int code = strip()->sortCode();
        if (code == i + 1)
            return strip()->label(i) + QStringLiteral(", sorted ascending");
        if (code == -(i + 1))
            return strip()->label(i) + QStringLiteral(", sorted descending");
        return strip()->label(i);
    }
    QRect partRect(int i) const override { return strip()->columnRect(i); }
};

// A grid as a table of rows by the list's columns (one column of row
// texts when it names none). The cells are its children, row by row.
class GridTableAccessible : public PaintedParts, public QAccessibleTableInterface {
public:
    explicit GridTableAccessible(GridList* g) : PaintedParts(g, QAccessible::Table) {}
    GridList* grid() const { return static_cast<GridList*>(widget()); }

    // At least 1, even when the grid names no columns, because the cell methods divide by this to
    // turn an index into a row and a column.
    int columns() const { return std::max(1, static_cast<int>(grid()->columnNames.size())); }
    QString cell(int row, int column) const {
        // cellText comes first. Without it the text of the whole row serves each column, and with
        // neither callback the cell is empty.
        if (grid()->cellText)
            return grid()->cellText(row, column);
        return grid()->rowText ? grid()->rowText(row) : QString();
    }

    // PaintedParts: the cells.
    int partCount() const override { return grid()->rowCount() * columns(); }
    QAccessible::Role partRole(int) const override { return QAccessible::Cell; }
    QString partText(int i, QAccessible::Text t) const override {
        return t == QAccessible::Name ? cell(i / columns(), i % columns()) : QString();
    }
    // The header's column of a cell column (its named columns in order).
    int headerColumn(int column) const {
        const ColumnHeaderBar* header = grid()->header();
        // The count goes up only for columns with a label, because && skips named++ for the
        // others. With the labels "", "Item", "", "Qty", cell column 1 gives header column 3. No
        // header or too few labels gives -1.
        for (int c = 0, named = 0; header && c < header->columnCount(); ++c)
            if (!header->label(c).isEmpty() && named++ == column)
                return c;
        return -1;
    }
    QRect partRect(int i) const override {
        // Rows count from the top visible one: with topRow() at 20, row 22 is drawn at position 2.
        // Rows scrolled out of view get an empty rectangle.
        const int row = i / columns() - grid()->topRow();
        if (row < 0 || row >= grid()->visibleRows())
            return {};
        const int column = headerColumn(i % columns());
        auto [x, w] = grid()->columnSpan(column);
        // With several columns but no matching heading, the width is shared out evenly: 300 pixels
        // and 3 columns put column 2 at x = 200, 100 wide.
        if (column < 0 && columns() > 1) {
            w = grid()->clientWidth() / columns();
            x = (i % columns()) * w;
        }
        // The cells are laid out in the viewport, but Part::rect maps from the grid itself, so the
        // viewport's offset has to be added.
        const QPoint origin = grid()->viewport()->mapTo(grid(), QPoint(x, 0));
        return {origin.x(), origin.y() + row * grid()->rowHeight(), w, grid()->rowHeight()};
    }
    void addPartState(int i, QAccessible::State& s) const override {
        s.selectable = true;
        // Selection and focus belong to rows in a grid, so the cells of one row report the same
        // state.
        s.selected = grid()->isSelected(i / columns());
        s.focused = grid()->hasFocus() && i / columns() == grid()->focusRow();
        const int row = i / columns() - grid()->topRow();
        if (row < 0 || row >= grid()->visibleRows())
            s.offscreen = s.invisible = true;
    }
    // Cells offer no press action; rows are chosen through selectRow instead.
    bool pressable(int) const override { return false; }

    QString text(QAccessible::Text t) const override {
        // The grid's value is the text of its focused row, so a reader can speak the current line
        // without visiting the cells. No focused row or no rowText falls through to the base
        // class.
        if (t == QAccessible::Value && grid()->rowText && grid()->focusRow() >= 0)
            return grid()->rowText(grid()->focusRow());
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        // The column needs its own check, since the index alone would run on into the next row:
        // with 4 columns, row 0 and column 5 would give index 5, which is row 1, column 1.
        if (row < 0 || row >= rowCount() || column < 0 || column >= columns())
            return nullptr;
        return child(row * columns() + column);
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    // Built from the selected rows, so the cells come in row order: 2 selected rows of 3 columns
    // give 6 cells.
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (int r : selectedRows())
            for (int c = 0; c < columns(); ++c)
                cells << cellAt(r, c);
        return cells;
    }
    QString columnDescription(int column) const override {
        // A grid that names no columns still has column 0, which takes the grid's own accessible
        // name.
        return column < static_cast<int>(grid()->columnNames.size())
                   ? grid()->columnNames[static_cast<qsizetype>(column)]
                   : grid()->accessibleName();
    }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return columns(); }
    int rowCount() const override { return grid()->rowCount(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    QList<int> selectedColumns() const override { return {}; }
    // Asks the grid about every row, so the list is in ascending order and the cost grows with the
    // row count, not with the selection.
    QList<int> selectedRows() const override {
        QList<int> rows;
        for (int r = 0; r < rowCount(); ++r)
            if (grid()->isSelected(r))
                rows << r;
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return grid()->isSelected(row); }
    bool selectRow(int row) override {
        grid()->setFocusRow(row);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}
};

// A grid's cell: its row and column, and the table it belongs to.
class GridCell : public Part, public QAccessibleTableCellInterface {
public:
    using Part::Part;
    const GridTableAccessible* owner() const {
        // Holds because makePart creates a GridCell only for an owner with the Table role, and
        // GridTableAccessible is the class here that has it.
        return static_cast<const GridTableAccessible*>(m_owner);
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return Part::interface_cast(t);
    }
    bool isSelected() const override { return owner()->grid()->isSelected(rowIndex()); }
    // The column's heading in the header bar.
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        const int column = owner()->headerColumn(columnIndex());
        QAccessibleInterface* bar =
            column >= 0 ? QAccessible::queryAccessibleInterface(owner()->grid()->header())
                        : nullptr;
        if (QAccessibleInterface* heading = bar ? bar->child(column) : nullptr)
            return {heading};
        return {};
    }
    // The cell that names the row (its item number).
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        const int column = owner()->grid()->rowHeaderColumn;
        // A cell in the heading column gets no row heading, as it would otherwise name itself. A
        // negative or too large column number means the grid has none.
        if (column < 0 || column >= owner()->columns() || column == columnIndex())
            return {};
        return {owner()->cellAt(rowIndex(), column)};
    }
    int columnIndex() const override { return m_index % owner()->columns(); }
    int rowIndex() const override { return m_index / owner()->columns(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override {
        return const_cast<GridTableAccessible*>(owner());
    }
};

// Defined down here because it needs the complete GridCell. The role decides the type, so another
// PaintedParts subclass with the Table role would have to derive from GridTableAccessible, or
// GridCell's cast to its owner would be invalid.
QAccessibleInterface* PaintedParts::makePart(int index) const {
    if (role() == QAccessible::Table)
        return new GridCell(this, index);
    return new Part(this, index);
}

// Qt tries an object's own class name first and then those of its base classes, so a subclass of
// GridList also ends up with the table interface. A null result lets Qt go on to other factories.
// The new interface passes to Qt.
QAccessibleInterface* shellFactory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Compares with the name in the meta-object, which includes the namespace, so renaming a class
    // cannot leave an outdated string here.
    const auto is = [&className](const QMetaObject& m) {
        return className == QLatin1String(m.className());
    };
    if (is(EntryDisplay::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::Document);
    if (is(CatalogTree::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::Tree);
    if (is(GridList::staticMetaObject))
        return new GridTableAccessible(static_cast<GridList*>(widget));
    if (is(TabStrip::staticMetaObject))
        return new TabStripAccessible(static_cast<TabStrip*>(widget));
    if (is(PictureButtonBar::staticMetaObject))
        return new ButtonBarAccessible(static_cast<PictureButtonBar*>(widget));
    if (is(SelectPage::staticMetaObject))
        return new SelectPageAccessible(static_cast<SelectPage*>(widget));
    if (is(ColumnHeaderBar::staticMetaObject))
        return new HeaderBarAccessible(static_cast<ColumnHeaderBar*>(widget));
    if (is(SummaryLine::staticMetaObject) || is(MessageBand::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    return nullptr;
}

} // namespace

void installShellAccessibility() {
    // The static is initialised once per process, so repeated calls do not add the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(shellFactory);
        return true;
    }();
    (void)installed;
}

} // namespace kv::shell
