/*
 * Shows a modal text message and sounds a beep, each first checking a replaceable hook held as a
 * function-local static and falling back to Qt when that hook is empty.
 */
#include "framework/dialogs.h"

#include <QApplication>
#include <QMessageBox>

#include "framework/window.h"
#include "runtime_internal.h"
#include "seams.h"
#include "utf8.h"
#include "window_internal.h"

namespace fw {

namespace internal {

std::function<void(const std::string&)>& MessageBoxPresenter() {
  static std::function<void(const std::string&)> presenter;
  return presenter;
}

std::function<void()>& BeepSound() {
  static std::function<void()> sound;
  return sound;
}

}  // namespace internal

void MsgBox(const std::string& text) {
  if (const auto& presenter = internal::MessageBoxPresenter()) {
    presenter(text);
    return;
  }
  internal::RequireApplication();
  QWidget* parent = nullptr;
  // Parents the box to the front window's frame when one exists, otherwise it has no parent.
  if (Ref<Window> front = FrontWindow()) parent = front->impl().frame;
  // CRLF is replaced before a lone CR, so "a\r\nb\rc" becomes "a\nb\nc" rather than gaining an
  // extra blank line.
  QMessageBox box(
      QMessageBox::NoIcon, QApplication::applicationName(),
      internal::Q(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'),
      QMessageBox::Ok, parent);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void Beep() {
  if (const auto& sound = internal::BeepSound()) {
    sound();
    return;
  }
  QApplication::beep();
}

}  // namespace fw
