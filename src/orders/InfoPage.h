#pragma once

#include "orders/OrderInfo.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::orders {

class Order;

// One sub-page of the Order Info page, as a model: the texts of its
// controls, the control with the keyboard focus, and the three operations
// the page host calls. Pages work on the current order (currentOrder());
// without one they do nothing.
//
// Controls bound to a field of the information block are stored the same
// way on every page: the control's text (at most 255 characters) is cut to
// the field's width and compared byte for byte; a field that differs is
// rewritten, and the order is marked modified once when any field changed.
class InfoPage {
public:
    static constexpr size_t kControlLimit = 255;
    static constexpr int kNoFocus = -1;

    virtual ~InfoPage() = default;

    // The sub-tab's label ("Ship To").
    virtual const char* label() const = 0;
    // Fills the controls from the current order.
    virtual void loadFromOrder();
    // Copies the controls into the current order.
    virtual void storeToOrder();
    // The problem on the focused control, else the first on any other.
    virtual std::optional<std::string> problem() const { return std::nullopt; }

    size_t controlCount() const { return m_controls.size(); }
    const std::string& control(int index) const { return m_controls[size_t(index)]; }
    // A keystroke in a control: the text is kept and the page stored.
    virtual void edit(int index, std::string_view text);
    int focus() const { return m_focus; }
    void setFocus(int index) { m_focus = index; }

protected:
    // `fields[i]` is the block field of control i, or none for a control
    // the page stores itself.
    explicit InfoPage(std::vector<std::optional<OrderInfo::Field>> fields);

    // Gathers the two texts of a problem report.
    class ProblemReport {
    public:
        explicit ProblemReport(int focus) : m_focus(focus) {}
        void record(int control, const char* text);
        std::optional<std::string> result() const { return m_focused ? m_focused : m_other; }

    private:
        int m_focus;
        std::optional<std::string> m_focused;
        std::optional<std::string> m_other;
    };

    // Stores the bound controls; true when a field changed (the caller
    // marks the order modified once for the whole page).
    bool storeBoundFields(Order& order) const;
    // Fills the bound controls from a block.
    void loadBoundFields(const OrderInfo& info);
    // The copy buttons: each empty control of `pairs` takes the order's
    // field, then the page is stored.
    struct CopyPair {
        int control;
        OrderInfo::Field from;
    };
    void fillEmptyFrom(std::initializer_list<CopyPair> pairs);
    // "&Another Order": every bound control from the other file's block,
    // then the page is stored. False (page unchanged) when the file would not do.
    bool copyFromFile(const std::string& path);
    void setControl(int index, std::string_view text) { m_controls[size_t(index)] = text; }

    std::vector<std::optional<OrderInfo::Field>> m_fields;
    std::vector<std::string> m_controls;
    int m_focus = kNoFocus;
};

} // namespace kv::orders
