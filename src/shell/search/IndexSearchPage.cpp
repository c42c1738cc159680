/*
 * Shows the index entries as a list in which some rows carry a check box, and searches for the
 * ticked ones. Each callback fetches its row from the IndexPage model, so the page stores no ticks
 * or texts, and a click changes the model before the row is redrawn. The model is captured by
 * reference and belongs to the SearchController, which must outlive the page.
 */
#include "shell/search/IndexSearchPage.h"

#include "platform/qt/TextCodec.h"
#include "shell/GridList.h"
#include "shell/Pictures.h"
#include "shell/search/SearchController.h"
#include "shell/search/SearchPageParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::shell {

using platform::qt::toQString;
using search::IndexPage;

IndexSearchPage::IndexSearchPage(SearchController& searches, QWidget* parent)
    : QWidget(parent), m_searches(searches) {
    IndexPage& model = searches.index();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(10, 6, 10, 6);
    auto* group = new QGroupBox(QStringLiteral("Index Entries"), this);
    auto* columns = new QHBoxLayout(group);
    auto* left = new QVBoxLayout;
    m_find = findRow(QStringLiteral("Find in the index"), *left, group);
    m_list = new GridList(GridList::Selection::None, 16, group);
    m_list->setAccessibleName(QStringLiteral("Index entries"));
    m_list->setAccessibleDescription(QStringLiteral("Space ticks an entry that lists items"));
    m_list->setGlyphs(pictures::glyphStrip(devicePixelRatioF()));
    m_list->setRowCount(static_cast<int>(model.rowCount()));
    m_list->drawRow = [&model](GridRowPainter& row, int r, bool) {
        const IndexPage::Row e = model.row(static_cast<uint32_t>(r));
        // Rows without a check box get a 3 by 3 square in the pen's colour, placed near the middle
        // of where the 16-pixel box would be.
        if (e.marker == IndexPage::Marker::CheckBox)
            row.icon(5, e.ticked ? kTickedGlyph : kBoxGlyph);
        else
            row.painter().fillRect(QRect(11, row.top() + 7, 3, 3), row.painter().pen().color());
        // Draws the branch that ties an entry to the ones around it. In a row with top 32 and
        // height 16 the middle is 40: the Last entry's vertical line runs from 32 to 40 and ends
        // there, while another's runs to 48 and so meets the next row. The short line to the right
        // goes from x 33 to 40.
        if (e.connector != IndexPage::Connector::None) {
            QPainter& p = row.painter();
            const int x = 33, mid = row.top() + row.height() / 2;
            p.drawLine(x, row.top(), x,
                       e.connector == IndexPage::Connector::Last ? mid : row.top() + row.height());
            p.drawLine(x, mid, x + 7, mid);
        }
        row.textAt(e.textX, toQString(e.text));
    };
    m_list->rowText = [&model](int r) {
        const IndexPage::Row e = model.row(static_cast<uint32_t>(r));
        QString text = toQString(e.text);
        if (e.marker == IndexPage::Marker::CheckBox)
            text += e.ticked ? QStringLiteral(", ticked") : QStringLiteral(", not ticked");
        return text;
    };
    // The empty string gives rows without a check box no hint, as there is nothing to tick.
    m_list->rowHover = [&model](int r, int) {
        return model.row(static_cast<uint32_t>(r)).marker == IndexPage::Marker::CheckBox
                   ? QStringLiteral("Tick or untick this entry for the search")
                   : QString();
    };
    // Clicks on rows without a check box are forwarded too; what they do is left to the model. One
    // row is redrawn, as a tick shows only in its own row.
    m_list->clickRow = [this, &model](int r, int) {
        model.clickRow(static_cast<uint32_t>(r));
        m_list->redrawRows(r, 1);
    };
    left->addWidget(m_list, 1);
    columns->addLayout(left, 1);

    const TickListButtons buttons = tickListButtons(
        QStringLiteral(
            "Select one or more index entries to search, then click the Search button, below."),
        *columns, m_list, [&model] { model.search(); }, [&model] { model.deselectAll(); }, group);
    m_search = buttons.search;
    m_deselect = buttons.deselect;
    page->addWidget(group, 1);

    followFindBox(m_find, m_list, [&model](const QString& text) {
        return static_cast<int>(model.find(platform::qt::fromQString(text)));
    });
}

} // namespace kv::shell
