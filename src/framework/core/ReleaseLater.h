#pragma once
// Objects let go of once the event loop has delivered what was waiting for it, the paints asked for included:
// the thousands of shapes a zoom replaces would otherwise be freed in the middle of the rebuild, before the frame
// the user waits for. Without an application running they go at once; past a bound of objects held (a loop
// replacing shapes again and again without returning to the event loop), the ones held before go then.

#include <cstddef>
#include <functional>
#include <memory>

class QObject;

namespace fw {

void releaseAfterPendingEvents(std::shared_ptr<const void> object);
// Runs `action` on the application's thread once the event loop has delivered what was waiting for it, the paints
// asked for included, so that a frame asked for before it does not wait for it; not at all when `context` is given
// and has gone by then, nor without an application running. Callable from any thread.
void afterPendingEvents(std::function<void()> action, QObject* context = nullptr);
// Lets go now of everything held.
void releaseHeld();
std::size_t heldForRelease();

}  // namespace fw
