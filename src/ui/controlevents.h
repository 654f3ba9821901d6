#pragma once
// Handlers on a control's own events, as the module's windows wire them:
// entering and leaving the control, keys pressed down, and characters typed
// (a character filter may drop the character). Every handler runs under the
// application guard. Enter and exit handlers run only when the focus moves
// between controls of one window (never for a message box or a menu taking
// it), one at a time: a handler that shows a box starts no other; a control
// whose exit handler fails keeps the focus, as if it had not been left.

#include <functional>

#include <QChar>

class QKeyEvent;
class QPlainTextEdit;
class QWidget;

namespace ui {

// Runs `handler` whenever `control` loses the focus.
void onExit(QWidget* control, std::function<void()> handler);
// Runs `handler` whenever `control` takes the focus.
void onEnter(QWidget* control, std::function<void()> handler);
// Runs `handler` on every key pressed down in `control`; the handler
// returns true to swallow the key.
void onKeyDown(QWidget* control, std::function<bool(QKeyEvent&)> handler);
// Takes the focus back into `control` once the focus move under way has
// ended; until then the focus passes through other controls without running
// their enter and exit handlers. An exit handler that fails does this itself.
void keepFocus(QWidget* control);
// Whether a control is taking its focus back (keepFocus) and the move is
// not complete yet.
bool focusBeingKept();
// Removes every handler wired above on `root` and its children; a window
// calls it first when destroyed, so that no handler runs on a half-destroyed
// window when its controls lose the focus.
void removeControlHandlers(QWidget* root);
// Lets a typed character reach `control` only when `accept` says so.
// Keys that type nothing (arrows, Delete, shortcuts) always pass.
void filterCharacters(QWidget* control, std::function<bool(QChar)> accept);
// Moves the focus from `control` to the next control of its window in tab
// order that takes the focus by Tab and is enabled and shown; the focus
// stays when there is none.
void focusNextControl(QWidget* control);
// The keys of a list memo (one value a line) in a panel where Enter moves
// on: Tab and Enter move to the next control, Shift+Tab to the previous
// one, and Ctrl+Enter starts a new line; no key types a tab.
void listMemoKeys(QPlainTextEdit* memo);

} // namespace ui
