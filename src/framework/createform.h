#pragma once
// Windows are created in two steps, as the host's toolkit creates forms:
// construction lays out the window (a derived window's constructor assigns
// its own handlers), then FormCreate runs on the finished window.

#include <memory>
#include <utility>

namespace framework {

// Constructs a T and runs its FormCreate; if that throws, the window is
// destroyed and the error propagates.
template <class T, class... Args>
std::unique_ptr<T> createForm(Args&&... args)
{
    auto form = std::make_unique<T>(std::forward<Args>(args)...);
    form->FormCreate();
    return form;
}

} // namespace framework
