#pragma once

#include <QPainter>
#include <QPixmap>
#include <QString>

namespace kv::shell {

// Draws one row of a GridList: every helper works at the row's top y.
class GridRowPainter {
public:
    GridRowPainter(QPainter& painter, int top, int height, const QImage* glyphs)
        : m_p(painter), m_top(top), m_height(height), m_glyphs(glyphs) {}

    QPainter& painter() { return m_p; }
    int top() const { return m_top; }
    int height() const { return m_height; }

    // Left-aligned text starting at x.
    void textAt(int x, const QString& s);
    // Text whose right edge is at x.
    void textRightAt(int x, const QString& s);
    // One line from x1 to x2, ending in an ellipsis when it does not fit.
    void textBox(int x1, int x2, const QString& s);
    // Glyph k of the icon strip (16 pixels wide) at x.
    void icon(int x, int k);
    // A line along the row's top edge.
    void rowLine(int x1, int x2);

private:
    QPainter& m_p;
    int m_top;
    int m_height;
    const QImage* m_glyphs;
};

} // namespace kv::shell
