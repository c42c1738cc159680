#pragma once

#include "printing/PrintSurface.h"

#include <string>
#include <vector>

namespace kv::printing {

// A surface that records every call, for tests and for checking a layout
// without a printer.
class RecordingSurface : public PrintSurface {
public:
    enum class Op { Rect, Frame, HLine, VLine, Text, Font };
    struct Call {
        Op op;
        int a = 0, b = 0, c = 0, d = 0;
        std::string s;
    };

    explicit RecordingSurface(Size size) : m_size(size) {}

    Size pageSize() const override { return m_size; }
    void rect(int x1, int y1, int x2, int y2, bool outlineOnly) override {
        calls.push_back({outlineOnly ? Op::Frame : Op::Rect, x1, y1, x2, y2, {}});
    }
    void hline(int y, int x1, int x2) override { calls.push_back({Op::HLine, y, x1, x2, 0, {}}); }
    void vline(int x, int y1, int y2) override { calls.push_back({Op::VLine, x, y1, y2, 0, {}}); }
    void text(int x, int y, const std::string& s) override {
        calls.push_back({Op::Text, x, y, m_font, 0, s});
    }
    void font(int size) override {
        m_font = size;
        calls.push_back({Op::Font, size, 0, 0, 0, {}});
    }

    // The text calls only, in order.
    std::vector<Call> texts() const {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.op == Op::Text)
                out.push_back(c);
        return out;
    }
    // The first text call with exactly this text, or nullptr.
    const Call* findText(const std::string& s) const {
        for (const auto& c : calls)
            if (c.op == Op::Text && c.s == s)
                return &c;
        return nullptr;
    }

    std::vector<Call> calls;

private:
    Size m_size;
    int m_font = kLargeFont;
};

} // namespace kv::printing
