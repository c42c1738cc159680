/*
 * Lets the user pick a special category, tick groups within it and search for them. The page holds
 * only widgets: the rows, the ticks and the find text live in the CategoryPage model, which the
 * list's callbacks read at paint time and change on a click. Choosing a category replaces the
 * model's rows first, after which the find box and the list are brought into line. The callbacks
 * keep a reference to the model, so the SearchController has to outlive the page.
 */
#include "shell/search/CategorySearchPage.h"

#include "platform/qt/TextCodec.h"
#include "shell/GridList.h"
#include "shell/Pictures.h"
#include "shell/search/SearchController.h"
#include "shell/search/SearchPageParts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kv::shell {

using platform::qt::toQString;
using search::CategoryPage;

CategorySearchPage::CategorySearchPage(SearchController& searches, QWidget* parent)
    : QWidget(parent), m_searches(searches) {
    CategoryPage& model = searches.categories();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(10, 6, 10, 6);
    auto* group = new QGroupBox(QStringLiteral("Special categories"), this);
    auto* columns = new QHBoxLayout(group);
    auto* left = new QVBoxLayout;
    auto* categoryRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Category:"), group);
    m_category = new QComboBox(group);
    // The items follow the order of kSpecialCategories, and the handler below passes the combo's
    // index straight to chooseCategory, so the list must not be sorted or given extra entries.
    for (const auto& c : search::kSpecialCategories)
        m_category->addItem(QString::fromLatin1(c.name));
    m_category->setAccessibleName(QStringLiteral("Category"));
    label->setBuddy(m_category);
    categoryRow->addWidget(label);
    categoryRow->addWidget(m_category, 1);
    left->addLayout(categoryRow);
    m_find = findRow(QStringLiteral("Find a group"), *left, group);
    m_list = new GridList(GridList::Selection::None, 16, group);
    m_list->setAccessibleName(QStringLiteral("Groups of the category"));
    m_list->setAccessibleDescription(QStringLiteral("Space ticks a group"));
    m_list->setGlyphs(pictures::glyphStrip(devicePixelRatioF()));
    m_list->drawRow = [&model](GridRowPainter& row, int r, bool) {
        row.icon(5, model.ticked(size_t(r)) ? kTickedGlyph : kBoxGlyph);
        row.textAt(25, toQString(model.rows()[size_t(r)].name));
    };
    // Puts the tick state into words, since drawRow shows it only as a picture.
    m_list->rowText = [&model](int r) {
        return toQString(model.rows()[size_t(r)].name) + (model.ticked(size_t(r))
                                                              ? QStringLiteral(", ticked")
                                                              : QStringLiteral(", not ticked"));
    };
    m_list->rowHover = [](int, int) {
        return QStringLiteral("Tick or untick this group for the search");
    };
    m_list->clickRow = [this, &model](int r, int) {
        model.clickRow(size_t(r));
        m_list->redrawRows(r, 1);
    };
    left->addWidget(m_list, 1);
    columns->addLayout(left, 1);

    const TickListButtons buttons = tickListButtons(
        QStringLiteral("First, select a category, then one or more groups within that category. "
                       "Finally click the Search button, below."),
        *columns, m_list, [&model] { model.search(); }, [&model] { model.deselectAll(); }, group);
    m_search = buttons.search;
    m_deselect = buttons.deselect;
    page->addWidget(group, 1);

    // The model must switch category before anything is read back from it. Signals of the find box
    // are blocked because setText would otherwise report the model's own text as a change by the
    // user. The row count has to follow the new rows() size: the callbacks index rows() without a
    // check, so a larger old count would read past the end.
    connect(m_category, &QComboBox::currentIndexChanged, this, [this, &model](int index) {
        model.chooseCategory(index);
        const QSignalBlocker quiet(m_find);
        m_find->setText(toQString(model.findText()));
        m_list->setRowCount(static_cast<int>(model.rows().size()));
    });
    followFindBox(m_find, m_list, [&model](const QString& text) {
        return static_cast<int>(model.find(platform::qt::fromQString(text)));
    });
}

} // namespace kv::shell
