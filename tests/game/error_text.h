#pragma once

#include <string>

#include "game/conversions.h"

namespace zuzhra::testing_support {

// The message of the ConversionError that `action` throws, or a marker that
// no such error came, so that a test can compare the exact text in one line.
template <typename Action>
std::string ConversionErrorText(Action&& action) {
    try {
        action();
    } catch (const ConversionError& error) {
        return error.what();
    }
    return "(no ConversionError)";
}

}  // namespace zuzhra::testing_support
