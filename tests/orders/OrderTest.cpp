#include "orders/Order.h"

#include <gtest/gtest.h>

using namespace kv::orders;

TEST(OrderTax, RoundsHalfUpInTwoParts) {
    struct Case {
        int32_t subtotal;
        uint8_t mode;
        int32_t rate;
        int32_t tax;
    } cases[] = {
        {123450, 1, 5500, 6790}, {49999, 1, 1, 0},   {50000, 1, 1, 1},
        {123450, 0, 5500, 0},    {0, 1, 20000, 0},   {2147483647, 1, 20000, 429496729},
    };
    for (const auto& c : cases) {
        Order order(10);
        order.setTax(c.mode, c.rate);
        ASSERT_TRUE(order.addLine(100, 1, c.subtotal, 0, "", 0));
        EXPECT_EQ(order.taxAmount(), c.tax) << c.subtotal << " at " << c.rate;
    }
}
