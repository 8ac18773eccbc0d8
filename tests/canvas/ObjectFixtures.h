#pragma once
// Canvas objects for drawing tests.

#include <memory>

namespace ObjectFixtures {

// An object of the kind with its box at (x, y), width x height.
template <typename Kind> std::shared_ptr<Kind> placed(double x, double y, double width, double height)
{
    auto shape = std::make_shared<Kind>();
    shape->x = x;
    shape->y = y;
    shape->width = width;
    shape->height = height;
    return shape;
}

} // namespace ObjectFixtures
