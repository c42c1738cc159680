#pragma once

#include "platform/TextDevice.h"

// The layout speaks of the device's types as its own.
namespace kv::catalog {
using platform::Face;
using platform::FontId;
using platform::FontMetrics;
using platform::FontSpec;
using platform::PixelView;
using platform::Point;
using platform::Rect;
using platform::Rgb;
using platform::SharedImage;
using platform::TextDevice;
} // namespace kv::catalog
