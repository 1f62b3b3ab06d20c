// Text that reaches a field without being typed, through the platform's events.
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <memory>

#include "control.h"
#include "framework/testing/testing.h"
#include "utf8.h"

namespace fw::testing {

namespace {

// Every failure in these helpers raises a RuntimeException whose message starts with "testing: ".
[[noreturn]] void Fail(const std::string& what) {
  throw RuntimeException("testing: " + what);
}

// The control focused in its window, in front; the widget that has the focus.
QWidget& Focused(const Ref<RectControl>& control) {
  if (!control) Fail("a nil control");
  // The widget is made here if it does not exist yet; a control that still gets none fails.
  QWidget* widget = control->impl().EnsureWidget();
  if (!widget) Fail("control '" + control->Name() + "' has no platform widget");
  // The window is activated and the focus set before events are processed, so the focus change has
  // landed when it is read.
  Activate(control->Window());
  control->SetFocus();
  ProcessEvents();
  QWidget* focus = widget->window()->focusWidget();
  // The focus may sit on another widget than the control's own; with no focus widget, the
  // control's widget is the target.
  return focus ? *focus : *widget;
}

// Where a field's pointer events and drops land.
QWidget& PointerTarget(QWidget& widget) {
  // A scroll area, such as a multi-line field, takes pointer and drop events on its viewport, not
  // on itself.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(&widget)) return *area->viewport();
  return widget;
}

// Data that holds no text; the caller owns it.
QMimeData* NonTextData(NonText what) {
  // Each case gives data with no text format: nothing at all, a 4×4 image, or bytes under a type
  // that fields do not know.
  auto* data = new QMimeData;
  switch (what) {
    case NonText::NoFormat:
      break;
    case NonText::Image: {
      QImage image(4, 4, QImage::Format_RGB32);
      image.fill(Qt::red);
      data->setImageData(image);
      break;
    }
    case NonText::UnknownType:
      data->setData(QStringLiteral("application/x-unknown-to-fields"), QByteArray("\x01\x02", 2));
      break;
  }
  return data;
}

void Drop(QWidget& target, const QMimeData& data) {
  // A drag enter and a drag move precede the drop at the target's middle, as a widget accepts a
  // drop only after accepting the drag.
  const QPointF middle = QRectF(target.rect()).center();
  QDragEnterEvent enter(middle.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &enter);
  QDragMoveEvent move(middle.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &move);
  QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &drop);
  ProcessEvents();
}

}  // namespace

void SetClipboardData(NonText what) {
  // setMimeData takes ownership of the new data, so nothing here deletes it.
  QApplication::clipboard()->setMimeData(NonTextData(what));  // the clipboard takes it over
  ProcessEvents();
}

void TypeKeys(const Ref<RectControl>& control, const std::string& combination) {
  const QKeySequence sequence = QKeySequence::fromString(internal::Q(combination));
  // For example, "Ctrl+V" is one combination and passes, while "Ctrl+K, Ctrl+C" is two and fails.
  if (sequence.count() != 1) Fail("not one key combination: '" + combination + "'");
  const QKeyCombination key = sequence[0];
  QString text;
  // What a keyboard gives with Ctrl and a letter: its control code.
  if (key.keyboardModifiers() & Qt::ControlModifier && key.key() >= Qt::Key_A &&
      key.key() <= Qt::Key_Z)
    text = QChar(key.key() - Qt::Key_A + 1);
  QWidget& target = Focused(control);
  // The press may delete the target, so the release is sent only while the guard still points to
  // it.
  QPointer<QWidget> guard(&target);
  QTest::sendKeyEvent(QTest::Press, &target, key.key(), text, key.keyboardModifiers());
  if (guard) QTest::sendKeyEvent(QTest::Release, guard, key.key(), text, key.keyboardModifiers());
  ProcessEvents();
}

void PasteFromContextMenu(const Ref<TextArea>& control) {
  QWidget& target = Focused(control);
  const QPoint middle = target.rect().center();
  QContextMenuEvent open(QContextMenuEvent::Keyboard, middle, target.mapToGlobal(middle));
  QCoreApplication::sendEvent(&target, &open);
  ProcessEvents();
  // The context menu that the field opens is looked up as the active popup once events are
  // processed.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) Fail("no context menu opened");
  QAction* paste = nullptr;
  for (QAction* action : menu->actions())
    if (action->text().startsWith(QStringLiteral("&Paste"))) paste = action;
  if (!paste) Fail("the context menu has no Paste");
  // A disabled Paste is not triggered, and the menu closes either way.
  if (paste->isEnabled()) paste->trigger();
  menu->close();
  ProcessEvents();
}

void CommitFromInputMethod(const Ref<TextArea>& control, const std::string& commit,
                           const std::string& preedit, const std::string& preeditAfter) {
  QWidget& target = Focused(control);
  // An empty preedit sends no composing event. The final event commits the text and leaves
  // preeditAfter as the text still being composed.
  if (!preedit.empty()) {
    QInputMethodEvent composing(internal::Q(preedit), {});
    QCoreApplication::sendEvent(&target, &composing);
  }
  QInputMethodEvent done(internal::Q(preeditAfter), {});
  done.setCommitString(internal::Q(commit));
  QCoreApplication::sendEvent(&target, &done);
  ProcessEvents();
}

std::string PreeditOf(const Ref<TextArea>& control) {
  if (!control) Fail("a nil control");
  auto* edit = qobject_cast<QTextEdit*>(control->impl().EnsureWidget());
  if (!edit) Fail("control '" + control->Name() + "' is no multi-line field");
  QString preedit;
  // The preedit lives in the layouts of the document's blocks, so the text of every block's
  // preedit area is joined; the result is empty when nothing is being composed.
  for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
    if (const QTextLayout* layout = b.layout()) preedit += layout->preeditAreaText();
  return internal::U(preedit);
}

void DropText(const Ref<TextArea>& control, const std::string& text) {
  QMimeData data;
  data.setText(internal::Q(text));
  Drop(PointerTarget(Focused(control)), data);
}

void DropData(const Ref<TextArea>& control, NonText what) {
  // The drop events only borrow the data, so it is owned here and freed on return.
  const std::unique_ptr<QMimeData> data(NonTextData(what));
  Drop(PointerTarget(Focused(control)), *data);
}

}  // namespace fw::testing
