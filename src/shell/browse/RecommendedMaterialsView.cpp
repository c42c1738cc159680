/*
 * Shows the rows of a recommended-materials model in a painted list and lets the user select rows,
 * change quantities and add the result to an order. The model holds the selections and quantities,
 * while the view keeps only the current row, so a change goes to the model first and the list is
 * then repainted from it. Mouse clicks and the Space, Return and F2 keys share one path: a row and
 * an x position go to the model's click, whose answer decides whether the quantity dialog opens.
 * That second dialog writes its number back to the same model, so both dialogs need the model to
 * outlive them.
 */
#include "shell/browse/RecommendedMaterialsView.h"

#include "catalog/HelpTopics.h"
#include "orders/RecommendedMaterialsDialog.h"
#include "platform/qt/TextCodec.h"
#include "shell/DialogStrip.h"
#include "shell/GridList.h"
#include "shell/Pictures.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kv::shell {

using orders::RecommendedMaterialsDialog;
using platform::qt::fromQString;
using platform::qt::toQString;

namespace {

// Glyph numbers are positions in the strip of 16-pixel pictures, counted from 0 at the left.
constexpr int kSelectedGlyph = 1;
constexpr int kUnselectedGlyph = 0;
constexpr int kQuantityGlyph = 9;

// Cuts one picture out of the strip in device pixels, then marks the copy with the ratio so that
// it still shows at 16 by 16 logical pixels. At a ratio of 2, glyph 9 is the 32 by 32 square
// starting at x = 16 * 9 * 2 = 288.
QLabel* glyphLabel(int glyph, QWidget* parent) {
    const qreal dpr = parent->devicePixelRatioF();
    const QImage strip = pictures::glyphStrip(dpr);
    QImage one = strip.copy(QRect(QPoint(int(16 * glyph * dpr), 0), QSize(16, 16) * dpr));
    one.setDevicePixelRatio(dpr);
    auto* label = new QLabel(parent);
    label->setPixmap(QPixmap::fromImage(one));
    return label;
}

} // namespace

RecommendedMaterialsView::RecommendedMaterialsView(RecommendedMaterialsDialog& model,
                                                   QWidget* parent)
    : QDialog(parent), m_model(model) {
    setWindowTitle(toQString(RecommendedMaterialsDialog::kTitle));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(6);

    auto* explanation = new QLabel(toQString(model.explanation()), this);
    explanation->setWordWrap(true);
    // Plain text keeps Qt from guessing the format and reading characters such as "<" as markup.
    explanation->setTextFormat(Qt::PlainText);
    layout->addWidget(explanation);

    m_list = new GridList(GridList::Selection::None, 16, this);
    m_list->setGlyphs(pictures::glyphStrip(devicePixelRatioF()));
    m_list->setRowCount(int(model.rowCount()));
    m_list->setFocusPolicy(Qt::StrongFocus);
    m_list->setAccessibleName(QStringLiteral("Recommended items"));
    m_list->setAccessibleDescription(
        QStringLiteral("Space selects or deselects the item, Return changes its new quantity"));
    // The list's keys and focus changes reach eventFilter below before the list handles them
    // itself.
    m_list->installEventFilter(this);
    // Runs at each painting of a row and reads the model afresh, which is why the handlers below
    // only ask for an update after a change. The x positions are the columns that the heading and
    // the key handling also rely on.
    m_list->drawRow = [this](GridRowPainter& p, int row, bool) {
        const auto& r = m_model.row(size_t(row));
        const auto text = m_model.rowText(size_t(row));
        p.icon(5, r.selected ? kSelectedGlyph : kUnselectedGlyph);
        p.textAt(25, toQString(text.itemNumber));
        p.textRightAt(120, toQString(text.oldQuantity));
        p.textRightAt(180, toQString(text.newQuantity));
        if (r.selected)
            p.icon(185, kQuantityGlyph);
        p.textBox(205, m_list->clientWidth() - 2, toQString(text.description));
        // The current row is framed only while the list has the focus, so the frame shows where
        // the keys will act.
        if (row == m_current && m_list->hasFocus()) {
            QPainter& painter = p.painter();
            // The painter is shared with the rest of the painting, so the pen and brush are put
            // back afterwards.
            painter.save();
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            // A one-pixel outline reaches one pixel beyond the given width and height, hence the -
            // 1 on both.
            painter.drawRect(QRect(0, p.top(), m_list->clientWidth() - 1, p.height() - 1));
            painter.restore();
        }
    };
    m_list->clickRow = [this](int row, int x) { click(row, x); };

    // The heading sits over the list's columns in the list's own font.
    auto* heading = new QLabel(toQString(RecommendedMaterialsDialog::kHeading), this);
    heading->setFont(m_list->viewport()->font());
    // The left margin of 25 matches the x at which drawRow starts the item number.
    heading->setContentsMargins(25, 0, 0, 0);
    heading->setTextFormat(Qt::PlainText);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading);
    layout->addWidget(m_list, 1);

    auto* legend = new QHBoxLayout;
    legend->setSpacing(4);
    legend->addWidget(new QLabel(QStringLiteral("Click"), this));
    QLabel* glyph = glyphLabel(kQuantityGlyph, this);
    glyph->setAccessibleName(QStringLiteral("Change quantity icon"));
    legend->addWidget(glyph);
    legend->addWidget(new QLabel(QStringLiteral("to change an item's quantity."), this));
    legend->addStretch(1);
    layout->addLayout(legend);

    m_add = new QPushButton(QStringLiteral("&Add To/Update Order"), this);
    m_add->setDefault(true);
    m_selectAll = new QPushButton(QStringLiteral("&Select All"), this);
    m_deselectAll = new QPushButton(QStringLiteral("&Deselect All"), this);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    addButtonRow(*layout, {m_add, m_selectAll, m_deselectAll}, {cancel, help});
    setLayout(layout);
    DialogStrip::install(*this);
    resize(640, 380);
    m_list->setFocus(Qt::OtherFocusReason);

    // The model writes to the order before the dialog closes. Cancel closes without this call, and
    // that is the only difference between the two, since run ignores the result of exec.
    connect(m_add, &QPushButton::clicked, this, [this] {
        m_model.addToOrder();
        accept();
    });
    connect(m_selectAll, &QPushButton::clicked, this, [this] {
        m_model.selectAll();
        m_list->viewport()->update();
    });
    connect(m_deselectAll, &QPushButton::clicked, this, [this] {
        m_model.deselectAll();
        m_list->viewport()->update();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this,
            [] { catalog::showHelp(RecommendedMaterialsDialog::kHelpTopic); });
}

// The model is handed to the callback by orders::addFromRml. The view lives on the callback's
// stack, so it is gone before the callback returns and its reference to the model is not kept
// longer.
void RecommendedMaterialsView::run(QWidget* parent, orders::Order* order,
                                   const itemdb::RecommendedMaterials& materials) {
    orders::addFromRml(order, materials, [parent](RecommendedMaterialsDialog& model) {
        RecommendedMaterialsView view(model, parent);
        view.exec();
    });
}

// Moves the current row for the keys, scrolling just far enough to show it. Rows out of range are
// clamped, so Up on row 0 asks for -1 and stays at 0.
void RecommendedMaterialsView::setCurrent(int row) {
    // With no rows the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (m_model.rowCount() == 0)
        return;
    m_current = std::clamp(row, 0, int(m_model.rowCount()) - 1);
    // With 8 visible rows and row 0 on top, moving to row 8 scrolls to 8 - 8 + 1 = 1, so rows 1 to
    // 8 show.
    if (m_current < m_list->topRow())
        m_list->scrollTo(m_current);
    else if (m_list->visibleRows() > 0 && m_current >= m_list->topRow() + m_list->visibleRows())
        m_list->scrollTo(m_current - m_list->visibleRows() + 1);
    m_list->viewport()->update();
    // The rows are painted, not widgets, so the new row's item number is announced as a change of
    // the list's value.
    QAccessibleValueChangeEvent event(m_list,
                                      toQString(m_model.rowText(size_t(m_current)).itemNumber));
    QAccessible::updateAccessibility(&event);
}

// Shared by the mouse and the keys. The model decides from x what was hit; only a quantity hit
// needs more from the view than the repaint at the end.
void RecommendedMaterialsView::click(int row, int x) {
    m_current = row;
    switch (m_model.click(size_t(row), x)) {
    case RecommendedMaterialsDialog::Click::EditQuantity:
        editQuantity(row);
        break;
    case RecommendedMaterialsDialog::Click::ToggleSelection:
    case RecommendedMaterialsDialog::Click::Nothing:
        break;
    }
    m_list->viewport()->update();
}

// Only a selected row, the kind drawn with the quantity glyph, can have its quantity changed.
void RecommendedMaterialsView::editQuantity(int row) {
    if (!m_model.row(size_t(row)).selected)
        return;
    RowQuantityView quantity(m_model, size_t(row), this);
    quantity.exec();
    m_list->viewport()->update();
}

// Handled keys return true and go no further; otherwise Return could reach the dialog and press
// its default button, which adds to the order. An empty list skips the keys, as there is no row 0
// to act on.
bool RecommendedMaterialsView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress && m_model.rowCount() > 0) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
            setCurrent(m_current - 1);
            return true;
        case Qt::Key_Down:
            setCurrent(m_current + 1);
            return true;
        case Qt::Key_Home:
            setCurrent(0);
            return true;
        case Qt::Key_End:
            setCurrent(int(m_model.rowCount()) - 1);
            return true;
        case Qt::Key_Space:
            // Space stands for a click at x = 5, where the selection glyph is drawn.
            click(m_current, 5);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
            // x = 170 falls in the new quantity column, whose text ends at 180.
            click(m_current, 170);
            return true;
        default:
            break;
        }
    }
    // The frame of the current row depends on the focus, so both changes repaint it; the event
    // itself still goes on.
    if (watched == m_list &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_list->viewport()->update();
    return QDialog::eventFilter(watched, event);
}

RowQuantityView::RowQuantityView(RecommendedMaterialsDialog& model, size_t row, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Quantity"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(12, 12, 12, 12);
    auto* fieldRow = new QHBoxLayout;
    auto* label = new QLabel(toQString(RecommendedMaterialsDialog::kQuantityLabel), this);
    m_field = new QLineEdit(QString::number(model.row(row).newQuantity), this);
    // The present quantity starts out selected, so typing replaces it.
    m_field->selectAll();
    label->setBuddy(m_field);
    fieldRow->addWidget(label);
    fieldRow->addWidget(m_field, 1);
    layout->addLayout(fieldRow);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    setLayout(layout);
    DialogStrip::install(*this);

    // The text goes to the model as typed, and the model alone judges it. After a refusal the text
    // is selected again, ready to be overtyped.
    connect(ok, &QPushButton::clicked, this, [this, &model, row] {
        if (model.setNewQuantity(row, fromQString(m_field->text()))) {
            accept();
        } else {
            m_field->setFocus(Qt::OtherFocusReason);
            m_field->selectAll();
        }
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this,
            [] { catalog::showHelp(RecommendedMaterialsDialog::kQuantityHelpTopic); });
}

} // namespace kv::shell
