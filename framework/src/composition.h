// An input method's composition in a text field: the text it shows while the user composes
// (the preedit), before it commits anything. Qt 6.4's multi-line field keeps the preedit in the
// layout of the block where it began and does not end it when a key moves the cursor away or text
// comes in by another road; a later insertion then reads a layout that is gone and crashes. So the
// framework ends a composition before any of those, as the platform ends it when the focus leaves
// the field. Not part of the public API.
#pragma once

class QEvent;
class QInputMethodEvent;
class QWidget;

namespace fw::internal {

// Whether an input method is composing in the field's widget.
bool Composing(QWidget& field);

// After the field's widget had an input-method event: notes whether a composition stays open.
void TrackComposition(QWidget& field, const QInputMethodEvent& event);

// Whether the event, for a field's widget or a multi-line field's viewport, would insert text or
// move the cursor by a road the composition does not survive: a key that gives a key text, a
// drop, the context menu (which takes the focus and offers Paste) and the middle button (which
// pastes the X11 selection where it clicks).
bool EndsComposition(const QEvent& event);

// Ends an open composition in the field as the platform does when the focus leaves it: the
// platform's input method is asked to commit (ibus and fcitx commit what is composed, through the
// field's rule for committed text); what is still open after that is cancelled, as Qt's own fields
// cancel it on a click when the platform commits nothing. Nothing is committed that no input
// method committed: without one, no user composed it.
void EndComposition(QWidget& field);

}  // namespace fw::internal
