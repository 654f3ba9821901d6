#pragma once
// The silent abort: thrown to end an action quietly (after a refusal has
// shown its own message). The application guard drops it without a word.

#include <exception>

namespace ui {

class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace ui
