// Message boxes shown for real: what is up, and a user's answer to it.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include "framework/testing/testing.h"
#include "utf8.h"

namespace fw::testing {

namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw RuntimeException("testing: " + what);
}

// Only a visible QMessageBox that is the active modal widget counts. A hidden box, or any other
// kind of modal dialog, gives nullptr.
QMessageBox* BoxUp() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  return box && box->isVisible() ? box : nullptr;
}

}  // namespace

MessageBoxUp FrontMessageBox() {
  // The last field is true only for a real message box; its text is converted with U.
  if (QMessageBox* box = BoxUp()) return {internal::U(box->text()), box, true};
  QWidget* modal = QApplication::activeModalWidget();
  // Another visible modal widget is still reported, with empty text and false, so a caller can
  // tell that something else is blocking.
  return {{}, modal && modal->isVisible() ? modal : nullptr, false};
}

void AnswerMessageBox(BoxAnswer how) {
  QMessageBox* box = BoxUp();
  if (!box) Fail("no message box is up");
  QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
  switch (how) {
    case BoxAnswer::ClickOk: {
      QAbstractButton* ok = box->button(QMessageBox::Ok);
      // A box without an Ok button is answered with its first button. Only a box with no buttons
      // at all fails.
      if (!ok && !box->buttons().isEmpty()) ok = box->buttons().first();
      if (!ok || !box->windowHandle()) Fail("the box shows no button");
      // Through the box's window, as the pointer does.
      QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {},
                        ok->mapTo(box, ok->rect().center()));
      break;
    }
    case BoxAnswer::Return:
      QTest::keyClick(focus, Qt::Key_Return);
      break;
    case BoxAnswer::Escape:
      QTest::keyClick(focus, Qt::Key_Escape);
      break;
    case BoxAnswer::Space:
      QTest::keyClick(focus, Qt::Key_Space);
      break;
    case BoxAnswer::CloseRequest:
      box->close();
      break;
  }
  // Lets the box react to the click or key, for example by closing, before the caller checks the
  // result.
  ProcessEvents();
}

}  // namespace fw::testing
