#pragma once

#include <string>

namespace Engine {

// The shortest text that reads back as the same value; integral values carry no decimal point
// ("40", "52.5", "180.125", "-inf", "nan").
std::string NumberText(float value);
std::string NumberText(double value);

}  // namespace Engine
